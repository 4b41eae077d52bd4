/*
 * Tests the fill that puts a document's read contents entries into the section list, and the
 * refresh that moves rows already linked to a document to its new places. entriesFor picks the
 * entries of the list a letter names. The fill adds unknown entries after the current row and
 * updates a row matched by text and document. It returns counts and one undo step, which TUndoType
 * takes back to restore the list and its current row. rowOf tells which row an entry would update;
 * given the whole reading, it can decide between required titles that begin alike. The refresh
 * lists the linked text documents, takes each one's reading result, updates matching rows and
 * reports rows it cannot place.
 */
#include "listfixture.h"

#include "content/contentsfill.h"
#include "content/contentsrefresh.h"
#include "session/tundotype.h"

#include <gtest/gtest.h>

namespace {

using List = ContentsEntry::List;

// A main list "r0".."r3"; "r2" is "Стратиграфия" linked to the document at page 5.
struct FillFixture
{
    // Rows r0, r1, the linked "Стратиграфия." row and r3, with r1 current, so new rows go after
    // index 1.
    FillFixture()
    {
        logged.addRows({QStringLiteral("r0"), QStringLiteral("r1")});
        // Arguments run level, number, text, report page, path, file page, address and a flag. The
        // flag is false here; the later tests pass true for the required sections' rows marked
        // with "*". This path uses a backslash while the fill is given a slash.
        logged.list.Add(1, QStringLiteral("1.1"), QStringLiteral("Стратиграфия."), QStringLiteral("5"), QStringLiteral("text\\report.doc"),
                        QStringLiteral("5"), QStringLiteral("40"), false);
        logged.addRow(QStringLiteral("r3"));
        logged.list.setItemIndex(1);
    }

    LoggedList logged;
};

// Fields run list, level, number, text, page and address; Entries[1] differs from the fixture's
// row in case, spaces and the final period.
const QList<ContentsEntry> Entries = {
    {List::Sections, 0, QStringLiteral("1"), QStringLiteral("Геология"), 3, 44},
    {List::Sections, 1, QStringLiteral("1.1"), QStringLiteral("  стратиграфия "), 4, 82},
    {List::Illustrations, 0, QStringLiteral("1"), QStringLiteral("Схема"), 4, 116},
    {List::Sections, 2, QString(), QStringLiteral("Интрузии"), 6, 95},
};

}

TEST(ContentsFill, EachListTakesItsOwnKind)
{
    // "C" takes every Sections entry in order, "I" the illustrations; nothing here is a table, so
    // "T" is empty.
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
    // Worked: Геология and Интрузии go in at rows 2 and 3 after current row 1, and Стратиграфия.
    // moves to row 4 and is updated from Entries[1].
    const ContentsFill::Outcome outcome = ContentsFill::apply(f.logged.list, ContentsFill::entriesFor(QStringLiteral("C"), Entries),
                                                              QStringLiteral("text/report.doc"));
    EXPECT_EQ(outcome.added, 2);
    EXPECT_EQ(outcome.updated, 1);
    EXPECT_EQ(f.logged.texts(), (QStringList{"r0", "r1", "Геология", "Интрузии", "Стратиграфия.", "r3"}));
    const TSectType added = f.logged.list.FSects().at(3);
    // An added row takes the entry's level, text and page as both the report and file page, its
    // address, and the path as given to the fill.
    EXPECT_EQ(added, (TSectType{false, false, 2, QString(), QStringLiteral("Интрузии"), QStringLiteral("6"), QStringLiteral("text/report.doc"),
                                QStringLiteral("6"), QStringLiteral("95")}));
    EXPECT_EQ(f.logged.list.FSects().at(2).vSectNum, QStringLiteral("1"));
    const TSectType updated = f.logged.list.FSects().at(4);
    // A match updates only the page and address fields; the row's own wording and path spelling
    // stay.
    EXPECT_EQ(updated.vText, QStringLiteral("Стратиграфия.")) << "the row keeps its own text";
    EXPECT_EQ(updated.vFilePath, QStringLiteral("text\\report.doc")) << "and its own path";
    EXPECT_EQ(updated.vPageNum, QStringLiteral("4"));
    EXPECT_EQ(updated.vFilePage, QStringLiteral("4"));
    EXPECT_EQ(updated.vAddress, QStringLiteral("82"));
    EXPECT_EQ(f.logged.list.ItemIndex(), 2) << "the first added row is current";

    // The fill's optional step is recorded as one; taking it back removes both added rows,
    // restores the updated one and brings back current row 1.
    TUndoType undo;
    undo.record(outcome.undo);
    ASSERT_TRUE(undo.is(SectionUndo::FilledRows));
    EXPECT_TRUE(undo.takeBack<SectionUndo>(f.logged.list));
    EXPECT_EQ(f.logged.list.FSects(), before);
    EXPECT_EQ(f.logged.list.ItemIndex(), 1);
}

