#include "check/sourcetaglocator.h"

#include "check/bytescan.h"
#include "check/precedingelements.h"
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

qsizetype countBreaks(QByteArrayView bytes)
{
    return ByteScan::lines(bytes).breaks;
}

qsizetype skipPast(QByteArrayView text, qsizetype from, const char *terminator)
{
    const qsizetype found = text.indexOf(QByteArrayView(terminator), from);
    return found < 0 ? text.size() : found + qsizetype(std::strlen(terminator));
}

// Offset just past the markup that starts at a '<' which opens no element:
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

// Tag by tag, for a text where markup may hide something that looks like a tag.
qsizetype nthStartTagPastMarkup(QByteArrayView text, QByteArrayView name, qsizetype n)
{
    qsizetype seen = 0;
    qsizetype at = 0;
    while ((at = text.indexOf('<', at)) >= 0) {
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (next == '!' || next == '?') {
            at = skipMarkup(text, at);
            continue;
        }
        const qsizetype found = ByteScan::nthStartTag(text.sliced(at, std::min(text.size() - at, name.size() + 2)), name, 0);
        if (found == 0) {
            if (seen == n)
                return at;
            ++seen;
        }
        ++at;
    }
    return -1;
}

// Offset of the '>' that ends the start tag at offset; quoted values may hold '>'.
qsizetype startTagEnd(QByteArrayView text, qsizetype offset)
{
    char quote = 0;
    for (qsizetype i = offset; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return text.size();
}

QByteArray bytes(const xmlChar *text)
{
    return QByteArray(reinterpret_cast<const char *>(text));
}

QByteArray qualifiedName(const xmlChar *name, xmlNsPtr ns)
{
    return (ns && ns->prefix) ? bytes(ns->prefix) + ':' + bytes(name) : bytes(name);
}

// The start tag up to its closing '>' or "/>", as libxml2 writes it: namespace
// declarations, then the attributes in order, double-quoted and escaped.
QByteArray writtenStartTag(xmlNodePtr element)
{
    QByteArray tag = '<' + qualifiedName(element->name, element->ns);
    xmlBufferPtr buffer = xmlBufferCreate();
    for (xmlNsPtr ns = element->nsDef; ns; ns = ns->next) {
        tag += ns->prefix ? " xmlns:" + bytes(ns->prefix) : QByteArray(" xmlns");
        xmlBufferEmpty(buffer);
        xmlAttrSerializeTxtContent(buffer, element->doc, nullptr, ns->href);
        tag += "=\"" + bytes(xmlBufferContent(buffer)) + '"';
    }
    for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
        tag += ' ' + qualifiedName(attribute->name, attribute->ns) + "=\"";
        xmlChar *value = xmlNodeListGetString(element->doc, attribute->children, 1);
        xmlBufferEmpty(buffer);
        xmlAttrSerializeTxtContent(buffer, element->doc, attribute, value);
        xmlFree(value);
        tag += bytes(xmlBufferContent(buffer)) + '"';
    }
    xmlBufferFree(buffer);
    return tag;
}

}

std::optional<SourcePosition> SourceTagLocator::startTagOf(xmlNodePtr element) const
{
    if (!element || element->type != XML_ELEMENT_NODE || !element->doc || !element->name)
        return std::nullopt;
    // libxml2 numbers an element by the line of the '>' that ends its start
    // tag; 65535 stands for any later line. It does not count a CR alone as a
    // line end, so its line only confirms a place; the place counts its own.
    const QByteArray name = qualifiedName(element->name, element->ns);
    // A read-only parse noted where the start tag ends; its '<' is the last one
    // before that, since texts and attribute values hold no raw '<'.
    const qsizetype recordedEnd = XmlNode(element).startTagEndOffset();
    if (recordedEnd > 0 && recordedEnd <= m_text.size()) {
        const qsizetype open = m_text.first(recordedEnd).lastIndexOf('<');
        if (open >= 0 && m_text.sliced(open + 1).startsWith(name))
            return positionOf(open);
    }

    const int lineOfTagEnd = element->line;
    const bool lineKnown = lineOfTagEnd > 0 && lineOfTagEnd < 65535;
    auto lineOfTagAt = [&](qsizetype offset) {
        return lineOfTagEnd - int(countBreaks(m_text.sliced(offset, startTagEnd(m_text, offset) - offset)));
    };

    // Near the top of the document counting what precedes the element is cheapest.
    constexpr int kNodesCountedFirst = 4096;
    const PrecedingElements nearStart = PrecedingElements::nearStart(element, kNodesCountedFirst);
    if (nearStart.valid) {
        const qsizetype offset = nearStart.markupFree ? ByteScan::nthStartTag(m_text, name, nearStart.sameName)
                                                      : nthStartTagPastMarkup(m_text, name, nearStart.sameName);
        return offset < 0 ? std::nullopt : std::optional<SourcePosition>(positionOf(offset));
    }

    // Most start tags are unique in their description: then one pass over the
    // text finds the element, without counting what comes before it.
    const ByteScan::TagOccurrences written = ByteScan::findStartTag(m_text, writtenStartTag(element));
    if (written.first >= 0 && !written.repeated && !written.markup) {
        const int expectedLine = lineKnown ? lineOfTagAt(written.first) : 0;
        if (const auto position = placeOfUniqueTag(written, expectedLine))
            return position;
    }

    if (const auto position = startTagWithinUniqueAncestor(element, name))
        return position;

    const PrecedingElements before = PrecedingElements::of(element);
    if (!before.valid)
        return std::nullopt;
    // Texts and attribute values hold no raw '<', so without markup before the
    // element every "<name" is one of its start tags.
    const qsizetype offset = before.markupFree ? ByteScan::nthStartTag(m_text, name, before.sameName)
                                               : nthStartTagPastMarkup(m_text, name, before.sameName);
    if (offset < 0)
        return std::nullopt;
    return positionOf(offset);
}

