#include "check/sourcetaglocator.h"

#include "xml/xmlnode.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstring>

namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool isBreak(QByteArrayView text, qsizetype i)
{
    // A CR counts only when no LF follows, so CR LF is one break, as libxml2 counts.
    return text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
}

qsizetype countBreaks(QByteArrayView text)
{
    qsizetype breaks = std::count(text.begin(), text.end(), '\n');
    if (text.contains('\r')) {
        for (qsizetype i = 0; i < text.size(); ++i)
            breaks += text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n');
    }
    return breaks;
}

// UTF-16 units of UTF-8 text: one per lead byte, two for a four-byte character.
qsizetype utf16Length(QByteArrayView bytes)
{
    qsizetype units = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        units += ((b & 0xC0) != 0x80) + (b >= 0xF0);
    }
    return units;
}

qsizetype skipPast(QByteArrayView text, qsizetype from, QByteArrayView terminator)
{
    const qsizetype found = text.indexOf(terminator, from);
    return found < 0 ? text.size() : found + terminator.size();
}

// Offset just past markup that opens no element and may hold a '<':
// a comment, CDATA section, processing instruction or document type.
qsizetype skipMarkup(QByteArrayView text, qsizetype at)
{
    const QByteArrayView rest = text.sliced(at);
    if (rest.startsWith("<!--"))
        return skipPast(text, at + 4, "-->");
    if (rest.startsWith("<![CDATA["))
        return skipPast(text, at + 9, "]]>");
    if (rest.startsWith("<?"))
        return skipPast(text, at + 2, "?>");
    const qsizetype bracket = text.indexOf('[', at);
    const qsizetype close = text.indexOf('>', at);
    return (bracket >= 0 && bracket < close) ? skipPast(text, bracket, "]>") : skipPast(text, at, ">");
}

bool isNameEnd(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

QByteArray qualifiedName(xmlNodePtr element)
{
    const QByteArray name(reinterpret_cast<const char *>(element->name));
    if (element->ns && element->ns->prefix)
        return QByteArray(reinterpret_cast<const char *>(element->ns->prefix)) + ':' + name;
    return name;
}

// Elements of the same qualified name before the element, in document order.
qsizetype sameNameBefore(xmlNodePtr element, const QByteArray &name)
{
    qsizetype count = 0;
    xmlNodePtr node = xmlDocGetRootElement(element->doc);
    while (node && node != element) {
        if (node->type == XML_ELEMENT_NODE && qualifiedName(node) == name)
            ++count;
        if (node->children) {
            node = node->children;
            continue;
        }
        while (node && !node->next)
            node = node->parent;
        if (node)
            node = node->next;
    }
    return node ? count : -1;
}

}

std::optional<SourcePosition> SourceTagLocator::startTagOf(xmlNodePtr element) const
{
    if (!element || element->type != XML_ELEMENT_NODE || !element->doc || !element->name)
        return std::nullopt;
    const QByteArray name = qualifiedName(element);
    qsizetype offset = recordedStartTag(element, name);
    if (offset < 0)
        offset = searchedStartTag(element, name);
    if (offset < 0)
        return std::nullopt;
    return positionOf(offset);
}

// The parse noted where the start tag ends; its '<' is the last one before
// that, since texts and attribute values hold no raw '<'.
qsizetype SourceTagLocator::recordedStartTag(xmlNodePtr element, QByteArrayView name) const
{
    const qsizetype recordedEnd = XmlNode(element).startTagEndOffset();
    if (recordedEnd <= 0 || recordedEnd > m_text.size())
        return -1;
    const qsizetype open = m_text.first(recordedEnd).lastIndexOf('<');
    if (open < 0 || !m_text.sliced(open + 1).startsWith(name))
        return -1;
    return open;
}

// One pass over the text, tag by tag, past the markup that may hide a '<'.
qsizetype SourceTagLocator::searchedStartTag(xmlNodePtr element, QByteArrayView name) const
{
    const qsizetype wanted = sameNameBefore(element, name.toByteArray());
    if (wanted < 0)
        return -1;
    qsizetype seen = 0;
    qsizetype at = 0;
    while ((at = m_text.indexOf('<', at)) >= 0) {
        const char next = at + 1 < m_text.size() ? m_text[at + 1] : '\0';
        if (next == '!' || next == '?') {
            at = skipMarkup(m_text, at);
            continue;
        }
        const qsizetype end = at + 1 + name.size();
        if (end < m_text.size() && m_text.sliced(at + 1).startsWith(name) && isNameEnd(m_text[end])) {
            if (seen == wanted)
                return at;
            ++seen;
        }
        ++at;
    }
    return -1;
}

SourcePosition SourceTagLocator::positionOf(qsizetype offset) const
{
    offset = std::clamp<qsizetype>(offset, 0, m_text.size());
    if (m_lastPosition && m_lastPosition->offset == offset)
        return *m_lastPosition;
    SourcePosition position;
    position.offset = offset;
    // The line's start is found backwards first, so that a long one-line
    // description is read once for the column and not again for the breaks.
    const char *data = m_text.data();
    const auto *lineFeed = static_cast<const char *>(memrchr(data, '\n', size_t(offset)));
    const auto *carriageReturn = static_cast<const char *>(memrchr(data, '\r', size_t(offset)));
    const char *lastBreak = std::max(lineFeed, carriageReturn);
    const qsizetype lineStart = lastBreak ? qsizetype(lastBreak - data) + 1 : 0;
    position.line = 1 + int(countBreaks(m_text.first(lineStart)));
    position.column = int(utf16Length(m_text.sliced(lineStart, offset - lineStart))) + 1;
    m_lastPosition = position;
    return position;
}

qsizetype SourceTagLocator::endOfColumn(int line, int column) const
{
    if (m_lastPosition && m_lastPosition->line == line && m_lastPosition->column == column) {
        qsizetype end = m_lastPosition->offset + 1;
        while (end < m_text.size() && isContinuationByte(m_text[end]))
            ++end;
        return end;
    }
    qsizetype start = 0;
    for (int current = 1; current < line; ++current) {
        qsizetype i = start;
        while (i < m_text.size() && !isBreak(m_text, i))
            ++i;
        if (i >= m_text.size())
            break; // fewer lines than asked: stay on the last one
        start = i + 1;
    }
    qsizetype end = start;
    qsizetype units = 0;
    while (end < m_text.size() && m_text[end] != '\r' && m_text[end] != '\n' && units < column) {
        const unsigned char lead = static_cast<unsigned char>(m_text[end]);
        units += lead >= 0xF0 ? 2 : 1;
        ++end;
        while (end < m_text.size() && isContinuationByte(m_text[end]))
            ++end;
    }
    return end;
}

QString SourceTagLocator::restOfLine(qsizetype offset, qsizetype maxBytes) const
{
    if (offset < 0 || offset >= m_text.size())
        return {};
    qsizetype end = offset;
    const qsizetype limit = std::min(m_text.size(), offset + maxBytes);
    while (end < limit && m_text[end] != '\r' && m_text[end] != '\n')
        ++end;
    while (end < m_text.size() && end > offset && isContinuationByte(m_text[end]))
        --end; // never split a character
    return QString::fromUtf8(m_text.sliced(offset, end - offset));
}
