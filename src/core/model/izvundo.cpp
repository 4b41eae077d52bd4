/*
 * Takes a step back by rebuilding the whole table through RefreshIzvGrid, from the saved list or
 * from the current one less its last notice.
 */
#include "model/izvundo.h"

#include "model/izvtable.h"

bool IzvUndo::takeBack(IzvTable &table) const
{
    if (m_kind == RestoreList) {
        table.RefreshIzvGrid(m_izvs);
        return true;
    }
    QList<TIzvType> shorter = table.izvs();
    if (!shorter.isEmpty())
        shorter.removeLast();
    table.RefreshIzvGrid(shorter);
    return true;
}
