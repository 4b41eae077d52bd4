#pragma once

#include "services/textlayout.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The body's paragraphs of a text document the office wrote as ODF once it had laid the
// document out (content.xml and styles.xml, or a flat document as both): their text as the
// office's body text has it, outline level, list label, number range field, whether an
// index holds them, and the page each starts on, counted from the page breaks the office
// marks in the file (text:soft-page-break). One parse instead of a question to the office
// per paragraph.
class OdfParagraphReader
{
public:
    struct Result
    {
        bool ok = false;
        QList<DocumentParagraph> paragraphs; // every one with its page
        // Every list label is in the file: a list's item carries its label (text:number, which
        // the office writes when asked to). False where the outline numbers a heading outside
        // a list: that label only the office's own rendering shows (addLabels).
        bool labelsShown = true;
        qint64 lastPage = 0;                 // the page the document ends on, as counted
        QString message;                     // why the file was not read
    };

    static Result read(const QByteArray &content, const QByteArray &styles);

    // Each paragraph's list label, from the same document saved as plain text ("Text
    // (encoded)", UTF-8), where every paragraph is a line, or as many as its line breaks
    // make, after the label its list shows. false when the lines do not match the paragraphs.
    static bool addLabels(QList<DocumentParagraph> &paragraphs, QString plainText);

    // The body text the paragraphs make, as the office gives it: each followed by "\n" but the last.
    static QString bodyText(const QList<DocumentParagraph> &paragraphs);
};
