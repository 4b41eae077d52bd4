/*
 * Records undo steps of a TVSection and later takes them back. Each factory snapshots the list
 * prefix, the current index and a copy of the current row's record through the private
 * constructor. insertedRow adds the new row's key, and filledRows adds the inserted keys and the
 * earlier records of the rows it changed. takeBack picks the restore by kind: captures rewrite
 * fields of the current row, row steps reinsert or delete rows found by index or key, and a fill
 * does both. Rows are found by their key, so rows moved since the step still match.
 */
#include "content/sectionundo.h"

#include "content/tvsection.h"
#include "services/usermessages.h"

#include <QScopedValueRollback>

// Reads FSects at ItemIndex, so every factory checks for an empty list before it constructs.
SectionUndo::SectionUndo(Kind kind, const TVSection &list)
    : m_kind(kind), m_list(list.GetListPrefix()), m_index(list.ItemIndex()), m_row(list.FSects().at(list.ItemIndex()))
{
}

std::optional<SectionUndo> SectionUndo::deletedRow(const TVSection &list)
{
    if (list.ItemCount() == 0)
        return std::nullopt;
    return SectionUndo(DeletedRow, list);
}

std::optional<SectionUndo> SectionUndo::insertedRow(const TVSection &list)
{
    if (list.ItemCount() == 0)
        return std::nullopt;
    SectionUndo step(InsertedRow, list);
    // AddAfter puts the row after the current row, or makes it the only row.
    const int inserted = list.ItemCount() == 1 ? 0 : list.ItemIndex() + 1;
    step.m_key = list.RowState(inserted).key;
    return step;
}

std::optional<SectionUndo> SectionUndo::capturedText(const TVSection &list)
{
    if (list.ItemCount() == 0)
        return std::nullopt;
    return SectionUndo(CapturedText, list);
}

std::optional<SectionUndo> SectionUndo::capturedLink(const TVSection &list)
{
    if (list.ItemCount() == 0)
        return std::nullopt;
    return SectionUndo(CapturedLink, list);
}

std::optional<SectionUndo> SectionUndo::filledRows(const TVSection &list, int currentBefore, const QList<quint32> &inserted,
                                                   const QList<KeptRow> &changedBefore)
{
    // A fill that neither inserted nor changed a row leaves nothing to undo.
    if (list.ItemCount() == 0 || (inserted.isEmpty() && changedBefore.isEmpty()))
        return std::nullopt;
    SectionUndo step(FilledRows, list);
    // Replaces the index the constructor read, which is the current row after the fill.
    step.m_index = currentBefore;
    step.m_inserted = inserted;
    step.m_changed = changedBefore;
    return step;
}

bool SectionUndo::takeBack(TVSection &list, const QString &descriptionDirectory) const
{
    // A capture has no list check; it rewrites whichever list's current row is passed in.
    if (m_kind == CapturedText || m_kind == CapturedLink) {
        restoreCapture(list, descriptionDirectory);
        return true;
    }
    // On another list the step waits until its own list's page is active again.
    if (m_list != list.GetListPrefix())
        return false;
    if (m_kind == DeletedRow)
        reinsertRow(list);
    else if (m_kind == FilledRows)
        takeBackFill(list);
    else
        removeInsertedRow(list);
    return true;
}

void SectionUndo::restoreCapture(TVSection &list, const QString &descriptionDirectory) const
{
    // Builds a capture message from the stored row so that the normal setters can write its fields
    // back.
    TGetDocMessage old;
    old.DSectNum = m_row.vSectNum;
    old.DStr = m_row.vText;
    old.DPageNum = m_row.vPageNum;
    old.DFilePath = m_row.vFilePath;
    old.DFilePage = m_row.vFilePage;
    old.DFileLine = m_row.vAddress;
    // With vIsUndo set, SetSectData skips the linkable check and keeps the stored relative path as
    // it is.
    SilentMessages noWarning; // an undo never warns: it restores without the check
    if (m_kind == CapturedText)
        list.SetSectTextData(old, true); // numbers the capture left alone come back unchanged
    else
        list.SetSectData(old, true, descriptionDirectory, noWarning);
}

void SectionUndo::reinsertRow(TVSection &list) const
{
    const TSectType &sect = m_row;
    // Add appends the row at the end, with a level of at least 0, and raises the same add and
    // change events as a new row.
    list.Add(qMax(sect.vLevel, 0), sect.vSectNum, sect.vText, sect.vPageNum, sect.vFilePath, sect.vFilePage,
             sect.vAddress, false);
    // Focus follow is off and updates are suspended so that the moves below take no keyboard focus
    // and lay the list out once.
    const bool focusFollow = list.focusFollow();
    list.setFocusFollow(false);
    list.setUpdatesSuspended(true);
    list.setItemIndex(list.ItemCount() - 1);
    // Each MoveUp swaps the row with the one above and selects it. Example: 5 rows after the
    // append and a deleted index of 1 means starting at 4 and making 3 moves, which ends at 1.
    for (int moves = list.ItemCount() - m_index - 1; moves > 0; --moves)
        list.MoveUp();
    list.setUpdatesSuspended(false);
    list.setFocusFollow(focusFollow);
    // The row above was the current row after the deletion.
    if (list.ItemIndex() > 0)
        list.setItemIndex(list.ItemIndex() - 1);
}

void SectionUndo::removeInsertedRow(TVSection &list) const
{
    // The inserted row is found by key because other rows may have moved; if it is already gone,
    // nothing happens.
    const int row = list.IndexOfKey(m_key);
    if (row < 0)
        return;
    list.setItemIndex(row);
    list.DeleteItem();
}

void SectionUndo::takeBackFill(TVSection &list) const
{
    const bool focusFollow = list.focusFollow();
    list.setFocusFollow(false);
    list.setUpdatesSuspended(true);
    // Each changed row gets all six fields back. A row deleted since then fails row >= 0 and is
    // skipped. RichEditChange raises a change only for fields that differ.
    for (const auto &[key, before] : m_changed) {
        const int row = list.IndexOfKey(key);
        for (int pos = TVSection::SectNum; row >= 0 && pos <= TVSection::Address; ++pos)
            list.RichEditChange(row, pos, TVSection::FieldText(before, pos));
    }
    // Each inserted row is looked up again by key before it is deleted, because every deletion
    // shifts the indexes of the rows below it.
    for (const quint32 key : m_inserted) {
        const int row = list.IndexOfKey(key);
        if (row < 0)
            continue;
        list.setItemIndex(row);
        list.DeleteItem();
    }
    list.setUpdatesSuspended(false);
    list.setFocusFollow(focusFollow);
    // Clamps to the last row. If the list ended empty, the index is -1, which setItemIndex
    // ignores.
    list.setItemIndex(qMin(m_index, list.ItemCount() - 1));
}
