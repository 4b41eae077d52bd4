// The storage units of the main window: rows, numbering, statistics, totals, undo.
#include "mainwindowfixture.h"
#include "testsupport.h"

#include "app/storageunitsgroup.h"
#include "model/memorytable.h"
#include "model/valuelists.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Each test builds its own MainWindowFixture and works the storage units of the main window
// through the named grid, its add, delete and undo buttons and the total fields, checking the
// units model, the statistics model and the session's unit list after each step.
class StorageUnitsTest : public QObject
{
    Q_OBJECT

private slots:
    void addOnEmptyTable();
    void reopeningAfterAnAddShowsTheStoredUnitsOnly();
    void deleteMiddleRowRenumbers();
    void deleteOnlyRowEmptiesStatistics();
    void statisticsInKindOrder();
    void totalsCountBlankAsZero();
    void editingACellStoresTheRow();
    void aCellTakesOnlyWhatItsFieldHolds();
    void kindChosenInTheGrid();
    void cellBeingEditedIsAskedAbout_data();
    void cellBeingEditedIsAskedAbout();
    void pointerLeavingTheGridStoresTheCell();
    void acceptanceModeLocksTheTable();
    void undoDeletedUnit();
    void undoAddedUnitRemovesOnlyThatUnit();

private:
    // Writes straight into the units model without opening a cell editor.
    static void setCell(MainWindowFixture &f, int row, int column, const QVariant &value)
    {
        f.window->storageUnits()->units()->setData(f.window->storageUnits()->units()->index(row, column), value);
    }
    // Opens the editor of a cell of the unit grid, as a click on the cell does.
    template <typename Editor> static Editor *openCell(MainWindowFixture &f, int row, int column)
    {
        auto *grid = f.find<QTableView>(QStringLiteral("sdbgOEd"));
        const QModelIndex cell = grid->model()->index(row, column);
        // The grid takes the focus and the current index first, so the editor opens as after a
        // click and later key presses reach it.
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // Returns null when no editor opened or the editor is not of the asked type, which callers
        // check with QVERIFY.
        return qobject_cast<Editor *>(grid->indexWidget(cell));
    }
    // Opens the cell editor of a sheets cell and types into it, as a user does.
    static QLineEdit *typeIntoSheets(MainWindowFixture &f, int row, const QString &text)
    {
        auto *editor = openCell<QLineEdit>(f, row, StorageUnitsGroup::ListsColumn);
        if (!editor)
            return nullptr;
        // Selecting all makes the typed text replace the cell's value instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }
    static QString total(MainWindowFixture &f, const char *name) { return f.find<QLineEdit>(QLatin1String(name))->text(); }
    static void addUnits(MainWindowFixture &f, const QList<int> &kinds)
    {
        for (const int kind : kinds) {
            f.find<QToolButton>(QStringLiteral("sbtnOEdAdd"))->click();
            // Each add appends a row at the end, so the last row gets the kind.
            setCell(f, f.window->storageUnits()->units()->rowCount() - 1, StorageUnitsGroup::KindColumn, kind);
        }
    }
};

void StorageUnitsTest::addOnEmptyTable()
{
    MainWindowFixture f;
    f.start();
    auto *remove = f.find<QToolButton>(QStringLiteral("sbtnOEdDel"));
    // Delete starts disabled on an empty table and comes on with the first row.
    QVERIFY(!remove->isEnabled());
    f.find<QToolButton>(QStringLiteral("sbtnOEdAdd"))->click();
    MemoryTable *table = f.window->storageUnits()->units();
    QCOMPARE(table->rowCount(), 1);
    // The first unit is numbered 1 and shows the first kind's name before any kind is set.
    QCOMPARE(table->index(0, StorageUnitsGroup::IdColumn).data(Qt::EditRole).toInt(), 1);
    QCOMPARE(table->index(0, StorageUnitsGroup::TypeColumn).data().toString(), QStringLiteral("Альбом"));
    QVERIFY(remove->isEnabled());
    QCOMPARE(f.window->session().fields().vOEds.size(), 1);
    QVERIFY(f.window->session().undo().is(StorageUnitUndo::AddedUnit));
    // The add is recorded for undo at the 1-based position 1.
    QCOMPARE(f.window->session().undo().pending<StorageUnitUndo>()->position(), 1);
    QVERIFY(f.window->session().isModified());
    // The grid shows the titles, the table keeps its field names.
    auto *grid = f.find<QTableView>(QStringLiteral("sdbgOEd"));
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("№ п/п*"));
    QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral(" Листов* "));
    // The kind column is hidden; the grid shows the kind's name in the type column.
    QVERIFY(grid->isColumnHidden(StorageUnitsGroup::KindColumn));
}

