/*
 * Holds one section list: the records in m_sects, a parallel m_states list (key, filter
 * visibility, link line), the current row, the painted row, the current level and the mode. Every
 * insert, delete and swap updates both lists at the same index, so they stay aligned. Each change
 * emits signals for the widget and raises section event texts through the handler at once, so the
 * handler, such as a dispatcher, already sees the new state. raiseListEvent puts the list letter
 * before an event name, while the add and change events go out without it. Rows loaded or inserted
 * in bulk are first normalised by shape.
 */
#include "content/tvsection.h"

#include "content/locationwarning.h"
#include "model/reportpath.h"

#include "content/sectionevents.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

// One counter serves every list. Keys start at 1 and only grow while the program runs, so a
// default key of 0 matches no row.
quint32 nextRowKey()
{
    static quint32 key = 0;
    return ++key;
}

QString singleLine(QString text)
{
    // Removes CR, LF and the Unicode paragraph and line separators, so "a\r\nb" becomes "ab".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QChar::ParagraphSeparator);
    text.remove(QChar::LineSeparator);
    return text;
}

bool hasLineBreak(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar each) {
        return each == QLatin1Char('\r') || each == QLatin1Char('\n') || each == QChar::ParagraphSeparator || each == QChar::LineSeparator;
    });
}

// Maps the Field values 1 to 6 to members of the record. Any other index gives null, which
// RichEditChange treats as a reason to ignore the call; FieldText dereferences the result without
// a check.
QString *fieldOf(TSectType &sect, int posIndex)
{
    switch (posIndex) {
    case TVSection::SectNum: return &sect.vSectNum;
    case TVSection::Text: return &sect.vText;
    case TVSection::PageNum: return &sect.vPageNum;
    case TVSection::FilePath: return &sect.vFilePath;
    case TVSection::FilePage: return &sect.vFilePage;
    case TVSection::Address: return &sect.vAddress;
    default: return nullptr;
    }
}

// The record a new row starts from: flags and level, no texts yet. A loaded level may be any
// integer; above the deepest level the row takes the deepest, so that it can be re-levelled.
TSectType emptyRecord(int indent, bool serv)
{
    // Example: indent 7 gives level 4, and indent -3 gives a title row with level -1.
    TSectType sect;
    sect.vTitle = indent < 0;
    sect.vServ = serv;
    sect.vLevel = indent < 0 ? -1 : qMin(indent, int(TVSection::MaxLevel));
    return sect;
}

// A record as the list keeps it: a title row without level, levels up to the deepest the
// list shows, and every field but the text on one line.
void shape(TSectType &row)
{
    // Example: a record with vTitle false and vLevel -2 becomes a title with level -1, and vLevel
    // 9 becomes 4.
    const TSectType empty = emptyRecord(row.vTitle || row.vLevel < 0 ? -1 : row.vLevel, row.vServ);
    row.vTitle = empty.vTitle;
    row.vLevel = empty.vLevel;
    for (int pos = TVSection::SectNum; pos <= TVSection::Address; ++pos) {
        QString &field = *fieldOf(row, pos);
        // Only the text field may keep line breaks; RichEditChange applies the same rule to edited
        // fields.
        if (pos != TVSection::Text && hasLineBreak(field))
            field = singleLine(field);
    }
}

TVSectionRowState newRowState(bool title, bool editMode, bool showLinkLine)
{
    TVSectionRowState state;
    state.key = nextRowKey();
    // A new row takes the look of the mode; the loader keeps link lines off until it sets the mode.
    state.linkLineShown = !title && showLinkLine && editMode;
    return state;
}

}

TVSection::TVSection(QObject *parent)
    : QObject(parent)
{
}

