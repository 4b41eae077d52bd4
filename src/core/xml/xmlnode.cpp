/*
 * Implements XmlNode's queries and edits directly on libxml2's node structs and converts xmlChar
 * UTF-8 to and from QString. Attribute nodes are xmlAttr structs cast to xmlNodePtr, so methods
 * check the node type before they use children, and an attribute's children are the text parts of
 * its value. Queries on a null handle return empty values. Edits change the tree the handle points
 * into, and remove() frees the node.
 */
#include "xml/xmlnode.h"

#include <libxml/tree.h>

#include <cstring>

namespace {

const xmlChar *X(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

QString fromXml(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

bool nameMatches(xmlNodePtr node, const char *name)
{
    // A null name matches any element. Only the local name is compared, byte by byte, whatever the
    // namespace.
    return node->type == XML_ELEMENT_NODE
        && (name == nullptr || std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0);
}

// The value of an attribute without allocating in the usual one-text-child case.
QString attrValue(xmlAttrPtr attr)
{
    xmlNodePtr child = attr->children;
    if (child == nullptr)
        return {};
    if (child->next == nullptr && child->type == XML_TEXT_NODE)
        return fromXml(child->content);
    // When the value has several parts or a part that is not text, libxml2 joins them with entity
    // references substituted (in-line flag 1), into a buffer that must be freed here.
    xmlChar *joined = xmlNodeListGetString(attr->doc, child, 1);
    QString result = fromXml(joined);
    xmlFree(joined);
    return result;
}

}

bool XmlNode::isElement() const
{
    return m_node && m_node->type == XML_ELEMENT_NODE;
}

bool XmlNode::isText() const
{
    return m_node && (m_node->type == XML_TEXT_NODE || m_node->type == XML_CDATA_SECTION_NODE);
}

bool XmlNode::isAttribute() const
{
    return m_node && m_node->type == XML_ATTRIBUTE_NODE;
}

QString XmlNode::name() const
{
    return m_node ? fromXml(m_node->name) : QString();
}

QString XmlNode::qualifiedName() const
{
    if (!m_node)
        return {};
    // Only a namespace that has a prefix adds one, so an element in a default namespace gives its
    // local name alone.
    if (m_node->ns && m_node->ns->prefix)
        return fromXml(m_node->ns->prefix) + QLatin1Char(':') + fromXml(m_node->name);
    return fromXml(m_node->name);
}

int XmlNode::line() const
{
    // The line number libxml2 recorded, narrowed to int.
    return m_node ? static_cast<int>(xmlGetLineNo(m_node)) : 0;
}

qsizetype XmlNode::startTagEndOffset() const
{
    // _private holds the offset plus one, so zero means that no offset was recorded. For example,
    // 43 stored gives offset 42.
    if (!isElement() || !m_node->_private || m_node->doc == nullptr)
        return -1;
    return qsizetype(reinterpret_cast<quintptr>(m_node->_private)) - 1;
}

XmlNode XmlNode::firstChild() const
{
    return XmlNode(m_node ? m_node->children : nullptr);
}

XmlNode XmlNode::nextSibling() const
{
    return XmlNode(m_node ? m_node->next : nullptr);
}

XmlNode XmlNode::parent() const
{
    return XmlNode(m_node ? m_node->parent : nullptr);
}

bool XmlNode::hasChildNodes() const
{
    // An attribute's children are the parts of its value, not child nodes, so they do not count.
    return m_node && m_node->type != XML_ATTRIBUTE_NODE && m_node->children != nullptr;
}

XmlNode XmlNode::childAt(int index) const
{
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE || index < 0)
        return {};
    xmlNodePtr child = m_node->children;
    // The walk stops at the end of the list, so index 5 of three children gives a null handle.
    for (; child && index > 0; --index)
        child = child->next;
    return XmlNode(child);
}

XmlNode XmlNode::firstChildElement(const char *name) const
{
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE)
        return {};
    for (xmlNodePtr child = m_node->children; child; child = child->next) {
        if (nameMatches(child, name))
            return XmlNode(child);
    }
    return {};
}

XmlNode XmlNode::nextSiblingElement(const char *name) const
{
    if (!m_node)
        return {};
    for (xmlNodePtr sibling = m_node->next; sibling; sibling = sibling->next) {
        if (nameMatches(sibling, name))
            return XmlNode(sibling);
    }
    return {};
}

