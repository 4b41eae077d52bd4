/*
 * Turns a libxml2 tree into bytes by walking the nodes itself and appending to a string buffer,
 * which goes to the device each time it reaches 64 KiB and on finish(). writeDocument writes the
 * declaration and the top-level nodes. writeNode picks a path by node type; for elements it first
 * asks the replacement hook, and overrides that name the element replace its attribute values and
 * its text. Override strings are encoded into one shared buffer, so each pointer utf8Of returns
 * lasts only until the next call. A short write is latched in m_failed; later output is dropped
 * and finish() returns false.
 */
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
        // Elements match by pointer and attributes by name text. Two null attribute names also
        // match, which is how the element's text override is found. The first match wins.
        if (each.element == element && (each.attribute == attribute || (each.attribute && attribute && !std::strcmp(each.attribute, attribute))))
            return &each;
    }
    return nullptr;
}

}

XmlStreamWriter::XmlStreamWriter(QIODevice &device)
    : m_device(device)
{
    // The extra room lets one append past the flush mark fit without reallocating.
    m_buffer.reserve(FlushSize + 4096);
}

void XmlStreamWriter::writeDocument(const xmlNode *root, const Replacement &replace)
{
    putLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // Inside a document every top-level node is walked. Without a document the step gives null, so
    // only the root is written.
    for (const xmlNode *node = root->doc ? root->doc->children : root; node; node = root->doc ? node->next : nullptr) {
        if (node->type == XML_DTD_NODE)
            writeDoctype(reinterpret_cast<const xmlDtd *>(node));
        else
            writeNode(node, {}, replace);
        putLiteral("\n");
    }
}

void XmlStreamWriter::writeNode(const xmlNode *node, std::span<const Override> overrides, const Replacement &replace)
{
    switch (node->type) {
    case XML_ELEMENT_NODE:
        // Returning true from the hook skips the default writing of the element and its whole
        // subtree.
        if (!replace || !replace(node))
            writeElement(node, overrides, replace);
        break;
    case XML_TEXT_NODE:
        if (node->content)
            putText(text(node->content));
        break;
    case XML_CDATA_SECTION_NODE:
        writeCdata(node->content);
        break;
    case XML_COMMENT_NODE:
        if (node->content) {
            putLiteral("<!--");
            // Comment content goes out unescaped.
            put(text(node->content));
            putLiteral("-->");
        }
        break;
    case XML_PI_NODE:
        putLiteral("<?");
        put(text(node->name));
        if (node->content) {
            putLiteral(" ");
            put(text(node->content));
        }
        putLiteral("?>");
        break;
    case XML_ENTITY_REF_NODE:
        // An entity reference is written back as a reference, not expanded.
        putLiteral("&");
        put(text(node->name));
        putLiteral(";");
        break;
    default:
        // Any other node kind writes nothing.
        break;
    }
}

// "]]>" cannot stand inside a section: it is split over two, as libxml2 splits it.
void XmlStreamWriter::writeCdata(const xmlChar *content)
{
    if (!content || !*content) {
        putLiteral("<![CDATA[]]>");
        return;
    }
    const char *start = text(content);
    const char *end = start;
    for (; *end; ++end) {
        // Reading end[1] and end[2] cannot run past the terminator, because the && stops at the
        // first mismatch. For "a]]>b" the match is at index 1: "<![CDATA[a]]" and "]]>" are
        // written, start moves to '>', and the tail gives "<![CDATA[>b]]>".
        if (end[0] == ']' && end[1] == ']' && end[2] == '>') {
            end += 2;
            putLiteral("<![CDATA[");
            put(start, end - start);
            putLiteral("]]>");
            start = end;
        }
    }
    if (start != end) {
        putLiteral("<![CDATA[");
        put(start, end - start);
        putLiteral("]]>");
    }
}

// The declaration without an internal subset; descriptions have none.
void XmlStreamWriter::writeDoctype(const xmlDtd *dtd)
{
    putLiteral("<!DOCTYPE ");
    put(text(dtd->name));
    if (dtd->ExternalID) {
        putLiteral(" PUBLIC ");
        putQuoted(text(dtd->ExternalID));
        if (dtd->SystemID) {
            putLiteral(" ");
            putQuoted(text(dtd->SystemID));
        }
    } else if (dtd->SystemID) {
        putLiteral(" SYSTEM ");
        putQuoted(text(dtd->SystemID));
    }
    putLiteral(">");
}

// A value in the quotes it does not hold, as libxml2 writes a namespace or an identifier.
void XmlStreamWriter::putQuoted(const char *value)
{
    // Double quotes are preferred, then single quotes. When the value holds both kinds, its double
    // quotes are escaped, so a"b'c becomes "a&quot;b'c".
    if (!std::strchr(value, '"')) {
        putLiteral("\"");
        put(value);
        putLiteral("\"");
    } else if (!std::strchr(value, '\'')) {
        putLiteral("'");
        put(value);
        putLiteral("'");
    } else {
        putLiteral("\"");
        for (const char *c = value; *c; ++c)
            *c == '"' ? putLiteral("&quot;") : put(c, 1);
        putLiteral("\"");
    }
}

