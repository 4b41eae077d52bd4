#pragma once

#include <QList>
#include <QString>

struct _xmlNode;
using xmlNodePtr = _xmlNode *;

// Non-owning handle to a node of an XmlDocument. A null handle stands for an
// absent node; every query on it answers "nothing".
class XmlNode
{
public:
    XmlNode() = default;
    explicit XmlNode(xmlNodePtr node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    xmlNodePtr raw() const { return m_node; }
    bool operator==(const XmlNode &other) const { return m_node == other.m_node; }

    bool isElement() const;
    bool isText() const;
    bool isAttribute() const;
    QString name() const;          // local name
    QString qualifiedName() const; // prefix:name when the node has a prefix
    int line() const;
    // Byte offset in the parsed source of the '>' or "/>" ending this element's
    // start tag; -1 when unknown (edited documents, converted encodings).
    qsizetype startTagEndOffset() const;

    // Children in document order, whatever their kind.
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    XmlNode parent() const;
    bool hasChildNodes() const;
    // The i-th child node (0-based), or null.
    XmlNode childAt(int index) const;

    // Element children only; an empty name matches any element.
    XmlNode firstChildElement(const char *name = nullptr) const;
    XmlNode nextSiblingElement(const char *name = nullptr) const;
    QList<XmlNode> childElements() const;

    // Attributes of an element, as attribute nodes.
    XmlNode attributeNode(const char *name) const;
    XmlNode firstAttribute() const;
    int attributeCount() const;
    QString attribute(const char *name) const; // empty when missing
    bool hasAttribute(const char *name) const;
    void setAttribute(const char *name, const QString &value) const;
    void removeAttribute(const char *name) const;

    // Value of an attribute or text node; for an element the text of its first child.
    QString value() const;
    // Text of the element: the value of its first child node, or empty.
    QString text() const;
    // Replaces the element's first child, if any, by a text node.
    void setText(const QString &value) const;

    // Tree edits. cloneDeep() gives an unlinked copy owned by the same document.
    XmlNode cloneDeep() const;
    void insertBefore(XmlNode newNode) const;
    void appendChild(XmlNode child) const;
    // Unlinks and frees the node; the handle becomes dangling.
    void remove();

private:
    xmlNodePtr m_node = nullptr;
};
