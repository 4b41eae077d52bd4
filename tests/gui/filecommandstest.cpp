// Open, save, save as and new description in the main window; the missing-value and statement windows.
#include "mainwindowfixture.h"
#include "modaldriver.h"

#include "app/storageunitsgroup.h"
#include "app/tfrmerror.h"
#include "app/tfrmerrorlist.h"
#include "contentview/tvrichedit.h"
#include "content/tvsection.h"
#include "contentview/sectionpage.h"
#include "contentview/tvcontent.h"
#include "dialogs/tfrmprintpdfv.h"
#include "viewer/tfrmimgshow.h"
#include "testimages.h"
#include "testsupport.h"
#include "xml/descriptionwriter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QFileSystemModel>
#include <QListView>
#include <QTemporaryDir>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTest>
#include <QFileInfo>
#include <QFile>
#include <QTimer>
#include <QToolButton>

// Every slot but missingValueWindow builds its own MainWindowFixture with its own directory;
// missingValueWindow tests a bare TfrmError.
class FileCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void openFillsWindowAndStatus();
    void acceptanceOpenLocksListModes();
    void saveWithPathWritesWithoutAsking();
    void saveWithoutPathAsksForName();
    void openAndSaveKeepVersionsAndWriteDeepLevelsAsShown();
    void cancelledSaveDialogWritesNothing();
    void keyboardShortcuts();
    void statusPanelNamesTheOpenFile();
    void rowFilesOpenAndAreChosenInTheViewer();
    // QTest runs the slot of the same name once for each row that this _data slot adds.
    void noToMissingValueLeavesFileAndShowsEditor_data();
    void noToMissingValueLeavesFileAndShowsEditor();
    void noToMissingMainRowSelectsTheRow_data();
    void noToMissingMainRowSelectsTheRow();
    void acceptanceModeRequiresIntakeFields();
    void newDescription();
    void refusedExtension();
    void failedLoadKeepsPreviousDescription_data();
    void failedLoadKeepsPreviousDescription();
    void missingValueWindow();
    void errorStatementWindow();
    void statusPanelsShowTheirWholeTexts();
    void windowsCentredOnTheScreen();
    void printVersionRunsInItsWindow();
    void printVersionCancelStopsAfterTheCurrentFile();
};

void FileCommandsTest::openFillsWindowAndStatus()
{
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    const TERModelType full = TestSupport::fullModel();
    QList<int> shown;
    // Every value the load bar takes while the file opens is recorded, in order.
    connect(f.find<QProgressBar>(QStringLiteral("spgbLoad")), &QProgressBar::valueChanged, this,
            [&shown](int value) { shown << value; });
    f.open(file);
    // The bar moves through the reading of the lists and the fields.
    qsizetype at = 0;
    // Each milestone is searched for from where the previous one was found, so the milestones must
    // appear in this order and not merely somewhere. For example, with shown being 0, 5, 20, 40,
    // 80, 90, 100, the searches land on indexes 0 to 6.
    for (const int milestone : {0, 5, 20, 40, 80, 90, 100}) {
        at = shown.indexOf(milestone, at);
        QVERIFY2(at >= 0, qPrintable(QString::number(milestone) + QStringLiteral(" is missing")));
    }
    QCOMPARE(shown.last(), 100);
    QCOMPARE(f.window->session().filePath(), file);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - ") + file);
    QVERIFY(!f.window->session().isModified());
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("edtInvNum"))->text(), full.vInvNumber);
    QCOMPARE(f.window->session().fields().vRepTitle, full.vRepTitle);
    QCOMPARE(f.window->session().fields().vOEds.size(), full.vOEds.size());
    QCOMPARE(f.statusText(0), QStringLiteral("Инв.№: ") + full.vInvNumber);
    QCOMPARE(f.statusText(1), QStringLiteral("Режим: РЕДАКТИРОВАНИЕ"));
    QCOMPARE(f.statusText(2), QStringLiteral("XML: description.xml"));
    QCOMPARE(f.statusText(3), QStringLiteral("XSD: GeolRep7.xsd"));
    // After the load the bar is hidden but keeps its last value of 100.
    QVERIFY(f.find<QProgressBar>(QStringLiteral("spgbLoad"))->isHidden());
    QCOMPARE(f.find<QProgressBar>(QStringLiteral("spgbLoad"))->value(), 100);
    QVERIFY(f.find<QAction>(QStringLiteral("mnuCreatePrintVer"))->isEnabled());
    QCOMPARE(f.window->page(0)->Section()->FSects().size(), full.vMainEls.size());
    // All three pages open in view mode.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!f.window->page(i)->Section()->EditMode());
    // A full description opens with no message at all.
    QVERIFY(f.messages.shown.isEmpty());
}

void FileCommandsTest::acceptanceOpenLocksListModes()
{
    MainWindowFixture f;
    f.start();
    f.open(f.writeFullDescription(), true);
    QCOMPARE(f.statusText(1), QStringLiteral("Режим: ПРИЕМКА ОТЧЕТА В ФОНДАХ"));
    // In acceptance the edit-mode buttons of all three pages are disabled, and the pages stay in
    // view mode.
    for (const char *name : {"tbtEditMode", "tbtEditModeIll", "tbtEditModeTabl"})
        QVERIFY(!f.find<QToolButton>(QLatin1String(name))->isEnabled());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!f.window->page(i)->Section()->EditMode());
}