void StorageUnitsTest::deleteMiddleRowRenumbers()
{
    MainWindowFixture f;
    f.start();
    addUnits(f, {0, 1, 2});
    auto *grid = f.find<QTableView>(QStringLiteral("sdbgOEd"));
    // The second row, kind 1, becomes current so the delete removes it.
    grid->setCurrentIndex(grid->model()->index(1, StorageUnitsGroup::TypeColumn));
    // Cleared so only the delete can set the modified flag again.
    f.window->session().setModified(false);
    f.find<QToolButton>(QStringLiteral("sbtnOEdDel"))->click();
    MemoryTable *table = f.window->storageUnits()->units();
    QCOMPARE(table->rowCount(), 2);
    // The two remaining rows are renumbered 1 and 2 and keep kinds 0 and 2.
    QCOMPARE(table->index(0, 0).data(Qt::EditRole).toInt(), 1);
    QCOMPARE(table->index(1, 0).data(Qt::EditRole).toInt(), 2);
    QCOMPARE(f.window->session().fields().vOEds.size(), 2);
    QCOMPARE(f.window->session().fields().vOEds.at(0).vType, 0);
    QCOMPARE(f.window->session().fields().vOEds.at(1).vType, 2);
    QVERIFY(f.window->session().isModified());
}

void StorageUnitsTest::deleteOnlyRowEmptiesStatistics()
{
    MainWindowFixture f;
    f.start();
    addUnits(f, {3});
    // One unit with 12 sheets makes the sheets total 12; deleting it empties the statistics,
    // zeroes all four totals and disables delete.
    setCell(f, 0, StorageUnitsGroup::ListsColumn, 12);
    QCOMPARE(total(f, "sedtListsAll"), QStringLiteral("12"));
    f.window->session().setModified(false);
    f.find<QToolButton>(QStringLiteral("sbtnOEdDel"))->click();
    QCOMPARE(f.window->storageUnits()->statistics()->rowCount(), 0);
    for (const char *name : {"sedtListsAll", "sedtListsRis", "sedtGraphAll", "sedtGraphSec"})
        QCOMPARE(total(f, name), QStringLiteral("0"));
    QVERIFY(!f.find<QToolButton>(QStringLiteral("sbtnOEdDel"))->isEnabled());
    QVERIFY(f.window->session().isModified());
    QVERIFY(f.window->session().fields().vOEds.isEmpty());
}

void StorageUnitsTest::statisticsInKindOrder()
{
    MainWindowFixture f;
    f.start();
    // Statistics hold one row per kind, ordered by kind and numbered from 1: Карта, kind 2, counts
    // 2 and comes before Книга, kind 3, with 1, although the Книга unit was added first.
    addUnits(f, {3, 2, 2}); // "Книга", "Карта", "Карта"
    MemoryTable *stats = f.window->storageUnits()->statistics();
    QCOMPARE(stats->rowCount(), 2);
    QCOMPARE(stats->index(0, 0).data(Qt::EditRole).toInt(), 1);
    QCOMPARE(stats->index(0, 2).data().toString(), QStringLiteral("Карта"));
    QCOMPARE(stats->index(0, 3).data(Qt::EditRole).toInt(), 2);
    QCOMPARE(stats->index(1, 0).data(Qt::EditRole).toInt(), 2);
    QCOMPARE(stats->index(1, 2).data().toString(), QStringLiteral("Книга"));
    QCOMPARE(stats->index(1, 3).data(Qt::EditRole).toInt(), 1);
}

