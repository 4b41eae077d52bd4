#include "office/textpositions.h"

#include "office/sequencealignment.h"
#include "office/wordmarks.h"

#include <algorithm>
#include <utility>

namespace {

enum CharKind : quint8 {
    Comparable, // shown alike on both sides
    Break,      // ends a paragraph or line
    Space,      // white space
    Other,      // shown differently or not at all: objects, note references, soft hyphens
    Hidden,     // never shown: field codes, field and row marks, a page break opening a paragraph
};

using namespace WordMarks;
constexpr char16_t ShownNonBreakingHyphen = 0x2011;

bool isComparable(QChar c)
{
    if (c.isSpace() || c == QChar(0xFFFC))
        return false;
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse: // symbol-font characters: Word and the office code them differently
        return false;
    default:
        return true;
    }
}

CharKind officeKind(QChar c)
{
    switch (c.unicode()) {
    case '\n':
    case '\r':
    case LineBreak:
    case PageBreak:
    case 0x2028:
    case 0x2029:
        return Break;
    default:
        break;
    }
    if (c.isSpace())
        return Space;
    return isComparable(c) ? Comparable : Other;
}

CharKind wordKind(QChar c)
{
    switch (c.unicode()) {
    case ParagraphMark:
    case CellMark:
    case LineBreak:
    case PageBreak:
    case ColumnBreak:
        return Break;
    case FieldBegin:
    case FieldSeparator:
    case FieldEnd:
        return Hidden;
    case NonBreakingHyphen:
        return Comparable;
    default:
        break;
    }
    if (c.isSpace())
        return Space;
    return isComparable(c) ? Comparable : Other;
}

// One side of the mapping: a text, the kind of each character, the positions of its
// comparable characters and, for Word's side, where each field's code can be jumped over.
struct Side
{
    QStringView text;
    const std::vector<quint8> &kinds;
    const std::vector<qint64> &comparables;
    const QHash<qint64, qint64> *resultStart = nullptr; // field begin → place after its code
    const QHash<qint64, qint64> *codeBegin = nullptr;   // separator or end of a code → its field's begin

    qint64 size() const { return text.size(); }
    CharKind kind(qint64 i) const { return CharKind(kinds[size_t(i)]); }
    bool isFieldBegin(qint64 i) const { return resultStart && resultStart->contains(i); }
    // The place after the count-th comparable character (0: the start).
    qint64 after(qint64 count) const
    {
        return count <= 0 ? 0 : comparables[size_t(std::min<qint64>(count, qint64(comparables.size())) - 1)] + 1;
    }
    qint64 comparablesBefore(qint64 position) const
    {
        return std::lower_bound(comparables.begin(), comparables.end(), position) - comparables.begin();
    }
};

// A place as seen from the comparable character before it (count, then breaks and white
// space after the last break) and from the one after it (breaks up to it, white space
// before the first of them), and whether only hidden characters part it from either.
struct Place
{
    qint64 comparables = 0;
    qint64 breaks = 0;
    qint64 spaces = 0;
    qint64 breaksAhead = 0;
    qint64 spacesAhead = 0;
    bool rightAfterText = true;
    bool rightBeforeText = true;
};

Place describe(const Side &side, qint64 position)
{
    Place place;
    place.comparables = side.comparablesBefore(position);
    for (qint64 i = side.after(place.comparables); i < position; ++i) {
        const CharKind kind = side.kind(i);
        place.rightAfterText = place.rightAfterText && kind == Hidden;
        if (kind == Break) {
            ++place.breaks;
            place.spaces = 0;
        } else if (kind == Space) {
            ++place.spaces;
        }
    }
    const qint64 next = place.comparables < qint64(side.comparables.size())
        ? side.comparables[size_t(place.comparables)] : side.size();
    for (qint64 i = position; i < next; ++i) {
        const CharKind kind = side.kind(i);
        place.rightBeforeText = place.rightBeforeText && kind == Hidden;
        if (kind == Break)
            ++place.breaksAhead;
        else if (kind == Space && place.breaksAhead == 0)
            ++place.spacesAhead;
    }
    return place;
}

// From the place after `count` comparable characters: up to `breaks` breaks, then up to
// `spaces` white space, never past the comparable character numbered `stop` (those before
// it are text only this side shows) and never into a field's code.
qint64 locateFromBefore(const Side &side, qint64 count, qint64 stop, const Place &place)
{
    const qint64 stopAt = stop < qint64(side.comparables.size()) ? side.comparables[size_t(stop)] : side.size();
    qint64 q = side.after(count);
    const auto passable = [&](qint64 i) { return side.kind(i) != Break && (side.kind(i) != Comparable || i < stopAt); };
    for (qint64 need = place.breaks; need > 0;) {
        while (q < stopAt && passable(q))
            q = side.isFieldBegin(q) ? side.resultStart->value(q) : q + 1;
        if (q >= stopAt || side.kind(q) != Break)
            break;
        ++q;
        --need;
    }
    for (qint64 need = place.spaces; need > 0 && q < stopAt && passable(q);) {
        if (side.kind(q) == Space)
            --need;
        q = side.isFieldBegin(q) ? side.resultStart->value(q) : q + 1;
    }
    // Field ends, row marks and a page break opening a paragraph belong to no place of their own.
    while (q < side.size() && side.kind(q) == Hidden && !side.isFieldBegin(q))
        ++q;
    return q;
}