void FileCommandsTest::saveWithPathWritesWithoutAsking()
{
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    f.open(file);
    // Typing into the title editor marks the description modified, and the save then goes to the
    // known path.
    f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"))->setPlainText(QStringLiteral("Новый заголовок"));
    f.find<QAction>(QStringLiteral("mnuSave"))->trigger();
    QVERIFY(!f.window->session().isModified());
    // No save dialog and no missing-value prompt appear, because the file has a path and the full
    // description has every required value.
    QCOMPARE(f.dialogs.saved, 0);
    QVERIFY(f.prompt.asked.isEmpty());
    QVERIFY(TestSupport::readFile(file).contains("Новый заголовок"));
    // Reopened, the description is what was saved.
    const TERModelType saved = f.window->session().fields();
    // The fields were copied before reopening, so the comparison is with what the window held at
    // save time.
    f.open(file);
    QCOMPARE(f.window->session().fields().vRepTitle, saved.vRepTitle);
}

void FileCommandsTest::saveWithoutPathAsksForName()
{
    MainWindowFixture f;
    f.start();
    f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"))->setPlainText(QStringLiteral("Заголовок"));
    const QString file = f.dir.filePath(QStringLiteral("new.xml"));
    // The fixture's save dialog will answer with this path.
    f.dialogs.saveAnswer = file;
    f.window->tbtSaveXMLClick();
    QCOMPARE(f.dialogs.saved, 1);
    QCOMPARE(f.window->session().filePath(), file);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - ") + file);
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(!f.window->session().isModified()); // the test prompt answers "Да" to every missing value
    // The new description lacks required values, so the prompt was asked at least once before the
    // file was written.
    QVERIFY(!f.prompt.asked.isEmpty());
}

// Version values other than a new description's survive opening and saving; a row deeper than
// the lists show is named, shown at level 4 and saved so.
void FileCommandsTest::openAndSaveKeepVersionsAndWriteDeepLevelsAsShown()
{
    MainWindowFixture f;
    f.start();
    TERModelType model = TestSupport::fullModel();
    // Completeness 2 and technology version 1 differ from a new description's values, so seeing
    // them in the window proves they came from the file.
    model.vCompl = 2;
    model.vTechVer = 1;
    const int deep = 1;
    // Row 1 is not a service row, so its level is its own, and 7 is above what the lists show.
    QVERIFY(!model.vMainEls[deep].vServ);
    model.vMainEls[deep].vLevel = 7;
    const QString file = f.dir.filePath(QStringLiteral("deep.xml"));
    // DescriptionWriter writes the file directly, not through the window, and the file is checked
    // to hold both values.
    QVERIFY(DescriptionWriter(model, false, nullptr).write(file).written());
    QVERIFY(TestSupport::readFile(file).contains("<Completeness>2</Completeness><TechnolStageVer>1</TechnolStageVer>"));

    f.open(file);
    QCOMPARE(f.window->session().filePath(), file);
    QCOMPARE(f.find<QComboBox>(QStringLiteral("scbxCompl"))->currentIndex(), 2);
    QCOMPARE(f.find<QComboBox>(QStringLiteral("scbxTechVer"))->currentIndex(), 1);
    // The open gives exactly one warning, which names row 1 and its level 7, and no error.
    QCOMPARE(f.messages.warnings.size(), 1);
    const QString warning = f.messages.warnings.first();
    QVERIFY2(warning.startsWith(QStringLiteral("Уровни разделов|Уровень выше 4 у строк: 1.")), qPrintable(warning));
    QVERIFY2(warning.contains(QStringLiteral("Сводное содержание: \"") + model.vMainEls[deep].vText + QStringLiteral("\" (уровень 7)")),
             qPrintable(warning));
    QVERIFY(f.messages.errors.isEmpty());
    // The window shows the row at level 4 and keeps its text.
    QCOMPARE(f.window->page(0)->Section()->FSects().at(deep).vLevel, 4);
    QCOMPARE(f.window->page(0)->Section()->FSects().at(deep).vText, model.vMainEls[deep].vText);
    // Lowering the level on load does not mark the description modified.
    QVERIFY(!f.window->session().isModified());

    f.find<QAction>(QStringLiteral("mnuSave"))->trigger();
    QVERIFY(!f.window->session().isModified());
    QVERIFY(f.prompt.asked.isEmpty());
    // The expected file is the same model with level 4, written by the same writer, and the saved
    // file must match it byte for byte.
    TERModelType shown = model;
    shown.vMainEls[deep].vLevel = 4;
    const QString expected = f.dir.filePath(QStringLiteral("shown.xml"));
    QVERIFY(DescriptionWriter(shown, false, nullptr).write(expected).written());
    QCOMPARE(TestSupport::readFile(file), TestSupport::readFile(expected));
    // Saving adds no second warning.
    QCOMPARE(f.messages.warnings.size(), 1);
}

