/*
 * Draws every row of a section list itself and keeps one set of real editors over the current row
 * only. Row tops are cached in m_tops as running sums of row heights. m_dirtyFrom marks the first
 * stale entry, and ensureLayout rebuilds from there. Text heights start as cheap estimates and are
 * measured when rows come into view, with a measured row held still on screen. Model signals mark
 * rows stale and call relayout, which measures, binds or places the editors, resets the scroll
 * range and repaints. While updates are suspended, relayout does nothing until they resume.
 */
#include "contentview/tvcontentbox.h"

#include "contentview/tvrichedit.h"
#include "content/tvsection.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextOption>
#include <QToolTip>

namespace {

// These colors are shared by the painted rows and the real editors, so that a drawn row looks like
// the editors it stands for.
const QColor RowWhite(0xFF, 0xFF, 0xFF);
const QColor CurrentRow(0x24, 0x8B, 0xE8);
const QColor CurrentPanels(0xA6, 0xCA, 0xF0);
const QColor LinkLine(0xD7, 0xE4, 0xF2);
const QColor ServiceText(0xF0, 0xF0, 0xF0);
const QColor LinkText(0x00, 0x00, 0xFF);
const QColor EditorFrame(0x00, 0x00, 0x00);

// Gives the character limit of the editor at a position. Positions not listed get 0, which
// TVRichEdit treats as no limit because it trims only when the limit is above 0.
int maxLengthOf(int posIndex)
{
    switch (posIndex) {
    case TVSection::SectNum: return TVSection::FRSectNumber_SimbCount;
    case TVSection::PageNum: return TVSection::FRPageNumber_SimbCount;
    case TVSection::FilePage:
    case TVSection::Address: return TVSection::FRLineNumber_SimbCount;
    default: return 0;
    }
}

// Positions from FilePath on lie on the second line of a row, the link line; this depends on the
// order of the position values.
bool onLinkLine(int posIndex)
{
    return posIndex >= TVSection::FilePath;
}

// Used by the editors and by paintField alike, so drawn text and edited text are aligned the same
// way.
Qt::Alignment alignmentOf(int posIndex)
{
    return posIndex == TVSection::SectNum || posIndex == TVSection::PageNum ? Qt::AlignRight : Qt::AlignLeft;
}

}

