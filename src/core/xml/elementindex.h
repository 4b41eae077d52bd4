#pragma once

#include "xml/xmldocument.h"

#include <QHash>
#include <QList>

// Every element of a document by name, in document order, gathered in one walk
// so that looking up many names costs one pass over a large description.
// The children of ArticleLink elements are not indexed: links are read from their owner.
class ElementIndex
{
public:
    explicit ElementIndex(const XmlDocument &document);

    XmlNode first(const char *name) const;
    QList<XmlNode> all(const char *name) const;

private:
    const void *key(const char *name) const;

    xmlDocPtr m_doc = nullptr;
    // Parsed documents intern their names, so a name's address identifies it.
    QHash<const void *, QList<XmlNode>> m_elements;
};