void FileCommandsTest::keyboardShortcuts()
{
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    f.dialogs.openAnswer = file;
    // Ctrl+O goes through the open dialog, which the fixture answers with the written file.
    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.dialogs.opened, 1);
    QCOMPARE(f.window->session().filePath(), file);
    auto *title = f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"));
    title->setFocus();
    title->setPlainText(QStringLiteral("Заголовок по Ctrl+S"));
    // Ctrl+S with focus in a text editor still reaches the window and saves to the known path
    // without a dialog.
    QTest::keyClick(title, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!f.window->session().isModified());
    QVERIFY(TestSupport::readFile(file).contains("Заголовок по Ctrl+S"));
    QCOMPARE(f.dialogs.saved, 0);
    // Ctrl+Shift+S is save as, so it asks for a name even though the path is known.
    QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.dialogs.saved, 1);

    // Ctrl+E brings up the statement window, which is hidden again before the help check.
    QTest::keyClick(f.window.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(f.window->errorListWindow()->isVisible());
    f.window->errorListWindow()->hide();

    QString help;
    // The handler records the help window's title and text, joined by a bar, and closes the window
    // with its Close button.
    whenModal(QStringLiteral("TfrmHelp"), [&help](QWidget *d) {
        help = d->windowTitle() + QLatin1Char('|') + d->findChild<QTextBrowser *>(QStringLiteral("memHelp"))->toPlainText();
        clickIn(d, QStringLiteral("btnClose"));
    });
    // A shortcut clicks the button as an animation: the window comes up a moment later.
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    QTRY_VERIFY(help.startsWith(QStringLiteral("Справка|Редактор XML-описания машиночитаемого геологического отчета")));
}

// A linked .tif row opens the viewer at its page; Ctrl+F chooses a row's file and page, and a file
// outside the description's directory gives the location warning and leaves the row as it was.
void FileCommandsTest::rowFilesOpenAndAreChosenInTheViewer()
{
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    // A plain PNG and a three-page TIFF are written under scans/, beside the description.
    QImage scan(40, 20, QImage::Format_RGB32);
    scan.fill(Qt::gray);
    QDir(f.dir.path()).mkpath(QStringLiteral("scans"));
    QVERIFY(scan.save(f.dir.filePath(QStringLiteral("scans/map.png"))));
    TestSupport::writeFile(f.dir.filePath(QStringLiteral("scans/scan.tif")), TestImages::multiPageTiff(3));
    f.open(file);
    TfrmImgShow *viewer = f.window->imageViewer();
    TVSection *ills = f.window->page(1)->Section();
    QVERIFY(ills->ItemCount() > 0);
    f.find<QTabWidget>(QStringLiteral("spcMain"))->setCurrentIndex(TfrmMain::IllTab);

    // Edit mode, Ctrl+F: the viewer opens modally; "Выбрать" gives the row the relative path and page.
    f.window->page(1)->setEditMode(true);
    // Row 0 of the illustrations list is the row that every step below acts on.
    ills->setItemIndex(0);
    bool chosen = false;
    // While the viewer is modal, map.png is selected in its file list and Choose is pressed.
    whenModal(QStringLiteral("TfrmImgShow"), [&](QWidget *) {
        auto *list = viewer->findChild<QListView *>(QStringLiteral("sShellListView"));
        auto *files = static_cast<QFileSystemModel *>(list->model());
        list->setCurrentIndex(files->index(f.dir.filePath(QStringLiteral("scans/map.png"))));
        clickIn(viewer, QStringLiteral("btnChoose"));
        chosen = true;
    });
    // The signal stands in for Ctrl+F on row 0.
    emit f.window->page(1)->Content()->chooseFileRequested(0);
    QVERIFY(chosen);
    // The row stores the path relative to the description's directory, with page 1.
    QCOMPARE(ills->FSects().at(0).vFilePath, QStringLiteral("scans/map.png"));
    QCOMPARE(ills->FSects().at(0).vFilePage, QStringLiteral("1"));
    QVERIFY(f.window->session().isModified());

    // A file in the parent directory: the location warning, and the row keeps its link.
    QTemporaryDir parentFile(f.dir.path() + QStringLiteral("/../outsideXXXXXX"));
    const QString outside = parentFile.path() + QStringLiteral("/out.png");
    QVERIFY(scan.save(outside));
    // The row is pointed at that file by a relative path with two dots, so the viewer starts there
    // and Choose picks the file.
    ills->RichEditChange(0, TVSection::FilePath, QStringLiteral("../") + QFileInfo(parentFile.path()).fileName() + QStringLiteral("/out.png"));
    whenModal(QStringLiteral("TfrmImgShow"), [&](QWidget *) { clickIn(viewer, QStringLiteral("btnChoose")); });
    emit f.window->page(1)->Content()->chooseFileRequested(0);
    QCOMPARE(f.messages.warnings.size(), 1);
    QVERIFY(f.messages.warnings.first().startsWith(QStringLiteral("Неверное расположение файла|Файл отчета должен располагаться")));
    // The row keeps the link it had, and the warning is the only effect.
    QVERIFY(ills->FSects().at(0).vFilePath.endsWith(QStringLiteral("/out.png")));

    // View mode: a .tif row opens the viewer, not modal, at its page.
    ills->RichEditChange(0, TVSection::FilePath, QStringLiteral("scans/scan.tif"));
    // Page "2" opens as page index 1, so the viewer counts pages from zero.
    ills->RichEditChange(0, TVSection::FilePage, QStringLiteral("2"));
    f.window->page(1)->setEditMode(false);
    emit f.window->page(1)->Content()->linkClicked(0);
    QVERIFY(viewer->isVisible());
    QVERIFY(!viewer->isModal());
    QCOMPARE(viewer->shownFile(), f.dir.filePath(QStringLiteral("scans/scan.tif")));
    QCOMPARE(viewer->currentPage(), 1);
    viewer->close();

    // A path written on Windows reaches the same file: the viewer shows it at its page...
    ills->RichEditChange(0, TVSection::FilePath, QStringLiteral("Scans\\SCAN.tif"));
    // Backslashes and a different letter case in the stored path still lead to scans/scan.tif, and
    // page "3" opens as index 2.
    ills->RichEditChange(0, TVSection::FilePage, QStringLiteral("3"));
    emit f.window->page(1)->Content()->linkClicked(0);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->shownFile(), f.dir.filePath(QStringLiteral("scans/scan.tif")));
    QCOMPARE(viewer->currentPage(), 2);
    viewer->close();
    // ...and Ctrl+F starts at it; cancelled, the stored form stays as it was.
    f.window->page(1)->setEditMode(true);
    // The path has a leading backslash, and the viewer starts at the file it resolves to.
    ills->RichEditChange(0, TVSection::FilePath, QStringLiteral("\\scans\\map.png"));
    QString startedAt;
    whenModal(QStringLiteral("TfrmImgShow"), [&](QWidget *) {
        startedAt = viewer->shownFile();
        clickIn(viewer, QStringLiteral("btnCancel"));
    });
    emit f.window->page(1)->Content()->chooseFileRequested(0);
    QCOMPARE(startedAt, f.dir.filePath(QStringLiteral("scans/map.png")));
    // Cancel leaves the stored text exactly as written, backslashes included, rather than the
    // resolved form.
    QCOMPARE(ills->FSects().at(0).vFilePath, QStringLiteral("\\scans\\map.png"));
}

