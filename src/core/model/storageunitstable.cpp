/*
 * Keeps the unit grid mdtOEd, the per-kind statistics grid mdtEd, the totals and the unit list in
 * step. An edit of mdtOEd emits dataChanged, which runs afterPost. afterPost copies the grid into
 * the list, recomputes the totals and the statistics, then calls the changed callback. While the
 * class fills rows itself, m_bulkFill is raised so that those signals do nothing, and the caller
 * rebuilds once afterwards. A load rebuilds without calling the callback, while adding, inserting
 * and removing all end in afterPost and so report the change.
 */
#include "model/storageunitstable.h"

#include "model/modelhelpers.h"
#include "model/valuelists.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace {

QList<MemoryColumn> unitColumns()
{
    // The order must match the Column enum, since unitAt reads cells by those indexes. The hidden
    // "typeed" holds the kind index, and "type" holds its text.
    return {{QStringLiteral("ID"), QStringLiteral("№ п/п*")},
            {QStringLiteral("typeed"), QStringLiteral("typeed"), false, true},
            {QStringLiteral("type"), QStringLiteral(" Тип ед. хранения* "), true, true},
            {QStringLiteral("lists"), QStringLiteral(" Листов* "), true, true},
            {QStringLiteral("listris"), QStringLiteral(" в т.ч. рисунков "), true, true},
            {QStringLiteral("graphpril"), QStringLiteral(" Граф. приложений* "), true, true},
            {QStringLiteral("graphsec"), QStringLiteral(" в т.ч. секретных "), true, true},
            {QStringLiteral("textpril"), QStringLiteral(" Текст. приложений* "), true, true},
            {QStringLiteral("textsec"), QStringLiteral(" в т.ч. секретных "), true, true}};
}

QList<MemoryColumn> statisticsColumns()
{
    // mdtEd has one row per kind present, holding the kind's index, its text and the number of
    // units of that kind.
    return {{QStringLiteral("ID"), QStringLiteral("№ п/п")},
            {QStringLiteral("typeed"), QStringLiteral("typeed"), false},
            {QStringLiteral("type"), QStringLiteral(" Тип ед. хранения ")},
            {QStringLiteral("esum"), QStringLiteral(" Количество ")}};
}

// A count of 0 is shown as a blank cell.
QVariant countCell(int value)
{
    // A null QVariant leaves the cell blank, and unitAt reads it back as 0 through toInt.
    return value != 0 ? QVariant(value) : QVariant();
}

}

StorageUnitsTable::StorageUnitsTable() : mdtOEd(unitColumns()), mdtEd(statisticsColumns())
{
    mdtOEd.setObjectName(QStringLiteral("mdtOEd"));
    mdtEd.setObjectName(QStringLiteral("mdtEd"));
    // As the grid's own item model did: writing the value a cell holds is no change.
    mdtOEd.setSkipsEqualWrites(true);
    // Any stored edit of a unit cell, for example a new page count, passes through afterPost, so
    // the list, the totals and the statistics follow the grid.
    QObject::connect(&mdtOEd, &MemoryTable::dataChanged, &mdtOEd, [this] { afterPost(); });
}

TEdType StorageUnitsTable::unitAt(int row) const
{
    // Every cell is read in its edit role as an int, so a blank cell gives 0. The kind comes from
    // the hidden typeed column, not from the displayed text.
    const auto count = [&](int column) { return mdtOEd.index(row, column).data(Qt::EditRole).toInt(); };
    TEdType unit;
    unit.vID = count(IdColumn);
    unit.vType = count(KindColumn);
    unit.vLists = count(ListsColumn);
    unit.vListRis = count(ListRisColumn);
    unit.vGraphPril = count(GraphPrilColumn);
    unit.vGraphSec = count(GraphSecColumn);
    unit.vTextPril = count(TextPrilColumn);
    unit.vTextSec = count(TextSecColumn);
    return unit;
}

void StorageUnitsTable::putRow(int row, const TEdType &unit)
{
    // The flag is raised while the row goes in, so that any change signal during the insert does
    // not rebuild. The rollback restores the earlier value, which matters when renumber or a load
    // has already raised it.
    const QScopedValueRollback bulkFill(m_bulkFill, true);
    // The kind's text is looked up by index. QList::value gives an empty string for an index
    // outside the kind list.
    mdtOEd.insertRowAt(row, {{QStringLiteral("ID"), unit.vID},
                             {QStringLiteral("typeed"), unit.vType},
                             {QStringLiteral("type"), ValueLists::storageUnitKinds().value(unit.vType)},
                             {QStringLiteral("lists"), countCell(unit.vLists)},
                             {QStringLiteral("listris"), countCell(unit.vListRis)},
                             {QStringLiteral("graphpril"), countCell(unit.vGraphPril)},
                             {QStringLiteral("graphsec"), countCell(unit.vGraphSec)},
                             {QStringLiteral("textpril"), countCell(unit.vTextPril)},
                             {QStringLiteral("textsec"), countCell(unit.vTextSec)}});
}

