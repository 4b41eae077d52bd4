/*
 * Checks SectionEventDispatcher, which turns the event texts a TVSection raises into the state of
 * a SectionButtons toolbar and into change notifications. DispatchedList sends every event both to
 * a log and to OnContentRequest, and supplies the fileKnown and changes callbacks. Each test
 * drives the list through its own methods, then compares the buttons, the change count or the
 * logged events. The cases cover deleting, switching between view and edit mode, service and title
 * rows, the move and level buttons, and events that belong to other lists or carry unknown names.
 */
#include "listfixture.h"

#include "content/sectioneventdispatcher.h"
#include "model/servicecatalogue.h"

#include <gtest/gtest.h>

namespace {

// A list wired to its dispatcher, as the main window wires it.
struct DispatchedList
{
    // Members are built in declaration order, so list and buttons already exist when the
    // dispatcher is given references to them.
    explicit DispatchedList(const QString &name = QStringLiteral("ContScrollBox"))
        : dispatcher(list, buttons)
    {
        list.setListName(name);
        // Each event is logged before it is dispatched, so any event raised while the dispatcher
        // handles it appears later in the log.
        list.setEventHandler([this](const QString &text) {
            events << text;
            dispatcher.OnContentRequest(text);
        });
        // The callbacks read and write the fixture fields, so a test sets fileKnown and resets
        // changes right before the step it checks.
        dispatcher.setFileKnown([this] { return fileKnown; });
        dispatcher.setChanged([this] { ++changes; });
    }

    void addServiceRows()
    {
        // Catalogue entries with heading set go in at level -1 and the rest at level 0; every one
        // is added as a service row.
        for (const ServiceSection &service : ServiceCatalogue())
            list.Add(service.heading ? -1 : 0, {}, service.caption, {}, {}, {}, {}, true);
    }

    void addRows(int count, int level = 0)
    {
        for (int i = 0; i < count; ++i)
            list.Add(level, {}, QStringLiteral("row %1").arg(i), {}, {}, {}, {}, false);
    }