// The "XML:" panel follows the file the window has open: save as, new, a failed load.
void FileCommandsTest::statusPanelNamesTheOpenFile()
{
    MainWindowFixture f;
    f.start();
    f.open(f.writeFullDescription());
    QCOMPARE(f.statusText(2), QStringLiteral("XML: description.xml"));
    // Save as to a new name changes the panel, and a new description empties it.
    f.dialogs.saveAnswer = f.dir.filePath(QStringLiteral("copy.xml"));
    f.window->tbtSaveAsXMLClick();
    QCOMPARE(f.statusText(2), QStringLiteral("XML: copy.xml"));
    f.window->tbtCreateXMLClick();
    QCOMPARE(f.statusText(2), QStringLiteral("XML:"));
    // A description is opened first, so the failed load follows a loaded file; a bare opening tag
    // is not a complete document.
    f.open(f.writeFullDescription());
    const QString broken = f.dir.filePath(QStringLiteral("broken.xml"));
    TestSupport::writeFile(broken, "<Header>");
    f.open(broken);
    // After the failure no file is the open description.
    QCOMPARE(f.window->session().filePath(), QString());
    QCOMPARE(f.statusText(2), QStringLiteral("XML:"));
}

void FileCommandsTest::cancelledSaveDialogWritesNothing()
{
    MainWindowFixture f;
    f.start();
    f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"))->setPlainText(QStringLiteral("Заголовок"));
    // The dialog is counted once, but no answer is set here, so nothing is written: the
    // description stays modified and without a path, and the directory stays empty.
    f.window->tbtSaveXMLClick();
    QCOMPARE(f.dialogs.saved, 1);
    QVERIFY(f.window->session().isModified());
    QVERIFY(f.window->session().filePath().isEmpty());
    QVERIFY(QDir(f.dir.path()).isEmpty());
}

void FileCommandsTest::noToMissingValueLeavesFileAndShowsEditor_data()
{
    // editor is the widget that gets cleared and field is the name the prompt must ask for. tab is
    // the tab expected after the jump, or -1 for the header fields, where no tab is checked.
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("tab");
    QTest::newRow("title in the header") << QStringLiteral("rchRepTitle") << QStringLiteral("Заголовок отчета") << -1;
    QTest::newRow("licence") << QStringLiteral("rchLicNum") << QStringLiteral("Номер лицензии") << -1;
    QTest::newRow("metadata") << QStringLiteral("rchVid") << QStringLiteral("Вид работ") << int(TfrmMain::MetaTab);
}