// A required section's row takes the heading of its name, and the document when it had none.
TEST(ContentsFill, ARequiredSectionsRowTakesItsHeading)
{
    LoggedList logged;
    // Required rows are marked with "*" in their title and carry a true flag; this one has no
    // document yet.
    logged.list.Add(0, QString(), QStringLiteral("Реферат*"), QString(), QString(), QString(), QString(), true);
    logged.list.Add(0, QString(), QStringLiteral("Текстовая часть - введение*"), QStringLiteral("6"), QStringLiteral("text/report.doc"),
                    QStringLiteral("6"), QString(), true);
    // Linked to another document, so the fill does not match this row to "Список литературы" and
    // adds a row instead.
    logged.list.Add(0, QString(), QStringLiteral("Список литературы*"), QString(), QStringLiteral("text/other.doc"), QString(), QString(), true);
    const QList<ContentsEntry> entries = {{List::Sections, 0, QString(), QStringLiteral("Реферат"), 3, 120},
                                          {List::Sections, 0, QString(), QStringLiteral("Введение"), 7, 300},
                                          {List::Sections, 0, QString(), QStringLiteral("Список литературы"), 40, 9000}};
    // Current row 2, so the one new row lands at index 3 and leaves rows 0 to 2 where they were.
    logged.list.setItemIndex(2);
    const ContentsFill::Outcome outcome = ContentsFill::apply(logged.list, entries, QStringLiteral("text/report.doc"));
    EXPECT_EQ(outcome.updated, 2);
    EXPECT_EQ(outcome.added, 1) << "a section's row linked to another document is not this one's";
    // The Реферат row keeps its "*" title, takes the fill's document since it had none, and takes
    // page 3 and address 120.
    EXPECT_EQ(logged.list.FSects().at(0), (TSectType{false, true, 0, QString(), QStringLiteral("Реферат*"), QStringLiteral("3"),
                                                     QStringLiteral("text/report.doc"), QStringLiteral("3"), QStringLiteral("120")}));
    EXPECT_EQ(logged.list.FSects().at(1).vAddress, QStringLiteral("300"));
    EXPECT_EQ(logged.list.FSects().at(1).vFilePage, QStringLiteral("7"));
}

// The heading may give a required section's title in its first words only, where that title
// alone begins so and no row has the heading's own text.
TEST(ContentsFill, ARequiredSectionsRowTakesAHeadingOfItsFirstWords)
{
    // A heading may be a title's first whole words, with a final period allowed; a partial word, a
    // longer heading or another word does not match.
    const struct
    {
        const char *title;
        const char *heading;
        bool takes;
    } cases[] = {
        {"Содержание текстовой части*", "Содержание", true},
        {"Копия геологического задания, контракта, договора*", "Копия геологического задания.", true},
        {"Содержание текстовой части*", "Содержание текст", false},
        {"Содержание текстовой части*", "Содержание текстовой части и приложений", false},
        {"Содержимое*", "Содержание", false},
    };
    for (const auto &each : cases) {
        LoggedList logged;
        logged.list.Add(0, QString(), QString::fromUtf8(each.title), QString(), QString(), QString(), QString(), true);
        const QList<ContentsEntry> entries = {{List::Sections, 0, QString(), QString::fromUtf8(each.heading), 4, 401}};
        const ContentsFill::Outcome outcome = ContentsFill::apply(logged.list, entries, QStringLiteral("text/report.odt"));
        EXPECT_EQ(outcome.updated, each.takes ? 1 : 0) << each.heading;
        EXPECT_EQ(logged.list.FSects().at(0).vAddress, each.takes ? QStringLiteral("401") : QString()) << each.heading;
    }

    // Two titles begin with "Список": neither takes it; a row of the heading's own text does.
    LoggedList logged;
    logged.list.Add(0, QString(), QStringLiteral("Список исполнителей*"), QString(), QString(), QString(), QString(), true);
    logged.list.Add(0, QString(), QStringLiteral("Список литературы*"), QString(), QString(), QString(), QString(), true);
    const QList<ContentsEntry> list = {{List::Sections, 0, QString(), QStringLiteral("Список"), 2, 50}};
    // Two required titles begin with "Список", so the heading matches neither.
    EXPECT_EQ(ContentsFill::rowOf(logged.list, list.first(), QStringLiteral("text/report.odt")), -1);
    logged.list.Add(0, QString(), QStringLiteral("Список"), QString(), QStringLiteral("text/report.odt"), QString(), QString(), false);
    // A row whose text is the heading itself and which is linked to the same document is matched
    // instead, at index 2.
    EXPECT_EQ(ContentsFill::rowOf(logged.list, list.first(), QStringLiteral("text/report.odt")), 2);

    // "Содержание" begins two titles, of which the reading has the other's own heading too:
    // the one left is its row, also when that other heading is not ticked.
    LoggedList contents;
    contents.list.Add(0, QString(), QStringLiteral("Содержание текстовой части*"), QString(), QString(), QString(), QString(), true);
    contents.list.Add(0, QString(), QStringLiteral("Содержание машиночитаемой версии отчета*"), QString(), QString(), QString(), QString(), true);
    const QList<ContentsEntry> reading = {{List::Sections, 0, QString(), QStringLiteral("Содержание"), 4, 401},
                                          {List::Sections, 0, QString(), QStringLiteral("Содержание машиночитаемой версии отчета"), 5, 500}};
    const QString path = QStringLiteral("text/report.odt");
    // Without the reading, "Содержание" begins both titles and has no row.
    EXPECT_EQ(ContentsFill::rowOf(contents.list, reading.first(), path), -1);
    // Given the whole reading, the second title's own heading is in it, so "Содержание" can only
    // be the first title's row.
    EXPECT_EQ(ContentsFill::rowOf(contents.list, reading.first(), path, reading), 0);
    // Only the first entry is applied but the reading is passed, so the row is updated and nothing
    // is added.
    const ContentsFill::Outcome outcome = ContentsFill::apply(contents.list, {reading.first()}, path, reading);
    EXPECT_EQ(outcome.updated, 1);
    EXPECT_EQ(outcome.added, 0);
    EXPECT_EQ(contents.list.FSects().at(0).vAddress, QStringLiteral("401"));
}

