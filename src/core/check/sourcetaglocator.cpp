#include "check/sourcetaglocator.h"

#include <libxml/tree.h>

#include <cstring>

namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// UTF-16 length of a UTF-8 byte range: one unit per lead byte, two for the
// four-byte sequences that become surrogate pairs.
int utf16Length(QByteArrayView bytes)
{
    int units = 0;
    for (char c : bytes) {
        if (isContinuationByte(c))
            continue;
        units += (static_cast<unsigned char>(c) >= 0xF0) ? 2 : 1;
    }
    return units;
}

// Index of the element among the elements of its document, in document order.
qsizetype documentOrderIndex(xmlNodePtr element)
{
    xmlNodePtr root = xmlDocGetRootElement(element->doc);
    qsizetype index = 0;
    xmlNodePtr current = root;
    while (current) {
        if (current == element)
            return index;
        ++index;
        xmlNodePtr next = xmlFirstElementChild(current);
        while (!next && current) {
            next = xmlNextElementSibling(current);
            if (!next)
                current = (current == root) ? nullptr : current->parent;
        }
        current = next;
    }
    return -1;
}

qsizetype skipPast(QByteArrayView text, qsizetype from, const char *terminator)
{
    const qsizetype found = text.indexOf(QByteArrayView(terminator), from);
    return found < 0 ? text.size() : found + qsizetype(std::strlen(terminator));
}

bool isLineBreak(QByteArrayView text, qsizetype i)
{
    // A CR counts only when no LF follows, so CR LF is one break, as libxml2 counts.
    return text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'));
}

}

std::optional<SourcePosition> SourceTagLocator::startTagOf(xmlNodePtr element) const
{
    if (!element || element->type != XML_ELEMENT_NODE || !element->doc)
        return std::nullopt;
    const qsizetype index = documentOrderIndex(element);
    if (index < 0)
        return std::nullopt;
    const qsizetype offset = nthStartTag(index);
    if (offset < 0)
        return std::nullopt;
    // The tag found must carry the element's name, or the text is not what was parsed.
    const QByteArrayView name(reinterpret_cast<const char *>(element->name));
    const QByteArrayView tag = m_text.sliced(offset + 1);
    if (!tag.startsWith(name) || tag.size() <= name.size())
        return std::nullopt;
    const char after = tag[name.size()];
    if (after != '>' && after != '/' && after != ' ' && after != '\t' && after != '\r' && after != '\n')
        return std::nullopt;
    return positionOf(offset);
}

qsizetype SourceTagLocator::nthStartTag(qsizetype n) const
{
    qsizetype seen = 0;
    qsizetype i = 0;
    const qsizetype size = m_text.size();
    while (i < size) {
        const void *hit = std::memchr(m_text.data() + i, '<', size_t(size - i));
        if (!hit)
            return -1;
        i = static_cast<const char *>(hit) - m_text.data();
        const QByteArrayView rest = m_text.sliced(i);
        if (rest.startsWith("<!--")) {
            i = skipPast(m_text, i + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            i = skipPast(m_text, i + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            i = skipPast(m_text, i + 2, "?>");
        } else if (rest.startsWith("<!")) {
            // A document type declaration; its internal subset ends with "]>".
            const qsizetype bracket = m_text.indexOf('[', i);
            const qsizetype close = m_text.indexOf('>', i);
            i = (bracket >= 0 && bracket < close) ? skipPast(m_text, bracket, "]>") : skipPast(m_text, i, ">");
        } else if (rest.startsWith("</")) {
            i += 2;
        } else {
            if (seen == n)
                return i;
            ++seen;
            ++i;
        }
    }
    return -1;
}

SourcePosition SourceTagLocator::positionOf(qsizetype offset) const
{
    SourcePosition position;
    position.offset = offset;
    position.line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset && i < m_text.size(); ++i) {
        if (isLineBreak(m_text, i)) {
            ++position.line;
            lineStart = i + 1;
        }
    }
    position.column = utf16Length(m_text.sliced(lineStart, offset - lineStart)) + 1;
    return position;
}

qsizetype SourceTagLocator::offsetOf(int line, int column) const
{
    qsizetype start = 0;
    for (int current = 1; current < line; ++current) {
        qsizetype i = start;
        while (i < m_text.size() && !isLineBreak(m_text, i))
            ++i;
        if (i >= m_text.size())
            break; // fewer lines than asked: stay on the last one
        start = i + 1;
    }
    qsizetype end = start;
    int units = 0;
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