void FileCommandsTest::noToMissingValueLeavesFileAndShowsEditor()
{
    QFETCH(QString, editor);
    QFETCH(QString, field);
    QFETCH(int, tab);
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    f.open(file);
    const QByteArray before = TestSupport::readFile(file);
    // Starting on the illustrations tab means a jump to the metadata field has to switch tabs.
    f.find<QTabWidget>(QStringLiteral("spcMain"))->setCurrentIndex(TfrmMain::IllTab);
    f.find<QPlainTextEdit>(editor)->clear();
    // The prompt answers No, which stops the save at the missing value.
    f.prompt.answer = false;
    f.window->tbtSaveXMLClick();
    // Only the cleared field is asked about, and the place the prompt was given maps back to that
    // editor.
    QCOMPARE(f.prompt.asked, QStringList{field});
    QCOMPARE(f.window->editorOf(f.prompt.places.constFirst()), f.find<QWidget>(editor));
    // The file on disk is unchanged, and the window still holds the unsaved edit.
    QCOMPARE(TestSupport::readFile(file), before);
    QVERIFY(f.window->session().isModified());
    if (tab >= 0)
        QCOMPARE(f.find<QTabWidget>(QStringLiteral("spcMain"))->currentIndex(), tab);
    // Focus is checked with QTRY_COMPARE because it may arrive after the save call returns.
    QTRY_COMPARE(QApplication::focusWidget(), f.find<QWidget>(editor));
}

void FileCommandsTest::noToMissingMainRowSelectsTheRow_data()
{
    // caption is the row's text in the full model and field is the name the prompt asks for; in
    // the first row they differ by the asterisk, in the second they are the same.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("field");
    QTest::newRow("title page") << QStringLiteral("Титульный лист*") << QStringLiteral("Титульный лист");
    QTest::newRow("required group") << QStringLiteral("Реферат*") << QStringLiteral("Реферат*");
}

void FileCommandsTest::noToMissingMainRowSelectsTheRow()
{
    QFETCH(QString, caption);
    QFETCH(QString, field);
    TERModelType model = TestSupport::fullModel();
    int row = -1;
    // The loop keeps the last row whose text matches, and the caption must be present.
    for (int i = 0; i < model.vMainEls.size(); ++i) {
        if (model.vMainEls.at(i).vText == caption)
            row = i;
    }
    QVERIFY(row >= 0);
    // Clearing the row's file link makes that row the missing value.
    model.vMainEls[row].vFilePath.clear();
    MainWindowFixture f;
    f.start();
    const QString file = f.dir.filePath(QStringLiteral("unlinked.xml"));
    QVERIFY(DescriptionWriter(model, false, nullptr).write(file).written());
    f.open(file);
    const QByteArray before = TestSupport::readFile(file);
    f.find<QTabWidget>(QStringLiteral("spcMain"))->setCurrentIndex(TfrmMain::TechTab);
    // Editing the title gives the save something to write.
    f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"))->setPlainText(QStringLiteral("Новый заголовок"));
    f.prompt.answer = false;
    f.window->tbtSaveXMLClick();
    QCOMPARE(f.prompt.asked, QStringList{field});
    // The No answer switches to the main tab and selects the unlinked row.
    QCOMPARE(f.find<QTabWidget>(QStringLiteral("spcMain"))->currentIndex(), int(TfrmMain::MainTab));
    QCOMPARE(f.window->page(0)->Section()->ItemIndex(), row);
    QCOMPARE(TestSupport::readFile(file), before);
    QVERIFY(f.window->session().isModified());
}

void FileCommandsTest::acceptanceModeRequiresIntakeFields()
{
    // The same edit is tried in both modes, each in a fresh fixture.
    for (const bool acceptance : {true, false}) {
        MainWindowFixture f;
        f.start();
        const QString file = f.writeFullDescription();
        f.open(file, acceptance);
        f.find<QLineEdit>(QStringLiteral("sedtInNumDoc"))->clear();
        f.window->tbtSaveXMLClick();
        // Only acceptance asks for the incoming number. The prompt's default answer lets the save
        // go on, and only the acceptance save writes an IncomingNumber element.
        QCOMPARE(f.prompt.asked, acceptance ? QStringList{QStringLiteral("Входящий номер")} : QStringList());
        QCOMPARE(TestSupport::readFile(file).contains("IncomingNumber"), acceptance);
    }
}