TEST(ContentsFill, AReportPageOfItsOwnStaysAndANoOpGivesNoStep)
{
    FillFixture f;
    // Gives the row a report page of its own that differs from its file page.
    f.logged.list.RichEditChange(2, TVSection::PageNum, QStringLiteral("105"));
    const QList<ContentsEntry> known = {Entries[1]};
    ContentsFill::Outcome outcome = ContentsFill::apply(f.logged.list, known, QStringLiteral("text/report.doc"));
    // The report page stays while the file page follows the document.
    EXPECT_EQ(f.logged.list.FSects().at(2).vPageNum, QStringLiteral("105")) << "the report's page differs from the file's";
    EXPECT_EQ(f.logged.list.FSects().at(2).vFilePage, QStringLiteral("4"));
    EXPECT_EQ(outcome.added, 0);

    outcome = ContentsFill::apply(f.logged.list, {}, QStringLiteral("text/report.doc"));
    // A fill that changes nothing yields no undo step.
    EXPECT_FALSE(outcome.undo.has_value());
    // Another document's rows are never taken for this one's.
    outcome = ContentsFill::apply(f.logged.list, known, QStringLiteral("text/other.doc"));
    EXPECT_EQ(outcome.added, 1);
    EXPECT_EQ(outcome.updated, 0);
}

