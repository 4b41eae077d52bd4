#include "listfixture.h"

#include "content/contentsfill.h"
#include "session/tundotype.h"

#include <gtest/gtest.h>

namespace {

using List = ContentsEntry::List;

// A main list "r0".."r3"; "r2" is "Стратиграфия" linked to the document at page 5.
struct FillFixture
{
    FillFixture()
    {
        logged.addRows({QStringLiteral("r0"), QStringLiteral("r1")});
        logged.list.Add(1, QStringLiteral("1.1"), QStringLiteral("Стратиграфия."), QStringLiteral("5"), QStringLiteral("text\\report.doc"),
                        QStringLiteral("5"), QStringLiteral("40"), false);
        logged.addRow(QStringLiteral("r3"));
        logged.list.setItemIndex(1);
    }

    LoggedList logged;
};

const QList<ContentsEntry> Entries = {
    {List::Sections, 0, QStringLiteral("1"), QStringLiteral("Геология"), 3, 44},
    {List::Sections, 1, QStringLiteral("1.1"), QStringLiteral("  стратиграфия "), 4, 82},
    {List::Illustrations, 0, QStringLiteral("1"), QStringLiteral("Схема"), 4, 116},
    {List::Sections, 2, QString(), QStringLiteral("Интрузии"), 6, 95},
};

}

TEST(ContentsFill, EachListTakesItsOwnKind)
{
    EXPECT_EQ(ContentsFill::entriesFor(QStringLiteral("C"), Entries), (QList<ContentsEntry>{Entries[0], Entries[1], Entries[3]}));
    EXPECT_EQ(ContentsFill::entriesFor(QStringLiteral("I"), Entries), (QList<ContentsEntry>{Entries[2]}));
    EXPECT_TRUE(ContentsFill::entriesFor(QStringLiteral("T"), Entries).isEmpty());
}

// New entries come after the current row, linked; a row of the same text and document is
// brought up to date; the whole fill goes back as one step.
TEST(ContentsFill, NewRowsAfterTheCurrentOneAKnownRowUpdatedOneUndo)
{
    FillFixture f;
    const QList<TSectType> before = f.logged.list.FSects();
    const ContentsFill::Outcome outcome = ContentsFill::apply(f.logged.list, ContentsFill::entriesFor(QStringLiteral("C"), Entries),
                                                              QStringLiteral("text/report.doc"));
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(outcome.updated, 1);
    EXPECT_EQ(f.logged.texts(), (QStringList{"r0", "r1", "Геология", "Интрузии", "Стратиграфия.", "r3"}));
    const TSectType added = f.logged.list.FSects().at(3);
    EXPECT_EQ(added, (TSectType{false, false, 2, QString(), QStringLiteral("Интрузии"), QStringLiteral("6"), QStringLiteral("text/report.doc"),
                                QStringLiteral("6"), QStringLiteral("95")}));
    EXPECT_EQ(f.logged.list.FSects().at(2).vSectNum, QStringLiteral("1"));
    const TSectType updated = f.logged.list.FSects().at(4);
    EXPECT_EQ(updated.vText, QStringLiteral("Стратиграфия.")) << "the row keeps its own text";
    EXPECT_EQ(updated.vFilePath, QStringLiteral("text\\report.doc")) << "and its own path";
    EXPECT_EQ(updated.vPageNum, QStringLiteral("4"));
    EXPECT_EQ(updated.vFilePage, QStringLiteral("4"));
    EXPECT_EQ(updated.vAddress, QStringLiteral("82"));
    EXPECT_EQ(f.logged.list.ItemIndex(), 2) << "the first added row is current";

    TUndoType undo;
    undo.record(outcome.undo);
    ASSERT_TRUE(undo.is(SectionUndo::FilledRows));
    EXPECT_TRUE(undo.takeBack<SectionUndo>(f.logged.list));
    EXPECT_EQ(f.logged.list.FSects(), before);
    EXPECT_EQ(f.logged.list.ItemIndex(), 1);
}

TEST(ContentsFill, AReportPageOfItsOwnStaysAndANoOpGivesNoStep)
{
    FillFixture f;
    f.logged.list.RichEditChange(2, TVSection::PageNum, QStringLiteral("105"));
    const QList<ContentsEntry> known = {Entries[1]};
    ContentsFill::Outcome outcome = ContentsFill::apply(f.logged.list, known, QStringLiteral("text/report.doc"));
    EXPECT_EQ(f.logged.list.FSects().at(2).vPageNum, QStringLiteral("105")) << "the report's page differs from the file's";
    EXPECT_EQ(f.logged.list.FSects().at(2).vFilePage, QStringLiteral("4"));
    EXPECT_EQ(outcome.added, 0);

    outcome = ContentsFill::apply(f.logged.list, {}, QStringLiteral("text/report.doc"));
    EXPECT_FALSE(outcome.undo.has_value());
    // Another document's rows are never taken for this one's.
    outcome = ContentsFill::apply(f.logged.list, known, QStringLiteral("text/other.doc"));
    EXPECT_EQ(outcome.added, 1);
    EXPECT_EQ(outcome.updated, 0);
}
