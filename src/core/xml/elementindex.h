#pragma once

#include "xml/xmldocument.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// Every element of a document by name, in document order, gathered in one walk
// so that looking up many names costs one pass over a large description.
class ElementIndex
{
public:
    explicit ElementIndex(const XmlDocument &document);

    XmlNode first(const char *name) const;
    QList<XmlNode> all(const char *name) const;

private:
    QHash<QByteArray, QList<XmlNode>> m_elements;
};
