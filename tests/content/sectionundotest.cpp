#include "listfixture.h"

#include "content/contentflags.h"
#include "content/sectionundo.h"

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
        SectionUndo::RecordDeletedRow(undo, logged.list);
        logged.list.DeleteItem();
    }

    void insertAfter(int row)
    {
        logged.list.setItemIndex(row);
        logged.list.AddAfter();
        SectionUndo::RecordInsertedRow(undo, logged.list);
    }

    LoggedList logged;
    TUndoType undo;
};

TEST(SectionUndo, ADeletedRowReturnsToItsPlaceWithTheRowAboveCurrent)
{
    for (int row : {0, 2, 7}) {
        UndoFixture f;
        const QList<TSectType> before = f.logged.list.FSects();
        f.deleteRow(row);
        EXPECT_EQ(f.undo.vDataType, 6);
        EXPECT_EQ(f.undo.vInt, row);
        EXPECT_EQ(f.undo.vSect, before.at(row));
        const int currentAfterDelete = f.logged.list.ItemIndex();
        f.logged.take();
        EXPECT_TRUE(SectionUndo::Undo(f.undo, f.logged.list));
        EXPECT_EQ(f.logged.list.FSects(), before) << row;
        EXPECT_EQ(f.logged.list.ItemIndex(), row == 0 ? 0 : currentAfterDelete);
        EXPECT_EQ(f.undo.vDataType, 0);
        EXPECT_TRUE(f.logged.take().contains(QStringLiteral("SECTION_CHANGE"))) << "the description changes back";
        EXPECT_TRUE(FocusFollow);
    }
}

TEST(SectionUndo, OnlyTheLastOfTwoDeletionsCanBeTakenBack)
{
    UndoFixture f;
    f.deleteRow(2);
    f.deleteRow(4);
    SectionUndo::Undo(f.undo, f.logged.list);
    EXPECT_EQ(f.logged.texts(), (QStringList{"r0", "r1", "r3", "r4", "r5", "r6", "r7"}));
    EXPECT_FALSE(SectionUndo::Undo(f.undo, f.logged.list));
    EXPECT_EQ(f.logged.list.ItemCount(), 7);
}

TEST(SectionUndo, AnInsertedRowDisappears)
{
    UndoFixture f;
    const QList<TSectType> before = f.logged.list.FSects();
    f.insertAfter(5);
    EXPECT_EQ(f.undo.vDataType, 7);
    EXPECT_EQ(f.logged.list.FSects().at(6), TSectType());
    SectionUndo::Undo(f.undo, f.logged.list);
    EXPECT_EQ(f.logged.list.FSects(), before);
    EXPECT_EQ(f.logged.list.ItemIndex(), 5);
}

TEST(SectionUndo, OnlyTheInsertedRowIsRemovedWhateverIsSelectedSince)
{
    UndoFixture f;
    f.insertAfter(1);
    f.logged.list.RichEditChange(2, TVSection::Text, QStringLiteral("typed"));
    f.logged.list.setItemIndex(6);
    f.logged.list.MoveUp();
    SectionUndo::Undo(f.undo, f.logged.list);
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
        for (const QString &name : {QStringLiteral("IllScrollBox"), QStringLiteral("TablScrollBox")}) {
            LoggedList other(name);
            other.addRows({"a", "b"});
            other.list.setItemIndex(1);
            other.take();
            SectionUndo::Undo(f.undo, other.list);
            EXPECT_EQ(other.texts(), (QStringList{"a", "b"})) << name.toStdString();
            EXPECT_TRUE(other.take().isEmpty());
            EXPECT_EQ(f.undo, recorded) << "the record is kept for the list it came from";
        }
        EXPECT_TRUE(SectionUndo::Undo(f.undo, f.logged.list));
        EXPECT_EQ(f.logged.list.FSects(), before);
        EXPECT_EQ(f.undo.vDataType, 0);
    }
}

TEST(SectionUndo, EmptyListsAndTheOnlyRow)
{
    LoggedList empty;
    TUndoType undo;
    undo.vDataType = 7;
    SectionUndo::Undo(undo, empty.list);
    EXPECT_EQ(empty.list.ItemCount(), 0);

    empty.list.AddAfter();
    SectionUndo::RecordInsertedRow(undo, empty.list);
    SectionUndo::Undo(undo, empty.list);
    EXPECT_EQ(empty.list.ItemCount(), 0) << "the single inserted row goes";

    undo.vDataType = 6;
    undo.vInt = 4;
    undo.vSect.vText = QStringLiteral("back");
    undo.vSect.vLevel = 2;
    SectionUndo::Undo(undo, empty.list);
    EXPECT_EQ(empty.texts(), QStringList{"back"});
    EXPECT_EQ(empty.list.FSects().at(0).vLevel, 2);
    EXPECT_FALSE(empty.list.FSects().at(0).vServ);
}

TEST(SectionUndo, OtherKindsAreLeftToTheirOwners)
{
    UndoFixture f;
    for (int kind : {0, 1, 2, 3, 4, 5}) {
        f.undo.vDataType = kind;
        EXPECT_FALSE(SectionUndo::Undo(f.undo, f.logged.list));
        EXPECT_EQ(f.undo.vDataType, kind);
    }
    EXPECT_EQ(f.logged.list.ItemCount(), 8);
}

}
