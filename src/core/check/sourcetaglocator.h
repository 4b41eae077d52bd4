#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

struct _xmlNode;
using xmlNodePtr = _xmlNode *;

// A place in the description text: 1-based line and column (UTF-16 units, as
// the editor counts characters) and the byte offset it stands for.
struct SourcePosition
{
    int line = 0;
    int column = 0;
    qsizetype offset = -1;
};

// Finds where an element of a parsed document starts in the text it was
// parsed from. libxml2 keeps no column for elements, and a description the
// writer produced is one long line, so the element is found by counting start
// tags in document order.
class SourceTagLocator
{
public:
    explicit SourceTagLocator(QByteArrayView text) : m_text(text) {}

    // Position of the '<' of the element's start tag; empty when the text does
    // not hold the element (a text in another encoding, a stale copy).
    std::optional<SourcePosition> startTagOf(xmlNodePtr element) const;

    // Byte offset of the start of the 0-based n-th start tag, or -1.
    qsizetype nthStartTag(qsizetype n) const;

    SourcePosition positionOf(qsizetype offset) const;
    // Byte offset of a 1-based line and column, clamped to the text.
    qsizetype offsetOf(int line, int column) const;
    // From the offset to the end of its line, at most maxBytes, decoded.
    QString restOfLine(qsizetype offset, qsizetype maxBytes) const;

private:
    QByteArrayView m_text;
};
