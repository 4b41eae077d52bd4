#pragma once

#include "services/officesuite.h"

#include <QList>
#include <QString>

#include <functional>

// One paragraph of a text document's body (table cells' paragraphs included), as the
// office shows it.
struct DocumentParagraph
{
    qint64 bodyOffset = 0; // where it starts in the body text (see bodyText)
    QString text;          // without the list number the office puts before it
    int outlineLevel = 0;  // 1 to 10 for a heading, its own or its style's; 0 for body text
    QString listLabel;     // the list number as the office shows it, if any
    QString sequence;      // the name of a number range field it holds ("Figure", "Таблица")
    QString sequenceValue; // that field's shown number
    bool inIndex = false;  // part of a table of contents or another index the office made
    qint64 page = 0;       // laid out for the paragraphs asked for only
};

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
    // The number of pages the document is laid out on.
    virtual qint64 pageCount(const QString &path) = 0;
    // The body's paragraphs in document order; those for which needsPage holds get their
    // page. needsPage runs on the office's thread.
    virtual QList<DocumentParagraph> paragraphs(const QString &path, const std::function<bool(const DocumentParagraph &)> &needsPage) = 0;

    // Ends the office of the run.
    virtual void finish() = 0;
};
