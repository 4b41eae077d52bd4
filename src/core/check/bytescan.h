#pragma once

#include <QByteArrayView>

// Scans over a description's bytes that must stay fast on a one-line
// description of several megabytes: they run once per validation message.
namespace ByteScan {

// Offset of the n-th (0-based) occurrence of "<" + name that is followed by
// white space, '>' or '/', from the start of text; -1 when there are fewer.
qsizetype nthStartTag(QByteArrayView text, QByteArrayView name, qsizetype n);

// Where the text of a start tag up to its end ('>' or "/>") occurs: the first
// offset (-1 when absent), whether it occurs more than once, and whether the
// text holds any markup ("<!", or "<?" past its start) that might hide one.
struct TagOccurrences
{
    qsizetype first = -1;
    // Before the first occurrence: UTF-16 length, line breaks, start of its line.
    qsizetype utf16BeforeFirst = 0;
    qsizetype breaksBeforeFirst = 0;
    qsizetype lineStartOfFirst = 0;
    bool repeated = false;
    bool markup = false;
};
TagOccurrences findStartTag(QByteArrayView text, QByteArrayView tagText);

// The line breaks of a text: how many, and the offset just past the last one
// (0 when there is none). CR LF is one break, as is a CR alone.
struct Lines
{
    qsizetype breaks = 0;
    qsizetype lastLineStart = 0;
};
Lines lines(QByteArrayView bytes);

// Offset of the first CR or LF at or after from; the size of the text when none.
qsizetype nextBreak(QByteArrayView text, qsizetype from);

// UTF-16 length of UTF-8 bytes: one unit per lead byte, two for four-byte sequences.
qsizetype utf16Length(QByteArrayView bytes);

}
