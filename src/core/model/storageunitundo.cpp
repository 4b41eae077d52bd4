#include "model/storageunitundo.h"

#include "model/storageunitstable.h"

bool StorageUnitUndo::takeBack(StorageUnitsTable &table) const
{
    if (m_kind == DeletedUnit) {
        table.InsertUnit(qMax(1, m_position) - 1, m_unit);
        return true;
    }
    // Only the unit that was added may go: it is still the last row, numbered as it was added.
    const int last = table.rowCount() - 1;
    if (last >= 0 && last + 1 == m_position && table.unitAt(last).vID == m_position)
        table.RemoveUnit(last);
    return true;
}
