/*
 * Tests IzvTable, which holds a reference to a list of notices and shows it as rows keyed 1..n,
 * each with a kind name. Remove and Append return undo objects whose takeBack restores both the
 * list and the rows.
 */
#include "model/izvtable.h"

#include <gtest/gtest.h>

namespace {

class IzvTableTest : public testing::Test
{
protected:
    QList<TIzvType> izvs;
    IzvTable table{izvs};
    // The middle notice is the only one with a false flag, and the table shows it as kind 1.
    const QList<TIzvType> three = {{true, "один"}, {false, "два"}, {true, "три"}};

    QList<QVariant> ids() const
    {
        QList<QVariant> values;
        for (int row = 0; row < table.rowCount(); ++row)
            values << table.mdtIzv.value(row, "ID");
        return values;
    }
};

}

TEST_F(IzvTableTest, RefreshFillsRowsWithKindNames)
{
    table.RefreshIzvGrid(three);
    EXPECT_EQ(izvs, three);
    EXPECT_EQ(ids(), (QList<QVariant>{1, 2, 3}));
    EXPECT_EQ(table.mdtIzv.value(1, "typeed"), 1);
    EXPECT_EQ(table.mdtIzv.value(1, "type"), "Замечание к качеству");
    EXPECT_EQ(table.mdtIzv.value(0, "type"), "Извещение");
    EXPECT_EQ(table.IzvAt(1), three[1]);
    // Refreshing from the very list the table writes into must not empty it.
    table.RefreshIzvGrid(izvs); // its own list
    EXPECT_EQ(izvs, three);
}

TEST_F(IzvTableTest, DeletingTheSecondKeepsFirstAndThirdAndUndoBringsItBack)
{
    table.RefreshIzvGrid(three);
    // Remove gives an optional undo that is empty when the index is out of range, as Remove(7)
    // shows.
    const std::optional<IzvUndo> undo = table.Remove(1);
    EXPECT_EQ(izvs, (QList<TIzvType>{three[0], three[2]}));
    EXPECT_EQ(ids(), (QList<QVariant>{1, 2}));
    EXPECT_EQ(table.IzvAt(1), three[2]);
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->kind(), IzvUndo::RestoreList);
    EXPECT_TRUE(undo->takeBack(table));
    EXPECT_EQ(izvs, three);
    EXPECT_EQ(table.IzvAt(1), three[1]);
}

TEST_F(IzvTableTest, UndoOfAnAddDropsTheLastNotice)
{
    table.RefreshIzvGrid(three);
    // An append's undo only drops the last notice, while a removal's undo restores the whole list.
    const IzvUndo undo = table.Append({false, "четыре"});
    EXPECT_EQ(ids(), (QList<QVariant>{1, 2, 3, 4}));
    EXPECT_EQ(undo.kind(), IzvUndo::DropLast);
    EXPECT_TRUE(undo.takeBack(table));
    EXPECT_EQ(izvs, three);
    EXPECT_EQ(table.rowCount(), 3);
}

TEST_F(IzvTableTest, EditingReplacesRowAndElement)
{
    table.RefreshIzvGrid(three);
    table.Replace(2, {false, "иначе"});
    EXPECT_EQ(izvs[2], (TIzvType{false, "иначе"}));
    EXPECT_EQ(table.mdtIzv.value(2, "type"), "Замечание к качеству");
    // Index 3 is one past the end of three notices, so this replace must change nothing.
    table.Replace(3, {true, "нет такой"});
    EXPECT_FALSE(table.Remove(7));
    EXPECT_EQ(izvs.size(), 3);
}
