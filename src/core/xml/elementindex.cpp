#include "xml/elementindex.h"

#include <libxml/tree.h>

ElementIndex::ElementIndex(const XmlDocument &document)
{
    xmlNodePtr top = document.root().raw();
    xmlNodePtr node = top;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            m_elements[QByteArray::fromRawData(reinterpret_cast<const char *>(node->name),
                                               qstrlen(reinterpret_cast<const char *>(node->name)))]
                .append(XmlNode(node));
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        while (node && node != top && !node->next)
            node = node->parent;
        if (!node || node == top)
            break;
        node = node->next;
    }
}

XmlNode ElementIndex::first(const char *name) const
{
    const auto found = m_elements.constFind(QByteArray::fromRawData(name, qstrlen(name)));
    return found == m_elements.cend() || found->isEmpty() ? XmlNode() : found->first();
}

QList<XmlNode> ElementIndex::all(const char *name) const
{
    return m_elements.value(QByteArray::fromRawData(name, qstrlen(name)));
}