void StorageUnitsTable::LoadUnits(const QList<TEdType> &units)
{
    const QList<TEdType> loaded = units; // the list may be the description's own
    mdtOEd.clear();
    for (int i = 0; i < loaded.size(); ++i) {
        TEdType unit = loaded.at(i);
        // Units are numbered 1..n by position, whatever vID the loaded units carry.
        unit.vID = i + 1;
        putRow(i, unit);
    }
    // The rebuild is called directly rather than through afterPost, so a load never calls the
    // changed callback.
    RebuildOEds();
    RefreshOEdStatistics();
}

void StorageUnitsTable::Clear()
{
    LoadUnits({});
}

StorageUnitUndo StorageUnitsTable::AddUnit()
{
    TEdType unit;
    // With 3 rows, for example, the new unit gets number 4 at row 3. The default TEdType has kind
    // 0 and counts of 0, which show as blank cells.
    unit.vID = rowCount() + 1;
    putRow(rowCount(), unit);
    afterPost(); // stored at once, so that the list always has one unit per row
    return StorageUnitUndo::addedUnit(unit.vID);
}

void StorageUnitsTable::InsertUnit(int row, const TEdType &unit)
{
    // Clamping turns any position outside 0..rowCount into the first or the last place. renumber
    // then gives the unit the number of the row it landed on.
    putRow(std::clamp(row, 0, rowCount()), unit);
    renumber();
    afterPost();
}

std::optional<StorageUnitUndo> StorageUnitsTable::RemoveUnit(int row)
{
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    // The undo step is captured before the removal, with the 1-based position and the row's
    // values, so that takeBack can put the same unit back.
    const StorageUnitUndo undo = StorageUnitUndo::deletedUnit(row + 1, unitAt(row));
    mdtOEd.removeRowAt(row);
    afterDelete();
    return undo;
}

void StorageUnitsTable::afterPost()
{
    // During a fill or a renumbering, the code that raised the flag does the rebuild itself.
    if (m_bulkFill)
        return;
    RebuildOEds();
    RefreshOEdStatistics();
    // The callback is optional. Without one, the list and the statistics are still updated.
    if (m_changed)
        m_changed();
}

void StorageUnitsTable::afterDelete()
{
    // Renumbering comes first so that the rebuilt list carries the new numbers.
    renumber();
    afterPost();
}

void StorageUnitsTable::renumber()
{
    // RenumberIDs writes each ID through the grid, and the flag keeps every one of those writes
    // from triggering a rebuild.
    const QScopedValueRollback renumbering(m_bulkFill, true);
    RenumberIDs(mdtOEd);
}

void StorageUnitsTable::RebuildOEds()
{
    // The list is rebuilt from the grid in row order, which keeps list index k equal to grid row
    // k.
    m_units->clear();
    for (int row = 0; row < rowCount(); ++row)
        m_units->append(unitAt(row));
}

void StorageUnitsTable::RefreshOEdStatistics()
{
    // The counts are summed in qint64, so totals over many large int counts do not overflow.
    m_totals = {};
    for (const TEdType &unit : std::as_const(*m_units)) {
        m_totals.lists += unit.vLists;
        m_totals.listRis += unit.vListRis;
        m_totals.graphPril += unit.vGraphPril;
        m_totals.graphSec += unit.vGraphSec;
    }
    mdtEd.clear();
    const QStringList &kinds = ValueLists::storageUnitKinds();
    // Kinds are visited in list order, and kinds with no units get no row, so mdtEd's IDs run from
    // 1 to the number of kinds present. For example, units of kinds 2, 0 and 2 give the rows (1,
    // kind 0, count 1) and (2, kind 2, count 2). A vType outside the kind list is never counted.
    for (int kind = 0; kind < kinds.size(); ++kind) {
        const auto count = std::count_if(m_units->cbegin(), m_units->cend(), [kind](const TEdType &u) { return u.vType == kind; });
        if (count > 0)
            mdtEd.appendRow({{QStringLiteral("ID"), mdtEd.rowCount() + 1},
                             {QStringLiteral("typeed"), kind},
                             {QStringLiteral("type"), kinds.at(kind)},
                             {QStringLiteral("esum"), int(count)}});
    }
}
