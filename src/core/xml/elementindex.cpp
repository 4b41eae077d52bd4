#include "xml/elementindex.h"

#include <libxml/tree.h>
#include <libxml/dict.h>

ElementIndex::ElementIndex(const XmlDocument &document) : m_doc(document.raw())
{
    const void *articleLink = key("ArticleLink");
    xmlNodePtr top = document.root().raw();
    xmlNodePtr node = top;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            const bool interned = m_doc && m_doc->dict;
            const void *name = interned ? node->name : key(reinterpret_cast<const char *>(node->name));
            m_elements[name].append(XmlNode(node));
            // A link's insides are read through the link itself; skipping them
            // spares most of the walk over a description of many rows.
            if (node->children && (name != articleLink || !articleLink)) {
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

const void *ElementIndex::key(const char *name) const
{
    const auto *xmlName = reinterpret_cast<const xmlChar *>(name);
    if (m_doc && m_doc->dict)
        return xmlDictExists(m_doc->dict, xmlName, -1);
    // Without a dictionary names are not shared; fall back on one interned copy per text.
    static thread_local QHash<QByteArray, QByteArray> interned;
    const QByteArray text(name);
    auto found = interned.find(text);
    if (found == interned.end())
        found = interned.insert(text, text);
    return found->constData();
}

XmlNode ElementIndex::first(const char *name) const
{
    const auto found = m_elements.constFind(key(name));
    return found == m_elements.cend() || found->isEmpty() ? XmlNode() : found->first();
}

QList<XmlNode> ElementIndex::all(const char *name) const
{
    return m_elements.value(key(name));
}
