#pragma once

#include "model/termodeltype.h"
#include "xml/elementindex.h"
#include "xml/xmldocument.h"

#include <QByteArray>
#include <QSet>

#include <QString>

struct FieldReadResult
{
    bool ok = true;
    QString message; // what could not be converted, in Russian
};

// Reads the metadata and intake fields of a loaded description into a model.
// The caller reads into a copy and keeps it only when the result is ok, so a
// partly read description never replaces the open one.
class DescriptionReader
{
public:
    static FieldReadResult readFields(const XmlDocument &document, TERModelType &model);
    // The same over an index the caller already built for the document.
    static FieldReadResult readFields(const ElementIndex &index, TERModelType &model);
    // The names of the elements the fields are looked up by, wherever they lie in the file.
    static const QSet<QByteArray> &elementsLookedUp();
};