void TVSection::setListName(const QString &widgetName)
{
    // Any other widget name leaves the prefix NULL, whose list events the dispatcher ignores.
    if (widgetName == QLatin1String("ContScrollBox"))
        m_prefix = QStringLiteral("C");
    else if (widgetName == QLatin1String("IllScrollBox"))
        m_prefix = QStringLiteral("I");
    else if (widgetName == QLatin1String("TablScrollBox"))
        m_prefix = QStringLiteral("T");
    else
        m_prefix = QStringLiteral("NULL");
}

QString TVSection::FieldText(const TSectType &sect, int posIndex)
{
    // The const_cast only lets the read share fieldOf; nothing is written through the pointer.
    return *fieldOf(const_cast<TSectType &>(sect), posIndex);
}

void TVSection::raise(const QString &text) const
{
    if (m_eventHandler)
        m_eventHandler(text);
}

void TVSection::raiseListEvent(const QString &name) const
{
    // Example: prefix C and _SECTION_CLICK give C_SECTION_CLICK.
    raise(m_prefix + name);
}

void TVSection::Add(int AIndent, const QString &ANum, const QString &AText, const QString &APage,
                    const QString &AFilePath, const QString &AFilePage, const QString &AFileLine, bool AServ)
{
    const int row = ItemCount();
    // The row goes in empty and is then filled through RichEditChange, so each non-empty text
    // raises a change as typing would. Empty texts equal the empty record and raise nothing.
    insertRow(row, emptyRecord(AIndent, AServ));
    emit rowsInserted(row, 1);
    // The editors receive their texts one by one, each raising its change.
    const QString texts[] = {ANum, AText, APage, AFilePath, AFilePage, AFileLine};
    for (int pos = SectNum; pos <= Address; ++pos)
        RichEditChange(row, pos, texts[pos - 1]);
    raise(SectionEvents::add());
}

void TVSection::AddRows(const QList<TSectType> &rows)
{
    insertRows(ItemCount(), rows);
}

void TVSection::InsertRowsAfter(const QList<TSectType> &rows)
{
    // On an empty list the rows go in at 0, whatever m_cur holds.
    insertRows(ItemCount() == 0 ? 0 : m_cur + 1, rows);
}

void TVSection::LoadRows(QList<TSectType> rows)
{
    // Clear deletes row by row, so each old row raises its own deleted event before the load.
    Clear();
    if (rows.isEmpty())
        return;
    m_states.reserve(rows.size());
    for (TSectType &row : rows) {
        shape(row);
        m_states.append(newRowState(row.vTitle, m_editMode, m_showLinkLineOnAdd));
    }
    m_sects = std::move(rows);
    // The first row is painted as current, as insertRow does for a list's first row.
    m_painted = 0;
    emit rowsInserted(0, int(m_sects.size()));
    raise(SectionEvents::add());
}

void TVSection::insertRows(int first, const QList<TSectType> &rows)
{
    if (rows.isEmpty())
        return;
    m_sects.reserve(ItemCount() + rows.size());
    m_states.reserve(ItemCount() + rows.size());
    int row = first;
    // The loop takes each record by value, so shape never touches the caller's list.
    for (TSectType sect : rows) {
        shape(sect);
        insertRow(row++, sect);
    }
    // All rows are in place before the first event, so handlers see the finished list.
    emit rowsInserted(first, int(rows.size()));
    // Per row: one change for each non-empty field, then an add, as Add followed by its
    // RichEditChange calls would raise.
    for (row = first; row < first + rows.size(); ++row) {
        for (int pos = SectNum; pos <= Address; ++pos) {
            if (!FieldText(m_sects.at(row), pos).isEmpty())
                raise(SectionEvents::change());
        }
        raise(SectionEvents::add());
    }
}

void TVSection::insertRow(int index, const TSectType &sect)
{
    m_sects.insert(index, sect);
    m_states.insert(index, newRowState(sect.vTitle, m_editMode, m_showLinkLineOnAdd));
    // The painted index shifts down when a row goes in at or above it: painted 2 and an insert at
    // 1 give 3. The value -1 is never moved, because index is at least 0.
    if (m_painted >= index)
        ++m_painted;
    // The only row of a list that was empty becomes the painted row.
    if (ItemCount() == 1)
        m_painted = 0;
}