void FileCommandsTest::newDescription()
{
    MainWindowFixture f;
    f.start();
    // The file is opened in acceptance and then edited, so the new description has unsaved changes
    // to ask about.
    f.open(f.writeFullDescription(), true);
    f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"))->setPlainText(QStringLiteral("изменено"));
    f.questions.answer = UserQuestions::Answer::No;
    f.find<QAction>(QStringLiteral("mnuCreateXML"))->trigger();
    // One question is asked and answered No, so the changes are dropped and the lists are reset.
    QCOMPARE(f.questions.asked, 1);
    // The main list comes back as only the service rows, and the other two lists are empty.
    QCOMPARE(f.window->page(0)->Section()->FSects(), TestSupport::serviceRows());
    QCOMPARE(f.window->page(1)->Section()->FSects().size(), 0);
    QCOMPARE(f.window->page(2)->Section()->FSects().size(), 0);
    QVERIFY(f.window->session().filePath().isEmpty());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Р Е Д А К Т О Р"));
    QVERIFY(!f.window->session().isModified());
    // The previous description's acceptance mode carries over to the new one.
    QVERIFY(f.window->session().isAcceptance());
    QVERIFY(f.window->page(0)->Section()->EditMode());
    // The pressed mode button names the mode a further press switches to.
    QVERIFY(f.find<QToolButton>(QStringLiteral("tbtEditMode"))->isChecked());
    QCOMPARE(f.find<QToolButton>(QStringLiteral("tbtEditMode"))->text(), QStringLiteral("   Режим просмотра     "));
    QVERIFY(!f.find<QAction>(QStringLiteral("mnuCreatePrintVer"))->isEnabled());
    QVERIFY(f.find<QLineEdit>(QStringLiteral("edtInvNum"))->text().isEmpty());
    QVERIFY(f.window->session().fields().vOEds.isEmpty());
    // Storage units, sheet count, technology version 4, and the author and co-executor counts all
    // show a new description's values.
    QCOMPARE(f.window->storageUnits()->units()->rowCount(), 0);
    QCOMPARE(f.find<QLineEdit>(QStringLiteral("sedtListsAll"))->text(), QStringLiteral("0"));
    QCOMPARE(f.window->session().fields().vTechVer, 4);
    QCOMPARE(f.window->session().fields().vAutors.size(), 0);
    QCOMPARE(f.find<QAbstractButton>(QStringLiteral("btnOtherAut"))->text(), QStringLiteral("Все авторы (0)"));
    QCOMPARE(f.find<QAbstractButton>(QStringLiteral("btnOrgS"))->text(), QStringLiteral("Орг. соисполнители (0)"));

    // Cancel keeps everything.
    f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"))->setPlainText(QStringLiteral("снова"));
    // Cancel leaves the edited title and the modified flag as they were.
    f.questions.answer = UserQuestions::Answer::Cancel;
    f.window->tbtCreateXMLClick();
    QCOMPARE(f.window->session().fields().vRepTitle, QStringLiteral("снова"));
    QVERIFY(f.window->session().isModified());
}

void FileCommandsTest::refusedExtension()
{
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    f.open(file);
    const TERModelType before = f.window->session().fields();
    // The bytes are the same as the valid file's and only the extension differs, so the refusal
    // rests on the extension alone.
    const QString text = f.dir.filePath(QStringLiteral("notes.txt"));
    TestSupport::writeFile(text, TestSupport::readFile(file));
    f.open(text);
    // Exactly one message is given, with an empty part before the bar, and it appears in both the
    // shown list and the plain list.
    QCOMPARE(f.messages.shown, QStringList{QStringLiteral("|Ошибка открытия файла")});
    QCOMPARE(f.messages.plain, QStringList{QStringLiteral("|Ошибка открытия файла")});
    // The fields stay as before, yet the previous file is no longer the open path.
    QCOMPARE(f.window->session().fields(), before);
    QVERIFY(f.window->session().filePath().isEmpty());
    QVERIFY(f.find<QProgressBar>(QStringLiteral("spgbLoad"))->isHidden());
    // An upper-case extension loads.
    const QString upper = f.dir.filePath(QStringLiteral("COPY.XML"));
    // The extension check ignores case, so COPY.XML opens.
    QFile::copy(file, upper);
    f.open(upper);
    QCOMPARE(f.window->session().filePath(), upper);
}

void FileCommandsTest::failedLoadKeepsPreviousDescription_data()
{
    // from is replaced by to in the valid file's bytes, and message is a part that the shown
    // messages must contain.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");
    // The schema name is changed to one with no schema file beside the program, and the message
    // names that file.
    QTest::newRow("schema not in the program's directory")
        << QByteArray("GeolRep7.xsd") << QByteArray("Other.xsd") << QStringLiteral("Other.xsd");
    QTest::newRow("not well-formed") << QByteArray("</Header>") << QByteArray("</Head") << QStringLiteral("Ошибка при загрузке XML");
    // Text is added inside an element that must hold a convertible value.
    QTest::newRow("value that cannot be converted")
        << QByteArray("<Catalogization>") << QByteArray("<Catalogization>maybe") << QStringLiteral("Ошибка при загрузке");
}

void FileCommandsTest::failedLoadKeepsPreviousDescription()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    MainWindowFixture f;
    f.start();
    const QString file = f.writeFullDescription();
    f.open(file);
    // An edit followed by a cleared modified flag means the window holds a changed title, but
    // opening asks nothing.
    f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"))->setPlainText(QStringLiteral("правка"));
    f.window->session().setModified(false);
    const TERModelType before = f.window->session().fields();
    // The window's fields, main rows and title text are captured to check that the failed load
    // leaves them untouched.
    const QList<TSectType> rows = f.window->page(0)->Section()->FSects();
    QByteArray bytes = TestSupport::readFile(file);
    QVERIFY(bytes.contains(from));
    bytes.replace(from, to);
    const QString damaged = f.dir.filePath(QStringLiteral("damaged.xml"));
    TestSupport::writeFile(damaged, bytes);
    f.open(damaged);
    QVERIFY(f.messages.shown.join(QLatin1Char('\n')).contains(message));
    QCOMPARE(f.window->session().fields(), before);
    QCOMPARE(f.window->page(0)->Section()->FSects(), rows);
    QCOMPARE(f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"))->toPlainText(), QStringLiteral("правка"));
    // Neither file becomes the open description: a save asks for a name.
    QVERIFY(f.window->session().filePath().isEmpty());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Р Е Д А К Т О Р"));
    QVERIFY(f.find<QProgressBar>(QStringLiteral("spgbLoad"))->isHidden());
    // The save goes to the dialog, and the damaged file's bytes are not touched.
    f.window->tbtSaveXMLClick();
    QCOMPARE(f.dialogs.saved, 1);
    QCOMPARE(TestSupport::readFile(damaged), bytes);
}

