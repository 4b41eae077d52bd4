#pragma once

#include "services/officesuite.h"

#include <QList>
#include <QString>

// Lays text documents out in an office of the program's own that the user never sees,
// to tell on which page a place lies. The calls throw OfficeCallError when the office
// fails or cannot read the file.
class TextLayout
{
public:
    virtual ~TextLayout() = default;

    // As OfficeSuite::writerBodyText and writerTextParts, for a file on disk.
    virtual QString bodyText(const QString &path) = 0;
    virtual QList<WriterTextPart> textParts(const QString &path) = 0;
    // The page that holds an offset into the body text.
    virtual qint64 pageAt(const QString &path, qint64 bodyOffset) = 0;

    // Ends the office of the run.
    virtual void finish() = 0;
};
