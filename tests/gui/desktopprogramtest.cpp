// Recent files: kept newest first, ten at most, each with its mode, through the settings;
// the "Файл" menu lists them and opens one in its mode; a file gone is said and dropped.
// A description dropped on the window opens the same way. The window's layout comes back
// at the next start. A finding of the error statement leads to its place.
#include "mainwindowfixture.h"

#include "app/recentfiles.h"
#include "app/tfrmerrorlist.h"
#include "contentview/sectionpage.h"
#include "content/tvsection.h"
#include "app/windowlayout.h"
#include "model/partycatalogue.h"
#include "testsupport.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

class DesktopProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void keptNewestFirstTenAtMostThroughTheSettings()
    {
        QTemporaryDir scratch;
        const QString store = scratch.filePath(QStringLiteral("editor.ini"));
        {
            QSettings settings(store, QSettings::IniFormat);
            RecentFiles recent(&settings);
            // d0 to d11 go in oldest first, and the odd ones have the flag set. With ten kept, the
            // list runs from d11 down to d2 and d0 and d1 are gone. Adding d3 again moves it from
            // the middle to the front instead of adding a row, so nothing more falls off and d2
            // stays last.
            for (int i = 0; i < 12; ++i)
                recent.add(scratch.filePath(QStringLiteral("d%1.xml").arg(i)), i % 2 == 1);
            recent.add(scratch.filePath(QStringLiteral("d3.xml")), false); // again: to the front, in its new mode
        }
        QSettings settings(store, QSettings::IniFormat);
        // A new RecentFiles over the reopened store sees only what the first one kept.
        const QList<RecentFiles::Entry> entries = RecentFiles(&settings).entries();
        QCOMPARE(entries.size(), RecentFiles::Capacity);
        QCOMPARE(entries.first(), (RecentFiles::Entry{scratch.filePath(QStringLiteral("d3.xml")), false}));
        // d11 comes second because d3 moved ahead of it, and it keeps the flag it got as an odd
        // index.
        QCOMPARE(entries.at(1), (RecentFiles::Entry{scratch.filePath(QStringLiteral("d11.xml")), true}));
        QCOMPARE(entries.last().path, scratch.filePath(QStringLiteral("d2.xml"))); // d0 and d1 fell off
    }

    // The window gets a scratch settings file, so the recent list starts empty, while the
    // fixture's other services stay as they are.
    void theMenuOpensInTheModeAndDropsWhatIsGone()
    {
        MainWindowFixture f;
        QTemporaryDir scratch;
        QSettings settings(scratch.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
        TfrmMain::Services services = f.services();
        services.settings = &settings;
        f.window->setServices(services);
        f.start();
        auto *menu = f.find<QMenu>(QStringLiteral("mnuRecent"));
        QVERIFY2(!menu->isEnabled(), "nothing opened yet");

        const QString first = f.writeFullDescription(QStringLiteral("first.xml"));
        const QString second = f.writeFullDescription(QStringLiteral("second.xml"));
        // The first file opens with the mode flag set and the second without, so the second is
        // listed first.
        f.open(first, true);
        f.open(second);
        QCOMPARE(f.window->recentFiles(), QStringList({second, first}));
        QVERIFY(menu->isEnabled());
        // mnuRecent2 is the second entry, the older file that was opened in acceptance, so its
        // text ends with the mode in parentheses.
        QVERIFY(f.find<QAction>(QStringLiteral("mnuRecent2"))->text().endsWith(QStringLiteral("(приемка)")));

        // The modified flag is cleared first, so reopening is not held up by unsaved changes.
        f.window->session().setModified(false);
        f.find<QAction>(QStringLiteral("mnuRecent2"))->trigger();
        // The trigger reopens the older file in its stored mode, as the mode panel shows, and
        // moves it to the front of the list.
        QCOMPARE(f.window->session().filePath(), first);
        QCOMPARE(f.statusText(1), QStringLiteral("Режим: ПРИЕМКА ОТЧЕТА В ФОНДАХ"));
        QCOMPARE(f.window->recentFiles(), QStringList({first, second}));

        // After the reorder, mnuRecent2 stands for the second file, so deleting that file makes
        // the next trigger reach a missing path.
        QVERIFY(QFile::remove(second));
        f.find<QAction>(QStringLiteral("mnuRecent2"))->trigger();
        // A missing file gives exactly one warning, loses its entry and leaves the open
        // description in place.
        QCOMPARE(f.messages.warnings.size(), 1);
        QVERIFY(f.messages.warnings.first().contains(QStringLiteral("не найден")));
        QCOMPARE(f.window->recentFiles(), QStringList({first}));
        QCOMPARE(f.window->session().filePath(), first); // the open description stays
        // A fresh QSettings on the same file shows that the drop reached the store, not only the
        // menu.
        QSettings again(scratch.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
        QCOMPARE(RecentFiles(&again).entries().size(), 1);
    }

    // A description dropped on the window opens for editing after the save question.
    void aDroppedDescriptionOpensForEditing()
    {
        MainWindowFixture f;
        f.start();
        const QString first = f.writeFullDescription(QStringLiteral("first.xml"));
        const QString dropped = f.writeFullDescription(QStringLiteral("dropped.xml"));
        // The open description is in acceptance and marked modified, so loading the dropped file
        // raises the save question, which is answered No.
        f.open(first, true);
        f.window->session().setModified(true);
        f.questions.answer = UserQuestions::Answer::No;

        // A URL to a file of another kind must be refused already at drag enter, before any drop.
        QMimeData notADescription;
        notADescription.setUrls({QUrl::fromLocalFile(f.dir.filePath(QStringLiteral("report.odt")))});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &notADescription, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dropped)});
        // Drag enter has to be accepted before the drop itself is sent, in the same order as a
        // real drag.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.window.get(), &drop);
        // QTRY_COMPARE runs the event loop until the path changes, so an open that happens after
        // the drop event returns still counts.
        QTRY_COMPARE(f.window->session().filePath(), dropped);
        // One save question is asked for the one replaced description, and the dropped file opens
        // in edit mode, not in the previous file's mode.
        QCOMPARE(f.questions.asked, 1);
        QCOMPARE(f.statusText(1), QStringLiteral("Режим: РЕДАКТИРОВАНИЕ"));
    }

    // Place, size, folded header, tab and keep-on-top come back at the next start.
    void theLayoutComesBack()
    {
        QTemporaryDir scratch;
        QSettings settings(scratch.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
        QRect left;
        {
            // The first window lives in an inner scope and is closed and destroyed before a second
            // window starts on the same settings file.
            MainWindowFixture f;
            TfrmMain::Services services = f.services();
            services.settings = &settings;
            f.window->setServices(services);
            f.start();
            f.window->setGeometry(120, 90, 900, 700);
            // One click folds the header, and the folded state is read back below from the
            // button's text.
            f.find<QToolButton>(QStringLiteral("tbtHideOb"))->click();
            f.window->findChild<QTabWidget *>()->setCurrentIndex(TfrmMain::IllTab);
            f.find<QToolButton>(QStringLiteral("tbtTopMost"))->click();
            // The geometry is read back from the window, as it took it, not from the values asked
            // for.
            left = f.window->geometry();
            QVERIFY(f.window->close());
        }
        MainWindowFixture f;
        TfrmMain::Services services = f.services();
        services.settings = &settings;
        f.window->setServices(services);
        f.start();
        // Each setting from the first window comes back: geometry, folded header, tab, and
        // keep-on-top on both the button and the window flags.
        QCOMPARE(f.window->geometry(), left);
        QCOMPARE(f.find<QToolButton>(QStringLiteral("tbtHideOb"))->text(), QStringLiteral("Показать общие"));
        QCOMPARE(f.window->findChild<QTabWidget *>()->currentIndex(), int(TfrmMain::IllTab));
        QVERIFY(f.find<QToolButton>(QStringLiteral("tbtTopMost"))->isChecked());
        QVERIFY(f.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        // Only at the start: a new or opened description keeps what the user has set since.
        auto *tabs = f.window->findChild<QTabWidget *>();
        // These are the user's own changes after start: another tab, and a second click that
        // unfolds the header again.
        tabs->setCurrentIndex(TfrmMain::TechTab);
        f.find<QToolButton>(QStringLiteral("tbtHideOb"))->click();
        const QString file = f.writeFullDescription();
        // Both ways of loading, a new description and an opened file, run in turn on the same
        // window and must leave the tab and the header alone.
        for (const auto &load : std::initializer_list<std::function<void()>>{
                 [&f] { f.window->tbtCreateXMLClick(); }, [&f, &file] { f.open(file); }}) {
            load();
            QCOMPARE(tabs->currentIndex(), int(TfrmMain::TechTab));
            QCOMPARE(f.find<QToolButton>(QStringLiteral("tbtHideOb"))->text(), QStringLiteral("Свернуть общие"));
            QVERIFY2(!f.find<QToolButton>(QStringLiteral("tbtTopMost"))->isChecked(), "a load switches it off");
            QVERIFY(!f.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        }
        f.window->session().setModified(false);
    }

    void aPlaceNoScreenShowsIsIgnored()
    {
        QTemporaryDir scratch;
        QSettings settings(scratch.filePath(QStringLiteral("editor.ini")), QSettings::IniFormat);
        // The stored rectangle lies far outside any screen, and the other layout fields get plain
        // values.
        WindowLayout{QRect(40000, 40000, 800, 600), false, false, 0, false}.save(settings);
        MainWindowFixture f;
        TfrmMain::Services services = f.services();
        services.settings = &settings;
        f.window->setServices(services);
        f.start();
        // At start the window is not placed there but somewhere that onSomeScreen accepts.
        QVERIFY(f.window->geometry().x() < 40000);
        QVERIFY(WindowLayout::onSomeScreen(f.window->geometry()));
    }

    // A finding of the statement, chosen with Enter or a double-click, leads to its place.
    void aFindingLeadsToItsPlace()
    {
        MainWindowFixture f;
        f.start();
        // A full description is opened, and then two faults are made: the place-of-creation field
        // is emptied and row 0 of the main list links to a file that does not exist.
        f.open(f.writeFullDescription());
        auto *place = f.find<QLineEdit>(QStringLiteral("sedtPlaceCreateDoc"));
        place->setText(QString());
        TVSection *main = f.window->page(0)->Section();
        main->RichEditChange(0, TVSection::FilePath, QStringLiteral("text/нет.odt"));
        auto *tabs = f.window->findChild<QTabWidget *>();
        // Starting on the tables tab means the jump has to switch tabs to reach the field.
        tabs->setCurrentIndex(TfrmMain::TablTab);
        f.find<QAction>(QStringLiteral("mnuCreateErrList"))->trigger();
        auto *memo = f.window->errorListWindow()->findChild<QPlainTextEdit *>(QStringLiteral("smemErrorList"));
        // The lambda puts the text cursor at the start of the first block that holds the given
        // text, then returns the middle of the cursor's rectangle, where a double-click lands on
        // that line.
        const auto cursorOn = [memo](const QString &part) {
            const QTextBlock block = memo->document()->find(part).block();
            QTextCursor cursor(block);
            memo->setTextCursor(cursor);
            return memo->cursorRect(cursor).center();
        };

        cursorOn(QStringLiteral("Место составления"));
        // Enter on the line for the empty field shows the tab that holds the field and gives the
        // field focus.
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(tabs->currentWidget()->isAncestorOf(place), true);
        QCOMPARE(f.window->focusWidget(), place);

        // Another tab and row 3 are selected, so the jump to row 0 on the main tab has to change
        // both.
        tabs->setCurrentIndex(TfrmMain::TechTab);
        main->setItemIndex(3);
        const QPoint onFinding = cursorOn(QStringLiteral("нет.odt"));
        QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, onFinding);
        QCOMPARE(tabs->currentIndex(), int(TfrmMain::MainTab));
        QCOMPARE(main->ItemIndex(), 0);

        cursorOn(QStringLiteral("Выявлены ошибки"));
        QTest::keyClick(memo, Qt::Key_Return); // the header line leads nowhere
        QCOMPARE(main->ItemIndex(), 0);
        f.window->session().setModified(false);
    }

    // Each kind of place the core names leads to the widget that shows it.
    void everyKindOfPlaceHasItsWidget()
    {
        // Each case pairs a place built from the description types with the object name of the
        // widget that editorOf must return.
        MainWindowFixture f;
        f.start();
        const PartyRole &customer = TestSupport::role("OrgCustomer");
        const PartyRole &authors = TestSupport::role("Authors");
        // For the authors, entry 1 has its own button and entry 3 falls back to the all-authors
        // button; the customer as a whole maps to its line edit, and its first entry maps to its
        // button.
        const QList<QPair<DescriptionPlace, QString>> cases = {
            {TestSupport::fieldPlace("sedtDirSize"), QStringLiteral("sedtDirSize")},
            {DescriptionPlace::ofParty(customer), QStringLiteral("edtOrgZ")},
            {DescriptionPlace::ofPartyEntry(customer, 0), QStringLiteral("btnOrgZ")},
            {DescriptionPlace::ofParty(authors), QStringLiteral("btnOtherAut")},
            {DescriptionPlace::ofPartyEntry(authors, 1), QStringLiteral("btnAut2")},
            {DescriptionPlace::ofPartyEntry(authors, 3), QStringLiteral("btnOtherAut")},
        };
        for (const auto &[place, name] : cases) {
            const QWidget *widget = f.window->editorOf(place);
            QVERIFY2(widget, qPrintable(name));
            QCOMPARE(widget->objectName(), name);
        }
        // A main-list row maps to the first page, while the record dialog and a default-built
        // place map to no widget.
        QCOMPARE(f.window->editorOf(DescriptionPlace::ofMainRow(2)), f.window->page(0));
        QCOMPARE(f.window->editorOf(DescriptionPlace::ofRecordDialog()), nullptr);
        QCOMPARE(f.window->editorOf(DescriptionPlace()), nullptr);
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs each private slot in
// turn.
QTEST_MAIN(DesktopProgramTest)
#include "desktopprogramtest.moc"