void FileCommandsTest::missingValueWindow()
{
    // A bare TfrmError is used here, outside any main window.
    TfrmError window;
    QCOMPARE(window.objectName(), QStringLiteral("TfrmError"));
    QCOMPARE(window.windowTitle(), QStringLiteral("  В н и м а н и е"));
    QCOMPARE(window.size(), QSize(500, 189));
    QLineEdit first, second;
    // FreeError clears the state before use and leaves ErrCode at 0.
    window.FreeError();
    QCOMPARE(window.MR.ErrCode, 0);
    window.SetError(QStringLiteral("Заголовок отчета"), &first);
    window.SetError(QStringLiteral("Вид работ"), &second);
    // Two SetError calls leave ErrCode at 1, not 2, and keep only the second widget; the label
    // names the second field.
    QCOMPARE(window.MR.ErrCode, 1);
    QCOMPARE(window.MR.ErrComponent.data(), &second);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("slblError"))->text(),
             QStringLiteral("Не заполнено обязательное поле:\n\"Вид работ\"\nпродолжить не зависимо от этого?"));
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("btnYes"))->text(), QStringLiteral("Да"));
    QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("btnNo"))->text(), QStringLiteral("Нет"));
    // A zero-delay singleShot fires once exec has started its event loop, so No is clicked inside
    // the modal run and exec returns Rejected.
    QTimer::singleShot(0, &window, [&] { window.findChild<QPushButton *>(QStringLiteral("btnNo"))->click(); });
    QCOMPARE(window.exec(), int(QDialog::Rejected));
    // FreeError afterwards resets the code and clears the widget pointer.
    window.FreeError();
    QCOMPARE(window.MR.ErrCode, 0);
    QVERIFY(!window.MR.ErrComponent);
}

void FileCommandsTest::errorStatementWindow()
{
    MainWindowFixture f;
    f.start();
    // On a new description the statement window opens non-modal and lists missing values, the
    // title among them.
    f.find<QAction>(QStringLiteral("mnuCreateErrList"))->trigger();
    TfrmErrorList *list = f.window->errorListWindow();
    QVERIFY(list->isVisible());
    QVERIFY(!list->isModal());
    QCOMPARE(list->objectName(), QStringLiteral("TfrmErrorList"));
    QCOMPARE(list->windowTitle(), QStringLiteral("Ведомость ошибок"));
    QVERIFY(list->text().contains(QStringLiteral("Выявлены ошибки (")));
    QVERIFY(list->text().contains(QStringLiteral("Заголовок")));
    // A later run replaces the text with the description's state now.
    f.open(f.writeFullDescription());
    f.find<QAction>(QStringLiteral("mnuCreateErrList"))->trigger();
    // With a full description open, the later run no longer names the report title.
    QVERIFY(!list->text().contains(QStringLiteral("Заголовок отчета")));
    // A long finding wraps at the window's edge: nothing to scroll sideways.
    auto *memo = list->findChild<QPlainTextEdit *>(QStringLiteral("smemErrorList"));
    // The text is 400 characters: replacing each "xx" with "x " gives 200 one-letter words
    // separated by spaces, so the line can only fit by wrapping.
    list->ShowStatement(QStringLiteral("\r\n1. ") + QString(40, QLatin1Char('x')).repeated(10).replace(QStringLiteral("xx"), QStringLiteral("x ")));
    // processEvents lets the text layout settle before the scroll bar is read.
    QCoreApplication::processEvents();
    QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
}

// The status panels show their whole texts, the long mode of acceptance included.
void FileCommandsTest::statusPanelsShowTheirWholeTexts()
{
    MainWindowFixture f;
    f.start();
    // A 1280 by 900 window gives the status bar room for the long acceptance mode text.
    f.window->resize(1280, 900);
    f.open(f.writeFullDescription(), true);
    QCoreApplication::processEvents();
    auto *mode = f.find<QLabel>(QStringLiteral("pnlMode"));
    QCOMPARE(mode->text(), QStringLiteral("Режим: ПРИЕМКА ОТЧЕТА В ФОНДАХ"));
    // The label's inner width must be at least the text's advance in its own font, so no part of
    // the text is cut off.
    QVERIFY(mode->contentsRect().width() >= mode->fontMetrics().horizontalAdvance(mode->text()));
    auto *schema = f.find<QLabel>(QStringLiteral("pnlXSD"));
    QVERIFY(schema->contentsRect().width() >= schema->fontMetrics().horizontalAdvance(schema->text()));
}