// A start tag repeated elsewhere ("<ArticleLink type_ver=\"\">") is found from
// the nearest ancestor whose own start tag is unique, usually the link node
// that carries its description: only what lies between them is counted.
std::optional<SourcePosition> SourceTagLocator::startTagWithinUniqueAncestor(xmlNodePtr element,
                                                                            const QByteArray &name) const
{
    constexpr int kAncestorsTried = 2;
    int tried = 0;
    for (xmlNodePtr ancestor = element->parent; ancestor && ancestor->type == XML_ELEMENT_NODE && tried < kAncestorsTried;
         ancestor = ancestor->parent) {
        if (!ancestor->properties)
            continue; // a bare tag is rarely unique
        ++tried;
        const ByteScan::TagOccurrences anchor = ByteScan::findStartTag(m_text, writtenStartTag(ancestor));
        if (anchor.first < 0 || anchor.repeated || anchor.markup)
            continue;
        const int ancestorLine = ancestor->line;
        if (ancestorLine > 0 && ancestorLine < 65535) {
            const qsizetype tagEnd = startTagEnd(m_text, anchor.first);
            const qsizetype breaksInTag = countBreaks(m_text.sliced(anchor.first, tagEnd - anchor.first));
            if (1 + anchor.breaksBeforeFirst + breaksInTag != ancestorLine)
                continue;
        }
        const PrecedingElements between = PrecedingElements::of(element, ancestor);
        if (!between.valid)
            return std::nullopt;
        const qsizetype from = anchor.first + 1;
        const qsizetype found = ByteScan::nthStartTag(m_text.sliced(from), name, between.sameName);
        if (found < 0)
            return std::nullopt;
        // The place follows from the ancestor's, which the search has already worked out.
        const qsizetype offset = from + found;
        const ByteScan::Lines stretch = ByteScan::lines(m_text.sliced(anchor.first, offset - anchor.first));
        SourcePosition position;
        position.offset = offset;
        position.line = 1 + int(anchor.breaksBeforeFirst + stretch.breaks);
        if (stretch.breaks == 0) {
            position.column = int(columnOf(anchor.first, anchor.lineStartOfFirst, anchor.utf16BeforeFirst)
                                  + ByteScan::utf16Length(m_text.sliced(anchor.first, offset - anchor.first)));
        } else {
            const qsizetype lineStart = anchor.first + stretch.lastLineStart;
            position.column = int(ByteScan::utf16Length(m_text.sliced(lineStart, offset - lineStart))) + 1;
        }
        m_lastPosition = position;
        return position;
    }
    return std::nullopt;
}

// The place of a tag found once in the text; empty when it does not lie on the
// line libxml2 gave for the element, so that it cannot be another element's.
std::optional<SourcePosition> SourceTagLocator::placeOfUniqueTag(const ByteScan::TagOccurrences &tag,
                                                                 int expectedLine) const
{
    SourcePosition position;
    position.offset = tag.first;
    position.line = 1 + int(tag.breaksBeforeFirst);
    if (expectedLine > 0 && position.line != expectedLine)
        return std::nullopt;
    position.column = int(columnOf(tag.first, tag.lineStartOfFirst, tag.utf16BeforeFirst));
    m_lastPosition = position;
    return position;
}

// 1-based column from whichever count is shorter: the line itself, or the
// text before it subtracted from the text before the offset.
qsizetype SourceTagLocator::columnOf(qsizetype offset, qsizetype lineStart, qsizetype utf16Before) const
{
    if (offset - lineStart <= lineStart)
        return ByteScan::utf16Length(m_text.sliced(lineStart, offset - lineStart)) + 1;
    return utf16Before - ByteScan::utf16Length(m_text.first(lineStart)) + 1;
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
    position.line = 1 + int(ByteScan::lines(m_text.first(lineStart)).breaks);
    position.column = int(ByteScan::utf16Length(m_text.sliced(lineStart, offset - lineStart))) + 1;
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
