#include "content/sectionundo.h"

#include "content/contentflags.h"
#include "content/tvsection.h"

#include <QScopedValueRollback>

void SectionUndo::RecordDeletedRow(TUndoType &undo, const TVSection &list)
{
    if (list.ItemCount() == 0)
        return;
    undo.vDataType = DeletedRow;
    undo.vInt = list.ItemIndex();
    undo.vSect = list.FSects().at(list.ItemIndex());
}

void SectionUndo::RecordInsertedRow(TUndoType &undo, const TVSection &list)
{
    if (list.ItemCount() == 0)
        return;
    // AddAfter puts the row after the current row, or makes it the only row.
    const int inserted = list.ItemCount() == 1 ? 0 : list.ItemIndex() + 1;
    undo.vDataType = InsertedRow;
    undo.vInt = int(list.RowState(inserted).key);
}

bool SectionUndo::Undo(TUndoType &undo, TVSection &list)
{
    if (undo.vDataType == DeletedRow)
        reinsertRow(undo, list);
    else if (undo.vDataType == InsertedRow)
        removeInsertedRow(undo, list);
    else
        return false;
    undo.vDataType = 0;
    return true;
}

void SectionUndo::reinsertRow(const TUndoType &undo, TVSection &list)
{
    const TSectType &sect = undo.vSect;
    list.Add(qMax(sect.vLevel, 0), sect.vSectNum, sect.vText, sect.vPageNum, sect.vFilePath, sect.vFilePage,
             sect.vAddress, false);
    {
        QScopedValueRollback<bool> focusFollow(FocusFollow, false);
        list.setUpdatesSuspended(true);
        list.setItemIndex(list.ItemCount() - 1);
        for (int moves = list.ItemCount() - undo.vInt - 1; moves > 0; --moves)
            list.MoveUp();
        list.setUpdatesSuspended(false);
    }
    // The row above was the current row after the deletion.
    if (list.ItemIndex() > 0)
        list.setItemIndex(list.ItemIndex() - 1);
}

void SectionUndo::removeInsertedRow(const TUndoType &undo, TVSection &list)
{
    const int row = list.IndexOfKey(quint32(undo.vInt));
    if (row < 0)
        return;
    list.setItemIndex(row);
    list.DeleteItem();
}
