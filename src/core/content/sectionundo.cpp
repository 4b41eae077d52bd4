#include "content/sectionundo.h"

#include "content/contentflags.h"
#include "content/tvsection.h"
#include "services/usermessages.h"

#include <QScopedValueRollback>

void SectionUndo::RecordDeletedRow(TUndoType &undo, const TVSection &list)
{
    if (list.ItemCount() == 0)
        return;
    undo.vDataType = DeletedRow;
    undo.vList = list.GetListPrefix();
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
    undo.vList = list.GetListPrefix();
    undo.vInt = int(list.RowState(inserted).key);
}

void SectionUndo::RecordCapturedText(TUndoType &undo, const TVSection &list)
{
    if (list.ItemCount() == 0)
        return;
    undo.vDataType = CapturedText;
    undo.vSect = list.FSects().at(list.ItemIndex());
}

void SectionUndo::RecordCapturedLink(TUndoType &undo, const TVSection &list)
{
    if (list.ItemCount() == 0)
        return;
    undo.vDataType = CapturedLink;
    undo.vSect = list.FSects().at(list.ItemIndex());
}

bool SectionUndo::Undo(TUndoType &undo, TVSection &list, const QString &descriptionDirectory)
{
    if (undo.vDataType == CapturedText || undo.vDataType == CapturedLink) {
        TGetDocMessage old;
        old.DSectNum = undo.vSect.vSectNum;
        old.DStr = undo.vSect.vText;
        old.DPageNum = undo.vSect.vPageNum;
        old.DFilePath = undo.vSect.vFilePath;
        old.DFilePage = undo.vSect.vFilePage;
        old.DFileLine = undo.vSect.vAddress;
        SilentMessages noWarning; // an undo never warns: it restores without the check
        if (undo.vDataType == CapturedText)
            list.SetSectTextData(old);
        else
            list.SetSectData(old, true, descriptionDirectory, noWarning);
        undo.vDataType = 0;
        return true;
    }
    if (undo.vDataType != DeletedRow && undo.vDataType != InsertedRow)
        return false;
    // On another list the step waits until its own list's page is active again.
    if (undo.vList != list.GetListPrefix())
        return true;
    if (undo.vDataType == DeletedRow)
        reinsertRow(undo, list);
    else
        removeInsertedRow(undo, list);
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