    TVSection list;
    SectionButtons buttons;
    SectionEventDispatcher dispatcher;
    QStringList events;
    bool fileKnown = false;
    int changes = 0;
};

TEST(SectionEventDispatcher, DeletingTheLastRowLeavesOnlyInsertAndMarksChanged)
{
    DispatchedList ill(QStringLiteral("IllScrollBox"));
    ill.fileKnown = true;
    ill.addRows(1);
    ill.list.setItemIndex(0);
    // The count is reset after setup, so the single expected change comes from the deletion alone.
    ill.changes = 0;
    ill.list.DeleteItem();
    const SectionButtons expected{.up = false, .down = false, .left = false, .level = false, .right = false, .insert = true,
                                  .minus = false, .find = false, .findText = false, .findTextND = false, .levelText = QStringLiteral("0")};
    EXPECT_EQ(ill.buttons, expected);
    EXPECT_EQ(ill.changes, 1);
}

TEST(SectionEventDispatcher, ViewModeDisablesEveryRowControlAndEditModeRestoresThem)
{
    // Runs with and without a known file, because after edit mode is restored only find is
    // expected to follow fileKnown.
    for (bool fileKnown : {false, true}) {
        DispatchedList main;
        main.fileKnown = fileKnown;
        main.addRows(3);
        main.list.setItemIndex(1);
        main.changes = 0;
        main.list.setEditMode(false);
        const SectionButtons disabled{.up = false, .down = false, .left = false, .level = false, .right = false, .insert = false,
                                      .minus = false, .find = false, .findText = false, .findTextND = false, .levelText = QStringLiteral("0")};
        EXPECT_EQ(main.buttons, disabled);

        main.events.clear();
        main.list.setEditMode(true);
        EXPECT_EQ(main.events, (QStringList{"C_SECTION_SET_EDIT_MODE", "C_SECTION_INDENT0", "C_SECTION_CLICK"}))
            << "the handler selects the current row again";
        EXPECT_EQ(main.buttons.find, fileKnown);
        EXPECT_TRUE(main.buttons.findText);
        EXPECT_TRUE(main.buttons.insert);
        EXPECT_TRUE(main.buttons.minus);
        EXPECT_EQ(main.changes, 0) << "a mode switch is no change";
    }
}

// With no rows, edit mode is expected to enable insert but neither find nor findText, whatever the
// earlier mode.
TEST(SectionEventDispatcher, EditModeOnAnEmptyListEnablesOnlyInsert)
{
    DispatchedList tabl(QStringLiteral("TablScrollBox"));
    tabl.list.setEditMode(false);
    tabl.list.setEditMode(true);
    EXPECT_TRUE(tabl.buttons.insert);
    EXPECT_FALSE(tabl.buttons.find);
    EXPECT_FALSE(tabl.buttons.findText);
}

TEST(SectionEventDispatcher, ServiceAndTitleRowsShowTheirLetterAndLockTheRow)
{
    DispatchedList main;
    main.fileKnown = true;
    main.addServiceRows();
    main.addRows(1, 2);
    // Row 25 is expected to be the ordinary level-2 row added after the catalogue rows, and it is
    // the reference case with left, right and minus enabled.
    main.list.setItemIndex(25);
    EXPECT_EQ(main.buttons.levelText, QStringLiteral("2"));
    EXPECT_TRUE(main.buttons.left && main.buttons.right && main.buttons.minus);

    struct Case { int row; const char *letter; };
    // On these catalogue rows the level box shows a letter rather than a number, every control
    // that would move, re-level or remove the row is off, and find and insert stay on because
    // fileKnown is true.
    for (const Case &c : {Case{2, "S"}, Case{8, "H"}, Case{24, "H"}}) {
        main.list.setItemIndex(c.row);
        EXPECT_EQ(main.buttons.levelText, QString::fromLatin1(c.letter)) << c.row;
        EXPECT_FALSE(main.buttons.level);
        EXPECT_FALSE(main.buttons.up || main.buttons.down || main.buttons.left || main.buttons.right);
        EXPECT_FALSE(main.buttons.minus || main.buttons.findText);
        EXPECT_TRUE(main.buttons.find && main.buttons.insert);
    }
}

TEST(SectionEventDispatcher, MoveButtonsFollowThePositionAndStopAtServiceRows)
{
    // rows: kinds 'o' ordinary, 's' service; expected up/down for each current row.
    struct Case { const char *rows; int current; bool up; bool down; };
    // Worked example: for "osoo" with row 2 current, the row above is a service row so up is
    // false, and the row below is ordinary so down is true; for "so" with row 1 current, up is
    // false beside the service row and down is false at the end.
    const Case cases[] = {
        {"o", 0, false, false},
        {"oo", 0, false, true},
        {"oo", 1, true, false},
        {"ooo", 1, false, true}, // the second row moves down but not up
        {"oooo", 2, true, true},
        {"oooo", 3, true, false},
        {"osoo", 2, false, true},
        {"ooso", 1, false, false},
        {"oosoo", 3, false, true},
        {"ooos", 2, true, false},
        {"so", 1, false, false},
    };
    for (const Case &c : cases) {
        DispatchedList list(QStringLiteral("IllScrollBox"));
        // Each character adds one row at level 0, and an 's' makes that row a service row.
        for (const char kind : std::string(c.rows))
            list.list.Add(0, {}, QStringLiteral("r"), {}, {}, {}, {}, kind == 's');
        list.list.setItemIndex(c.current);
        EXPECT_EQ(list.buttons.up, c.up) << c.rows << " " << c.current;
        EXPECT_EQ(list.buttons.down, c.down) << c.rows << " " << c.current;
    }
}

TEST(SectionEventDispatcher, LevelButtonsFollowTheLevel)
{
    struct Case { int level; bool left; bool right; };
    // Left is expected off only at level 0 and right off only at level 4, and the level box always
    // shows the number.
    for (const Case &c : {Case{0, false, true}, Case{1, true, true}, Case{3, true, true}, Case{4, true, false}}) {
        DispatchedList list;
        list.addRows(1, c.level);
        list.list.setItemIndex(0);
        EXPECT_EQ(list.buttons.left, c.left) << c.level;
        EXPECT_EQ(list.buttons.right, c.right) << c.level;
        EXPECT_EQ(list.buttons.levelText, QString::number(c.level));
    }
}

TEST(SectionEventDispatcher, ChangingALevelMarksTheDescriptionChanged)
{
    DispatchedList list;
    list.addRows(2);
    list.list.setItemIndex(1);
    list.changes = 0;
    list.list.UpIndent();
    EXPECT_EQ(list.changes, 1);
    EXPECT_EQ(list.buttons.levelText, QStringLiteral("1"));
    // Moving away and back makes the dispatcher apply row 1's level again, and the count shows
    // that applying a level is no edit.
    list.list.setItemIndex(0);
    list.list.setItemIndex(1);
    EXPECT_EQ(list.changes, 1) << "selecting a row applies its level without changing it";
}

TEST(SectionEventDispatcher, EventsOfOtherListsAndUnknownNamesChangeNothing)
{
    DispatchedList main;
    main.addRows(2);
    main.list.setItemIndex(1);
    main.changes = 0;
    const SectionButtons before = main.buttons;
    // Events for the image and table lists, for unnamed lists, with no list letter or with an
    // unknown action must all leave the main list's toolbar and change count as they were.
    for (const char *text : {"I_SECTION_CLICK", "T_SECTION_DELETE", "I_SECTION_INDENT4", "NULL_SECTION_CLICK",
                             "SECTION_ADD", "C_SECTION_SOMETHING"})
        main.dispatcher.OnContentRequest(QString::fromLatin1(text));
    EXPECT_EQ(main.buttons, before);
    EXPECT_EQ(main.changes, 0);

    // A list whose name is not one of the known widget names raises NULL-prefixed events, and the
    // buttons keep their default-constructed state.
    DispatchedList unnamed(QStringLiteral("Other"));
    unnamed.addRows(2);
    unnamed.list.setItemIndex(1);
    unnamed.list.DeleteItem();
    EXPECT_EQ(unnamed.events.last(), QStringLiteral("NULL_SECTION_DELETE"));
    EXPECT_EQ(unnamed.buttons, SectionButtons());
}

TEST(SectionEventDispatcher, TheInitialClickSetsTheToolbarOfTheStartUpList)
{
    DispatchedList main;
    main.addServiceRows();
    // An explicit click event, as sent at start-up, is expected to set the toolbar from the list's
    // current row, here the first catalogue row, with find off because no file is known.
    main.dispatcher.OnContentRequest(QStringLiteral("C_SECTION_CLICK"));
    EXPECT_EQ(main.buttons.levelText, QStringLiteral("S"));
    EXPECT_TRUE(main.buttons.insert);
    EXPECT_FALSE(main.buttons.find);

    DispatchedList empty(QStringLiteral("IllScrollBox"));
    empty.dispatcher.OnContentRequest(QStringLiteral("I_SECTION_CLICK"));
    EXPECT_TRUE(empty.buttons.insert) << "rule 1 leaves insert as it was";
    EXPECT_FALSE(empty.buttons.minus || empty.buttons.up || empty.buttons.level || empty.buttons.find);
}

}
