#pragma once

#include "xml/xmldocument.h"

#include <QByteArray>
#include <QString>

// A loaded description: its tree and the bytes it was parsed from, which the
// validation messages quote line by line.
struct DescriptionDocument
{
    XmlDocument dom;
    QByteArray source;
    QString path;

    bool isLoaded() const { return !dom.isNull(); }
};
