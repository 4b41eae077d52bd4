#pragma once

#include "model/tundotype.h"

class TVSection;

// The undo steps of the section lists: a deleted row (kind 6), an inserted row (kind 7),
// a captured text (kind 8) and a captured link (kind 9). Other kinds belong to their
// own editors.
class SectionUndo
{
public:
    static constexpr int DeletedRow = 6;
    static constexpr int InsertedRow = 7;
    static constexpr int CapturedText = 8;
    static constexpr int CapturedLink = 9;

    // Before DeleteItem: the current row's index and record.
    static void RecordDeletedRow(TUndoType &undo, const TVSection &list);
    // After AddAfter: remembers the inserted row itself, so that only it can be taken back.
    static void RecordInsertedRow(TUndoType &undo, const TVSection &list);
    // Before a captured text is applied: the current row's number, text and page.
    static void RecordCapturedText(TUndoType &undo, const TVSection &list);
    // Before a captured link is applied: the current row's path, file page and address.
    static void RecordCapturedLink(TUndoType &undo, const TVSection &list);
    // Takes back kinds 6 to 9 on the list; answers false for any other kind. Kinds 6 and 7
    // wait for the list they came from; 8 and 9 act on the given (active) list's current
    // row, and on an empty list do nothing.
    static bool Undo(TUndoType &undo, TVSection &list, const QString &descriptionDirectory = QString());

private:
    static void reinsertRow(const TUndoType &undo, TVSection &list);
    static void removeInsertedRow(const TUndoType &undo, TVSection &list);
};
