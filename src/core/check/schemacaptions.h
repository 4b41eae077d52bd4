#pragma once

#include "xml/xmldocument.h"
#include "xml/xmlnode.h"

#include <QHash>
#include <QString>

// Human captions of schema declarations, taken from their xs:annotation.
class SchemaCaptions
{
public:
    explicit SchemaCaptions(const XmlDocument &schema) : m_schema(schema) {}

    // Caption of the first node (document order) whose name attribute equals
    // the name; the name itself when the schema declares nothing by that name.
    QString SchemaCaption(const QString &name) const;

    // Text of the node's annotation, or its qualified tag name.
    static QString AnnotationText(XmlNode node);

private:
    void indexNames() const;

    const XmlDocument &m_schema;
    // The first declaration of each name, made at the first lookup: a message names several.
    mutable QHash<QString, XmlNode> m_declarations;
    mutable bool m_indexed = false;
};