// Rows linked to text documents take their text's place now; rows whose text is gone, and
// rows of a document that cannot be read, stay and are reported; others are not touched.
TEST(ContentsRefresh, RowsFollowTheirDocumentsAndTheRestIsReported)
{
    LoggedList logged;
    TVSection &list = logged.list;
    list.Add(0, QStringLiteral("1"), QStringLiteral("Геология"), QStringLiteral("3"), QStringLiteral("text/a.doc"), QStringLiteral("3"), QStringLiteral("10"), false);
    list.Add(0, QStringLiteral("2"), QStringLiteral("Удалённый раздел"), QStringLiteral("5"), QStringLiteral("text/a.doc"), QStringLiteral("5"), QStringLiteral("90"), false);
    list.Add(0, QString(), QStringLiteral("Ресурсы"), QStringLiteral("9"), QStringLiteral("tables/t.ods"), QStringLiteral("Лист1"), QStringLiteral("A1"), false);
    list.Add(0, QString(), QStringLiteral("Приложение"), QStringLiteral("12"), QStringLiteral("text/b.odt"), QStringLiteral("1"), QStringLiteral("0"), false);
    // A case- and period-different copy of the first row, with spaces around its path and its own
    // report page.
    list.Add(0, QString(), QStringLiteral("геология."), QStringLiteral("101"), QStringLiteral(" text/a.doc "), QStringLiteral("3"), QStringLiteral("10"), false);
    // Each linked text document is listed once with its path trimmed; the workbook is left out.
    EXPECT_EQ(ContentsRefresh::documentsOf(list), (QStringList{QStringLiteral("text/a.doc"), QStringLiteral("text/b.odt")}));
    const QList<TSectType> before = list.FSects();

    ContentsResult a;
    a.outcome = ContentsResult::Outcome::Found;
    a.entries = {{List::Sections, 0, QStringLiteral("1"), QStringLiteral("Геология"), 4, 250}};
    ContentsResult b;
    // Its outcome is left at the default while a message is set; the refresh passes that message
    // on for each row of the document.
    b.message = QStringLiteral("Не удалось прочитать документ \"b.odt\": сломан");
    const ContentsRefresh::Outcome outcome = ContentsRefresh::apply(list, {{QStringLiteral("text/a.doc"), a}, {QStringLiteral("text/b.odt"), b}});
    // Rows 0 and 4 follow Геология to page 4 and address 250; row 4's report page 101 stays, as in
    // the fill.
    EXPECT_EQ(outcome.updated, 2);
    EXPECT_EQ(list.FSects().at(0).vPageNum, QStringLiteral("4"));
    EXPECT_EQ(list.FSects().at(0).vFilePage, QStringLiteral("4"));
    EXPECT_EQ(list.FSects().at(0).vAddress, QStringLiteral("250"));
    EXPECT_EQ(list.FSects().at(4).vPageNum, QStringLiteral("101")) << "a report page of its own stays";
    EXPECT_EQ(list.FSects().at(4).vAddress, QStringLiteral("250"));
    EXPECT_EQ(list.FSects().at(2), before.at(2)) << "a workbook's row is not touched";
    ASSERT_EQ(outcome.missing.size(), 2);
    // Row 1's text is not among a.doc's headings, so it stays and is reported with that reason.
    EXPECT_EQ(outcome.missing.at(0).row, 1);
    EXPECT_EQ(outcome.missing.at(0).reason, QStringLiteral("Текст строки не найден среди заголовков и подписей документа"));
    // Row 3 belongs to the document that could not be read, and is reported with the reader's
    // message.
    EXPECT_EQ(outcome.missing.at(1).row, 3);
    EXPECT_EQ(outcome.missing.at(1).reason, b.message);
    EXPECT_EQ(list.FSects().at(1), before.at(1));

    TUndoType undo;
    undo.record(outcome.undo);
    // The refresh also yields one step, which restores every row.
    EXPECT_TRUE(undo.takeBack<SectionUndo>(list));
    EXPECT_EQ(list.FSects(), before);
}

// A required section's row follows a heading of its title's first words only where a fill
// of the same reading would put it there.
TEST(ContentsRefresh, ARequiredSectionsRowFollowsItsFirstWordsAsAFillWould)
{
    LoggedList logged;
    TVSection &list = logged.list;
    list.Add(0, QString(), QStringLiteral("Содержание текстовой части*"), QStringLiteral("4"), QStringLiteral("text/r.odt"), QStringLiteral("4"),
             QStringLiteral("400"), true);
    list.Add(0, QString(), QStringLiteral("Содержание машиночитаемой версии отчета*"), QStringLiteral("5"), QStringLiteral("text/r.odt"),
             QStringLiteral("5"), QString(), true);
    ContentsResult read;
    read.outcome = ContentsResult::Outcome::Found;
    // Only the heading both titles begin with is read.
    read.entries = {{List::Sections, 0, QString(), QStringLiteral("Содержание"), 6, 600}};
    const QList<TSectType> before = list.FSects();
    ContentsRefresh::Outcome outcome = ContentsRefresh::apply(list, {{QStringLiteral("text/r.odt"), read}});
    // Neither row moves, as a fill given this reading would take neither.
    EXPECT_EQ(outcome.updated, 0) << "two titles begin with it: neither row moves";
    EXPECT_EQ(list.FSects(), before);

    // With the second title's own heading in the reading, "Содержание" can belong only to the
    // first title.
    read.entries.append({List::Sections, 0, QString(), QStringLiteral("Содержание машиночитаемой версии отчета"), 7, 700});
    outcome = ContentsRefresh::apply(list, {{QStringLiteral("text/r.odt"), read}});
    // Row 0 follows "Содержание" to address 600 and row 1 its own heading to 700.
    EXPECT_EQ(outcome.updated, 2);
    EXPECT_EQ(list.FSects().at(0).vAddress, QStringLiteral("600"));
    EXPECT_EQ(list.FSects().at(1).vAddress, QStringLiteral("700"));
}