void StorageUnitsTest::totalsCountBlankAsZero()
{
    MainWindowFixture f;
    f.start();
    // Totals add each column over all rows, a blank cell counting as zero: sheets 10 + 5 = 15, and
    // the other three totals take only the one row that has a value.
    addUnits(f, {0, 0});
    setCell(f, 0, StorageUnitsGroup::ListsColumn, 10);
    setCell(f, 1, StorageUnitsGroup::ListsColumn, 5);
    setCell(f, 0, StorageUnitsGroup::ListRisColumn, 2);
    setCell(f, 1, StorageUnitsGroup::GraphPrilColumn, 4);
    setCell(f, 1, StorageUnitsGroup::GraphSecColumn, 1);
    setCell(f, 1, StorageUnitsGroup::TextPrilColumn, 7);
    QCOMPARE(total(f, "sedtListsAll"), QStringLiteral("15"));
    QCOMPARE(total(f, "sedtListsRis"), QStringLiteral("2"));
    QCOMPARE(total(f, "sedtGraphAll"), QStringLiteral("4"));
    QCOMPARE(total(f, "sedtGraphSec"), QStringLiteral("1"));
    // The text column has no total here but reaches the stored unit.
    QCOMPARE(f.window->session().fields().vOEds.at(1).vTextPril, 7);
}

void StorageUnitsTest::editingACellStoresTheRow()
{
    MainWindowFixture f;
    f.start();
    addUnits(f, {0});
    f.window->session().setModified(false);
    auto *editor = openCell<QLineEdit>(f, 0, StorageUnitsGroup::ListsColumn);
    QVERIFY(editor);
    editor->setText(QStringLiteral("42"));
    // A save posts the cell still being edited.
    f.dialogs.saveAnswer = f.dir.filePath(QStringLiteral("units.xml"));
    // The answer gives the save dialog a file name, since a description that was never opened has
    // none.
    f.window->tbtSaveXMLClick();
    QCOMPARE(f.window->session().fields().vOEds.at(0).vLists, 42);
    QCOMPARE(total(f, "sedtListsAll"), QStringLiteral("42"));
}

// Typing past what a 32-bit count holds is refused key by key; the value shows without
// digit grouping, and Tab leaves the cell.
void StorageUnitsTest::aCellTakesOnlyWhatItsFieldHolds()
{
    MainWindowFixture f;
    f.start();
    addUnits(f, {0});
    // Eleven nines go in key by key; the tenth and eleventh are refused because 9999999999 is
    // already beyond any 32-bit value, while 999999999 fits.
    auto *editor = typeIntoSheets(f, 0, QStringLiteral("99999999999"));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("999999999"));
    QVERIFY(editor->hasAcceptableInput());
    // Tab stores the value in the unit and moves on to the next cell.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(f.window->session().fields().vOEds.at(0).vLists, 999999999);
    auto *grid = f.find<QTableView>(QStringLiteral("sdbgOEd"));
    const QModelIndex cell = grid->model()->index(0, StorageUnitsGroup::ListsColumn);
    // In an English locale a number would normally print with group separators as 999,999,999; the
    // delegate must print the bare digits.
    QCOMPARE(static_cast<QStyledItemDelegate *>(grid->itemDelegate())->displayText(cell.data(), QLocale(QLocale::English)),
             QStringLiteral("999999999"));
    QVERIFY2(grid->currentIndex().column() > StorageUnitsGroup::ListsColumn, "Tab moved on to the next cell");
}

void StorageUnitsTest::kindChosenInTheGrid()
{
    MainWindowFixture f;
    f.start();
    addUnits(f, {0, 0});
    // Row 1's kind editor is a combo box opened on kind 0.
    auto *kinds = openCell<QComboBox>(f, 1, StorageUnitsGroup::TypeColumn);
    QVERIFY(kinds);
    QCOMPARE(kinds->currentIndex(), 0);
    kinds->setCurrentIndex(2);
    // PostPendingEdit commits the combo's choice without leaving the cell.
    f.window->storageUnits()->PostPendingEdit();
    // The kind's index and its name both follow, and so do the statistics.
    QCOMPARE(f.window->session().fields().vOEds.at(1).vType, 2);
    QCOMPARE(f.window->storageUnits()->units()->index(1, StorageUnitsGroup::TypeColumn).data().toString(),
             ValueLists::storageUnitKinds().at(2));
    MemoryTable *stats = f.window->storageUnits()->statistics();
    // Kinds 0 and 2 give two statistics rows, kind 2 second.
    QCOMPARE(stats->rowCount(), 2);
    QCOMPARE(stats->index(1, 2).data().toString(), ValueLists::storageUnitKinds().at(2));
}

