#pragma once

#include <QString>
#include <QStringList>

// Writes every page of a multi-page picture (a TIFF of several pages, a GIF of several
// frames) as a picture of its own, for a program that takes only the first page of such
// a file. The picture is decoded outside the calling process.
class ImagePageWriter
{
public:
    virtual ~ImagePageWriter() = default;

    struct Result
    {
        QStringList pages; // the written files, first page first
        QString message;   // why the pages could not be written; empty when they were
    };

    // The pages as PNG files in the folder, which exists and holds nothing else.
    virtual Result writePages(const QString &picture, const QString &folder) = 0;
};