void XmlStreamWriter::writeElement(const xmlNode *node, std::span<const Override> overrides, const Replacement &replace)
{
    putLiteral("<");
    writeName(node);
    // Namespace declarations come before the attributes, in nsDef order.
    for (const xmlNs *ns = node->nsDef; ns; ns = ns->next) {
        putLiteral(" xmlns");
        if (ns->prefix) {
            putLiteral(":");
            put(text(ns->prefix));
        }
        putLiteral("=");
        putQuoted(ns->href ? text(ns->href) : "");
    }
    writeAttributes(node, overrides);
    const Override *content = find(overrides, node, nullptr);
    // An element with a text override is never self-closed. An empty or missing value gives
    // <x></x>.
    if (!node->children && !content) {
        putLiteral("/>");
        return;
    }
    putLiteral(">");
    // Text set on an element takes the place of its first child and follows the others.
    const xmlNode *child = content && node->children ? node->children->next : node->children;
    for (; child; child = child->next)
        writeNode(child, overrides, replace);
    if (content)
        putText(content->value ? utf8Of(*content->value) : "");
    putLiteral("</");
    writeName(node);
    putLiteral(">");
}

// The element's attributes in their order; values an override gives that the
// element lacks follow them, as setting a new attribute appends it.
void XmlStreamWriter::writeAttributes(const xmlNode *node, std::span<const Override> overrides)
{
    for (const xmlAttr *attr = node->properties; attr; attr = attr->next) {
        // Overrides name attributes without a namespace, as setting an attribute by its name does.
        const Override *given = attr->ns ? nullptr : find(overrides, node, text(attr->name));
        // An override with no value leaves the attribute out.
        if (given && !given->value)
            continue;
        putLiteral(" ");
        if (attr->ns && attr->ns->prefix) {
            put(text(attr->ns->prefix));
            putLiteral(":");
        }
        put(text(attr->name));
        putLiteral("=\"");
        if (given) {
            // A value is present here, since a missing one skipped the attribute above.
            putAttributeValue(utf8Of(*given->value));
        } else {
            for (const xmlNode *part = attr->children; part; part = part->next) {
                if (part->type == XML_TEXT_NODE && part->content)
                    putAttributeValue(text(part->content));
            }
        }
        putLiteral("\"");
    }
    // These are overrides for attributes the element lacks, looked up without a namespace,
    // appended in override order. Text overrides and removals have no attribute or no value and
    // are skipped.
    for (const Override &each : overrides) {
        if (each.element != node || !each.attribute || !each.value
            || xmlHasNsProp(const_cast<xmlNode *>(node), reinterpret_cast<const xmlChar *>(each.attribute), nullptr))
            continue;
        putLiteral(" ");
        put(each.attribute);
        putLiteral("=\"");
        putAttributeValue(utf8Of(*each.value));
        putLiteral("\"");
    }
}

const char *XmlStreamWriter::utf8Of(const QString &value)
{
    // Three bytes for each UTF-16 unit at the most, and the closing zero.
    if (m_value.size() < 3 * value.size() + 1)
        m_value.resize(3 * value.size() + 1);
    m_encoder.resetState(); // each value is whole
    char *end = m_encoder.appendToBuffer(m_value.data(), value);
    *end = '\0';
    // The pointer stays valid until the next call, so each caller hands it straight to an escaping
    // put before it encodes another value.
    return m_value.constData();
}

void XmlStreamWriter::writeName(const xmlNode *node)
{
    if (node->ns && node->ns->prefix) {
        put(text(node->ns->prefix));
        putLiteral(":");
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
            // For "a<b" this writes "a", then "&lt;", and the run starts again at "b".
            put(run, c - run);
            put(escape);
            run = c + 1;
        }
    }
    // The rest after the last escape, which may be empty.
    put(run);
}

void XmlStreamWriter::put(const char *textValue)
{
    put(textValue, qsizetype(std::strlen(textValue)));
}

void XmlStreamWriter::put(const char *data, qsizetype size)
{
    m_buffer.append(data, size_t(size));
    // The buffer may pass the mark by one append before it is flushed.
    if (m_buffer.size() >= size_t(FlushSize))
        finish();
}

bool XmlStreamWriter::finish()
{
    if (!m_buffer.empty()) {
        // Once a write falls short, later buffers are discarded without writing, so nothing
        // reaches the device after a gap.
        if (!m_failed && m_device.write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size()))
            m_failed = true;
        m_buffer.clear(); // keeps the room for the next run
    }
    return !m_failed;
}
