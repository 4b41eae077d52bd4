/*
 * Checks TVSection through LoggedList: the list letter that prefixes events and comes from the
 * widget name, where Add, AddAfter, DeleteItem, MoveUp, MoveDown and Clear put rows and the
 * current row, and the exact order of raised events. It also covers keeping levels within 0 to 4,
 * single-line small editors, text filtering, the read-only and link behaviour of view mode,
 * queries about the current row's neighbours, the focus and open-link signals, and that AddRows
 * ends in the same state as repeated Add.
 */
#include "listfixture.h"


#include <gtest/gtest.h>

#include <limits>

namespace {

QStringList abcde()
{
    return {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")};
}

TEST(TVSection, ListLetterComesFromTheWidgetName)
{
    // Only these exact, case-sensitive names give a letter; a lowercase or empty name gives NULL.
    const std::pair<const char *, const char *> cases[] = {
        {"ContScrollBox", "C"}, {"IllScrollBox", "I"}, {"TablScrollBox", "T"}, {"contscrollbox", "NULL"}, {"", "NULL"}};
    for (const auto &[name, letter] : cases) {
        LoggedList logged(QString::fromLatin1(name));
        logged.addRow(QStringLiteral("x"));
        logged.list.setEditMode(false);
        EXPECT_EQ(logged.events.last(), QString::fromLatin1(letter) + QStringLiteral("_SECTION_SET_EDIT_MODE")) << name;
    }
}

TEST(TVSection, AddingToAnEmptyListMakesTheRowCurrentAndPaintsIt)
{
    LoggedList logged;
    logged.addRow(QStringLiteral("first"));
    EXPECT_EQ(logged.list.ItemCount(), 1);
    EXPECT_EQ(logged.list.ItemIndex(), 0);
    EXPECT_EQ(logged.list.PaintedRow(), 0);
    logged.addRow(QStringLiteral("second"));
    EXPECT_EQ(logged.list.ItemIndex(), 0) << "Add never moves the current row";
    EXPECT_EQ(logged.list.PaintedRow(), 0);

    // AddAfter on an empty list also creates one row, default-constructed, and paints it as row 0.
    LoggedList other;
    other.list.AddAfter();
    EXPECT_EQ(other.list.ItemCount(), 1);
    EXPECT_EQ(other.list.PaintedRow(), 0);
    EXPECT_EQ(other.list.FSects().at(0), TSectType());
}

TEST(TVSection, AddAfterPlacesTheRowBelowTheCurrentRow)
{
    struct Case { int current; QStringList expected; };
    // Trace for current 2: the empty row lands at index 3 between c and d, row 2 stays current and
    // only SECTION_ADD is raised.
    const Case cases[] = {
        {4, {"a", "b", "c", "d", "e", ""}},
        {2, {"a", "b", "c", "", "d", "e"}},
        {0, {"a", "", "b", "c", "d", "e"}},
    };
    for (const Case &c : cases) {
        LoggedList logged;
        logged.addRows(abcde());
        logged.list.setItemIndex(c.current);
        logged.take();
        logged.list.AddAfter();
        EXPECT_EQ(logged.texts(), c.expected) << c.current;
        EXPECT_EQ(logged.list.ItemIndex(), c.current);
        EXPECT_EQ(logged.take(), QStringList{"SECTION_ADD"});
        EXPECT_EQ(logged.list.FSects().at(c.current + 1).vLevel, 0);
    }
}

TEST(TVSection, DeletingSelectsTheRowAbove)
{
    struct Case { int current; int expectedCurrent; QStringList expected; };
    // Deleting row 0 keeps index 0 current because there is no row above; deleting row 2 or 4
    // selects the row just above it.
    const Case cases[] = {
        {0, 0, {"b", "c", "d", "e"}},
        {2, 1, {"a", "b", "d", "e"}},
        {4, 3, {"a", "b", "c", "d"}},
    };
    for (const Case &c : cases) {
        LoggedList logged;
        logged.addRows(abcde());
        logged.list.setItemIndex(c.current);
        logged.list.DeleteItem();
        EXPECT_EQ(logged.texts(), c.expected);
        EXPECT_EQ(logged.list.ItemIndex(), c.expectedCurrent);
        EXPECT_EQ(logged.list.PaintedRow(), c.expectedCurrent);
        EXPECT_EQ(logged.events.last(), QStringLiteral("C_SECTION_DELETE"));
    }
}

TEST(TVSection, DeletingTheOnlyRowLeavesAnEmptyList)
{
    LoggedList logged(QStringLiteral("IllScrollBox"));
    logged.addRow(QStringLiteral("only"));
    logged.take();
    logged.list.DeleteItem();
    EXPECT_EQ(logged.list.ItemCount(), 0);
    EXPECT_EQ(logged.list.ItemIndex(), 0);
    EXPECT_EQ(logged.take(), QStringList{"I_SECTION_DELETE"});
    // A second delete on the now empty list raises no event, and the neighbour queries all report
    // false.
    logged.list.DeleteItem();
    EXPECT_TRUE(logged.events.isEmpty()) << "an empty list has nothing to delete";
    EXPECT_FALSE(logged.list.IsTitle());
    EXPECT_FALSE(logged.list.IsServ());
    EXPECT_FALSE(logged.list.IsAfterServ());
    EXPECT_FALSE(logged.list.IsBeforeServ());
}

TEST(TVSection, EventsArriveInOrder)
{
    LoggedList logged;
    // This row is expected to raise three SECTION_CHANGE events before its SECTION_ADD, while the
    // all-empty row that follows raises only SECTION_ADD.
    logged.list.Add(1, QStringLiteral("1.1"), QStringLiteral("text"), {}, QStringLiteral("a.doc"), {}, {}, false);
    EXPECT_EQ(logged.take(), (QStringList{"SECTION_CHANGE", "SECTION_CHANGE", "SECTION_CHANGE", "SECTION_ADD"}));

    logged.list.Add(0, {}, {}, {}, {}, {}, {}, false);
    EXPECT_EQ(logged.take(), QStringList{"SECTION_ADD"}) << "an empty row is no change";

    logged.list.ItemClick(1);
    EXPECT_EQ(logged.take(), (QStringList{"C_SECTION_INDENT0", "C_SECTION_CLICK"}));

    logged.list.UpIndent();
    EXPECT_EQ(logged.take(), (QStringList{"C_SECTION_INDENT1-3", "SECTION_CHANGE"}));

    // Trace: after the level change, row 1 moves above the filled row and stays current, so a
    // change is raised first and then the moved row's level and a click.
    logged.list.MoveUp();
    EXPECT_EQ(logged.take(), (QStringList{"SECTION_CHANGE", "C_SECTION_INDENT1-3", "C_SECTION_CLICK"}));

    // Deleting row 0 makes the remaining level-1 row current, so its level and click events come
    // before the delete event.
    logged.list.DeleteItem();
    EXPECT_EQ(logged.take(), (QStringList{"C_SECTION_INDENT1-3", "C_SECTION_CLICK", "C_SECTION_DELETE"}));

    logged.list.setEditMode(false);
    EXPECT_EQ(logged.take(), QStringList{"C_SECTION_SET_EDIT_MODE"});
    logged.list.ItemClick(0);
    EXPECT_TRUE(logged.take().isEmpty()) << "a click in view mode raises nothing";
    logged.list.setEditMode(true);
    EXPECT_EQ(logged.take(), QStringList{"C_SECTION_SET_EDIT_MODE"});
}

// A title row at level -1 raises no INDENT event on click, and UpIndent and setItemIndent leave
// its level at -1.
TEST(TVSection, TitleRowsRaiseNoLevelEventAndKeepTheirLevel)
{
    LoggedList logged;
    logged.list.Add(-1, {}, QStringLiteral("Текстовые приложения"), {}, {}, {}, {}, true);
    logged.addRow(QStringLiteral("ordinary"));
    logged.list.ItemClick(0);
    logged.take();
    logged.list.UpIndent();
    logged.list.setItemIndent(2);
    logged.list.ItemClick(0);
    EXPECT_EQ(logged.take(), QStringList{"C_SECTION_CLICK"});
    EXPECT_EQ(logged.list.FSects().at(0).vLevel, -1);
    EXPECT_TRUE(logged.list.FSects().at(0).vTitle);
    EXPECT_FALSE(logged.list.RowState(0).linkLineShown);
    EXPECT_TRUE(logged.list.IsTitle());
}

TEST(TVSection, LevelStaysWithinZeroToFour)
{
    LoggedList logged;
    logged.addRow(QStringLiteral("row"));
    // Seven raises from level 0 stop at 4; the last pair of events still reports INDENT4 with a
    // change.
    for (int i = 0; i < 7; ++i)
        logged.list.UpIndent();
    EXPECT_EQ(logged.list.FSects().at(0).vLevel, 4);
    EXPECT_EQ(logged.list.ItemIndent(), 4);
    EXPECT_EQ(logged.events.mid(logged.events.size() - 2), (QStringList{"C_SECTION_INDENT4", "SECTION_CHANGE"}));
    for (int i = 0; i < 7; ++i)
        logged.list.DownIndent();
    EXPECT_EQ(logged.list.FSects().at(0).vLevel, 0);
    logged.take();
    // Levels outside 0 to 4 given to setItemIndent are ignored and raise nothing.
    logged.list.setItemIndent(-1);
    logged.list.setItemIndent(5);
    EXPECT_TRUE(logged.events.isEmpty());
}

TEST(TVSection, ALevelAboveFourFromOutsideBecomesFour)
{
    // Added one by one and filled in bulk, as a loaded description may carry any integer.
    for (bool bulk : {false, true}) {
        // Includes the largest int; each must be stored as 4 without turning the row into a title.
        for (int level : {5, 17, std::numeric_limits<int>::max()}) {
            LoggedList logged;
            logged.addRow(QStringLiteral("first"), 1);
            if (bulk) {
                TSectType sect;
                sect.vText = QStringLiteral("deep");
                sect.vLevel = level;
                logged.list.AddRows({sect});
            } else {
                logged.addRow(QStringLiteral("deep"), level);
            }
            EXPECT_EQ(logged.list.FSects().at(1).vLevel, 4) << level;
            EXPECT_FALSE(logged.list.FSects().at(1).vTitle);
            logged.take();
            logged.list.ItemClick(1);
            EXPECT_EQ(logged.take(), (QStringList{"C_SECTION_INDENT4", "C_SECTION_CLICK"})) << level;
            EXPECT_EQ(logged.list.ItemIndent(), 4);
            // Lowering gives 3, which shows the stored level was 4 and not the value passed in.
            logged.list.DownIndent();
            EXPECT_EQ(logged.list.FSects().at(1).vLevel, 3) << level;
        }
    }
}

// Trace: MoveDown from row 0 swaps the first two records and row 1 becomes current with indent 2;
// down, up, up then returns to the starting order with row 0 current.
TEST(TVSection, MovingExchangesWholeRecordsAndKeepsTheEntryCurrent)
{
    LoggedList logged;
    logged.list.Add(2, QStringLiteral("1"), QStringLiteral("first"), QStringLiteral("5"), QStringLiteral("f.doc"),
                    QStringLiteral("2"), QStringLiteral("30"), false);
    logged.list.Add(0, QStringLiteral("2"), QStringLiteral("second"), {}, {}, {}, {}, false);
    logged.addRow(QStringLiteral("third"));
    const QList<TSectType> before = logged.list.FSects();

    logged.list.setItemIndex(0);
    logged.list.MoveDown();
    EXPECT_EQ(logged.list.FSects().at(1), before.at(0));
    EXPECT_EQ(logged.list.FSects().at(0), before.at(1));
    EXPECT_EQ(logged.list.ItemIndex(), 1);
    EXPECT_EQ(logged.list.ItemIndent(), 2);
    EXPECT_EQ(logged.list.PaintedRow(), 1);

    logged.list.MoveDown();
    logged.list.MoveUp();
    logged.list.MoveUp();
    EXPECT_EQ(logged.list.FSects(), before);
    EXPECT_EQ(logged.list.ItemIndex(), 0);
}

TEST(TVSection, SmallEditorsHoldOneLineAndTheTextKeepsItsBreaks)
{
    LoggedList logged;
    logged.addRow(QStringLiteral("row"));
    // For each field other than Text, CR and LF are removed, so "1\r\n2\n3" is stored as "123".
    for (int pos : {1, 3, 4, 5, 6}) {
        logged.list.RichEditChange(0, pos, QStringLiteral("1\r\n2\n3"));
        EXPECT_EQ(TVSection::FieldText(logged.list.FSects().at(0), pos), QStringLiteral("123")) << pos;
    }
    logged.list.RichEditChange(0, TVSection::Text, QStringLiteral("one\ntwo"));
    EXPECT_EQ(logged.list.FSects().at(0).vText, QStringLiteral("one\ntwo"));
    logged.take();
    // Writing an unchanged text raises no event.
    logged.list.RichEditChange(0, TVSection::Text, QStringLiteral("one\ntwo"));
    EXPECT_TRUE(logged.events.isEmpty()) << "the same text is no change";
}

TEST(TVSection, FilterMatchesTheTextOnlyRegardlessOfCase)
{
    LoggedList logged;
    logged.list.Add(0, QStringLiteral("Карта"), QStringLiteral("Геологическая КАРТА"), {}, {}, {}, {}, false);
    logged.list.Add(0, {}, QStringLiteral("разрез"), QStringLiteral("карта"), QStringLiteral("карта.tif"), {}, {}, false);
    logged.list.Add(0, {}, QStringLiteral("карта полезных ископаемых"), {}, {}, {}, {}, false);
    const auto shown = [&] {
        QList<bool> result;
        for (int row = 0; row < logged.list.ItemCount(); ++row)
            result << logged.list.RowState(row).visible;
        return result;
    };
    // Only vText is compared, ignoring case: row 1 matches in its page and file path alone, so it
    // is hidden, and an empty filter shows every row again.
    logged.list.SetFilter(QStringLiteral("кАрТа"));
    EXPECT_EQ(shown(), (QList<bool>{true, false, true}));
    EXPECT_EQ(logged.list.ItemCount(), 3) << "hidden rows stay in the list";
    logged.list.SetFilter({});
    EXPECT_EQ(shown(), (QList<bool>{true, true, true}));
}

TEST(TVSection, ServiceTextIsReadOnlyInBothModesAndLinksLookLikeLinksInViewMode)
{
    LoggedList logged;
    logged.list.Add(0, {}, QStringLiteral("Реферат*"), {}, QStringLiteral("r.doc"), {}, {}, true);
    logged.list.Add(0, {}, QStringLiteral("linked"), {}, QStringLiteral("dir/a.xlsx"), QStringLiteral("Лист1"),
                    QStringLiteral("B2"), false);
    logged.addRow(QStringLiteral("plain"));

    EXPECT_TRUE(logged.list.TextReadOnly(0));
    EXPECT_FALSE(logged.list.TextReadOnly(1));
    EXPECT_FALSE(logged.list.LinkLook(1));
    EXPECT_FALSE(logged.list.HintShown());

    // In view mode the service row stays read-only, the linked ordinary row becomes read-only and
    // styled as a link, and hints are built from the file, sheet and address.
    logged.list.setEditMode(false);
    EXPECT_TRUE(logged.list.TextReadOnly(0));
    EXPECT_TRUE(logged.list.TextReadOnly(1));
    EXPECT_TRUE(logged.list.LinkLook(1));
    EXPECT_FALSE(logged.list.LinkLook(2));
    EXPECT_FALSE(logged.list.TextReadOnly(2));
    EXPECT_TRUE(logged.list.HintShown());
    EXPECT_EQ(logged.list.TextHint(1), QStringLiteral("Файл: \"dir/a.xlsx\", лист: \"Лист1\", адрес: \"B2\""));
    EXPECT_EQ(logged.list.TextHint(0), QStringLiteral("Файл: \"r.doc\""));
    EXPECT_TRUE(logged.list.TextHint(2).isEmpty());
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(logged.list.RowState(row).linkLineShown);
}

TEST(TVSection, CurrentRowPropertiesFollowTheNeighbours)
{
    LoggedList logged;
    logged.list.Add(0, {}, QStringLiteral("serv"), {}, {}, {}, {}, true);
    logged.list.Add(3, {}, QStringLiteral("inner"), {}, QStringLiteral("x.doc"), {}, {}, false);
    logged.list.Add(0, {}, QStringLiteral("serv2"), {}, {}, {}, {}, true);
    // Row 1 lies between two service rows; in each case here ParentIndent equals the level of the
    // row above, with 0 for the first row.
    logged.list.setItemIndex(1);
    EXPECT_TRUE(logged.list.IsBeforeServ());
    EXPECT_TRUE(logged.list.IsAfterServ());
    EXPECT_FALSE(logged.list.IsServ());
    EXPECT_EQ(logged.list.ParentIndent(), 0);
    EXPECT_FALSE(logged.list.IsLink()) << "a link counts in view mode only";
    logged.list.setEditMode(false);
    EXPECT_TRUE(logged.list.IsLink());
    logged.list.setItemIndex(0);
    EXPECT_FALSE(logged.list.IsBeforeServ());
    EXPECT_EQ(logged.list.ParentIndent(), 0);
    logged.list.setItemIndex(2);
    EXPECT_FALSE(logged.list.IsAfterServ());
    EXPECT_EQ(logged.list.ParentIndent(), 3);
}

TEST(TVSection, GetSectByTextFindsTheLastExactMatch)
{
    LoggedList logged;
    logged.addRows({"Реферат*", "реферат*", "Реферат*", "Реферат"});
    // The search is exact and case-sensitive and returns the last match, so index 2 wins over
    // index 0 and the lowercase row at 1 never matches.
    EXPECT_EQ(logged.list.GetSectByText(QStringLiteral("Реферат*")), 2);
    EXPECT_EQ(logged.list.GetSectByText(QStringLiteral("Реферат")), 3);
    EXPECT_EQ(logged.list.GetSectByText(QStringLiteral("нет")), -1);
}

TEST(TVSection, ClickingInEditModeAsksForTheFocusOnlyWhenItShould)
{
    LoggedList logged;
    logged.addRows(abcde());
    bool focused = false;
    logged.list.setFocusProbe([&] { return focused; });
    QList<int> asked;
    QObject::connect(&logged.list, &TVSection::focusRequested, [&](int row) { asked << row; });
    // Only this click asks for focus: the next one happens while the probe reports focus, and
    // Clear asks for none.
    logged.list.ItemClick(2);
    focused = true;
    logged.list.ItemClick(3);
    focused = false;
    logged.list.Clear();
    EXPECT_EQ(asked, QList<int>{2}) << "not while focused, not while clearing";
    EXPECT_TRUE(logged.list.focusFollow());
}

TEST(TVSection, ViewModeClickOnALinkedTextAsksToOpenIt)
{
    LoggedList logged;
    logged.list.Add(0, {}, QStringLiteral("linked"), {}, QStringLiteral("a.doc"), {}, {}, false);
    logged.addRow(QStringLiteral("plain"));
    QList<int> opened;
    QObject::connect(&logged.list, &TVSection::openLinkRequested, [&](int row) { opened << row; });
    // Ignored because edit mode is on; in view mode the SectNum column and the unlinked row are
    // ignored too, so only the last click opens row 0.
    logged.list.ItemClick(0, TVSection::Text);
    logged.list.setEditMode(false);
    logged.list.ItemClick(0, TVSection::SectNum);
    logged.list.ItemClick(1, TVSection::Text);
    logged.list.setItemIndex(0);
    logged.list.ItemClick(0, TVSection::Text);
    EXPECT_EQ(opened, QList<int>{0});
    EXPECT_EQ(logged.list.ItemIndex(), 0);
}

TEST(TVSection, ClearRemovesEveryRowAndRaisesADeleteForEach)
{
    LoggedList logged(QStringLiteral("TablScrollBox"));
    logged.addRows(abcde());
    logged.list.setItemIndex(3);
    logged.list.setEditMode(false);
    logged.take();
    // One T_SECTION_DELETE is raised per row, even in view mode.
    logged.list.Clear();
    EXPECT_EQ(logged.list.ItemCount(), 0);
    EXPECT_EQ(logged.take(), QStringList(5, QStringLiteral("T_SECTION_DELETE")));
}

TEST(TVSection, BulkFillEndsLikeRepeatedAdd)
{
    QList<TSectType> rows;
    // Every tenth row is a title at level -1, every fifth a service row and the rest use i % 5 as
    // level; rows with i % 3 == 0 have no file path, and each address carries a CR LF break.
    for (int i = 0; i < 50; ++i) {
        TSectType sect;
        sect.vTitle = i % 10 == 0;
        sect.vServ = i % 5 == 0;
        sect.vLevel = sect.vTitle ? -1 : i % 5;
        sect.vSectNum = QString::number(i);
        sect.vText = QStringLiteral("row %1\nsecond line").arg(i);
        sect.vFilePath = i % 3 ? QStringLiteral("f%1.doc").arg(i) : QString();
        sect.vAddress = QStringLiteral("1\r\n2");
        rows << sect;
    }
    // Both link-line settings are compared, since AddRows must mark the rows it shows a link line
    // for just as repeated Add does.
    for (bool showLinks : {true, false}) {
        LoggedList one;
        LoggedList bulk;
        one.list.setShowLinkLineOnAdd(showLinks);
        bulk.list.setShowLinkLineOnAdd(showLinks);
        for (const TSectType &s : rows)
            one.list.Add(s.vTitle ? -1 : s.vLevel, s.vSectNum, s.vText, s.vPageNum, s.vFilePath, s.vFilePage,
                         s.vAddress, s.vServ);
        bulk.list.AddRows(rows);
        EXPECT_EQ(bulk.list.FSects(), one.list.FSects());
        EXPECT_EQ(bulk.events, one.events);
        EXPECT_EQ(bulk.list.ItemIndex(), one.list.ItemIndex());
        EXPECT_EQ(bulk.list.PaintedRow(), one.list.PaintedRow());
        for (int row = 0; row < rows.size(); ++row)
            EXPECT_EQ(bulk.list.RowState(row).linkLineShown, one.list.RowState(row).linkLineShown);
        // Row 1's address lost its CR LF in bulk as well.
        EXPECT_EQ(bulk.list.FSects().at(1).vAddress, QStringLiteral("12"));
        EXPECT_EQ(bulk.list.FSects().at(0).vLevel, -1);
    }
}

}
