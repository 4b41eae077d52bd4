#pragma once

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
// parsed from. A read-only parse of UTF-8 text records each start tag's
// offset, so that is used; otherwise (text in another encoding) the element's
// start tag is found by counting the start tags of its name before it.
class SourceTagLocator
{
public:
    explicit SourceTagLocator(QByteArrayView text) : m_text(text) {}

    QByteArrayView text() const { return m_text; }

    // Position of the '<' of the element's start tag; empty when the text does
    // not hold the element (a stale copy).
    std::optional<SourcePosition> startTagOf(xmlNodePtr element) const;

    SourcePosition positionOf(qsizetype offset) const;
    // Byte offset just past the first column characters of the 1-based line,
    // clamped to the text.
    qsizetype endOfColumn(int line, int column) const;
    // From the offset to the end of its line, at most maxBytes, decoded.
    QString restOfLine(qsizetype offset, qsizetype maxBytes) const;

private:
    qsizetype recordedStartTag(xmlNodePtr element, QByteArrayView name) const;
    qsizetype searchedStartTag(xmlNodePtr element, QByteArrayView name) const;

    QByteArrayView m_text;
    // The last position worked out: the translation asks for it again by line and column.
    mutable std::optional<SourcePosition> m_lastPosition;
};
