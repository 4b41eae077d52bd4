/*
 * Checks SectionUndo, which records the deletion or insertion of a single TVSection row so that a
 * TUndoType can take it back. UndoFixture builds eight rows, the one at index 2 carrying a level,
 * numbers and a link, and records each step in the order the change needs it. A deleted row is
 * captured before DeleteItem while it is still in the list, and an inserted row after AddAfter
 * once it exists. The tests cover the restored position and current row, the single pending step,
 * requests on other lists, empty lists and undo kinds owned elsewhere.
 */
#include "listfixture.h"

#include "content/sectionundo.h"
#include "session/tundotype.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A list of rows "r0".."r7", the fourth one linked and indented.
struct UndoFixture
{
    UndoFixture()
    {
        for (int i = 0; i < 8; ++i) {
            if (i == 2)
                logged.list.Add(3, QStringLiteral("1.2"), QStringLiteral("r2"), QStringLiteral("7"),
                                QStringLiteral("dir/r.doc"), QStringLiteral("2"), QStringLiteral("120"), false);
            else
                logged.addRow(QStringLiteral("r%1").arg(i));
        }
    }

    void deleteRow(int row)
    {
        logged.list.setItemIndex(row);
        // Captured while the row is still current, which the test checks by comparing the record's
        // index and row with the list before deletion.
        undo.record(SectionUndo::deletedRow(logged.list));
        logged.list.DeleteItem();
    }

    void insertAfter(int row)
    {
        logged.list.setItemIndex(row);
        logged.list.AddAfter();
        undo.record(SectionUndo::insertedRow(logged.list));
    }

    LoggedList logged;
    TUndoType undo;
};

TEST(SectionUndo, ADeletedRowReturnsToItsPlaceWithTheRowAboveCurrent)
{
    // Covers the first row, the fully filled row and the last row; deleting row 2 makes row 1
    // current, and row 1 stays current after the row is put back.
    for (int row : {0, 2, 7}) {
        UndoFixture f;
        const QList<TSectType> before = f.logged.list.FSects();
        f.deleteRow(row);
        ASSERT_TRUE(f.undo.is(SectionUndo::DeletedRow));
        EXPECT_EQ(f.undo.pending<SectionUndo>()->index(), row);
        EXPECT_EQ(f.undo.pending<SectionUndo>()->row(), before.at(row));
        const int currentAfterDelete = f.logged.list.ItemIndex();
        f.logged.take();
        EXPECT_TRUE(f.undo.takeBack<SectionUndo>(f.logged.list));
        EXPECT_EQ(f.logged.list.FSects(), before) << row;
        EXPECT_EQ(f.logged.list.ItemIndex(), row == 0 ? 0 : currentAfterDelete);
        // Taking back a row replaces the pending step with EditorUndo::OwnEdit, so the same
        // deletion cannot be taken back twice.
        EXPECT_TRUE(f.undo.is(EditorUndo::OwnEdit));
        EXPECT_TRUE(f.logged.take().contains(QStringLiteral("SECTION_CHANGE"))) << "the description changes back";
        EXPECT_TRUE(f.logged.list.focusFollow());
    }
}

// TUndoType holds one step: after r2 is gone, index 4 holds r5, so the second record replaces the
// first, only r5 returns and a further takeBack finds nothing.
TEST(SectionUndo, OnlyTheLastOfTwoDeletionsCanBeTakenBack)
{
    UndoFixture f;
    f.deleteRow(2);
    f.deleteRow(4);
    f.undo.takeBack<SectionUndo>(f.logged.list);
    EXPECT_EQ(f.logged.texts(), (QStringList{"r0", "r1", "r3", "r4", "r5", "r6", "r7"}));
    EXPECT_FALSE(f.undo.takeBack<SectionUndo>(f.logged.list));
    EXPECT_EQ(f.logged.list.ItemCount(), 7);
}

TEST(SectionUndo, AnInsertedRowDisappears)
{
    UndoFixture f;
    const QList<TSectType> before = f.logged.list.FSects();
    f.insertAfter(5);
    EXPECT_TRUE(f.undo.is(SectionUndo::InsertedRow));
    // AddAfter on row 5 puts a default TSectType at index 6.
    EXPECT_EQ(f.logged.list.FSects().at(6), TSectType());
    f.undo.takeBack<SectionUndo>(f.logged.list);
    EXPECT_EQ(f.logged.list.FSects(), before);
    EXPECT_EQ(f.logged.list.ItemIndex(), 5);
}

