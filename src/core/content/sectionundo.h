#pragma once

#include "model/tundotype.h"

class TVSection;

// The undo steps of the section lists that this list owns: a deleted row (kind 6)
// and an inserted row (kind 7). Other kinds belong to their own editors.
class SectionUndo
{
public:
    static constexpr int DeletedRow = 6;
    static constexpr int InsertedRow = 7;

    // Before DeleteItem: the current row's index and record.
    static void RecordDeletedRow(TUndoType &undo, const TVSection &list);
    // After AddAfter: remembers the inserted row itself, so that only it can be taken back.
    static void RecordInsertedRow(TUndoType &undo, const TVSection &list);
    // Takes back kind 6 or 7 on the list; answers false for any other kind. On another list
    // than the one the record came from nothing happens and the record stays.
    static bool Undo(TUndoType &undo, TVSection &list);

private:
    static void reinsertRow(const TUndoType &undo, TVSection &list);
    static void removeInsertedRow(const TUndoType &undo, TVSection &list);
};