void StorageUnitsTest::cellBeingEditedIsAskedAbout_data()
{
    // Each row names a command that must deal with an open cell edit: closing the window or
    // triggering one of three menu actions by object name.
    QTest::addColumn<QString>("command");
    QTest::newRow("close") << QStringLiteral("close");
    QTest::newRow("new description") << QStringLiteral("mnuCreateXML");
    QTest::newRow("open") << QStringLiteral("mnuOpen");
    QTest::newRow("error statement") << QStringLiteral("mnuCreateErrList");
}

void StorageUnitsTest::cellBeingEditedIsAskedAbout()
{
    // The toolbar and its menus take no focus, so the cell editor is still open when the command runs.
    QFETCH(QString, command);
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    f.open(file);
    QVERIFY(!f.window->session().isModified());
    QVERIFY(f.window->session().fields().vOEds.at(0).vLists != 42);
    QVERIFY(typeIntoSheets(f, 0, QStringLiteral("42")));
    // Cancel answers any save question, and the open dialog would return the same file.
    f.questions.answer = UserQuestions::Answer::Cancel;
    f.dialogs.openAnswer = file;
    if (command == QLatin1String("close"))
        QVERIFY(!f.window->close());
    else
        f.find<QAction>(command)->trigger();
    // Whatever the command, the typed 42 is stored before it runs.
    QCOMPARE(f.window->session().fields().vOEds.at(0).vLists, 42);
    QCOMPARE(total(f, "sedtListsAll"), QStringLiteral("43")); // with the second unit's one sheet
    // The error statement asks nothing and leaves the edit unsaved; the other three ask once, and
    // Cancel keeps the window and the opened file.
    if (command == QLatin1String("mnuCreateErrList")) {
        QVERIFY(f.window->session().isModified());
        QCOMPARE(f.questions.asked, 0);
    } else {
        QCOMPARE(f.questions.asked, 1);
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.window->session().filePath(), file);
    }
}

void StorageUnitsTest::pointerLeavingTheGridStoresTheCell()
{
    MainWindowFixture f;
    f.start();
    addUnits(f, {0});
    f.window->session().setModified(false);
    QLineEdit *editor = typeIntoSheets(f, 0, QStringLiteral("7"));
    QVERIFY(editor);
    // Typing alone leaves the unit unchanged.
    QCOMPARE(f.window->session().fields().vOEds.at(0).vLists, 0);
    QEvent leave(QEvent::Leave);
    // A leave event on the grid posts the pending cell, updates the total and marks the session
    // modified.
    QCoreApplication::sendEvent(f.find<QTableView>(QStringLiteral("sdbgOEd")), &leave);
    QCOMPARE(f.window->session().fields().vOEds.at(0).vLists, 7);
    QCOMPARE(total(f, "sedtListsAll"), QStringLiteral("7"));
    QVERIFY(f.window->session().isModified());
    // The user may go on typing in the same cell.
    QCOMPARE(QApplication::focusWidget(), editor);

    // Leaving without a change stores nothing and keeps the description saved.
    f.window->session().setModified(false);
    QCoreApplication::sendEvent(f.find<QTableView>(QStringLiteral("sdbgOEd")), &leave);
    // Opening another cell of the same row and leaving again also stores nothing.
    QVERIFY(openCell<QLineEdit>(f, 0, StorageUnitsGroup::GraphSecColumn));
    QCoreApplication::sendEvent(f.find<QTableView>(QStringLiteral("sdbgOEd")), &leave);
    QVERIFY(!f.window->session().isModified());
}

void StorageUnitsTest::acceptanceModeLocksTheTable()
{
    MainWindowFixture f;
    f.start();
    // Opening with true as second argument puts the window in acceptance mode: units are shown but
    // add, delete and the grid are all disabled.
    f.open(f.writeFullDescription(), true);
    QVERIFY(f.window->storageUnits()->units()->rowCount() > 0);
    QVERIFY(!f.find<QToolButton>(QStringLiteral("sbtnOEdAdd"))->isEnabled());
    QVERIFY(!f.find<QToolButton>(QStringLiteral("sbtnOEdDel"))->isEnabled());
    QVERIFY(!f.find<QTableView>(QStringLiteral("sdbgOEd"))->isEnabled());
}