TVContentBox::TVContentBox(TVSection *section, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_section(section)
    , m_geometry(logicalDpiY())
{
    setObjectName(QStringLiteral("FContentBox"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);
    QPalette white = viewport()->palette();
    white.setColor(QPalette::Window, RowWhite);
    white.setColor(QPalette::Base, RowWhite);
    viewport()->setPalette(white);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(WheelStep);
    // A list with no rows has one top entry, the total height 0.
    m_tops = {0};
    // The width change waits for a pause: applyWidth runs 120 ms after the last resize that
    // changed the width.
    m_widthTimer.setSingleShot(true);
    m_widthTimer.setInterval(120);
    connect(&m_widthTimer, &QTimer::timeout, this, &TVContentBox::applyWidth);

    // The loop fills m_editors[pos - 1], so the array of six holds the positions SectNum through
    // Address.
    for (int pos = TVSection::SectNum; pos <= TVSection::Address; ++pos) {
        auto *editor = new TVRichEdit(pos, viewport());
        editor->setMaxLength(maxLengthOf(pos));
        editor->setFrameStyle(QFrame::Box | QFrame::Plain);
        editor->setLineWidth(SectionRowGeometry::FrameWidth);
        editor->document()->setDocumentMargin(SectionRowGeometry::TextMargin);
        editor->setFont(onLinkLine(pos) ? m_geometry.linkFont() : m_geometry.textFont());
        QTextOption option = editor->document()->defaultTextOption();
        option.setAlignment(alignmentOf(pos));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        editor->document()->setDefaultTextOption(option);
        // Both the editor and its viewport are filtered, because key presses arrive at the editor
        // and mouse and wheel events at the viewport; eventFilter maps either one back to the
        // editor.
        editor->installEventFilter(this);
        editor->viewport()->installEventFilter(this);
        editor->hide();
        connect(editor, &TVRichEdit::edited, this, &TVContentBox::onEdited);
        connect(editor, &TVRichEdit::clicked, this, &TVContentBox::onEditorClicked);
        m_editors[pos - 1] = editor;
    }

    connect(section, &TVSection::rowsInserted, this, &TVContentBox::onRowsInserted);
    connect(section, &TVSection::rowsRemoved, this, &TVContentBox::onRowsRemoved);
    connect(section, &TVSection::rowChanged, this, &TVContentBox::onRowChanged);
    connect(section, &TVSection::rowsReset, this, [this] {
        // A filter set or cleared keeps the current row in view, once the rows are laid out again.
        m_showCurrentAfterLayout = true;
        invalidateFrom(0);
        relayout();
    });
    connect(section, &TVSection::currentChanged, this, [this] {
        // The editors move to the new current row. The list scrolls to that row only while an
        // editor has the focus, so keyboard navigation follows the row, while a change made
        // elsewhere does not move the view.
        relayout();
        const bool focused = std::any_of(m_editors.cbegin(), m_editors.cend(),
                                         [](const TVRichEdit *editor) { return editor->hasFocus(); });
        if (focused && m_boundRow >= 0)
            ensureRowVisible(m_boundRow);
    });
    connect(section, &TVSection::editModeChanged, this, [this] { relayout(); });
    connect(section, &TVSection::updatesSuspended, this, &TVContentBox::onSuspended);
    connect(section, &TVSection::focusRequested, this, &TVContentBox::onFocusRequested);
    // Lets the section ask whether the editors of its current row hold the focus.
    section->setFocusProbe([this] { return currentRowFocused(); });
    // The list may have rows before it is shown.
    if (section->ItemCount() > 0)
        onRowsInserted(0, section->ItemCount());
}

// ---- layout of the drawn rows

void TVContentBox::invalidateFrom(int row)
{
    // Keeps the lowest stale row, with a negative row taken as 0; every m_tops entry after it is
    // rebuilt by ensureLayout.
    m_dirtyFrom = qMin(m_dirtyFrom, qMax(row, 0));
}

// Measuring a wrapped text means shaping it, which is most of the cost of filling a long list:
// rows are measured when they come in view and until then take an estimate from their length.
int TVContentBox::textHeight(int row)
{
    // Replaces an estimate with the real height. When the two differ, the tops from this row on
    // are stale.
    TextHeight &text = m_textHeights[row];
    if (!text.measured) {
        const TSectType &sect = m_section->FSects().at(row);
        const int height = m_geometry.textHeight(sect.vText, sect.vLevel);
        if (height != text.height)
            invalidateFrom(row);
        text = {height, true};
    }
    return text.height;
}

// Returns the measured height if there is one, or else an estimate. The estimate is cached but
// leaves measured false, so textHeight still measures the row later.
int TVContentBox::laidOutTextHeight(int row)
{
    TextHeight &text = m_textHeights[row];
    if (text.height < 0) {
        const TSectType &sect = m_section->FSects().at(row);
        text.height = m_geometry.estimatedTextHeight(sect.vText, sect.vLevel);
    }
    return text.height;
}

void TVContentBox::ensureLayout()
{
    const int count = m_section->ItemCount();
    // A changed row count resizes the cache and rebuilds all of it. Example: rows of height 40, 0
    // (hidden) and 55 give m_tops 0, 40, 40, 95.
    if (m_tops.size() != count + 1) {
        m_tops.resize(count + 1);
        invalidateFrom(0);
    }
    m_tops[0] = 0;
    for (int row = m_dirtyFrom; row < count; ++row) {
        const TVSectionRowState &state = m_section->RowState(row);
        const int height = state.visible ? SectionRowGeometry::rowHeight(laidOutTextHeight(row), state.linkLineShown) : 0;
        m_tops[row + 1] = m_tops[row] + height;
    }
    // Every entry is current now; only invalidateFrom lowers this mark again.
    m_dirtyFrom = count;
}

// The first row in view that was measured before stays where it is on the screen while the rows
// around it are measured, so that scrolling into rows never seen does not make the list jump.
void TVContentBox::measureRowsInView()
{
    // Setting the scroll value below comes back here through scrollContentsBy; the guard stops
    // that recursion.
    if (m_measuring)
        return;
    const QScopedValueRollback guard(m_measuring, true);
    QScrollBar *bar = verticalScrollBar();
    // Measuring moves rows, so after the correction new unmeasured rows may be in view; the loop
    // ends only when the view holds none.
    for (;;) {
        updateRange(); // a value left from a longer list would start the search at its top
        const int top = bar->value();
        const int bottom = top + viewport()->height();
        int anchor = -1;
        QList<int> unmeasured;
        for (int row = qMax(rowAt(0), 0); row < m_section->ItemCount() && m_tops.at(row) < bottom; ++row) {
            if (m_tops.at(row + 1) == m_tops.at(row))
                continue; // hidden
            if (!m_textHeights.at(row).measured)
                unmeasured << row;
            else if (anchor < 0)
                anchor = row;
        }
        if (unmeasured.isEmpty())
            break;
        // With no measured row in view, nothing is held still and the scroll value is kept.
        const int anchorTop = anchor >= 0 ? m_tops.at(anchor) : 0;
        // A list scrolled to its very end stays at the end instead of keeping the anchor.
        const bool atEnd = top > 0 && top == bar->maximum();
        for (const int row : std::as_const(unmeasured))
            textHeight(row);
        updateRange();
        if (atEnd)
            bar->setValue(bar->maximum()); // the end of the list stays in view
        else if (anchor >= 0)
            bar->setValue(bar->value() + m_tops.at(anchor) - anchorTop);
    }
}

void TVContentBox::updateRange()
{
    ensureLayout();
    QScrollBar *bar = verticalScrollBar();
    // Example: a content height of 5000 and a viewport of 600 give the range 0 to 4400; a list
    // shorter than the viewport gets 0 to 0.
    bar->setRange(0, qMax(0, m_tops.last() - viewport()->height()));
    bar->setPageStep(viewport()->height());
}

void TVContentBox::relayout(bool rebind)
{
    // While suspended nothing is laid out; onSuspended(false) calls relayout once.
    if (m_suspended)
        return;
    measureRowsInView();
    // Rebinding restyles the editors with the current row's content; without it they are only
    // moved.
    if (rebind)
        bindEditors();
    else
        placeEditors();
    updateRange(); // placing the editors measures the current row, wherever it is
    // The flag is cleared either way, so a reset scrolls to the current row at most once.
    if (std::exchange(m_showCurrentAfterLayout, false)) {
        const int current = m_section->ItemIndex();
        if (current >= 0 && current < m_section->ItemCount() && m_section->RowState(current).visible)
            ensureRowVisible(current);
    }
    viewport()->update();
}

int TVContentBox::contentHeight()
{
    ensureLayout();
    return m_tops.last();
}

QRect TVContentBox::rowRect(int row)
{
    if (row < 0 || row >= m_section->ItemCount())
        return {};
    if (m_section->RowState(row).visible)
        textHeight(row);
    ensureLayout();
    const int top = m_tops.at(row) - verticalScrollBar()->value();
    return QRect(0, top, viewport()->width(), m_tops.at(row + 1) - m_tops.at(row));
}

int TVContentBox::rowAt(int viewportY)
{
    ensureLayout();
    const int y = viewportY + verticalScrollBar()->value();
    // A point outside the content, which is every point in an empty list, has no row.
    if (y < 0 || y >= m_tops.last())
        return -1;
    // The last row whose top is at or above y; hidden rows have no height.
    const auto it = std::upper_bound(m_tops.cbegin(), m_tops.cend() - 1, y);
    return int(it - m_tops.cbegin()) - 1;
}

bool TVContentBox::fieldShown(int row, int posIndex) const
{
    const TSectType &sect = m_section->FSects().at(row);
    // Link-line fields follow the row's linkLineShown state; a title row shows only its Text
    // field.
    if (onLinkLine(posIndex))
        return m_section->RowState(row).linkLineShown;
    return posIndex == TVSection::Text || !sect.vTitle;
}

QRect TVContentBox::fieldRect(int row, int posIndex, int rowTop)
{
    const TSectType &sect = m_section->FSects().at(row);
    // A title row is laid out as level 0. Main-line fields take the measured text height, and
    // link-line fields sit below it after the gap.
    const QRect span = m_geometry.editorSpan(posIndex, sect.vTitle ? 0 : sect.vLevel);
    const int mainTop = rowTop + SectionRowGeometry::StripHeight;
    if (!onLinkLine(posIndex))
        return QRect(span.x(), mainTop, span.width(), textHeight(row));
    const int linkTop = mainTop + textHeight(row) + SectionRowGeometry::LinkLineGap;
    return QRect(span.x(), linkTop, span.width(), SectionRowGeometry::LinkLineHeight);
}

int TVContentBox::fieldAt(int row, QPoint viewportPos)
{
    const QRect row_ = rowRect(row);
    if (row_.isEmpty())
        return 0;
    for (int pos = TVSection::SectNum; pos <= TVSection::Address; ++pos) {
        if (fieldShown(row, pos) && fieldRect(row, pos, row_.top()).contains(viewportPos))
            return pos;
    }
    return 0;
}

void TVContentBox::ensureRowVisible(int row)
{
    // The first rowRect measures the row, which can change heights, so the range is set again and
    // the rectangle taken anew.
    if (rowRect(row).isEmpty())
        return;
    updateRange(); // the row is measured now: the list may have grown
    const QRect rect = rowRect(row);
    QScrollBar *bar = verticalScrollBar();
    if (rect.top() < 0)
        bar->setValue(bar->value() + rect.top());
    else if (rect.bottom() >= viewport()->height())
        bar->setValue(bar->value() + qMin(rect.top(), rect.bottom() + 1 - viewport()->height()));
}

// ---- the model's notifications

void TVContentBox::onRowsInserted(int first, int count)
{
    // New rows start with no height; they get estimates when the layout is built.
    m_textHeights.insert(first, count, {});
    invalidateFrom(first);
    // Rows added below the current row leave its editors as they are.
    relayout(m_boundRow < 0 || first <= m_boundRow);
}

void TVContentBox::onRowsRemoved(int first, int count)
{
    m_textHeights.remove(first, count);
    invalidateFrom(first);
    relayout();
}

void TVContentBox::onRowChanged(int row)
{
    // A row measured before is measured again at once: the rows below move, not those above.
    const bool measured = m_textHeights.at(row).measured;
    // The row's cached height is cleared because its text may have changed.
    m_textHeights[row] = {};
    if (measured)
        textHeight(row);
    invalidateFrom(row);
    // Only a change to the bound row restyles the editors; for other rows the editors are just
    // moved.
    relayout(row == m_boundRow);
}

void TVContentBox::onSuspended(bool suspended)
{
    m_suspended = suspended;
    // Painting is switched off while suspended, so the stale layout is never drawn.
    viewport()->setUpdatesEnabled(!suspended);
    if (!suspended)
        relayout();
}

void TVContentBox::onFocusRequested(int row)
{
    // Only the list on the page the user sees takes the focus, and only for a row it shows.
    if (!isVisible() || !m_section->RowState(row).visible || row != m_boundRow)
        return;
    editor(TVSection::Text)->setFocus(Qt::OtherFocusReason);
    ensureRowVisible(row);
}

// ---- the editors of the current row

void TVContentBox::bindEditors()
{
    const int row = m_section->ItemIndex();
    const bool shown = row < m_section->ItemCount() && m_section->RowState(row).visible;
    m_boundRow = shown ? row : -1;
    // The editors are shared by all rows: the typing of one entry must not be undone on another.
    const bool otherEntry = shown && m_section->RowState(row).key != m_boundKey;
    if (shown)
        m_boundKey = m_section->RowState(row).key;
    for (TVRichEdit *editor : m_editors) {
        // The editors' object names carry the row and the position, for example RE12_3.
        editor->setObjectName(QStringLiteral("RE%1_%2").arg(row).arg(editor->PosIndex()));
        if (otherEntry)
            editor->forgetEdits();
        // Editors for fields the row does not show are hidden. When no row is shown, all six are
        // hidden.
        if (!shown || !fieldShown(row, editor->PosIndex())) {
            editor->hide();
            continue;
        }
        styleEditor(editor, row);
    }
    placeEditors();
}

void TVContentBox::styleEditor(TVRichEdit *editor, int row)
{
    const int pos = editor->PosIndex();
    const bool editMode = m_section->EditMode();
    const TSectType &sect = m_section->FSects().at(row);
    // The same tests for look, color and frame as in paintField, so the editors match the drawn
    // rows.
    const bool linkLook = pos == TVSection::Text && m_section->LinkLook(row);
    editor->showText(TVSection::FieldText(sect, pos));
    editor->setReadOnly(pos == TVSection::Text && m_section->TextReadOnly(row));

    QColor base = RowWhite;
    if (onLinkLine(pos))
        base = LinkLine;
    else if (pos == TVSection::Text && sect.vServ && editMode)
        base = ServiceText;
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, linkLook ? LinkText : QColor(Qt::black));
    editor->setPalette(palette);
    // Without its border an editor keeps the same text area, so that the text wraps alike.
    const bool framed = editMode || onLinkLine(pos);
    editor->setFrameShape(framed ? QFrame::Box : QFrame::NoFrame);
    editor->setViewportMargins(framed ? QMargins() : QMargins(1, 1, 1, 1));

    QFont font = onLinkLine(pos) ? m_geometry.linkFont() : m_geometry.textFont();
    font.setUnderline(linkLook);
    editor->setFont(font);
    editor->viewport()->setCursor(linkLook ? Qt::PointingHandCursor : Qt::IBeamCursor);
    editor->setToolTip(pos == TVSection::Text && m_section->HintShown() ? m_section->TextHint(row) : QString());
    editor->show();
}

void TVContentBox::placeEditors()
{
    // With no current row shown, the editors are already hidden.
    if (m_boundRow < 0)
        return;
    const QRect row = rowRect(m_boundRow);
    for (TVRichEdit *editor : m_editors) {
        if (fieldShown(m_boundRow, editor->PosIndex()))
            editor->setGeometry(fieldRect(m_boundRow, editor->PosIndex(), row.top()));
    }
}

bool TVContentBox::currentRowFocused() const
{
    // Focus counts only while the editors still sit on the current row. The entry that took the
    // focus must also be the bound one by key, so focus that stayed on after another entry moved
    // under the editors does not count.
    if (m_boundRow < 0 || m_boundRow != m_section->ItemIndex() || m_boundRow >= m_section->ItemCount())
        return false;
    const bool focused = std::any_of(m_editors.cbegin(), m_editors.cend(),
                                     [](const TVRichEdit *editor) { return editor->hasFocus(); });
    return focused && m_focusKey == m_section->RowState(m_boundRow).key;
}

void TVContentBox::onEdited(int posIndex, const QString &text)
{
    if (m_boundRow >= 0)
        m_section->RichEditChange(m_boundRow, posIndex, text);
}

void TVContentBox::onEditorClicked(int posIndex)
{
    if (m_boundRow >= 0)
        m_section->ItemClick(m_boundRow, posIndex);
}

// Ctrl+Up and Ctrl+Down move the current row, and Ctrl+F asks for a file in edit mode. The result
// is always false, so the editor handles the key as well.
bool TVContentBox::handleEditorKey(QKeyEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    const int current = m_section->ItemIndex();
    if (event->key() == Qt::Key_Up && current > 0)
        m_section->setItemIndex(current - 1);
    else if (event->key() == Qt::Key_Down && current + 1 < m_section->ItemCount())
        m_section->setItemIndex(current + 1);
    else if (event->key() == Qt::Key_F && m_section->EditMode())
        emit chooseFileRequested(current);
    return false;
}

bool TVContentBox::eventFilter(QObject *watched, QEvent *event)
{
    // The watched object is either an editor or an editor's viewport, whose parent is the editor.
    auto *editor = qobject_cast<TVRichEdit *>(watched);
    if (!editor)
        editor = qobject_cast<TVRichEdit *>(watched->parent());
    if (!editor)
        return QAbstractScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Records which entry took the focus, for currentRowFocused to compare.
        if (m_boundRow >= 0 && m_boundRow < m_section->ItemCount())
            m_focusKey = m_section->RowState(m_boundRow).key;
        break;
    case QEvent::KeyPress:
        if (watched == editor)
            return handleEditorKey(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::Wheel:
        // The wheel over an editor scrolls the list, not the editor; returning true keeps the
        // event from the editor.
        scrollByNotches(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    case QEvent::MouseMove:
        // In view mode the text under the mouse takes the focus, so that the wheel scrolls the list.
        if (!m_section->EditMode() && !currentRowFocused() && m_boundRow >= 0) {
            // The scroll value is saved and set back around setFocus, so taking the focus does not
            // move the list.
            const int value = verticalScrollBar()->value();
            m_editors[TVSection::Text - 1]->setFocus(Qt::MouseFocusReason);
            verticalScrollBar()->setValue(value);
        }
        break;
    default:
        break;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// ---- drawing and the mouse

void TVContentBox::paintEvent(QPaintEvent *event)
{
    ensureLayout();
    QPainter painter(viewport());
    painter.fillRect(event->rect(), RowWhite);
    const int count = m_section->ItemCount();
    // Drawing starts at the row under the top of the dirty rectangle and stops after its bottom;
    // hidden rows have empty rectangles and are skipped.
    for (int row = qMax(rowAt(event->rect().top()), 0); row < count; ++row) {
        const QRect rect = rowRect(row);
        if (rect.top() > event->rect().bottom())
            break;
        if (!rect.isEmpty())
            paintRow(painter, row, rect.top());
    }
}

void TVContentBox::paintRow(QPainter &painter, int row, int rowTop)
{
    const int width = viewport()->width();
    const bool linkLine = m_section->RowState(row).linkLineShown;
    const int height = SectionRowGeometry::rowHeight(textHeight(row), linkLine);
    // The painted row gets lighter panels over its strips, text and link line, so the darker row
    // color shows only in the gaps between them.
    if (row == m_section->PaintedRow()) {
        painter.fillRect(0, rowTop, width, height, CurrentRow);
        const int mainTop = rowTop + SectionRowGeometry::StripHeight;
        painter.fillRect(0, rowTop, width, SectionRowGeometry::StripHeight, CurrentPanels);
        painter.fillRect(0, mainTop, width, textHeight(row), CurrentPanels);
        if (linkLine)
            painter.fillRect(0, mainTop + textHeight(row) + SectionRowGeometry::LinkLineGap, width,
                             SectionRowGeometry::LinkLineHeight, CurrentPanels);
        painter.fillRect(0, rowTop + height - SectionRowGeometry::StripHeight, width,
                         SectionRowGeometry::StripHeight, CurrentPanels);
    }
    if (row == m_boundRow)
        return; // the real editors lie on top
    for (int pos = TVSection::SectNum; pos <= TVSection::Address; ++pos) {
        if (fieldShown(row, pos))
            paintField(painter, row, pos, fieldRect(row, pos, rowTop));
    }
}

void TVContentBox::paintField(QPainter &painter, int row, int posIndex, const QRect &rect)
{
    const bool editMode = m_section->EditMode();
    const TSectType &sect = m_section->FSects().at(row);
    const bool linkLook = posIndex == TVSection::Text && m_section->LinkLook(row);
    QColor base = RowWhite;
    if (onLinkLine(posIndex))
        base = LinkLine;
    else if (posIndex == TVSection::Text && sect.vServ && editMode)
        base = ServiceText;
    painter.fillRect(rect, base);
    // The frame is drawn in the same cases in which styleEditor gives an editor a Box frame.
    if (editMode || onLinkLine(posIndex)) {
        painter.setPen(EditorFrame);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    const QString text = TVSection::FieldText(sect, posIndex);
    if (text.isEmpty())
        return;
    QFont font = onLinkLine(posIndex) ? m_geometry.linkFont() : m_geometry.textFont();
    font.setUnderline(linkLook);
    painter.setFont(font);
    painter.setPen(linkLook ? LinkText : QColor(Qt::black));
    // The text is inset by the frame width plus the document margin, where the editor draws its
    // text.
    const int inset = SectionRowGeometry::FrameWidth + SectionRowGeometry::TextMargin;
    QTextOption option(alignmentOf(posIndex));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.save();
    painter.setClipRect(rect.adjusted(1, 1, -1, -1));
    painter.drawText(QRectF(rect.adjusted(inset, inset, -inset, 0)), text, option);
    painter.restore();
}

void TVContentBox::mousePressEvent(QMouseEvent *event)
{
    // The section hears of every click on a row, with position 0 when the click is off every
    // field.
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0)
        return;
    const int pos = fieldAt(row, event->position().toPoint());
    m_section->ItemClick(row, pos);
    // Only a click on a field of the bound row goes on to an editor.
    if (pos == 0 || m_boundRow != row)
        return;
    // The click goes on to the editor now lying under the mouse.
    TVRichEdit *target = editor(pos);
    if (!target->isVisible())
        return;
    target->setFocus(Qt::MouseFocusReason);
    const QPoint inside = target->viewport()->mapFrom(viewport(), event->position().toPoint());
    target->setTextCursor(target->cursorForPosition(inside));
}

void TVContentBox::mouseMoveEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint().y());
    const bool overLink = row >= 0 && m_section->LinkLook(row)
        && fieldAt(row, event->position().toPoint()) == TVSection::Text;
    viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TVContentBox::viewportEvent(QEvent *event)
{
    // A tooltip is shown only over a row's Text field and only when hints are on; returning true
    // stops the default handling.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int row = rowAt(help->pos().y());
        const bool onText = row >= 0 && fieldAt(row, help->pos()) == TVSection::Text;
        const QString hint = onText && m_section->HintShown() ? m_section->TextHint(row) : QString();
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TVContentBox::wheelEvent(QWheelEvent *event)
{
    scrollByNotches(event->angleDelta().y());
    event->accept();
}

void TVContentBox::scrollByNotches(int angleDelta)
{
    // Each notch moves the list by 16 pixels.
    const int notches = angleDelta / 120;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * WheelStep);
}

void TVContentBox::scrollContentsBy(int, int)
{
    // Rows are drawn from the scroll value, so no pixels are moved; rows newly in view are
    // measured and the editors follow.
    measureRowsInView();
    placeEditors();
    viewport()->update();
}

void TVContentBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The rows follow the list's width; wrapped texts are measured again once the resizing pauses.
    if (qMax(width(), SectionRowGeometry::ListWidth) != m_geometry.listWidth())
        m_widthTimer.start();
    relayout();
}

// Every text wraps anew; the first row in view stays at the top.
void TVContentBox::applyWidth()
{
    // The anchor is the row at the top of the view, and offset is how far into it the view starts.
    // Example: a value of 1030 over a row top of 1000 keeps a 30-pixel offset after the rewrap.
    const int anchor = m_suspended ? -1 : rowAt(0);
    const int offset = anchor >= 0 ? verticalScrollBar()->value() - m_tops.at(anchor) : 0;
    m_geometry.setListWidth(width());
    // Every height goes back to unknown; rows get estimates and are measured again when they come
    // into view.
    m_textHeights.fill({});
    invalidateFrom(0);
    if (anchor >= 0) {
        updateRange();
        verticalScrollBar()->setValue(m_tops.at(anchor) + offset);
    }
    // The editors are restyled and rebound because their row may have moved with the rewrap.
    relayout(true);
}