void FileCommandsTest::windowsCentredOnTheScreen()
{
    MainWindowFixture f;
    f.start();
    // Away from the middle, so that centring on the main window would show.
    f.window->move(f.window->screen()->availableGeometry().topLeft() + QPoint(150, 120));
    // The window sits 150 and 120 pixels from the screen's top left, so a dialog centred on it
    // would land away from the screen centre.
    const QPoint middle = f.window->screen()->availableGeometry().center();
    // A window counts as centred when its frame centre is within 2 pixels, summed over both axes,
    // of the centre of the available screen area.
    auto near = [&](const QWidget *window) {
        return (window->frameGeometry().center() - middle).manhattanLength() <= 2;
    };

    bool errorCentred = false;
    // The error window is modal, so its position is checked inside the handler before it is
    // rejected.
    whenModal(QStringLiteral("TfrmError"), [&](QWidget *error) {
        errorCentred = near(error);
        static_cast<QDialog *>(error)->reject();
    });
    f.window->errorWindow()->exec();
    QVERIFY(errorCentred);

    // The statement window is not modal, so it is checked after the trigger returns.
    f.find<QAction>(QStringLiteral("mnuCreateErrList"))->trigger();
    QVERIFY(near(f.window->errorListWindow()));
}

void FileCommandsTest::printVersionRunsInItsWindow()
{
    MainWindowFixture f;
    f.start();
    const QString description = f.writeFullDescription();
    f.open(description);
    QDir(f.dir.path()).mkpath(QStringLiteral("text"));
    // An empty report file is enough, because the conversion goes through the fixture's converter,
    // which records each call.
    QFile report(f.dir.filePath(QStringLiteral("text/report.docx")));
    QVERIFY(report.open(QIODevice::WriteOnly));
    report.close();
    // One report file, the same in two rows: one PDF.
    TVSection *main = f.window->page(0)->Section();
    // Rows 0 and 1 link the same report and the rest are unlinked, so only one conversion is
    // expected.
    for (int row = 0; row < main->ItemCount(); ++row)
        main->RichEditChange(row, TVSection::FilePath, row < 2 ? QStringLiteral("text/report.docx") : QString());
    auto *print = f.find<QAction>(QStringLiteral("mnuCreatePrintVer"));
    QVERIFY(print->isEnabled());
    QString label;
    bool closeWasOff = false;
    // The timer fires inside the print window's modal loop. It checks that Close starts disabled,
    // waits until Close is enabled, reads the label and closes the window.
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<TfrmPrintPDFV *>(QApplication::activeModalWidget());
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Формирование версии для печати"));
        closeWasOff = !window->findChild<QPushButton *>(QStringLiteral("btnClose"))->isEnabled();
        QTRY_VERIFY(window->findChild<QPushButton *>(QStringLiteral("btnClose"))->isEnabled());
        label = window->labelText();
        window->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    print->trigger();
    QVERIFY(closeWasOff);
    QCOMPARE(label, QStringLiteral("Процесс формирования завершен"));
    // One converter call covers the two rows that share a file, and the PDF name is N1 followed by
    // the source file's name.
    QCOMPARE(f.converter.calls, QStringList({QStringLiteral("text %1 1 0").arg(f.dir.filePath(QStringLiteral("text/report.docx")))}));
    QVERIFY(QFileInfo::exists(f.dir.filePath(QStringLiteral("Версия для печати/N1 report.docx.pdf"))));
}

// Cancel during a run stops it after the file being written; the files written stay.
void FileCommandsTest::printVersionCancelStopsAfterTheCurrentFile()
{
    MainWindowFixture f;
    f.start();
    f.open(f.writeFullDescription());
    QDir(f.dir.path()).mkpath(QStringLiteral("text"));
    TVSection *main = f.window->page(0)->Section();
    for (int row = 0; row < main->ItemCount(); ++row) {
        // Rows 0 to 2 link 0.odt to 2.odt, each created empty when its QFile opens, and the rows
        // after them are unlinked.
        const QString path = row < 3 ? QStringLiteral("text/%1.odt").arg(row) : QString();
        if (!path.isEmpty()) {
            QFile file(f.dir.filePath(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        main->RichEditChange(row, TVSection::FilePath, path);
    }
    // Cancel is pressed while the first file is being written.
    f.converter.onConvert = [&f] {
        // The check on calls limits the Cancel click to the first conversion.
        if (f.converter.calls.size() == 1)
            qobject_cast<TfrmPrintPDFV *>(QApplication::activeModalWidget())->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    };
    QString label;
    // The timer waits for Close to be enabled again after the cancel, reads the label and closes
    // the window.
    QTimer::singleShot(0, [&] {
        auto *window = qobject_cast<TfrmPrintPDFV *>(QApplication::activeModalWidget());
        QVERIFY(window);
        QTRY_VERIFY(window->findChild<QPushButton *>(QStringLiteral("btnClose"))->isEnabled());
        label = window->labelText();
        window->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    f.find<QAction>(QStringLiteral("mnuCreatePrintVer"))->trigger();
    QVERIFY2(label.startsWith(QStringLiteral("Формирование прервано")), qPrintable(label));
    // Only the first of the three conversions ran, and its PDF stays in the output folder.
    QCOMPARE(f.converter.calls.size(), 1);
    QCOMPARE(QDir(f.dir.filePath(QStringLiteral("Версия для печати"))).entryList(QDir::Files), QStringList({QStringLiteral("N1 0.odt.pdf")}));
}

// QTEST_MAIN supplies main, which runs each private slot in declaration order.
QTEST_MAIN(FileCommandsTest)
#include "filecommandstest.moc"