void TVSection::AddAfter()
{
    if (ItemCount() == 0) {
        Add(0, {}, {}, {}, {}, {}, {}, false);
        return;
    }
    // The current row does not move, and the empty new row raises add but no change.
    const int row = m_cur + 1;
    insertRow(row, emptyRecord(0, false));
    emit rowsInserted(row, 1);
    raise(SectionEvents::add());
}

void TVSection::DeleteItem()
{
    if (ItemCount() == 0)
        return;
    const int row = m_cur;
    m_sects.removeAt(row);
    m_states.removeAt(row);
    // If the painted row is deleted, no row is painted; a painted row below the deleted one moves
    // up by one.
    if (m_painted == row)
        m_painted = -1;
    else if (m_painted > row)
        --m_painted;
    // The current row moves to the row above. At row 0 it stays 0, which now names the row that
    // followed.
    if (m_cur > 0)
        --m_cur;
    emit rowsRemoved(row, 1);
    // Selecting again goes through ItemClick, so the widget and, in edit mode, the buttons follow
    // the new current row.
    if (ItemCount() > 0)
        setItemIndex(m_cur);
    raiseListEvent(SectionEvents::deleted());
}

void TVSection::Clear()
{
    // The rollback restores focus follow when Clear returns, so rows selected during the deletions
    // take no focus.
    QScopedValueRollback<bool> focusFollow(m_focusFollow, false);
    emit updatesSuspended(true);
    const int count = ItemCount();
    // The count is taken before the loop; each DeleteItem removes whatever row is current.
    for (int i = 0; i < count; ++i)
        DeleteItem();
    m_cur = 0;
    emit updatesSuspended(false);
}

void TVSection::exchangeItems(int from, int to)
{
    // The records are compared before the swap, so swapping two equal records is not reported as a
    // change.
    const bool differ = m_sects.at(from) != m_sects.at(to);
    m_sects.swapItemsAt(from, to);
    // The panels keep their places; what a row shows moves with its entry.
    std::swap(m_states[from].key, m_states[to].key);
    std::swap(m_states[from].linkLineShown, m_states[to].linkLineShown);
    std::swap(m_states[from].visible, m_states[to].visible);
    emit rowChanged(from);
    emit rowChanged(to);
    if (differ)
        raise(SectionEvents::change());
    // The selection follows the moved row, so repeated MoveUp calls keep moving the same entry.
    setItemIndex(to);
}

void TVSection::MoveUp()
{
    // m_cur < ItemCount() rules out an empty list.
    if (m_cur > 0 && m_cur < ItemCount())
        exchangeItems(m_cur, m_cur - 1);
}

void TVSection::MoveDown()
{
    if (m_cur + 1 < ItemCount())
        exchangeItems(m_cur, m_cur + 1);
}

void TVSection::UpIndent()
{
    // setItemIndent rejects levels outside 0..MaxLevel and does nothing for title rows, so
    // UpIndent at level 4 and DownIndent at level 0 change nothing.
    if (ItemCount() > 0)
        setItemIndent(m_sects.at(m_cur).vLevel + 1);
}

void TVSection::DownIndent()
{
    if (ItemCount() > 0)
        setItemIndent(m_sects.at(m_cur).vLevel - 1);
}

void TVSection::SetFilter(const QString &vFilter)
{
    if (ItemCount() == 0)
        return;
    emit updatesSuspended(true);
    // The match is case-insensitive and checks only a substring of the text field; an empty filter
    // shows every row.
    const QString needle = vFilter.toUpper();
    for (int row = 0; row < ItemCount(); ++row)
        m_states[row].visible = needle.isEmpty() || m_sects.at(row).vText.toUpper().contains(needle);
    emit rowsReset();
    emit updatesSuspended(false);
    // The buttons follow: a current row the filter hides can be neither moved nor deleted.
    if (m_editMode)
        raiseListEvent(SectionEvents::click());
}