// Back from the comparable character numbered `stop`: the place with `breaksAhead` breaks
// before that character and `spacesAhead` white space before the first of them, not
// before the comparable character that precedes it. A place at the start of a field's
// shown text is put before the field.
qint64 locateFromAfter(const Side &side, qint64 stop, const Place &place)
{
    const qint64 lowest = side.after(stop);
    const auto isCodeEnd = [&](qint64 i) { return side.codeBegin && side.codeBegin->contains(i); };
    const auto stepBack = [&](qint64 from) { return isCodeEnd(from - 1) ? side.codeBegin->value(from - 1) : from - 1; };
    qint64 q = stop < qint64(side.comparables.size()) ? side.comparables[size_t(stop)] : side.size();
    for (qint64 need = place.breaksAhead; need > 0 && q > lowest;) {
        q = stepBack(q);
        if (side.kind(q) == Break)
            --need;
    }
    for (qint64 need = place.spacesAhead; need > 0 && q > lowest;) {
        const CharKind kind = side.kind(q - 1);
        if (kind == Break || kind == Comparable)
            break;
        if (kind == Space)
            --need;
        q = stepBack(q);
    }
    while (q > lowest && isCodeEnd(q - 1))
        q = stepBack(q);
    return q;
}

// Where a place of one side lies on the other, through the alignment of their comparable
// characters (forward: Word's are its first text). The place is taken from the nearer
// comparable character that both sides show: the one before it when nothing but hidden
// characters comes between, the one after it when the place is right before text or when
// text that only the target shows lies between.
qint64 locate(const Side &source, qint64 position, const Side &target, const SequenceAlignment &alignment, bool forward)
{
    const auto toTarget = [&](qint64 count) { return forward ? alignment.toSecond(count) : alignment.toFirst(count); };
    const auto matched = [&](qint64 index) { return forward ? alignment.firstMatched(index) : alignment.secondMatched(index); };
    const Place place = describe(source, position);
    const qint64 count = toTarget(place.comparables);
    const bool beforeHolds = place.comparables == 0 || matched(place.comparables - 1);
    const bool afterHolds = place.comparables < qint64(source.comparables.size()) && matched(place.comparables);
    // The target's comparable character that stands for the source's next one; any between
    // count and it are shown by the target only.
    const qint64 stop = afterHolds ? toTarget(place.comparables + 1) - 1 : count;
    bool fromAfter = false;
    if (place.rightAfterText && beforeHolds)
        fromAfter = false;
    else if (afterHolds && (place.rightBeforeText || stop > count || !beforeHolds))
        fromAfter = true;
    return fromAfter ? locateFromAfter(target, stop, place) : locateFromBefore(target, count, stop, place);
}

struct OfficeText
{
    std::vector<quint8> kinds;
    std::vector<qint64> comparables;
    QString comparableText;

    explicit OfficeText(QStringView text)
    {
        kinds.reserve(size_t(text.size()));
        for (qint64 i = 0; i < text.size(); ++i) {
            const CharKind kind = officeKind(text[i]);
            kinds.push_back(kind);
            if (kind == Comparable) {
                comparables.push_back(i);
                comparableText.append(text[i]);
            }
        }
    }
};

}

TextPositions::TextPositions(QString stream, QList<qint64> rowMarks)
    : m_stream(std::move(stream)), m_rowMarks(std::move(rowMarks))
{
    std::sort(m_rowMarks.begin(), m_rowMarks.end());
    m_rowMarks.erase(std::remove_if(m_rowMarks.begin(), m_rowMarks.end(),
                                    [this](qint64 at) { return at < 0 || at >= m_stream.size(); }),
                     m_rowMarks.end());
    m_rowMarks.erase(std::unique(m_rowMarks.begin(), m_rowMarks.end()), m_rowMarks.end());
    matchFields();
    classify();
}

// Fields nest: each end mark closes the innermost open field, whose first separator ends
// its code. Marks that match nothing are left as they are.
void TextPositions::matchFields()
{
    struct Open
    {
        qint64 begin;
        qint64 separator = -1;
    };
    std::vector<Open> open;
    QList<std::pair<qint64, qint64>> codes;
    for (qint64 i = 0; i < m_stream.size(); ++i) {
        const char16_t c = m_stream[i].unicode();
        if (c == FieldBegin) {
            open.push_back({i});
        } else if (c == FieldSeparator && !open.empty() && open.back().separator < 0) {
            open.back().separator = i;
        } else if (c == FieldEnd && !open.empty()) {
            const Open field = open.back();
            open.pop_back();
            const qint64 codeEnd = field.separator >= 0 ? field.separator : i;
            m_resultStart.insert(field.begin, codeEnd + 1);
            codes.append({field.begin, codeEnd});
        }
    }
    std::sort(codes.begin(), codes.end());
    // A field inside another's code is hidden with it.
    for (const auto &code : std::as_const(codes)) {
        if (m_codes.isEmpty() || code.first > m_codes.last().second)
            m_codes.append(code);
    }
}

