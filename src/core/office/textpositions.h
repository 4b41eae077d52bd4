#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// A word-processor document's main text as Word counts it (its "character positions"),
// and the way between those positions and the office's body text.
//
// The stream holds one character per position: text, paragraph marks '\r', cell and row
// marks '\x07', field marks '\x13' (begin), '\x14' (separator), '\x15' (end) around a
// field's code and shown result, breaks ('\x0b' line, '\x0c' page or section, '\x0e'
// column) and one character for each object or note reference.
//
// The office's body text (its body's string from start to end) has every paragraph and
// table cell paragraph joined with "\n", fields as their shown result, no row marks,
// nothing for pictures, note numbers as text, and a paragraph split where Word has a
// page break inside it. A place is described on either side by the characters that both
// show ("comparable": not white space, no control, format or private-use character),
// the breaks after the last of them and the white space after the last break; the
// comparable characters of the two texts are aligned first, so that text only one side
// shows (note numbers, results the office computes anew, a table the office leaves out)
// moves the places near it and no others.
class TextPositions
{
public:
    TextPositions() = default;
    // rowMarks: the positions of the stream's row marks (a '\x07' that ends a table row
    // rather than a cell).
    TextPositions(QString stream, QList<qint64> rowMarks);

    const QString &stream() const { return m_stream; }
    const QList<qint64> &rowMarks() const { return m_rowMarks; }
    qint64 length() const { return m_stream.size(); }

    // The index into the office's body text of the place at a position.
    qint64 officeOffset(qint64 position, const QString &officeBody) const;
    // The position of the place at an index into the office's body text.
    qint64 positionAt(qint64 officeOffset, const QString &officeBody) const;
    // The same for many places, the texts aligned once.
    QList<qint64> positionsAt(const QList<qint64> &officeOffsets, const QString &officeBody) const;

    // A position inside a field's code gives the field's begin mark (of the outermost
    // field whose code holds it); any other position is returned as it is.
    qint64 outsideFieldCode(qint64 position) const;

    struct Paragraph
    {
        qint64 start = 0;
        qint64 end = 0; // the position of its mark (the stream's length when it has none)
    };
    // Paragraphs end at paragraph and cell marks, at page and section breaks, and a row
    // mark is a paragraph of its own.
    Paragraph paragraphAt(qint64 position) const;
    // The text as shown: without field codes, field and row marks and objects; paragraph,
    // cell, line, page and column breaks as "\n", a non-breaking hyphen as U+2011.
    QString visibleText(qint64 from, qint64 to) const;
    // The start of the first paragraph whose visible text contains text, ignoring case.
    std::optional<qint64> findParagraph(const QString &text) const;

private:
    void classify();
    void matchFields();

    QString m_stream;
    QList<qint64> m_rowMarks;
    std::vector<quint8> m_kinds;            // one CharKind per character
    std::vector<qint64> m_comparables;      // positions of the comparable characters
    QString m_comparableText;               // those characters, as the office shows them
    QHash<qint64, qint64> m_resultStart;    // a field's begin mark → the place after its code
    QHash<qint64, qint64> m_codeBegin;      // the separator (or end mark) closing a code → its begin mark
    QList<std::pair<qint64, qint64>> m_codes; // outermost codes: begin mark, separator or end mark
    std::vector<qint64> m_paragraphEnds;
};
