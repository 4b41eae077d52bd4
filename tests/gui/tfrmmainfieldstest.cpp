// The field editors of the main window: binding, undo, modes, date boxes, directory size.
#include "mainwindowfixture.h"

#include "app/dirtreesize.h"
#include "app/maskeddatebox.h"
#include "viewer/tfrmimgshow.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// Each private slot is run as one test by QTEST_MAIN below, and a slot ending in _data supplies
// the rows for the slot of the same name; every test builds its own MainWindowFixture, so no
// window state carries over between tests or rows.
class TfrmMainFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows pair each text editor with the mode the description is opened in, chosen so that the
    // editor accepts typing: the inventory and storage boxes are writable only in acceptance mode,
    // the others only in editing mode.
    void typingUpdatesFieldAtOnce_data();
    void typingUpdatesFieldAtOnce();
    void undoTakesBackTypingThenItsOwnUndo();
    void comboUndoRestoresPreviousItem_data();
    void comboUndoRestoresPreviousItem();
    void comboUndoSurvivesFocusComingBack_data();
    void comboUndoSurvivesFocusComingBack();
    void comboTypedTextOutsideListStoresMinusOne();
    void checkBoxUndoToggles();
    void dirSizeBox();
    void dateBoxes();
    void impossibleDateIsShownAndAskedAboutOnSave();
    void modeAccess();
    void refreshDirInfoCountsEveryByte();
    void refreshDirInfoRoundsHalfToEven();
    void dirSizeAboveThirtyTwoBitsIsRefused();
    void repTitleLabelClickShowsTheViewer();
};

namespace {

// Only QLineEdit and QPlainTextEdit editors are passed in; the single-line cast is tried first and
// the plain-text editor is the fallback.
QString typed(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        return line->text();
    return qobject_cast<QPlainTextEdit *>(editor)->toPlainText();
}

// Shows the tab that holds the editor and gives it the focus.
void focusEditor(MainWindowFixture &f, QWidget *editor)
{
    // A widget on a hidden tab page is not visible, so the page holding the editor is made current
    // before the focus is set.
    auto *tabs = f.find<QTabWidget>(QStringLiteral("spcMain"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(editor))
            tabs->setCurrentIndex(i);
    }
    editor->setFocus();
    // Lets the focus-in handling run, such as a combo box remembering its item, before the caller
    // acts on the editor.
    QCoreApplication::processEvents();
}

}

void TfrmMainFieldsTest::typingUpdatesFieldAtOnce_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("acceptance");
    using F = QString TERModelType::*;
    QTest::addColumn<quintptr>("index");
    const QList<QPair<QString, bool>> editors{
        {"rchRepTitle", false}, {"rchGosRegNum", false}, {"rchLicNum", false}, {"sedtYearCreateDoc", false},
        {"sedtDirPath", false}, {"rchFin", false}, {"rchNomLists", false}, {"rchMapSize", false},
        {"rchVid", false}, {"rchCelNazn", false}, {"rchMetRab", false}, {"rchPredmRaz", false},
        {"rchPolIsk", false}, {"sedtYearBW", false}, {"sedtYearEW", false}, {"sedtPlaceCreateDoc", false},
        {"rchProtZap", false}, {"sedtMineral", false}, {"rchGeog", false}, {"edtInvNum", true},
        {"sedtGeolFond", true}, {"edtInvNumTGF", true}, {"sedtInNumDoc", true}, {"sedtInvBook", true},
        {"sedtTomSave", true}, {"sedtTomsSave", true}};
    Q_UNUSED(F{});
    // Each row is named after its editor, so a failing row names the box that failed.
    for (const auto &[name, acceptance] : editors)
        QTest::newRow(qPrintable(name)) << name << acceptance << quintptr(0);
}

