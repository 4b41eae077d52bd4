#pragma once

#include "model/memorytable.h"
#include "model/storageunitundo.h"
#include "model/tedtype.h"

#include <QList>

#include <functional>
#include <optional>

// The storage-unit table of the main window over the description's unit list, with the
// statistics by kind and the totals; row k stands for unit k. Every stored change of the
// table is made in the list as well and reported through the changed callback; a load or
// a clear is no change. Its commands give the undo steps that take them back.
class StorageUnitsTable
{
public:
    // Columns of mdtOEd in display order; KindColumn ("typeed") is hidden.
    enum Column { IdColumn, KindColumn, TypeColumn, ListsColumn, ListRisColumn, GraphPrilColumn, GraphSecColumn,
                  TextPrilColumn, TextSecColumn, ColumnCount };

    // The four totals; the text appendices are not totalled.
    struct Totals
    {
        qint64 lists = 0;
        qint64 listRis = 0;
        qint64 graphPril = 0;
        qint64 graphSec = 0;
    };

    StorageUnitsTable();

    MemoryTable mdtOEd; // the units
    MemoryTable mdtEd;  // the statistics: one row per kind present, in kind order

    // The description's list, kept equal to the table from then on.
    void setUnits(QList<TEdType> *units) { m_units = units ? units : &m_ownList; }
    void setChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }

    int rowCount() const { return mdtOEd.rowCount(); }
    // The row as a unit; vID is its number, a blank count is 0.
    TEdType unitAt(int row) const;
    Totals totals() const { return m_totals; }

    // Empties the table and appends one row per unit, numbered 1..n.
    void LoadUnits(const QList<TEdType> &units);
    void Clear();
    // "+": a unit of kind 0 at the end, numbered after the last.
    StorageUnitUndo AddUnit();
    // A unit put back at a row (its remembered number kept until the renumbering).
    void InsertUnit(int row, const TEdType &unit);
    // "-": the row goes and the rows after it are numbered again; none for a row that is not there.
    std::optional<StorageUnitUndo> RemoveUnit(int row);

    void RebuildOEds();
    void RefreshOEdStatistics();

private:
    void putRow(int row, const TEdType &unit);
    void afterPost();
    void afterDelete();
    void renumber();

    QList<TEdType> m_ownList;
    QList<TEdType> *m_units = &m_ownList;
    std::function<void()> m_changed;
    Totals m_totals;
    bool m_bulkFill = false;
};