void TextPositions::classify()
{
    const qint64 n = m_stream.size();
    m_kinds.resize(size_t(n));
    for (qint64 i = 0; i < n; ++i)
        m_kinds[size_t(i)] = wordKind(m_stream[i]);
    for (qint64 at : std::as_const(m_rowMarks))
        m_kinds[size_t(at)] = Hidden;
    for (const auto &[begin, end] : std::as_const(m_codes)) {
        std::fill(m_kinds.begin() + begin, m_kinds.begin() + end + 1, quint8(Hidden));
        m_codeBegin.insert(end, begin);
    }
    for (qint64 i = 0; i < n; ++i) {
        const char16_t c = m_stream[i].unicode();
        // The office keeps a page break that opens a paragraph as a property, not a character.
        if (c == PageBreak && (i == 0 || m_stream[i - 1] == QChar(ParagraphMark) || m_stream[i - 1] == QChar(CellMark)))
            m_kinds[size_t(i)] = Hidden;
        if (m_kinds[size_t(i)] == Comparable) {
            m_comparables.push_back(i);
            m_comparableText.append(c == NonBreakingHyphen ? QChar(ShownNonBreakingHyphen) : QChar(c));
        }
        const bool endsParagraph = m_kinds[size_t(i)] == Break
            && (c == ParagraphMark || c == CellMark || c == PageBreak);
        if (endsParagraph || std::binary_search(m_rowMarks.begin(), m_rowMarks.end(), i))
            m_paragraphEnds.push_back(i);
    }
}

qint64 TextPositions::outsideFieldCode(qint64 position) const
{
    // The last code that begins before the place; a place after its begin mark and up to
    // its separator (or end mark) lies inside it.
    const auto next = std::upper_bound(m_codes.begin(), m_codes.end(), position,
                                       [](qint64 value, const std::pair<qint64, qint64> &code) { return value <= code.first; });
    if (next == m_codes.begin())
        return position;
    const auto &code = *std::prev(next);
    return position <= code.second ? code.first : position;
}

qint64 TextPositions::officeOffset(qint64 position, const QString &officeBody) const
{
    const OfficeText office(officeBody);
    const SequenceAlignment alignment(m_comparableText, office.comparableText);
    const Side word{m_stream, m_kinds, m_comparables, &m_resultStart, &m_codeBegin};
    const Side target{officeBody, office.kinds, office.comparables};
    const qint64 place = outsideFieldCode(std::clamp<qint64>(position, 0, length()));
    return locate(word, place, target, alignment, true);
}

qint64 TextPositions::positionAt(qint64 officeOffset, const QString &officeBody) const
{
    return positionsAt({officeOffset}, officeBody).first();
}

QList<qint64> TextPositions::positionsAt(const QList<qint64> &officeOffsets, const QString &officeBody) const
{
    const OfficeText office(officeBody);
    const SequenceAlignment alignment(m_comparableText, office.comparableText);
    const Side word{m_stream, m_kinds, m_comparables, &m_resultStart, &m_codeBegin};
    const Side source{officeBody, office.kinds, office.comparables};
    QList<qint64> positions;
    positions.reserve(officeOffsets.size());
    for (const qint64 offset : officeOffsets)
        positions.append(locate(source, std::clamp<qint64>(offset, 0, officeBody.size()), word, alignment, false));
    return positions;
}

TextPositions::Paragraph TextPositions::paragraphAt(qint64 position) const
{
    position = std::clamp<qint64>(position, 0, length());
    const auto end = std::lower_bound(m_paragraphEnds.begin(), m_paragraphEnds.end(), position);
    Paragraph paragraph;
    paragraph.end = end == m_paragraphEnds.end() ? length() : *end;
    paragraph.start = end == m_paragraphEnds.begin() ? 0 : *std::prev(end) + 1;
    return paragraph;
}

QString TextPositions::visibleText(qint64 from, qint64 to) const
{
    from = std::clamp<qint64>(from, 0, length());
    to = std::clamp<qint64>(to, from, length());
    QString text;
    for (qint64 i = from; i < to; ++i) {
        const QChar c = m_stream[i];
        const CharKind kind = CharKind(m_kinds[size_t(i)]);
        if (kind == Hidden)
            continue;
        if (kind == Break)
            text.append(QLatin1Char('\n'));
        else if (c.unicode() == NonBreakingHyphen)
            text.append(QChar(ShownNonBreakingHyphen));
        else if (c.category() != QChar::Other_Control || c == QLatin1Char('\t'))
            text.append(c);
    }
    return text;
}

std::optional<qint64> TextPositions::findParagraph(const QString &text) const
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 start = 0;
    for (qint64 end : m_paragraphEnds) {
        if (visibleText(start, end).contains(text, Qt::CaseInsensitive))
            return start;
        start = end + 1;
    }
    if (visibleText(start, length()).contains(text, Qt::CaseInsensitive))
        return start;
    return std::nullopt;
}