void TfrmMainFieldsTest::typingUpdatesFieldAtOnce()
{
    QFETCH(QString, editor);
    QFETCH(bool, acceptance);
    MainWindowFixture f;
    f.start();
    // Opened in the row's mode so that the editor is writable; the full description gives every
    // field a value to append to.
    f.open(f.writeFullDescription(), acceptance);
    // Opening must leave the session unmodified, so the modified flag checked after typing can
    // only come from the keystroke.
    QVERIFY(!f.window->session().isModified());
    const TERModelType before = f.window->session().fields();
    // A storage-unit undo step is recorded first, so the check below shows that the keystroke
    // replaced it with the editor's own undo kind.
    f.window->session().undo().record(StorageUnitUndo::addedUnit(1));
    QWidget *box = f.find<QWidget>(editor);
    focusEditor(f, box);
    // Ctrl+End moves the caret to the very end in both single-line and multi-line editors, so the
    // 'q' is appended, not inserted.
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Q);
    QVERIFY(typed(box).endsWith(QLatin1Char('q')));
    QVERIFY(f.window->session().isModified());
    QVERIFY(f.window->session().undo().is(EditorUndo::OwnEdit));
    QVERIFY(f.window->session().fields() != before);
    // The field holds the box's text, the lines of a multi-line box joined by CR LF.
    TERModelType expected = f.window->session().fields();
    // Searching every string field at once avoids a table from editor name to member; the box text
    // gets CR LF before the search, so a multi-line box still matches its field.
    QVERIFY(QStringList({expected.vRepTitle, expected.vGosRegNum, expected.vLicNum, expected.vYearCreateDoc,
                         expected.vDirPath, expected.vFin, expected.vNomLists, expected.vMapSize, expected.vVid,
                         expected.vCelNazn, expected.vMetRab, expected.vPredmRaz, expected.vPolIsk, expected.vYearBW,
                         expected.vYearEW, expected.vPlaceCreateDoc, expected.vProtZap, expected.vMineral,
                         expected.vGeog, expected.vInvNumber, expected.vGeolFond, expected.vInvNumberT,
                         expected.vInNumDoc, expected.vInvBook, expected.vTomSave, expected.vTomsSave})
                .contains(typed(box).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    // The two inventory-number boxes also carry their text as the tool tip.
    if (editor == QLatin1String("edtInvNum") || editor == QLatin1String("edtInvNumTGF"))
        QCOMPARE(box->toolTip(), typed(box));
}

// No description is opened, so the report title starts empty and the typed word is its whole
// content.
void TfrmMainFieldsTest::undoTakesBackTypingThenItsOwnUndo()
{
    MainWindowFixture f;
    f.start();
    auto *title = f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"));
    focusEditor(f, title);
    // Six keystrokes are typed, yet the single undo click below is expected to take back the whole
    // word.
    QTest::keyClicks(title, QStringLiteral("Report"));
    QCOMPARE(f.window->session().fields().vRepTitle, QStringLiteral("Report"));
    auto *undo = f.find<QToolButton>(QStringLiteral("tbtUndo"));
    undo->click();
    QCOMPARE(title->toPlainText(), QString());
    QCOMPARE(f.window->session().fields().vRepTitle, QString());
    // A second click undoes the undo: the undo button toggles between the two states, not stepping
    // further back.
    undo->click();
    QCOMPARE(title->toPlainText(), QStringLiteral("Report"));
    QCOMPARE(f.window->session().fields().vRepTitle, QStringLiteral("Report"));
}

// Columns: the combo box, the mode to open in, the item before the user enters the list, the item
// chosen, and the item undo is expected to restore.
void TfrmMainFieldsTest::comboUndoRestoresPreviousItem_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<bool>("acceptance");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("restored");
    QTest::newRow("secrecy") << QStringLiteral("scbxSec") << false << 1 << 2 << 1;
    QTest::newRow("operation") << QStringLiteral("scbxTechOper") << true << 1 << 3 << 1;
    // With no item before (-1 and empty edit text), undo does not restore -1: it falls back to
    // item 0.
    QTest::newRow("no selection before") << QStringLiteral("scbxSec") << false << -1 << 2 << 0;
}

