/*
 * Computes the horizontal spans of a list row's editors from the list width and indent level, and
 * row heights from text wrapped in 14-point Times New Roman. Exact heights wrap each paragraph
 * with QTextLayout, which is skipped when a quick sum of cached character advances settles the
 * case. estimatedTextHeight uses only character counts and the font's average width.
 */
#include "contentview/sectionrowgeometry.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>

#include <cmath>

namespace {

// Field widths in characters, each counted as CharWidth pixels.
constexpr int NumberChars = 9;
constexpr int PageChars = 4;
constexpr int FilePageChars = 20;
constexpr int AddressChars = 10;
constexpr int CharWidth = 13;

}

SectionRowGeometry::SectionRowGeometry(int logicalDpiY)
    : m_textFont(QStringLiteral("Times New Roman"), TextFontSize)
    , m_linkFont(QStringLiteral("Times New Roman"), LinkFontSize)
{
    // One line of text: the font's pixel height plus 2.
    m_lineHeight = std::abs(int(std::lround(logicalDpiY * TextFontSize / 72.0))) + 2;
    m_averageAdvance = QFontMetricsF(m_textFont).averageCharWidth();
}

// Worked at width 814, level 0: number 121 and page 56 leave the text 814 − 121 − 56 − 40 = 597 at
// x 140. The path gets 376, the file page sits at x 395 with width 264, and the address at x 658
// with width 134. Heights stay 0.
QRect SectionRowGeometry::editorSpan(int posIndex, int level) const
{
    const int number = NumberChars * CharWidth + 4 + LevelIndent * clampedLevel(level);
    const int page = PageChars * CharWidth + 4;
    const int text = m_listWidth - number - page - 40;
    const int filePage = FilePageChars * CharWidth + 4;
    const int address = AddressChars * CharWidth + 4;
    const int path = m_listWidth - filePage - address - 40;
    switch (posIndex) {
    case 1: return {20, 0, number, 0};
    case 2: return {number + 19, 0, text, 0};
    case 3: return {number + text + 18, 0, page, 0};
    case 4: return {20, 0, path, 0};
    case 5: return {path + 19, 0, filePage, 0};
    case 6: return {path + filePage + 18, 0, address, 0};
    default: return {};
    }
}

int SectionRowGeometry::wrapWidth(int posIndex, int level) const
{
    // Leaves out the frame and margin on both sides: 597 − 10 = 587 for the level-0 text.
    return editorSpan(posIndex, level).width() - 2 * (FrameWidth + TextMargin);
}

// Adding up the characters' own advances (cached) costs a fraction of shaping the line; shaping
// (kerning, ligatures) moves the width far less than the margins kept here, so a clear answer
// is the one the shaped measure would give. Texts near the width are measured in full.
SectionRowGeometry::QuickFit SectionRowGeometry::quickFit(const QString &text, int width) const
{
    qreal sum = 0;
    for (const QChar c : text) {
        // Control characters, surrogate halves and combining marks don't add up advance by
        // advance, so they force the full measure.
        if (c.unicode() < 0x20 || c.isSurrogate() || c.category() == QChar::Mark_NonSpacing)
            return QuickFit::Unknown;
        auto advance = m_advances.constFind(c.unicode());
        if (advance == m_advances.cend())
            advance = m_advances.insert(c.unicode(), QFontMetricsF(m_textFont).horizontalAdvance(c));
        sum += *advance;
    }
    // At width 587, a sum of 500 fits (522 ≤ 587) and a sum of 620 wraps (594 > 587).
    if (sum * 1.04 + 2 <= width)
        return QuickFit::Fits;
    if (sum / 1.04 - 2 > width)
        return QuickFit::Wraps;
    return QuickFit::Unknown;
}

int SectionRowGeometry::wrappedLines(const QString &text, int level) const
{
    const int width = wrapWidth(2, level);
    const QFontMetrics metrics(m_textFont);
    int lines = 0;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        const QuickFit fit = quickFit(paragraph, width);
        // An empty paragraph sums to 0 and counts as one line.
        if (fit == QuickFit::Fits || (fit == QuickFit::Unknown && metrics.horizontalAdvance(paragraph) <= width)) {
            ++lines;
            continue;
        }
        QTextLayout layout(paragraph, m_textFont);
        layout.setTextOption(option);
        layout.beginLayout();
        // Each line created counts; the loop ends when the text runs out.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    return qMax(lines, 1);
}

int SectionRowGeometry::textHeight(const QString &text, int level) const
{
    return m_lineHeight * wrappedLines(text, level) + 10;
}

int SectionRowGeometry::estimatedTextHeight(const QString &text, int level) const
{
    const qreal width = qMax(wrapWidth(2, level), 1);
    int lines = 0;
    for (const QStringView paragraph : QStringView(text).tokenize(u'\n'))
        lines += qMax(1, int(std::ceil(paragraph.size() * m_averageAdvance / width)));
    return m_lineHeight * qMax(lines, 1) + 10;
}

int SectionRowGeometry::rowHeight(int textHeight, bool linkLine)
{
    return StripHeight + textHeight + (linkLine ? LinkLineGap + LinkLineHeight : 0) + StripHeight;
}