QList<XmlNode> XmlNode::childElements() const
{
    QList<XmlNode> result;
    for (XmlNode child = firstChildElement(); child; child = child.nextSiblingElement())
        result.append(child);
    return result;
}

XmlNode XmlNode::attributeNode(const char *name) const
{
    if (!isElement())
        return {};
    for (xmlAttrPtr attr = m_node->properties; attr; attr = attr->next) {
        // Only the local name is compared, so a prefixed attribute with the same local name
        // matches. The first match in document order wins.
        if (std::strcmp(reinterpret_cast<const char *>(attr->name), name) == 0)
            return XmlNode(reinterpret_cast<xmlNodePtr>(attr));
    }
    return {};
}

XmlNode XmlNode::firstAttribute() const
{
    // xmlAttr begins with the same fields as xmlNode, so nextSibling() on the result walks the
    // element's attributes.
    return isElement() ? XmlNode(reinterpret_cast<xmlNodePtr>(m_node->properties)) : XmlNode();
}

int XmlNode::attributeCount() const
{
    if (!isElement())
        return 0;
    int count = 0;
    for (xmlAttrPtr attr = m_node->properties; attr; attr = attr->next)
        ++count;
    return count;
}

QString XmlNode::attribute(const char *name) const
{
    return attributeNode(name).value();
}

bool XmlNode::hasAttribute(const char *name) const
{
    return !attributeNode(name).isNull();
}

void XmlNode::setAttribute(const char *name, const QString &value) const
{
    if (isElement())
        xmlSetProp(m_node, X(name), X(value.toUtf8().constData()));
}

void XmlNode::removeAttribute(const char *name) const
{
    XmlNode attr = attributeNode(name);
    if (attr)
        xmlRemoveProp(reinterpret_cast<xmlAttrPtr>(attr.raw()));
}

QString XmlNode::value() const
{
    if (!m_node)
        return {};
    switch (m_node->type) {
    case XML_ATTRIBUTE_NODE:
        return attrValue(reinterpret_cast<xmlAttrPtr>(m_node));
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
        return fromXml(m_node->content);
    case XML_ELEMENT_NODE:
        return text();
    default:
        return {};
    }
}

QString XmlNode::text() const
{
    if (!isElement() || !m_node->children)
        return {};
    // Only the first child counts, so <a>x<b/>y</a> gives "x". When that child is an element,
    // value() recurses into it, so <a><b>t</b></a> gives "t".
    return XmlNode(m_node->children).value();
}

void XmlNode::setText(const QString &value) const
{
    if (!isElement())
        return;
    // Only the first child is freed, whatever its kind, and the new text goes after the children
    // left. So setting "y" on <a>x<b/></a> gives <a><b/>y</a>.
    if (m_node->children) {
        xmlNodePtr first = m_node->children;
        xmlUnlinkNode(first);
        xmlFreeNode(first);
    }
    const QByteArray utf8 = value.toUtf8();
    xmlNodePtr textNode = xmlNewDocTextLen(m_node->doc, X(utf8.constData()), utf8.size());
    // When the last child is already text, xmlAddChild merges the new text into it.
    xmlAddChild(m_node, textNode);
}

XmlNode XmlNode::cloneDeep() const
{
    // The copy is recursive, with attributes and namespaces. It is linked nowhere, so the caller
    // must attach it or free it.
    return m_node ? XmlNode(xmlDocCopyNode(m_node, m_node->doc, 1)) : XmlNode();
}

void XmlNode::insertBefore(XmlNode newNode) const
{
    if (m_node && newNode)
        xmlAddPrevSibling(m_node, newNode.raw());
}

void XmlNode::appendChild(XmlNode child) const
{
    if (m_node && child)
        xmlAddChild(m_node, child.raw());
}

void XmlNode::remove()
{
    if (!m_node)
        return;
    // An attribute sits in its element's properties list, not among its children, so it needs
    // xmlRemoveProp.
    if (m_node->type == XML_ATTRIBUTE_NODE) {
        xmlRemoveProp(reinterpret_cast<xmlAttrPtr>(m_node));
    } else {
        xmlUnlinkNode(m_node);
        xmlFreeNode(m_node);
    }
    // Only this handle is cleared. Copies of it still point to freed memory.
    m_node = nullptr;
}