void TfrmMainFieldsTest::comboUndoRestoresPreviousItem()
{
    QFETCH(QString, combo);
    QFETCH(bool, acceptance);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, restored);
    MainWindowFixture f;
    f.start();
    f.open(f.writeFullDescription(), acceptance);
    auto *box = f.find<QComboBox>(combo);
    // The secrecy list is enabled only in editing mode and the operation list only in acceptance
    // mode, which is why the rows open in those modes.
    QVERIFY(box->isEnabled());
    // Set before the focus arrives, so this is the item that entering the list remembers, not an
    // edit of its own.
    box->setCurrentIndex(from);
    if (from < 0)
        box->setEditText(QString());
    focusEditor(f, box); // entering the list remembers its item
    box->setCurrentIndex(to);
    // A pointer to member picks the int field matching the combo, so the same checks serve both
    // lists.
    const int TERModelType::*field = combo == QLatin1String("scbxSec") ? &TERModelType::vSec : &TERModelType::vTechOper;
    QCOMPARE(f.window->session().fields().*field, to);
    QVERIFY(f.window->session().undo().is(EditorUndo::ComboItem));
    QVERIFY(f.window->session().isModified());
    f.find<QToolButton>(QStringLiteral("tbtUndo"))->click();
    QCOMPARE(box->currentIndex(), restored);
    QCOMPARE(f.window->session().fields().*field, restored);
    // After the undo the last step is still of the combo kind, so the list stays the owner of the
    // undo button.
    QVERIFY(f.window->session().undo().is(EditorUndo::ComboItem));
}

void TfrmMainFieldsTest::comboUndoSurvivesFocusComingBack_data()
{
    QTest::addColumn<bool>("throughMenu");
    QTest::newRow("file menu opened and closed") << true;
    QTest::newRow("another window activated and left") << false;
}