bool TVSection::IsItemVisible() const
{
    return ItemCount() > 0 && m_states.at(m_cur).visible;
}

int TVSection::GetSectByText(const QString &vText) const
{
    // Searching from the end makes the last matching row win.
    for (int row = ItemCount() - 1; row >= 0; --row) {
        if (m_sects.at(row).vText == vText)
            return row;
    }
    return -1;
}

void TVSection::ItemClick(int row, int posIndex)
{
    if (row < 0 || row >= ItemCount())
        return;
    // In view mode only the current row changes; the painted row, the level and the buttons stay
    // as they were.
    m_cur = row;
    if (!m_editMode) {
        emit currentChanged(row);
        // A link opens only for a user's click on the text editor of a linked row, never for a
        // selection made by setItemIndex.
        if (!m_silentSelect && posIndex == Text && !m_sects.at(row).vFilePath.isEmpty())
            emit openLinkRequested(row);
        return;
    }
    m_painted = row;
    emit currentChanged(row);
    // Raises the indent events so the level buttons follow the new row; for a title row
    // setItemIndent returns early and m_curIndent keeps its earlier value.
    setItemIndent(m_sects.at(row).vLevel);
    if (m_focusFollow && !IsFocused())
        emit focusRequested(row);
    raiseListEvent(SectionEvents::click());
}

void TVSection::RichEditChange(int row, int posIndex, const QString &text)
{
    if (row < 0 || row >= ItemCount() || !fieldOf(m_sects[row], posIndex))
        return;
    // Every field except the text is flattened to one line before it is stored.
    setField(row, posIndex, posIndex == Text ? text : singleLine(text));
}

void TVSection::setField(int row, int posIndex, const QString &text)
{
    QString *field = fieldOf(m_sects[row], posIndex);
    // An unchanged text raises nothing, which keeps Add's empty fields and undo restores of equal
    // fields from counting as changes.
    if (*field == text)
        return;
    *field = text;
    emit rowChanged(row);
    raise(SectionEvents::change());
}

void TVSection::setItemIndex(int value)
{
    if (value < 0 || value >= ItemCount())
        return;
    // The rollback restores m_silentSelect after the click, and while it is set ItemClick opens no
    // link.
    QScopedValueRollback<bool> silent(m_silentSelect, true);
    ItemClick(value);
}

void TVSection::setItemIndent(int value)
{
    if (value < 0 || value > MaxLevel || ItemCount() == 0)
        return;
    TSectType &sect = m_sects[m_cur];
    // A title row keeps its level -1 in its record.
    if (sect.vTitle)
        return;
    const bool changed = sect.vLevel != value;
    // m_curIndent and the indent event are set even when the level is unchanged, so the left and
    // right buttons always follow the row.
    m_curIndent = value;
    sect.vLevel = value;
    emit rowChanged(m_cur);
    if (value == 0)
        raiseListEvent(SectionEvents::indent0());
    else if (value == MaxLevel)
        raiseListEvent(SectionEvents::indent4());
    else
        raiseListEvent(SectionEvents::indent13());
    // The level is written to the description, so a new level is a change of it.
    if (changed)
        raise(SectionEvents::change());
}

void TVSection::setEditMode(bool value)
{
    // On an empty list the row updates are skipped, but the signal and the event below still go
    // out.
    if (ItemCount() > 0) {
        emit updatesSuspended(true);
        for (int row = 0; row < ItemCount(); ++row) {
            TVSectionRowState &state = m_states[row];
            state.linkLineShown = value && !m_sects.at(row).vTitle;
        }
        // The painted row follows the mode: the current row in edit mode, no row in view mode.
        m_painted = value ? m_cur : -1;
        m_editMode = value;
        emit rowsReset();
        emit updatesSuspended(false);
    }
    m_editMode = value;
    emit editModeChanged(value);
    raiseListEvent(SectionEvents::setEditMode());
}

