// The storage-unit table over a unit list: numbering, the list kept equal to the rows,
// the statistics and totals, and what counts as a change.
#include "model/storageunitstable.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Builds a unit of the given kind with its two counts; every other field keeps its default.
TEdType unit(int kind, int lists = 0, int listRis = 0)
{
    TEdType u;
    u.vType = kind;
    u.vLists = lists;
    u.vListRis = listRis;
    return u;
}

// The table is bound to the fixture's own units list, so each test can check that table edits
// reach that list, and changes counts each call of the change callback.
class StorageUnitsTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        table.setUnits(&units);
        table.setChangedCallback([this] { ++changes; });
    }

    // A blank cell holds an invalid value, which toInt reads as 0.
    QList<int> column(const MemoryTable &model, int column) const
    {
        QList<int> values;
        for (int row = 0; row < model.rowCount(); ++row)
            values << model.index(row, column).data().toInt();
        return values;
    }

    QList<int> kinds() const
    {
        QList<int> values;
        for (const TEdType &u : units)
            values << u.vType;
        return values;
    }

    // Goes through the model's setData, as an edit in a view would, so the table's own handling of
    // an edited cell runs.
    void setCell(int row, int column, const QVariant &value) { table.mdtOEd.setData(table.mdtOEd.index(row, column), value); }

    QList<TEdType> units;
    StorageUnitsTable table;
    int changes = 0;
};

}

TEST_F(StorageUnitsTableTest, ALoadNumbersTheRowsAndIsNoChange)
{
    units = {unit(3, 10), unit(2), unit(2, 5, 2)};
    // A stored number of 7 on the first unit shows that loading renumbers from 1 rather than
    // keeping what was stored.
    units[0].vID = 7;
    table.LoadUnits(units); // the description's own list
    EXPECT_EQ(column(table.mdtOEd, StorageUnitsTable::IdColumn), (QList<int>{1, 2, 3}));
    EXPECT_EQ(kinds(), (QList<int>{3, 2, 2}));
    EXPECT_EQ(units.at(0).vID, 1);
    EXPECT_EQ(table.mdtOEd.index(0, StorageUnitsTable::TypeColumn).data().toString(), QStringLiteral("Книга"));
    EXPECT_FALSE(table.mdtOEd.index(1, StorageUnitsTable::ListsColumn).data().isValid()) << "a 0 count is a blank cell";
    EXPECT_EQ(changes, 0);

    table.Clear();
    EXPECT_TRUE(units.isEmpty());
    EXPECT_EQ(table.mdtEd.rowCount(), 0);
    EXPECT_EQ(table.totals().lists, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(StorageUnitsTableTest, StatisticsFollowTheKindOrderAndTotalsCountBlankAsZero)
{
    // With kinds 3, 2 and 2, the statistics table has one row per kind in ascending kind order:
    // kind 2 with 2 units, then kind 3 with 1. The lists total is 10 + 5 + 0 = 15.
    table.LoadUnits({unit(3, 10, 2), unit(2, 5), unit(2)});
    EXPECT_EQ(column(table.mdtEd, 0), (QList<int>{1, 2}));
    EXPECT_EQ(column(table.mdtEd, 1), (QList<int>{2, 3}));
    EXPECT_EQ(table.mdtEd.index(0, 2).data().toString(), QStringLiteral("Карта"));
    EXPECT_EQ(column(table.mdtEd, 3), (QList<int>{2, 1}));
    EXPECT_EQ(table.totals().lists, 15);
    EXPECT_EQ(table.totals().listRis, 2);

    // The sums do not wrap at the 32-bit limit of a single count.
    const int most = std::numeric_limits<int>::max();
    // Two counts of 2147483647 sum to 4294967294, which only a 64-bit total can hold.
    table.LoadUnits({unit(0, most), unit(0, most)});
    EXPECT_EQ(table.totals().lists, 2 * qint64(most));
}

TEST_F(StorageUnitsTableTest, AddRemoveAndPutBackKeepTheListAndTheNumbers)
{
    // On an empty list AddUnit appends one unit numbered 1 and, unlike a load, counts as a change.
    table.AddUnit();
    EXPECT_EQ(units.size(), 1);
    EXPECT_EQ(units.at(0).vID, 1);
    EXPECT_EQ(table.mdtOEd.index(0, StorageUnitsTable::TypeColumn).data().toString(), QStringLiteral("Альбом"));
    EXPECT_EQ(changes, 1);

    table.LoadUnits({unit(0), unit(1, 9), unit(2)});
    // A copy of the middle unit is taken before removal so it can be put back with its counts.
    const TEdType middle = table.unitAt(1);
    table.RemoveUnit(1);
    EXPECT_EQ(kinds(), (QList<int>{0, 2}));
    EXPECT_EQ(column(table.mdtOEd, StorageUnitsTable::IdColumn), (QList<int>{1, 2}));
    EXPECT_EQ(changes, 2);
    // Only two rows remain, so index 2 names no row and the call is ignored without a change.
    table.RemoveUnit(2);
    EXPECT_EQ(changes, 2) << "no such row";

    table.InsertUnit(1, middle);
    EXPECT_EQ(kinds(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(units.at(1).vLists, 9);
    EXPECT_EQ(column(table.mdtOEd, StorageUnitsTable::IdColumn), (QList<int>{1, 2, 3}));
    // Index 10 lies past the three rows, so the unit goes to the end and is numbered 4.
    table.InsertUnit(10, unit(5));
    EXPECT_EQ(kinds(), (QList<int>{0, 1, 2, 5})) << "past the end: appended";
    EXPECT_EQ(units.at(3).vID, 4);
}

TEST_F(StorageUnitsTableTest, AnEditedCellIsStoredAndTheSameValueAgainIsNoChange)
{
    table.LoadUnits({unit(0), unit(0)});
    // Row 1 becomes kind 6 while row 0 stays kind 0, so the statistics table has two kind rows.
    setCell(1, StorageUnitsTable::KindColumn, 6);
    setCell(1, StorageUnitsTable::GraphSecColumn, 4);
    EXPECT_EQ(units.at(1).vType, 6);
    EXPECT_EQ(units.at(1).vGraphSec, 4);
    EXPECT_EQ(table.totals().graphSec, 4);
    EXPECT_EQ(table.mdtEd.rowCount(), 2);
    EXPECT_EQ(changes, 2);

    setCell(1, StorageUnitsTable::GraphSecColumn, 4);
    setCell(0, StorageUnitsTable::KindColumn, 0);
    EXPECT_EQ(changes, 2);
    // Row 0's count is already 0 and shown blank, yet typing 0 counts as a change, so the
    // comparison is with what the cell shows rather than with the stored count.
    setCell(0, StorageUnitsTable::ListsColumn, 0);
    EXPECT_EQ(changes, 3) << "a 0 typed into a blank cell is stored";
}
