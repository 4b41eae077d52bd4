#include "xml/xmlstreamwriter.h"

#include <QIODevice>

#include <libxml/tree.h>

#include <cstring>

namespace {

constexpr qsizetype FlushSize = 1 << 16;

const char *text(const xmlChar *value)
{
    return reinterpret_cast<const char *>(value);
}

// The replacement of a character in an attribute value, as libxml2 escapes it.
const char *attributeEscape(char c)
{
    switch (c) {
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    case '\t': return "&#9;";
    case '"': return "&quot;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    default: return nullptr;
    }
}

// The same for character data.
const char *textEscape(char c)
{
    switch (c) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '\r': return "&#13;";
    default: return nullptr;
    }
}

const XmlStreamWriter::Override *find(std::span<const XmlStreamWriter::Override> overrides, const xmlNode *element,
                                      const char *attribute)
{
    for (const XmlStreamWriter::Override &each : overrides) {
        if (each.element == element && (each.attribute == attribute || (each.attribute && attribute && !std::strcmp(each.attribute, attribute))))
            return &each;
    }
    return nullptr;
}

}

XmlStreamWriter::XmlStreamWriter(QIODevice &device)
    : m_device(device)
{
    m_buffer.reserve(FlushSize + 4096);
}

void XmlStreamWriter::writeDocument(const xmlNode *root, const Replacement &replace)
{
    put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    writeNode(root, {}, replace);
    put("\n");
}

void XmlStreamWriter::writeNode(const xmlNode *node, std::span<const Override> overrides, const Replacement &replace)
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
        if (!replace || !replace(node))
            writeElement(node, overrides, replace);
        break;
    case XML_TEXT_NODE:
        if (node->content)
            putText(text(node->content));
        break;
    case XML_CDATA_SECTION_NODE:
        put("<![CDATA[");
        put(text(node->content));
        put("]]>");
        break;
    case XML_COMMENT_NODE:
        put("<!--");
        put(text(node->content));
        put("-->");
        break;
    default:
        break;
    }
}

void XmlStreamWriter::writeElement(const xmlNode *node, std::span<const Override> overrides, const Replacement &replace)
{
    put("<");
    writeName(node);
    for (const xmlNs *ns = node->nsDef; ns; ns = ns->next) {
        put(" xmlns");
        if (ns->prefix) {
            put(":");
            put(text(ns->prefix));
        }
        put("=\"");
        put(text(ns->href));
        put("\"");
    }
    writeAttributes(node, overrides);
    const Override *content = find(overrides, node, nullptr);
    if (!node->children && !content) {
        put("/>");
        return;
    }
    put(">");
    const xmlNode *child = node->children;
    if (content) {
        putText(content->value ? content->value->constData() : "");
        if (child)
            child = child->next; // the text stands in place of the first child
    }
    for (; child; child = child->next)
        writeNode(child, overrides, replace);
    put("</");
    writeName(node);
    put(">");
}

// The element's attributes in their order; values an override gives that the
// element lacks follow them, as setting a new attribute appends it.
void XmlStreamWriter::writeAttributes(const xmlNode *node, std::span<const Override> overrides)
{
    for (const xmlAttr *attr = node->properties; attr; attr = attr->next) {
        const Override *given = find(overrides, node, text(attr->name));
        if (given && !given->value)
            continue;
        put(" ");
        if (attr->ns && attr->ns->prefix) {
            put(text(attr->ns->prefix));
            put(":");
        }
        put(text(attr->name));
        put("=\"");
        if (given) {
            putAttributeValue(given->value->constData());
        } else {
            for (const xmlNode *part = attr->children; part; part = part->next) {
                if (part->type == XML_TEXT_NODE && part->content)
                    putAttributeValue(text(part->content));
            }
        }
        put("\"");
    }
    for (const Override &each : overrides) {
        if (each.element != node || !each.attribute || !each.value
            || xmlHasProp(const_cast<xmlNode *>(node), reinterpret_cast<const xmlChar *>(each.attribute)))
            continue;
        put(" ");
        put(each.attribute);
        put("=\"");
        putAttributeValue(each.value->constData());
        put("\"");
    }
}

void XmlStreamWriter::writeName(const xmlNode *node)
{
    if (node->ns && node->ns->prefix) {
        put(text(node->ns->prefix));
        put(":");
    }
    put(text(node->name));
}

void XmlStreamWriter::putAttributeValue(const char *utf8)
{
    putEscaped(utf8, attributeEscape);
}

void XmlStreamWriter::putText(const char *utf8)
{
    putEscaped(utf8, textEscape);
}

// Runs without anything to escape go out whole.
void XmlStreamWriter::putEscaped(const char *utf8, const char *(*escapeOf)(char))
{
    const char *run = utf8;
    for (const char *c = utf8; *c; ++c) {
        if (const char *escape = escapeOf(*c)) {
            put(run, c - run);
            put(escape);
            run = c + 1;
        }
    }
    put(run);
}

void XmlStreamWriter::put(const char *textValue)
{
    put(textValue, qsizetype(std::strlen(textValue)));
}

void XmlStreamWriter::put(const char *data, qsizetype size)
{
    m_buffer.append(data, size);
    if (m_buffer.size() >= FlushSize)
        finish();
}

bool XmlStreamWriter::finish()
{
    if (!m_buffer.isEmpty()) {
        if (!m_failed && m_device.write(m_buffer) != m_buffer.size())
            m_failed = true;
        m_buffer.resize(0); // keeps the room for the next run
    }
    return !m_failed;
}
