// A linked row clicked in view mode opens its file by the stored path's ending, through
// the doubles of the desktop and the office; the progress window of text documents
// always closes, and its Cancel ends the wait.
#include "mainwindowfixture.h"

#include "contentview/sectionpage.h"
#include "contentview/tvcontent.h"
#include "content/tvsection.h"
#include "dialogs/tfrmopenfileprogress.h"
#include "model/reportpath.h"
#include "office/documentopener.h"
#include "viewer/tfrmimgshow.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTimer>

class LinkedRowsTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh fixture for each test: the window starts, the full description is written into the
    // temporary directory and opened, so every stored path resolves against directory; list is the
    // section shown on page 1.
    void init()
    {
        f = std::make_unique<MainWindowFixture>();
        f->start();
        f->open(f->writeFullDescription());
        directory = f->dir.path();
        list = f->window->page(1)->Section();
    }
    void cleanup()
    {
        // Clears the modified flag before the fixture and its window are destroyed, so no test
        // ends with unsaved changes.
        f->window->session().setModified(false);
        f.reset();
    }

    void openingFollowsTheEnding_data()
    {
        // Each row gives the stored path, page and address of a new linked row, the calls the
        // office double must record, the files the desktop double must open (%1 in both becomes
        // the report directory) and a fragment of the one expected warning, empty when none may be
        // shown.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("officeCalls");
        QTest::addColumn<QStringList>("openedByDesktop");
        QTest::addColumn<QString>("warning");
        // An empty address gives a load and a front call with no select between them.
        QTest::newRow("text document, empty address: at 0")
            << "text/a.docx" << "" << "" << QStringList{"load %1/text/a.docx", "front %1/text/a.docx"} << QStringList() << "";
        QTest::newRow("text document at an offset")
            << "text/a.odt" << "" << "5000" << QStringList{"load %1/text/a.odt", "select 5000", "front %1/text/a.odt"} << QStringList() << "";
        // "12a" is no number, so no select call is made, matching positionOf giving 0 for "12a" in
        // anAddressBecomesAPosition.
        QTest::newRow("text document, an address that is no number: at 0")
            << "text/a.rtf" << "" << "12a" << QStringList{"load %1/text/a.rtf", "front %1/text/a.rtf"} << QStringList() << "";
        // A workbook's select call carries the page and the address together.
        QTest::newRow("workbook at sheet and cell")
            << "tables/b.xlsx" << "Лист2" << "$C$7" << QStringList{"load %1/tables/b.xlsx", "select Лист2 $C$7", "front %1/tables/b.xlsx"} << QStringList() << "";
        // The ending is matched by case: ".XLSX" does not pick the office, so the desktop opens
        // the file.
        QTest::newRow("upper-case ending goes to the desktop")
            << "tables/b.XLSX" << "Лист2" << "$C$7" << QStringList() << QStringList{"%1/tables/b.XLSX"} << "";
        QTest::newRow("a photo goes to the desktop")
            << "graphics/map.jpg" << "" << "" << QStringList() << QStringList{"%1/graphics/map.jpg"} << "";
        // A script reaches neither the office nor the desktop; only a warning is shown.
        QTest::newRow("a script is never run")
            << "tools/run.sh" << "" << "" << QStringList() << QStringList() << "является программой";
        QTest::newRow("outside the report")
            << "../a.docx" << "" << "" << QStringList() << QStringList() << "вне каталога";
        // Backslashes become slashes, so this row expects the same calls as the forward-slash row
        // for a.odt.
        QTest::newRow("text document by a Windows path")
            << "text\\a.odt" << "" << "5000" << QStringList{"load %1/text/a.odt", "select 5000", "front %1/text/a.odt"} << QStringList() << "";
        // A leading backslash is read as the report's root, not the disk's: the file resolves to
        // tables/b.xlsx under the report directory.
        QTest::newRow("workbook by a path without a drive")
            << "\\tables\\b.xlsx" << "Лист2" << "$C$7" << QStringList{"load %1/tables/b.xlsx", "select Лист2 $C$7", "front %1/tables/b.xlsx"} << QStringList() << "";
        QTest::newRow("a photo by a Windows path goes to the desktop")
            << "graphics\\map.jpg" << "" << "" << QStringList() << QStringList{"%1/graphics/map.jpg"} << "";
        // The ".." steps are still caught after the backslashes are converted.
        QTest::newRow("outside the report by a Windows path")
            << "text\\..\\..\\a.docx" << "" << "" << QStringList() << QStringList() << "вне каталога";
    }

    void openingFollowsTheEnding()
    {
        QFETCH(QString, path);
        QFETCH(QString, page);
        QFETCH(QString, address);
        QFETCH(QStringList, officeCalls);
        QFETCH(QStringList, openedByDesktop);
        QFETCH(QString, warning);
        // The office shows the document's window once it was asked to load it.
        f->desktop.onWait = [this, path](int) {
            // Nothing happens before the office's first call, and window 77 is added only once,
            // however many waits follow.
            if (f->office.calls.isEmpty() || f->desktop.windows.contains(77))
                return;
            const QString name = QFileInfo(path).fileName();
            // ".xls" also matches ".xlsx"; every other name gets a writer window.
            const QString windowClass = name.contains(QStringLiteral(".xls")) ? QStringLiteral("libreoffice-calc") : QStringLiteral("libreoffice-writer");
            f->desktop.addWindow(77, {QStringLiteral("/usr/lib/libreoffice/program/soffice.bin"), windowClass, name + QStringLiteral(" - LibreOffice")});
            // The document counts as open under its absolute local path, e.g. "text\\a.odt"
            // becomes directory + "/text/a.odt", the form the expected calls use.
            f->office.openDocuments.insert(directory + QLatin1Char('/') + ReportPath::localForm(path));
        };
        // One plain paragraph of 6,000 characters: Word's positions are the office's offsets.
        f->office.bodyText = QString(6000, QLatin1Char('x'));
        // The new row goes last, so ItemCount() - 1 is its index for linkClicked.
        list->Add(0, {}, QStringLiteral("Рисунок"), {}, path, page, address, false);
        emit f->window->page(1)->Content()->linkClicked(list->ItemCount() - 1);
        QStringList expected;
        // Each expected call gets the report directory in place of %1, e.g. "load %1/text/a.docx"
        // becomes "load " + directory + "/text/a.docx".
        for (const QString &call : officeCalls)
            expected << call.arg(directory);
        QCOMPARE(f->office.calls, expected);
        QStringList opened;
        for (const QString &file : openedByDesktop)
            opened << file.arg(directory);
        QCOMPARE(f->desktop.opened, opened);
        // With no warning expected, no message of any kind may be shown; otherwise exactly one
        // warning must carry the fragment.
        if (warning.isEmpty()) {
            QVERIFY2(f->messages.shown.isEmpty(), qPrintable(f->messages.shown.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(f->messages.warnings.size(), 1);
            QVERIFY2(f->messages.warnings.first().contains(warning), qPrintable(f->messages.warnings.first()));
        }
    }

    void anImageOpensInTheViewerAtItsPage()
    {
        // A ".tif" row with page "3" opens in the program's own viewer, with neither the office
        // nor the desktop called.
        list->Add(0, {}, QStringLiteral("Скан"), {}, QStringLiteral("scans/s.tif"), QStringLiteral("3"), {}, false);
        emit f->window->page(1)->Content()->linkClicked(list->ItemCount() - 1);
        auto *viewer = f->window->findChild<TfrmImgShow *>();
        QVERIFY(viewer && viewer->isVisible());
        // The viewer records that it was opened from a row, with the absolute file path and the
        // page text as stored.
        QVERIFY(viewer->ViewerFromRow);
        QCOMPARE(viewer->ViewerFilePath, directory + QStringLiteral("/scans/s.tif"));
        QCOMPARE(viewer->ViewerPageText, QStringLiteral("3"));
        QVERIFY(f->office.calls.isEmpty());
        QVERIFY(f->desktop.opened.isEmpty());

        // A path written on Windows names the same file.
        viewer->close();
        // The viewer pointer found before closing is read again, so this second click is expected
        // to reuse the same viewer, now at page "2".
        list->Add(0, {}, QStringLiteral("Скан"), {}, QStringLiteral("\\scans\\s.tif"), QStringLiteral("2"), {}, false);
        emit f->window->page(1)->Content()->linkClicked(list->ItemCount() - 1);
        QCOMPARE(viewer->ViewerFilePath, directory + QStringLiteral("/scans/s.tif"));
        QCOMPARE(viewer->ViewerPageText, QStringLiteral("2"));
    }

    void cancelEndsTheWaitAndTheWindowCloses()
    {
        // The opener is built directly on the fixture's doubles, outside the main window, and the
        // progress dialog drives it.
        DocumentOpener opener(f->desktop, f->office, f->messages);
        opener.setDescriptionDirectory(directory);
        TfrmOpenFileProgress progress(opener, f->window.get());
        progress.ofpFilePath = QStringLiteral("text/a.docx");
        progress.ofpAddress = QStringLiteral("0");
        // The desktop double counts its waits; Escape is pressed during the third one.
        f->desktop.onWait = [&progress](int count) {
            if (count == 3)
                QTest::keyClick(&progress, Qt::Key_Escape);
        };
        // If the wait never ends, this rejects the dialog after 5 s, so exec returns and the
        // Accepted comparison fails instead of hanging.
        QTimer::singleShot(5000, &progress, &QDialog::reject); // never left waiting
        // Escape ends the wait but does not reject the dialog: exec still returns Accepted.
        QCOMPARE(progress.exec(), int(QDialog::Accepted));
        // No wait follows the cancelled third one.
        QCOMPARE(f->desktop.waits.size(), 3);
        QVERIFY(opener.CaptureCancelled);
        // Exactly one plain message: a '|' followed by the opener's failure text.
        QCOMPARE(f->messages.plain, QStringList({QLatin1Char('|') + DocumentOpener::openFailureText()}));
        QCOMPARE(progress.findChild<QWidget *>(QStringLiteral("slblOpenFileName"))->property("text").toString(), progress.ofpFilePath);
        // The dialog keeps a fixed size of 465 by 186.
        QCOMPARE(progress.size(), QSize(465, 186));
    }

    // The window hands the office's reports to its capture: with the hook unable to start
    // (no X11 session) the button still starts a capture, a reported selection links the
    // row, and leaving the page stops the office's watch.
    void anOfficeSelectionLinksTheRowWhereTheHookCannotStart()
    {
        // The office double holds a Calc selection under id 5, for b.ods in the report's tables
        // folder, sheet "Лист1", cell "$C$3".
        DocumentSelection book;
        book.kind = DocumentSelection::Kind::Calc;
        book.calc = {QStringLiteral("b.ods"), directory + QStringLiteral("/tables"), QStringLiteral("Лист1"), QStringLiteral("$C$3")};
        f->office.documents.insert(5, book);
        // The mouse hook fails to start, as it does without an X11 session.
        f->hook.startResult = false;
        auto *tabs = f->find<QTabWidget>(QStringLiteral("spcMain"));
        // Switches to the Ill tab, turns on editing mode there and selects row 0, the row the
        // capture will link.
        tabs->setCurrentIndex(TfrmMain::IllTab);
        f->find<QToolButton>(QStringLiteral("tbtEditModeIll"))->click();
        list->ItemClick(0);
        auto *find = f->find<QToolButton>(QStringLiteral("tbtFindIll"));
        find->click();
        QVERIFY(find->isChecked());
        QVERIFY(f->messages.shown.isEmpty());
        // Pressing find installs the window as the office's selection listener.
        QVERIFY(f->office.selectionListener);
        f->office.selectionListener->OnOfficeSelection(5);
        // QTRY_COMPARE waits for the row to update; the path is stored relative to the report,
        // directory + "/tables" and "b.ods" giving "tables/b.ods".
        QTRY_COMPARE(list->FSects().at(0).vAddress, QStringLiteral("$C$3"));
        QCOMPARE(list->FSects().at(0).vFilePath, QStringLiteral("tables/b.ods"));
        QVERIFY(f->window->session().isModified());
        // Leaving the tab removes the listener and releases the find button.
        tabs->setCurrentIndex(TfrmMain::MainTab);
        QVERIFY(!f->office.selectionListener);
        QVERIFY(!find->isChecked());
    }

    void anAddressBecomesAPosition()
    {
        // positionOf trims spaces (" 42 " gives 42), gives 0 for an empty, negative or non-numeric
        // address, and keeps values beyond 32 bits, hence qint64.
        const struct
        {
            const char *address;
            qint64 position;
        } cases[] = {{"0", 0}, {"17", 17}, {" 42 ", 42}, {"12a", 0}, {"-5", 0}, {"", 0}, {"99999999999", 99999999999LL}};
        for (const auto &c : cases)
            QCOMPARE(TfrmOpenFileProgress::positionOf(QString::fromLatin1(c.address)), c.position);
    }

private:
    // Recreated in init and released in cleanup; list points into the window f owns and is valid
    // only until cleanup.
    std::unique_ptr<MainWindowFixture> f;
    QString directory;
    TVSection *list = nullptr;
};

QTEST_MAIN(LinkedRowsTest)
#include "linkedrowstest.moc"
