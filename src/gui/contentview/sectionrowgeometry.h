#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>

// Where the parts of a list row lie, for a list of a given width: the text and the file path
// take what the width leaves beside the fixed number, page, sheet and address boxes.
class SectionRowGeometry
{
public:
    static constexpr int ListWidth = 814; // the narrowest list, as the main window first lays it out
    static constexpr int LevelIndent = 30;
    static constexpr int StripHeight = 3;  // top and bottom strips of a row
    static constexpr int LinkLineHeight = 30;
    static constexpr int LinkLineGap = 1;
    static constexpr int TextFontSize = 14;
    static constexpr int LinkFontSize = 10;
    static constexpr int FrameWidth = 1;
    static constexpr int TextMargin = 4;

    explicit SectionRowGeometry(int logicalDpiY = 96);

    int listWidth() const { return m_listWidth; }
    // Never narrower than ListWidth.
    void setListWidth(int width) { m_listWidth = qMax(width, ListWidth); }

    // x and width of editor posIndex on its line; level counts for the main line only.
    QRect editorSpan(int posIndex, int level) const;
    // Height of the main line for a text: one line height per (wrapped) line, at least one.
    int textHeight(const QString &text, int level) const;
    // A guess at textHeight from the text's length alone, for rows not yet in view.
    int estimatedTextHeight(const QString &text, int level) const;
    int lineHeight() const { return m_lineHeight; }
    // Full height of a row from its main line and whether its link line shows.
    static int rowHeight(int textHeight, bool linkLine);
    static int clampedLevel(int level) { return qBound(0, level, 4); }

    QFont textFont() const { return m_textFont; }
    QFont linkFont() const { return m_linkFont; }
    // Width available to the text inside editor posIndex.
    int wrapWidth(int posIndex, int level) const;
    int wrappedLines(const QString &text, int level) const;

private:
    enum class QuickFit { Fits, Wraps, Unknown };
    QuickFit quickFit(const QString &text, int width) const;

    QFont m_textFont;
    QFont m_linkFont;
    int m_lineHeight;
    qreal m_averageAdvance;
    int m_listWidth = ListWidth;
    mutable QHash<char16_t, qreal> m_advances; // of single characters in the text font
};