bool TVSection::rowIsServ(int row) const
{
    return row >= 0 && row < ItemCount() && m_sects.at(row).vServ;
}

bool TVSection::IsTitle() const
{
    return ItemCount() > 0 && m_sects.at(m_cur).vTitle;
}

bool TVSection::IsServ() const
{
    return rowIsServ(m_cur);
}

bool TVSection::IsAfterServ() const
{
    return rowIsServ(m_cur + 1);
}

bool TVSection::IsBeforeServ() const
{
    return rowIsServ(m_cur - 1);
}

int TVSection::ParentIndent() const
{
    // The level of the row above, or 0 for the first row or an empty list.
    return m_cur > 0 && m_cur < ItemCount() ? m_sects.at(m_cur - 1).vLevel : 0;
}

bool TVSection::IsLink() const
{
    return !m_editMode && ItemCount() > 0 && !m_sects.at(m_cur).vFilePath.isEmpty();
}

bool TVSection::IsFocused() const
{
    return m_focusProbe && m_focusProbe();
}

QString TVSection::TextHint(int row) const
{
    const TSectType &sect = m_sects.at(row);
    if (sect.vFilePath.isEmpty())
        return {};
    const auto quoted = [](const QString &value) { return QLatin1Char('"') + value + QLatin1Char('"'); };
    // The hint lists the path, then the page and the address when they are set, each in quotes and
    // separated by commas.
    QString hint = QStringLiteral("Файл: ") + quoted(sect.vFilePath);
    if (!sect.vFilePage.isEmpty())
        hint += QStringLiteral(", лист: ") + quoted(sect.vFilePage);
    if (!sect.vAddress.isEmpty())
        hint += QStringLiteral(", адрес: ") + quoted(sect.vAddress);
    return hint;
}

int TVSection::IndexOfKey(quint32 key) const
{
    for (int row = 0; row < ItemCount(); ++row) {
        if (m_states.at(row).key == key)
            return row;
    }
    return -1;
}

bool TVSection::LinkLook(int row) const
{
    return !m_editMode && !m_sects.at(row).vFilePath.isEmpty();
}

bool TVSection::TextReadOnly(int row) const
{
    // Service rows and rows that look like links can't be edited.
    return m_sects.at(row).vServ || LinkLook(row);
}

void TVSection::SetSectData(const TGetDocMessage &vWMess, bool vIsUndo, const QString &descriptionDirectory, UserMessages &messages)
{
    if (ItemCount() == 0)
        return;
    // Outside an undo, a path that can't be linked from the description's directory brings up the
    // warning and leaves the row as it was.
    if (!vIsUndo && !ReportPath::linkable(descriptionDirectory, vWMess.DFilePath)) {
        LocationWarning::show(messages, descriptionDirectory);
        return;
    }
    const int row = ItemIndex();
    // An undo brings back the stored relative path as it was.
    RichEditChange(row, FilePath, vIsUndo ? vWMess.DFilePath : ReportPath::relative(descriptionDirectory, vWMess.DFilePath));
    // The page and the address are written even when they are empty, replacing the old ones.
    RichEditChange(row, FilePage, vWMess.DFilePage);
    RichEditChange(row, Address, vWMess.DFileLine);
}

void TVSection::SetSectTextData(const TGetDocMessage &vWMess, bool withNumbers)
{
    if (ItemCount() == 0)
        return;
    const int row = ItemIndex();
    // Without withNumbers the row's number and page stay as they were.
    if (withNumbers) {
        RichEditChange(row, SectNum, vWMess.DSectNum);
        RichEditChange(row, PageNum, vWMess.DPageNum);
    }
    RichEditChange(row, Text, vWMess.DStr);
}
