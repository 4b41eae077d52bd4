#pragma once

#include "check/bytescan.h"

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
// writer produced is one long line, so the element is found by counting the
// start tags of its name that come before it.
class SourceTagLocator
{
public:
    explicit SourceTagLocator(QByteArrayView text) : m_text(text) {}

    QByteArrayView text() const { return m_text; }

    // Position of the '<' of the element's start tag; empty when the text does
    // not hold the element (a text in another encoding, a stale copy).
    std::optional<SourcePosition> startTagOf(xmlNodePtr element) const;

    SourcePosition positionOf(qsizetype offset) const;
    // Byte offset just past the first column characters of the 1-based line,
    // clamped to the text.
    qsizetype endOfColumn(int line, int column) const;
    // From the offset to the end of its line, at most maxBytes, decoded.
    QString restOfLine(qsizetype offset, qsizetype maxBytes) const;

private:
    std::optional<SourcePosition> startTagWithinUniqueAncestor(xmlNodePtr element, const QByteArray &name) const;
    std::optional<SourcePosition> placeOfUniqueTag(const ByteScan::TagOccurrences &tag, int expectedLine) const;
    qsizetype columnOf(qsizetype offset, qsizetype lineStart, qsizetype utf16Before) const;

    QByteArrayView m_text;
    // The last position worked out: the translation asks for it again by line and column.
    mutable std::optional<SourcePosition> m_lastPosition;
};