// Trace: the empty row goes in at index 2 and is typed into; row 6, which is r5, then moves above
// r4, and takeBack removes only the typed row, leaving that move in place.
TEST(SectionUndo, OnlyTheInsertedRowIsRemovedWhateverIsSelectedSince)
{
    UndoFixture f;
    f.insertAfter(1);
    f.logged.list.RichEditChange(2, TVSection::Text, QStringLiteral("typed"));
    f.logged.list.setItemIndex(6);
    f.logged.list.MoveUp();
    f.undo.takeBack<SectionUndo>(f.logged.list);
    EXPECT_EQ(f.logged.texts(), (QStringList{"r0", "r1", "r2", "r3", "r5", "r4", "r6", "r7"}));
}

TEST(SectionUndo, ARowIsNotTakenBackOnAnotherListAndTheRecordWaitsForItsOwnList)
{
    // A deletion and an insertion on the main list; undo given while another page is active.
    const std::function<void(UndoFixture &)> changes[] = {[](UndoFixture &f) { f.deleteRow(3); },
                                                         [](UndoFixture &f) { f.insertAfter(3); }};
    for (const auto &change : changes) {
        UndoFixture f;
        const QList<TSectType> before = f.logged.list.FSects();
        change(f);
        const TUndoType recorded = f.undo;
        // On the image and table lists takeBack must fail, leave their rows and events untouched
        // and keep the record for the main list.
        for (const QString &name : {QStringLiteral("IllScrollBox"), QStringLiteral("TablScrollBox")}) {
            LoggedList other(name);
            other.addRows({"a", "b"});
            other.list.setItemIndex(1);
            other.take();
            EXPECT_FALSE(f.undo.takeBack<SectionUndo>(other.list));
            EXPECT_EQ(other.texts(), (QStringList{"a", "b"})) << name.toStdString();
            EXPECT_TRUE(other.take().isEmpty());
            EXPECT_EQ(f.undo, recorded) << "the record is kept for the list it came from";
        }
        EXPECT_TRUE(f.undo.takeBack<SectionUndo>(f.logged.list));
        EXPECT_EQ(f.logged.list.FSects(), before);
        EXPECT_TRUE(f.undo.is(EditorUndo::OwnEdit));
    }
}

TEST(SectionUndo, EmptyListsAndTheOnlyRow)
{
    // An empty list gives an empty optional for both kinds, since there is no current row to
    // record.
    EXPECT_FALSE(SectionUndo::deletedRow(LoggedList().list)) << "nothing to record on an empty list";
    EXPECT_FALSE(SectionUndo::insertedRow(LoggedList().list));

    // A row inserted into another list of the same kind is not found on an empty one.
    LoggedList empty;
    LoggedList other;
    other.addRow(QStringLiteral("x"));
    other.list.AddAfter();
    // A record of an insertion into a non-empty list is expected to report success on an empty
    // list while removing nothing.
    const std::optional<SectionUndo> elsewhere = SectionUndo::insertedRow(other.list);
    ASSERT_TRUE(elsewhere);
    EXPECT_TRUE(elsewhere->takeBack(empty.list));
    EXPECT_EQ(empty.list.ItemCount(), 0);

    TUndoType undo;
    empty.list.AddAfter();
    undo.record(SectionUndo::insertedRow(empty.list));
    undo.takeBack<SectionUndo>(empty.list);
    EXPECT_EQ(empty.list.ItemCount(), 0) << "the single inserted row goes";

    // The fifth row, indented, deleted: back into the empty list as its only, ordinary row.
    LoggedList source;
    source.addRows({"a", "b", "c", "d"});
    source.addRow(QStringLiteral("back"), 2);
    source.list.setItemIndex(4);
    // The record now comes from a different list than the one it is taken back on, which is
    // allowed for a deletion on lists of the same name.
    undo.record(SectionUndo::deletedRow(source.list));
    undo.takeBack<SectionUndo>(empty.list);
    EXPECT_EQ(empty.texts(), QStringList{"back"});
    EXPECT_EQ(empty.list.FSects().at(0).vLevel, 2);
    EXPECT_FALSE(empty.list.FSects().at(0).vServ);
}

TEST(SectionUndo, OtherKindsAreLeftToTheirOwners)
{
    UndoFixture f;
    // Six steps owned by editor, storage-unit and Izv undo; each must stay pending and untouched
    // after a SectionUndo takeBack.
    const TUndoType::Step others[] = {EditorUndo(EditorUndo::OwnEdit), EditorUndo(EditorUndo::ComboItem),
                                      StorageUnitUndo::deletedUnit(1, {}), StorageUnitUndo::addedUnit(1),
                                      IzvUndo::restoreList({}), IzvUndo::dropLast()};
    for (const TUndoType::Step &other : others) {
        f.undo.record(other);
        EXPECT_FALSE(f.undo.takeBack<SectionUndo>(f.logged.list));
        EXPECT_EQ(f.undo.step(), other);
    }
    EXPECT_EQ(f.logged.list.ItemCount(), 8);
}

}
