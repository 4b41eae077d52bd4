#pragma once

#include "contentview/sectionrowgeometry.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QTimer>

#include <array>

class TVRichEdit;
class TVSection;

// The scrolling part of a list widget. It draws every row from the list model and keeps
// six real editors on the current row only, so that a list of many thousand rows stays
// light; the drawn rows look like the editors they stand for.
class TVContentBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int WheelStep = 16;

    TVContentBox(TVSection *section, QWidget *parent = nullptr);

    TVRichEdit *editor(int posIndex) const { return m_editors.at(posIndex - 1); }
    // The row under a point of the viewport and the editor position there (0: none).
    int rowAt(int viewportY);
    int fieldAt(int row, QPoint viewportPos);
    // Rectangle of a row in viewport coordinates (empty for a hidden row); the row is measured,
    // the rows above may still be estimates.
    QRect rowRect(int row);
    // Height of all rows: rows never in view count with an estimate.
    int contentHeight();
    void ensureRowVisible(int row);
    // An editor of the current row has the keyboard focus.
    bool currentRowFocused() const;
    const SectionRowGeometry &geometry() const { return m_geometry; }

signals:
    void chooseFileRequested(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void applyWidth();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onRowsInserted(int first, int count);
    void onRowsRemoved(int first, int count);
    void onRowChanged(int row);
    void onSuspended(bool suspended);
    void onFocusRequested(int row);
    void onEdited(int posIndex, const QString &text);
    void onEditorClicked(int posIndex);

    void invalidateFrom(int row);
    void ensureLayout();
    void measureRowsInView();
    void updateRange();
    int laidOutTextHeight(int row);
    void relayout(bool rebind = true);
    void bindEditors();
    void styleEditor(TVRichEdit *editor, int row);
    void placeEditors();
    int textHeight(int row);
    QRect fieldRect(int row, int posIndex, int rowTop);
    bool fieldShown(int row, int posIndex) const;
    void paintRow(QPainter &painter, int row, int rowTop);
    void paintField(QPainter &painter, int row, int posIndex, const QRect &rect);
    void scrollByNotches(int angleDelta);
    bool handleEditorKey(QKeyEvent *event);

    TVSection *m_section;
    SectionRowGeometry m_geometry;
    QTimer m_widthTimer;
    struct TextHeight
    {
        int height = -1; // -1: neither measured nor estimated
        bool measured = false;
    };
    QList<TextHeight> m_textHeights;
    QList<int> m_tops;        // m_tops[i]: top of row i; the last entry is the full height
    int m_dirtyFrom = 0;
    bool m_suspended = false;
    bool m_measuring = false;
    std::array<TVRichEdit *, 6> m_editors{};
    int m_boundRow = -1;
    bool m_showCurrentAfterLayout = false;
    quint32 m_boundKey = 0;  // the entry the editors show or showed last
    quint32 m_focusKey = 0; // the entry whose editor took the focus last
};