void StorageUnitsTest::undoDeletedUnit()
{
    MainWindowFixture f;
    f.start();
    addUnits(f, {0, 1, 2});
    // The middle unit, kind 1, gets 9 sheets so the undo must bring them back.
    setCell(f, 1, StorageUnitsGroup::ListsColumn, 9);
    auto *grid = f.find<QTableView>(QStringLiteral("sdbgOEd"));
    grid->setCurrentIndex(grid->model()->index(1, 0));
    f.find<QToolButton>(QStringLiteral("sbtnOEdDel"))->click();
    QVERIFY(f.window->session().undo().is(StorageUnitUndo::DeletedUnit));
    // Undo positions are 1-based: row 1 is recorded as position 2.
    QCOMPARE(f.window->session().undo().pending<StorageUnitUndo>()->position(), 2);
    f.window->session().setModified(false);
    f.find<QToolButton>(QStringLiteral("tbtUndo"))->click();
    // Undo reinserts the unit at index 1 with its sheets, the last unit is numbered 3 again, and
    // the record becomes the editor's own edit.
    const QList<TEdType> &units = f.window->session().fields().vOEds;
    QCOMPARE(units.size(), 3);
    QCOMPARE(units.at(1).vType, 1);
    QCOMPARE(units.at(1).vLists, 9);
    QCOMPARE(units.at(2).vID, 3);
    QVERIFY(f.window->session().undo().is(EditorUndo::OwnEdit));
    QVERIFY(f.window->session().isModified());
}

void StorageUnitsTest::undoAddedUnitRemovesOnlyThatUnit()
{
    MainWindowFixture f;
    f.start();
    addUnits(f, {4, 5});
    // Editing the added unit's sheets does not stop undo from removing it.
    setCell(f, 1, StorageUnitsGroup::ListsColumn, 3);
    f.find<QToolButton>(QStringLiteral("tbtUndo"))->click();
    QCOMPARE(f.window->session().fields().vOEds.size(), 1);
    QCOMPARE(f.window->session().fields().vOEds.at(0).vType, 4);
    QVERIFY(f.window->session().undo().is(EditorUndo::OwnEdit));

    // A record whose unit is no longer the last row removes nothing.
    addUnits(f, {6});
    // A record for position 5 while the list has 2 units points at no last row, so undo leaves
    // both in place.
    f.window->session().undo().record(StorageUnitUndo::addedUnit(5));
    f.find<QToolButton>(QStringLiteral("tbtUndo"))->click();
    QCOMPARE(f.window->session().fields().vOEds.size(), 2);
}

QTEST_MAIN(StorageUnitsTest)
// An added unit is saved; reopening the file shows exactly the saved units, each numbered.
void StorageUnitsTest::reopeningAfterAnAddShowsTheStoredUnitsOnly()
{
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    f.open(file);
    f.find<QTabWidget>(QStringLiteral("spcMain"))->setCurrentIndex(TfrmMain::TechTab);
    f.find<QToolButton>(QStringLiteral("sbtnOEdAdd"))->click();
    // Lets queued updates from the add run before the Ctrl+S shortcut saves to the opened file.
    QCoreApplication::processEvents();
    QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!f.window->session().isModified());
    f.dialogs.openAnswer = file;
    // Ctrl+O opens the same file again through the open answer.
    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier);
    QCoreApplication::processEvents();
    auto *grid = f.find<QTableView>(QStringLiteral("sdbgOEd"));
    // Model rows, header sections and the session's list agree on three units, numbered 1 to 3 in
    // the id column.
    QCOMPARE(f.window->session().fields().vOEds.size(), 3);
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->verticalHeader()->count(), 3);
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        QCOMPARE(grid->model()->index(row, StorageUnitsGroup::IdColumn).data().toInt(), row + 1);

    // The same after a new description: one unit added, one row shown.
    f.window->tbtCreateXMLClick();
    f.find<QToolButton>(QStringLiteral("sbtnOEdAdd"))->click();
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(grid->verticalHeader()->count(), 1);
}

#include "storageunitstest.moc"
