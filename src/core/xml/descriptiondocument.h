#pragma once

#include "xml/xmldocument.h"

#include <QByteArray>
#include <QString>

#include <QFile>

// A loaded description: its tree and where it was read from. The bytes, which a validation
// message quotes line by line, are read again only for a message: a large description is
// not held twice.
struct DescriptionDocument
{
    XmlDocument dom;
    QByteArray source; // the bytes when they were parsed from memory; empty when from path
    QString path;

    bool isLoaded() const { return !dom.isNull(); }
    QByteArray sourceBytes() const
    {
        if (!source.isEmpty() || path.isEmpty())
            return source;
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};
