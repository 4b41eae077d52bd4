#pragma once

#include "model/tedtype.h"

class StorageUnitsTable;

// An undo step of the storage-unit table: a deleted unit comes back at its place, or the
// unit just added goes again.
class StorageUnitUndo
{
public:
    enum Kind { DeletedUnit, AddedUnit };

    // A unit deleted from a 1-based position.
    static StorageUnitUndo deletedUnit(int position, const TEdType &unit) { return {DeletedUnit, position, unit}; }
    // A unit added with this number.
    static StorageUnitUndo addedUnit(int number) { return {AddedUnit, number, {}}; }

    Kind kind() const { return m_kind; }
    int position() const { return m_position; }
    const TEdType &unit() const { return m_unit; }

    // Always done: a unit added and since replaced by another last row stays.
    bool takeBack(StorageUnitsTable &table) const;

    bool operator==(const StorageUnitUndo &) const = default;

private:
    StorageUnitUndo(Kind kind, int position, const TEdType &unit) : m_kind(kind), m_position(position), m_unit(unit) {}

    Kind m_kind;
    int m_position; // the deleted unit's position, or the added unit's number
    TEdType m_unit;
};