// If the returning focus counted as entering the list again, item 2 would be remembered and undo
// would restore 2 instead of 1.
void TfrmMainFieldsTest::comboUndoSurvivesFocusComingBack()
{
    // The list gets the focus back, but the user has not entered it again.
    QFETCH(bool, throughMenu);
    MainWindowFixture f;
    f.start();
    f.open(f.writeFullDescription());
    // Focus changes only happen for real in an active window, so the test waits for activation
    // before touching focus.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    auto *secrecy = f.find<QComboBox>(QStringLiteral("scbxSec"));
    secrecy->setCurrentIndex(1);
    focusEditor(f, secrecy);
    QCOMPARE(QApplication::focusWidget(), secrecy);
    secrecy->setCurrentIndex(2);
    if (throughMenu) {
        QMenu *menu = f.find<QToolButton>(QStringLiteral("tbtOpenXML"))->menu();
        // Opening the file menu takes the focus away from the list; closing it hands the focus
        // back.
        menu->popup(f.window->mapToGlobal(QPoint(10, 10)));
        // QTRY_VERIFY waits until the popup is actually shown, since showing it may take event
        // processing.
        QTRY_VERIFY(menu->isVisible());
        menu->close();
    } else {
        // A separate top-level window takes the activation away and the main window takes it back,
        // which returns the focus to the list.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    }
    // Waits until the focus is really back on the list, the moment at which the remembered item
    // must stay unchanged.
    QTRY_COMPARE(QApplication::focusWidget(), secrecy);
    f.find<QToolButton>(QStringLiteral("tbtUndo"))->click();
    // Item 1 is the one the list held when the user entered it, before the change to 2.
    QCOMPARE(secrecy->currentIndex(), 1);
    QCOMPARE(f.window->session().fields().vSec, 1);
}

// A fresh window without an opened description; setting the edit text directly updates the field
// without any focus or keystrokes.
void TfrmMainFieldsTest::comboTypedTextOutsideListStoresMinusOne()
{
    MainWindowFixture f;
    f.start();
    auto *secrecy = f.find<QComboBox>(QStringLiteral("scbxSec"));
    secrecy->setEditText(QStringLiteral("Секретно"));
    // Text that matches no item stores -1 in the field.
    QCOMPARE(f.window->session().fields().vSec, -1);
    secrecy->setEditText(QStringLiteral("Гос. тайна"));
    // Text equal to an item's text stores that item's index, here 2.
    QCOMPARE(f.window->session().fields().vSec, 2);
}

// On a fresh window the box starts unchecked, so one click checks it and undo must return both box
// and field to false.
void TfrmMainFieldsTest::checkBoxUndoToggles()
{
    MainWindowFixture f;
    f.start();
    auto *calc = f.find<QCheckBox>(QStringLiteral("schbCalcZap"));
    focusEditor(f, calc);
    calc->click();
    QVERIFY(f.window->session().fields().vCalcZap);
    f.find<QToolButton>(QStringLiteral("tbtUndo"))->click();
    QVERIFY(!calc->isChecked());
    QVERIFY(!f.window->session().fields().vCalcZap);
}

void TfrmMainFieldsTest::dirSizeBox()
{
    MainWindowFixture f;
    f.start();
    auto *size = f.find<QLineEdit>(QStringLiteral("sedtDirSize"));
    focusEditor(f, size);
    size->selectAll();
    // The letter and the minus sign are refused, leaving only the digits "123".
    QTest::keyClicks(size, QStringLiteral("12a-3"));
    QCOMPARE(size->text(), QStringLiteral("123"));
    QCOMPARE(f.window->session().fields().vDirSize, 123);
    // More than a 32-bit field holds is refused by the box.
    QTest::keyClicks(size, QStringLiteral("4567890"));
    QCOMPARE(size->text(), QStringLiteral("1234567890"));
    // An eleventh digit is refused, since no 11-digit number fits in a 32-bit int.
    QTest::keyClick(size, Qt::Key_1);
    QCOMPARE(size->text(), QStringLiteral("1234567890"));
    // "214748364" followed by 8 would be 2147483648, one above the int maximum, and is refused;
    // followed by 7 it is exactly 2147483647 and is accepted.
    size->setText(QStringLiteral("214748364"));
    // End puts the caret after the text so the next digit is appended.
    QTest::keyClick(size, Qt::Key_End);
    QTest::keyClick(size, Qt::Key_8);
    QCOMPARE(size->text(), QStringLiteral("214748364"));
    QTest::keyClick(size, Qt::Key_7);
    QCOMPARE(size->text(), QStringLiteral("2147483647"));
    // Clearing keeps the last size and still marks the description changed.
    f.window->session().setModified(false);
    size->selectAll();
    QTest::keyClick(size, Qt::Key_Delete);
    QCOMPARE(size->text(), QString());
    QCOMPARE(f.window->session().fields().vDirSize, 2147483647);
    QVERIFY(f.window->session().isModified());
    f.window->session().setModified(false);

    // A description without a directory size shows the box empty, not "0".
    const QString file = f.writeFullDescription();
    QString xml = QString::fromUtf8(TestSupport::readFile(file));
    const qsizetype before = xml.size();
    // Turns the element with a number into an empty element; the size check below proves the full
    // description had one to replace.
    xml.replace(QRegularExpression(QStringLiteral("<DirSize>[0-9]+</DirSize>")), QStringLiteral("<DirSize/>"));
    QVERIFY2(xml.size() < before, "the full description has a directory size");
    TestSupport::writeFile(file, xml.toUtf8());
    f.open(file);
    // The empty element loads as 0, while the box shows nothing rather than the zero.
    QCOMPARE(f.window->session().fields().vDirSize, 0);
    QCOMPARE(size->text(), QString());
}

void TfrmMainFieldsTest::dateBoxes()
{
    MainWindowFixture f;
    f.start();
    auto *receipt = f.find<MaskedDateBox>(QStringLiteral("sdedDatPKLN"));
    // An empty box shows only the mask's separators, in two-digit day, two-digit month and
    // four-digit year positions, ten characters in all.
    QCOMPARE(receipt->displayText(), QStringLiteral("  .  .    "));
    QCOMPARE(receipt->maxLength(), 10);
    // Day comes first: "05.03.2021" is 5 March 2021.
    receipt->setText(QStringLiteral("05.03.2021"));
    QCOMPARE(f.window->session().fields().vDatPKLN, QDate(2021, 3, 5));
    // Incomplete or impossible text is no date, without an error.
    receipt->setText(QStringLiteral("05.03.20"));
    QCOMPARE(f.window->session().fields().vDatPKLN, QDate());
    // 31 February is complete but names no day: the date is null while the typed text is kept in
    // the field.
    receipt->setText(QStringLiteral("31.02.2021"));
    QCOMPARE(f.window->session().fields().vDatPKLN.date(), QDate());
    QCOMPARE(f.window->session().fields().vDatPKLN.typed(), QStringLiteral("31.02.2021"));
    // After creating a new description the box shows dashes as separators, and dash-separated text
    // is read in the same day-month-year order.
    f.window->tbtCreateXMLClick();
    QCOMPARE(receipt->displayText(), QStringLiteral("  -  -    "));
    receipt->setText(QStringLiteral("01-12-1999"));
    QCOMPARE(f.window->session().fields().vDatPKLN, QDate(1999, 12, 1));
}

// A complete date that names no real day is shown as wrong at once, and a save asks before it drops it.
void TfrmMainFieldsTest::impossibleDateIsShownAndAskedAboutOnSave()
{
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    // Opened in acceptance mode because the receipt date box is enabled only there.
    f.open(file, true);
    const QByteArray before = TestSupport::readFile(file);
    auto *receipt = f.find<MaskedDateBox>(QStringLiteral("sdedDatPKLN"));
    focusEditor(f, receipt);
    receipt->selectAll();
    // Seven digits leave the year one digit short, so the box is not yet styled as an error.
    QTest::keyClicks(receipt, QStringLiteral("3002202"));
    QVERIFY2(receipt->styleSheet().isEmpty(), "an incomplete date is no error yet");
    // The eighth digit completes the date; the mask supplies the separators, giving "30-02-2024".
    QTest::keyClicks(receipt, QStringLiteral("4"));
    QCOMPARE(receipt->displayText(), QStringLiteral("30-02-2024"));
    QVERIFY(receipt->isImpossible());
    QVERIFY(!receipt->styleSheet().isEmpty());
    QVERIFY(receipt->toolTip().contains(QStringLiteral("не существует")));

    // Answering no to the question must stop the save: the file bytes stay as they were, the
    // session stays modified, and the focus goes back to the box with its text kept.
    f.prompt.answer = false;
    QTest::keyClick(receipt, Qt::Key_S, Qt::ControlModifier);
    // Exactly one question is asked, keyed by "date:" and the shown text.
    QCOMPARE(f.prompt.asked, QStringList{QStringLiteral("date:30-02-2024")});
    // The place recorded with the question leads back to this same box, which is where the focus
    // is returned.
    QCOMPARE(f.window->editorOf(f.prompt.places.constFirst()), receipt);
    QVERIFY(f.window->session().isModified());
    QCOMPARE(TestSupport::readFile(file), before);
    QCOMPARE(QApplication::focusWidget(), receipt);
    QCOMPARE(receipt->displayText(), QStringLiteral("30-02-2024"));

    // Corrected, the look goes and the save asks nothing about it.
    receipt->setText(QStringLiteral("28-02-2024"));
    QVERIFY(receipt->styleSheet().isEmpty());
    f.prompt.asked.clear();
    // Yes is given so that any other question of the save lets it go through.
    f.prompt.answer = true;
    QTest::keyClick(receipt, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!f.prompt.asked.contains(QStringLiteral("date:28-02-2024")));
    // The saved file holds the date in year-month-day order.
    QVERIFY(TestSupport::readFile(file).contains("<DateReceipt>2024-02-28</DateReceipt>"));
}

void TfrmMainFieldsTest::modeAccess()
{
    // Each mode gets a fresh fixture, so nothing from the first pass colours the second.
    for (const bool acceptance : {true, false}) {
        MainWindowFixture f;
        f.start();
        f.open(f.writeFullDescription(), acceptance);
        QCOMPARE(f.window->session().isAcceptance(), acceptance);
        const QColor grey(128, 128, 128);
        // Content fields: in acceptance mode they are read-only, grey text on the platform's
        // button colour; in editing mode writable black on white.
        for (const char *name : {"rchFin", "rchGeog", "sedtYearBW", "rchRepTitle", "sedtYearCreateDoc"}) {
            QWidget *editor = f.find<QWidget>(QLatin1String(name));
            QCOMPARE(editor->palette().color(QPalette::Text), acceptance ? grey : QColor(Qt::black));
            QCOMPARE(editor->palette().color(QPalette::Base),
                     acceptance ? QApplication::palette().color(QPalette::Button) : QColor(Qt::white));
            QCOMPARE(editor->property("readOnly").toBool(), acceptance);
        }
        // The acceptance fields reverse this: writable in acceptance mode, read-only with grey
        // text in editing mode.
        for (const char *name : {"edtInvNum", "sedtGeolFond", "edtInvNumTGF", "sedtInNumDoc"}) {
            QWidget *editor = f.find<QWidget>(QLatin1String(name));
            QCOMPARE(editor->property("readOnly").toBool(), !acceptance);
            QCOMPARE(editor->palette().color(QPalette::Text), acceptance ? QColor(Qt::black) : grey);
        }
        // Enabled only in acceptance mode.
        for (const char *name : {"dedtInvNumDat", "sdedDatVKLN", "sdedDatPKLN", "scbxTechOper", "scbxCatalog"})
            QCOMPARE(f.find<QWidget>(QLatin1String(name))->isEnabled(), acceptance);
        // Enabled only in editing mode.
        for (const char *name : {"scbxSec", "schbCalcZap", "sedtDirPath", "sedtDirSize", "sbtnRefresh", "btnOrgIsp",
                                 "btnOtherAut", "sdbgOEd", "sbtnOEdAdd"})
            QCOMPARE(f.find<QWidget>(QLatin1String(name))->isEnabled(), !acceptance);
        // Disabled in both modes.
        for (const char *name : {"scbxCompl", "scbxTechVer", "sedtListsAll", "sedtGraphSec"})
            QVERIFY(!f.find<QWidget>(QLatin1String(name))->isEnabled());
        QCOMPARE(f.find<QLabel>(QStringLiteral("lblDatPKLN"))->isEnabled(), acceptance);
        QCOMPARE(f.find<QLabel>(QStringLiteral("lblRepTitle"))->isEnabled(), !acceptance);
        QCOMPARE(f.find<QToolButton>(QStringLiteral("tbtEditMode"))->isEnabled(), !acceptance);
    }
}

void TfrmMainFieldsTest::refreshDirInfoCountsEveryByte()
{
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    f.open(file);
    // The large file sits in a hidden subdirectory, so the count must include hidden entries and
    // descend into subdirectories.
    QFile big(f.dir.filePath(QStringLiteral(".hidden/scan.tif")));
    QDir(f.dir.path()).mkpath(QStringLiteral(".hidden"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // Resizing an empty file makes a sparse file, so no real 5 GiB is written; the test is skipped
    // where the file system refuses.
    if (!big.resize(5LL * 1024 * 1024 * 1024))
        QSKIP("the file system cannot hold a sparse 5 GB file");
    big.close();
    f.find<QToolButton>(QStringLiteral("sbtnRefresh"))->click();
    // Bytes are summed, then rounded to whole KB by adding 512 before dividing: 5368709120 bytes
    // alone give 5242880 KB, plus the description file's share.
    const qint64 expected = (5LL * 1024 * 1024 * 1024 + QFileInfo(file).size() + 512) / 1024;
    QCOMPARE(qint64(f.window->session().fields().vDirSize), expected);
    // 5 GiB of bytes is more than 32 bits can count, so the total must be summed wider than 32
    // bits to reach this figure.
    QVERIFY(f.window->session().fields().vDirSize > 5'000'000);
    // The path field and its box both get the directory with a trailing slash.
    QCOMPARE(f.window->session().fields().vDirPath, f.dir.path() + QLatin1Char('/'));
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("sedtDirPath"))->text(), f.dir.path() + QLatin1Char('/'));
    QVERIFY(f.window->session().isModified());
}

void TfrmMainFieldsTest::refreshDirInfoRoundsHalfToEven()
{
    // 1536 bytes is 1.5 KB and rounds to 2; 2560 is 2.5 KB and also gives 2, the even neighbour;
    // one more byte, 2561, gives 3; 511 bytes is below half a KB and gives 0.
    QCOMPARE(DirSizeInKb(1536), std::optional<int>(2));
    QCOMPARE(DirSizeInKb(2560), std::optional<int>(2));
    QCOMPARE(DirSizeInKb(2561), std::optional<int>(3));
    QCOMPARE(DirSizeInKb(511), std::optional<int>(0));
    QTemporaryDir dir;
    TestSupport::writeFile(dir.filePath(QStringLiteral("a")), QByteArray(1024, 'a'));
    TestSupport::writeFile(dir.filePath(QStringLiteral(".b")), QByteArray(1536, 'b'));
    // DirTreeSize counts bytes, not KB: 1024 + 1536 = 2560, the hidden ".b" included.
    QCOMPARE(DirTreeSize(dir.path()), 2560);
}

void TfrmMainFieldsTest::dirSizeAboveThirtyTwoBitsIsRefused()
{
    // The int maximum in KB, as bytes, converts back to exactly that maximum.
    QCOMPARE(DirSizeInKb(qint64(std::numeric_limits<int>::max()) * 1024), std::optional<int>(std::numeric_limits<int>::max()));
    // 513 bytes more is over half a KB, so the result would be one above the int maximum and no
    // value is returned.
    QCOMPARE(DirSizeInKb(qint64(std::numeric_limits<int>::max()) * 1024 + 513), std::nullopt);

    MainWindowFixture f;
    f.start();
    f.open(f.writeFullDescription());
    // The size before the refresh; a refused size must leave it unchanged.
    const int before = f.window->session().fields().vDirSize;
    QFile huge(f.dir.filePath(QStringLiteral("huge.img")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // 3 TiB is 3221225472 KB, above the int maximum of 2147483647, so the refresh has to refuse
    // it.
    if (!huge.resize(3LL * 1024 * 1024 * 1024 * 1024))
        QSKIP("the file system cannot hold a sparse 3 TB file");
    huge.close();
    f.find<QToolButton>(QStringLiteral("sbtnRefresh"))->click();
    QCOMPARE(f.window->session().fields().vDirSize, before);
    // Exactly one message: its title before the '|' names the directory size, and its text quotes
    // the limit.
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY(f.messages.shown.constFirst().startsWith(QStringLiteral("Размер директории|")));
    QVERIFY(f.messages.shown.constFirst().contains(QStringLiteral("2147483647")));
}

// The label of the report title shows the viewer, not modal, with the input it last had.
void TfrmMainFieldsTest::repTitleLabelClickShowsTheViewer()
{
    MainWindowFixture f;
    f.start();
    f.open(f.writeFullDescription());
    // The viewer belongs to the window and is taken before the click, so the test checks the same
    // object the click shows.
    TfrmImgShow *viewer = f.window->imageViewer();
    QTest::mouseClick(f.find<QLabel>(QStringLiteral("lblRepTitle")), Qt::LeftButton);
    QVERIFY(viewer->isVisible());
    QVERIFY(!viewer->isModal());
    QVERIFY(f.messages.shown.isEmpty());
    // Both paths are cleaned so that a trailing slash or doubled separator does not fail the
    // comparison.
    QCOMPARE(QDir::cleanPath(viewer->browsedDirectory()), QDir::cleanPath(f.dir.path()));
    viewer->close();
}

QTEST_MAIN(TfrmMainFieldsTest)
#include "tfrmmainfieldstest.moc"
