// The main window: layout, start-up, command line, close check, window commands.
#include "mainwindowfixture.h"

#include "app/qttranslation.h"
#include "content/tvsection.h"
#include "dialogs/messageboxmessages.h"
#include "dialogs/tfrmfind.h"
#include "modaldriver.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTranslator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

// Each private slot runs as one test, _data slots feed rows to their namesakes, and most tests
// build their own MainWindowFixture so each starts from a new window.
class TfrmMainTest : public QObject
{
    Q_OBJECT

private slots:
    void layoutAtStartUp();
    void menusAndToolbar();
    void firstActivationMarksSavedAndArmsToolbars();
    void commandLine_data();
    void commandLine();
    void closeCheck_data();
    void closeCheck();
    void foldingRestoresHeightAndMinimum();
    void headerShowsEveryControlWithoutScrolling();
    void keepOnTopAndDialogsTurnItOff();
    void tabChangeStopsCapture();
    void wheelScrollsFieldTabsBySixteenPixels();
    void hotKeyTogglesFindMode();
    void closingInFindModeLeavesFindMode();
    void saveQuestionInRussian_data();
    void saveQuestionInRussian();
    void messageBoxesInRussian();
    void qtTextsInRussian();
};

namespace {

// What a message box showed, and the answer given by clicking the button of the given text.
struct ShownBox
{
    // Stays false when no message box appears while the action runs.
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Button texts in the order the box holds them.
    QStringList buttons;
};

// The handler is registered before the action runs because the box's exec blocks until it is
// answered; the handler records what it sees, then clicks the button with the given text, or
// rejects the box when none matches so the action can still return.
ShownBox answerMessageBox(const QString &buttonText, const std::function<void()> &action)
{
    ShownBox seen;
    whenModal(QStringLiteral("QMessageBox"), [&](QWidget *modal) {
        auto *box = static_cast<QMessageBox *>(modal);
        // The button list starts empty and is filled by the loop below.
        seen = {true, box->windowTitle(), box->text(), box->icon(), {}};
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            seen.buttons << button->text();
            if (button->text() == buttonText)
                chosen = button;
        }
        if (chosen)
            chosen->click();
        else
            box->reject();
    });
    action();
    return seen;
}

// Everything posted so far has been handled: a call queued now comes after it.
bool postedEventsHandled()
{
    // The flag is shared so it outlives this function if the wait times out and the queued call
    // runs later.
    const auto reached = std::make_shared<bool>(false);
    // A queued call runs only after the events already posted, so reaching it proves they were
    // handled.
    QMetaObject::invokeMethod(qApp, [reached] { *reached = true; }, Qt::QueuedConnection);
    // Gives up after ten seconds and returns false.
    return QTest::qWaitFor([reached] { return *reached; }, 10000);
}

// The find window is a window of its own, not a child of the main window.
TfrmFind *findWindow()
{
    // Scans all top-level widgets and returns the first find window, or null when there is none.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *find = qobject_cast<TfrmFind *>(window))
            return find;
    }
    return nullptr;
}

}

// start() is not called, so these are the values right after construction, before the first
// activation.
void TfrmMainTest::layoutAtStartUp()
{
    MainWindowFixture f;
    TfrmMain &w = *f.window;
    QCOMPARE(w.objectName(), QStringLiteral("TfrmMain"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Р Е Д А К Т О Р  (версия 1.2.3)"));
    // The 569-pixel minimum height is also what unfolding the header restores.
    QCOMPARE(w.size(), QSize(844, 684));
    QCOMPARE(w.minimumSize(), QSize(844, 569));
    QVERIFY(f.find<QToolBar>(QStringLiteral("tbrMain")));
    QVERIFY(f.find<QScrollArea>(QStringLiteral("scbMain"))->maximumHeight() <= 244);

    auto *tabs = f.find<QTabWidget>(QStringLiteral("spcMain"));
    const QStringList sheets{QStringLiteral("tshTech"), QStringLiteral("tshMeta"), QStringLiteral("tshMain"),
                             QStringLiteral("tshIll"), QStringLiteral("tshTabl")};
    const QStringList captions{QStringLiteral("Технологические сведения"), QStringLiteral("Метаданные"),
                               QStringLiteral("Сводное содержание"), QStringLiteral("Список иллюстраций"),
                               QStringLiteral("Список таблиц")};
    QCOMPARE(tabs->count(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(tabs->widget(i)->objectName(), sheets.at(i));
        QCOMPARE(tabs->tabText(i), captions.at(i));
    }
    for (const char *name : {"sbxCont", "sbxIll", "sbxTabl", "ContScrollBox", "IllScrollBox", "TablScrollBox"})
        QVERIFY2(f.find<QWidget>(QLatin1String(name)), name);

    const QStringList panels{QStringLiteral("Инв.№:"), QStringLiteral("Режим:"), QStringLiteral("XML:"),
                             QStringLiteral("XSD:")};
    // Minimum widths of the status panels, in the same order as their captions.
    const int widths[] = {230, 230, 200, 50};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(f.statusText(i), panels.at(i));
        // Panel names are looked up by the same index as the caption and width.
        QCOMPARE(w.findChild<QLabel *>(QStringList{"pnlInvNum", "pnlMode", "pnlXML", "pnlXSD"}.at(i))->minimumWidth(),
                 widths[i]);
    }
    // The load progress bar is hidden until a load is running.
    QVERIFY(f.find<QProgressBar>(QStringLiteral("spgbLoad"))->isHidden());
    // Hints stay long enough to read a long number or path in full.
    for (const char *name : {"edtInvNum", "edtInvNumTGF", "pnlInvNum", "pnlMode", "pnlXML", "pnlXSD", "tbtHelp"})
        QCOMPARE(f.find<QWidget>(QLatin1String(name))->toolTipDuration(), 60000);

    // The 25 service rows are in the main list; the other two lists are empty.
    QCOMPARE(w.page(0)->Section()->FSects(), TestSupport::serviceRows());
    // The illustration and table lists of pages 1 and 2 start empty.
    QCOMPARE(w.page(1)->Section()->FSects().size(), 0);
    QCOMPARE(w.page(2)->Section()->FSects().size(), 0);
    QVERIFY(!w.session().isAcceptance());
    QVERIFY(w.session().filePath().isEmpty());
}

void TfrmMainTest::menusAndToolbar()
{
    MainWindowFixture f;
    // The captions of the two menu buttons keep their leading and trailing spaces.
    const QList<QPair<QString, QString>> buttons{{"tbtOpenXML", "  Файл "}, {"tbtCreateXML", "  Инструменты "},
                                                  {"tbtHideOb", "Свернуть общие"}, {"tbtTopMost", "Поверх"},
                                                  {"tbtUndo", "Отмена"}};
    for (const auto &[name, caption] : buttons)
        QCOMPARE(f.find<QToolButton>(name)->text(), caption);
    QVERIFY(f.find<QToolButton>(QStringLiteral("tbtHelp")));

    const QList<QPair<QString, QString>> items{
        {"mnuSave", "Сохранить XML"},
        {"mnuSaveAs", "Сохранить XML как"},
        {"mnuOpen", "Открыть XML для редактирования"},
        {"mnuOpenPr", "Открыть XML для приемки отчета в фондах"},
        {"mnuCreateXML", "Создать новый XML"},
        {"mnuExit", "Выход"},
        {"mnuCreateErrList", "Сформировать ведомость ошибок"},
        {"mnuCreatePrintVer", "Сформировать версию для печати (PDF)"}};
    for (const auto &[name, caption] : items)
        QCOMPARE(f.find<QAction>(name)->text(), caption);
    // The file and tools menus hang on their toolbar buttons.
    QCOMPARE(f.find<QToolButton>(QStringLiteral("tbtOpenXML"))->menu()->objectName(), QStringLiteral("PMenuFile"));
    QCOMPARE(f.find<QToolButton>(QStringLiteral("tbtCreateXML"))->menu()->objectName(), QStringLiteral("PMenuTools"));
    // The print version item starts disabled.
    QVERIFY(!f.find<QAction>(QStringLiteral("mnuCreatePrintVer"))->isEnabled());
}

void TfrmMainTest::firstActivationMarksSavedAndArmsToolbars()
{
    MainWindowFixture f;
    // A new window counts as modified until start() brings its first activation, which clears the
    // flag.
    QVERIFY(f.window->session().isModified());
    f.start();
    QVERIFY(!f.window->session().isModified());
    // The click events have set the main list's toolbar for its first row, a service row.
    QVERIFY(!f.find<QToolButton>(QStringLiteral("tbtMinus"))->isEnabled());
    // Later activations change nothing.
    f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"))->setPlainText(QStringLiteral("x"));
    // A second activation must not clear the flag that the title change set.
    f.window->FormActivate();
    QVERIFY(f.window->session().isModified());
}

void TfrmMainTest::commandLine_data()
{
    QTest::addColumn<bool>("existingFile");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("validated");
    // A lowercase "b" after an existing file skips validation, an uppercase "B" does not, and with
    // a missing file the "b" has no effect.
    QTest::newRow("file") << true << QString() << true << true;
    QTest::newRow("file b") << true << QStringLiteral("b") << true << false;
    QTest::newRow("file B") << true << QStringLiteral("B") << true << true;
    QTest::newRow("no file, b") << false << QStringLiteral("b") << false << true;
}

void TfrmMainTest::commandLine()
{
    QFETCH(bool, existingFile);
    QFETCH(QString, second);
    QFETCH(bool, opened);
    QFETCH(bool, validated);
    QTemporaryDir dir;
    // A schema-invalid description: validation reports it, and the load goes on.
    const QString file = dir.filePath(QStringLiteral("report.xml"));
    {
        MainWindowFixture writer;
        const QString full = writer.writeFullDescription();
        QByteArray bytes = TestSupport::readFile(full);
        // An element the schema does not expect makes the description invalid while it still
        // loads.
        bytes.replace("<ReportTitle>", "<Unexpected/><ReportTitle>");
        TestSupport::writeFile(file, bytes);
    }
    QStringList arguments{existingFile ? file : dir.filePath(QStringLiteral("missing.xml"))};
    if (!second.isEmpty())
        arguments << second;
    MainWindowFixture f(arguments);
    // Called before start(); the result says whether the command line named a file that will be
    // opened.
    QCOMPARE(f.window->openFromCommandLine(), opened);
    f.start();
    if (opened)
        QTRY_COMPARE(f.window->session().filePath(), file);
    // In the rows without a file there is nothing to wait for, so the test instead makes sure
    // every deferred start-up step has run before checking.
    QVERIFY2(postedEventsHandled(), "the window's deferred start-up steps ran");
    QCOMPARE(f.window->session().filePath(), opened ? file : QString());
    QCOMPARE(f.statusText(1), opened ? QStringLiteral("Режим: РЕДАКТИРОВАНИЕ") : QStringLiteral("Режим:"));
    QCOMPARE(f.window->skipValidation(), !validated);
    // A file from the command line is opened without any file dialog.
    QCOMPARE(f.dialogs.opened, 0);
    const bool validationShown = f.messages.shown.join(QLatin1Char('\n')).contains(QStringLiteral("Ошибка проверки на валидность"));
    QCOMPARE(validationShown, opened && validated);

    // The flag holds for every later open of the run.
    if (opened) {
        f.open(file);
        const int shown = int(f.messages.shown.filter(QStringLiteral("Ошибка проверки на валидность")).size());
        QCOMPARE(shown, validated ? 2 : 0);
    }
}

void TfrmMainTest::closeCheck_data()
{
    QTest::addColumn<bool>("withPath");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAnswer");
    QTest::addColumn<bool>("promptAnswer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("fileChanged");
    using A = UserQuestions::Answer;
    // Columns: whether the description has a path, the answer to the save question, the name given
    // to the save dialog, the answer to the question about an empty value, and the expected
    // outcome.
    QTest::newRow("no") << true << int(A::No) << QString() << true << true << false;
    QTest::newRow("cancel") << true << int(A::Cancel) << QString() << true << false << false;
    QTest::newRow("yes, path") << true << int(A::Yes) << QString() << true << true << true;
    // The title is emptied; answering no to its question stops the save, so the window stays open
    // and nothing is written.
    QTest::newRow("yes, path, Нет to a missing value") << true << int(A::Yes) << QString() << false << false << false;
    // With no path the save dialog is asked; an empty name stands for cancelling it, which keeps
    // the window open.
    QTest::newRow("yes, no path, dialog cancelled") << false << int(A::Yes) << QString() << true << false << false;
    QTest::newRow("yes, no path, name given") << false << int(A::Yes) << QStringLiteral("new.xml") << true << true
                                              << true;
}

void TfrmMainTest::closeCheck()
{
    QFETCH(bool, withPath);
    QFETCH(int, answer);
    QFETCH(QString, saveAnswer);
    QFETCH(bool, promptAnswer);
    QFETCH(bool, closes);
    QFETCH(bool, fileChanged);
    MainWindowFixture f;
    f.start();
    QString file;
    // With a path the description is opened from a written file; without one, a name given in this
    // case is what the save dialog returns.
    if (withPath) {
        file = f.writeFullDescription();
        f.open(file);
        QCOMPARE(f.window->session().filePath(), file);
    } else if (!saveAnswer.isEmpty()) {
        file = f.dir.filePath(saveAnswer);
        f.dialogs.saveAnswer = file;
    }
    // The file's bytes before closing, so a change can be told by comparing.
    const QByteArray before = withPath ? TestSupport::readFile(file) : QByteArray();
    // An emptied title: with "Нет" to its question nothing is written.
    f.find<QPlainTextEdit>(QStringLiteral("rchRepTitle"))->setPlainText(promptAnswer ? QStringLiteral("Новый заголовок") : QString());
    QVERIFY(f.window->session().isModified());
    f.questions.answer = UserQuestions::Answer(answer);
    f.prompt.answer = promptAnswer;

    // close() returns whether the window actually closed.
    QCOMPARE(f.window->close(), closes);
    // The save question is asked exactly once, whatever the answer.
    QCOMPARE(f.questions.asked, 1);
    QCOMPARE(f.window->isVisible(), !closes);
    if (withPath)
        QCOMPARE(TestSupport::readFile(file) != before, fileChanged);
    else
        QCOMPARE(QFileInfo::exists(f.dir.filePath(QStringLiteral("new.xml"))), fileChanged);
    // The modified flag clears exactly when the description was written.
    QCOMPARE(!f.window->session().isModified(), fileChanged);
}

// At 1280 x 1024 the header, at most 244 pixels high, holds every control in view.
void TfrmMainTest::headerShowsEveryControlWithoutScrolling()
{
    MainWindowFixture f;
    f.start();
    // The window is sized large enough that the header is limited by its own 244-pixel cap, not by
    // the window.
    f.window->resize(1280, 1000);
    f.open(f.writeFullDescription());
    // Lets the layout settle after the resize and the open before the geometry is measured.
    QCoreApplication::processEvents();
    auto *header = f.find<QScrollArea>(QStringLiteral("scbMain"));
    QVERIFY(header->maximumHeight() <= 244);
    // A scroll bar maximum of 0 means the header has nothing to scroll.
    QCOMPARE(header->verticalScrollBar()->maximum(), 0);
    for (const char *name : {"btnOrgS", "btnOtherAut", "edtOrgZ", "edtAut3", "rchRepTitle"}) {
        QWidget *control = f.find<QWidget>(QLatin1String(name));
        // Each control's rectangle in viewport coordinates must lie wholly inside the visible
        // viewport.
        const QRect shown(control->mapTo(header->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(header->viewport()->rect().contains(shown), name);
    }
}

void TfrmMainTest::foldingRestoresHeightAndMinimum()
{
    MainWindowFixture f;
    f.start();
    auto *header = f.find<QScrollArea>(QStringLiteral("scbMain"));
    auto *fold = f.find<QToolButton>(QStringLiteral("tbtHideOb"));
    const int height = f.window->height();
    const int headerHeight = header->height();
    fold->click();
    QVERIFY(header->isHidden());
    QCOMPARE(fold->text(), QStringLiteral("Показать общие"));
    // Folded, the minimum height drops to 319 and the window loses exactly the header's height;
    // unfolding restores 569 and the old height.
    QCOMPARE(f.window->minimumHeight(), 319);
    QCOMPARE(f.window->height(), height - headerHeight);
    fold->click();
    QVERIFY(header->isVisible());
    QCOMPARE(fold->text(), QStringLiteral("Свернуть общие"));
    QCOMPARE(f.window->minimumHeight(), 569);
    QCOMPARE(f.window->height(), height);
}

void TfrmMainTest::keepOnTopAndDialogsTurnItOff()
{
    MainWindowFixture f;
    f.start();
    auto *onTop = f.find<QToolButton>(QStringLiteral("tbtTopMost"));
    onTop->click();
    QVERIFY(onTop->isChecked());
    QVERIFY(f.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Save as asks in a dialog, which must not hide behind the window.
    f.window->tbtSaveAsXMLClick();
    QVERIFY(!onTop->isChecked());
    QVERIFY(!f.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Two clicks turn it on and off again, so the flag ends unset.
    onTop->click();
    onTop->click();
    QVERIFY(!f.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TfrmMainTest::tabChangeStopsCapture()
{
    MainWindowFixture f;
    f.start();
    f.open(f.writeFullDescription());
    auto *tabs = f.find<QTabWidget>(QStringLiteral("spcMain"));
    // Capture needs the illustration tab in edit mode with a row selected before its text-capture
    // button is enabled.
    tabs->setCurrentIndex(TfrmMain::IllTab);
    f.find<QToolButton>(QStringLiteral("tbtEditModeIll"))->click();
    f.window->page(1)->Section()->ItemClick(0);
    auto *textCapture = f.find<QToolButton>(QStringLiteral("tbtFindTextIll"));
    QVERIFY(textCapture->isEnabled());
    textCapture->click();
    QVERIFY(f.window->FHookMode());
    QVERIFY(textCapture->isChecked());
    // Switching tabs ends capture: the mode flag and the button both go off.
    tabs->setCurrentIndex(TfrmMain::MainTab);
    QVERIFY(!f.window->FHookMode());
    QVERIFY(!textCapture->isChecked());
    // The hook records one start, with the argument 1, followed by one stop.
    QCOMPARE(f.hook.calls, QStringList({QStringLiteral("start 1"), QStringLiteral("stop")}));
}

void TfrmMainTest::wheelScrollsFieldTabsBySixteenPixels()
{
    MainWindowFixture f;
    // At the minimum size the technical tab has more content than fits, so its scroll bar has
    // range.
    f.window->resize(844, 569);
    f.start();
    auto *box = f.find<QScrollArea>(QStringLiteral("sbxTech"));
    QScrollBar *bar = box->verticalScrollBar();
    // More than two 16-pixel steps of range, so the steps below are not clipped at the ends.
    QVERIFY(bar->maximum() > 32);
    const QPoint at(2, 2);
    // An angle delta of -120 is one wheel notch down.
    QWheelEvent down(at, box->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box->viewport(), &down);
    // One notch moves exactly 16 pixels, and one notch up returns to 0.
    QCOMPARE(bar->value(), 16);
    QWheelEvent up(at, box->viewport()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(box->viewport(), &up);
    QCOMPARE(bar->value(), 0);
}

void TfrmMainTest::hotKeyTogglesFindMode()
{
    MainWindowFixture f;
    f.start();
    // The find window exists once the main window has started.
    TfrmFind *find = findWindow();
    QVERIFY(find);
    // Hot key 2 does not enter find mode; hot key 1 toggles it, swapping which of the two windows
    // is shown.
    f.window->HotKey(2);
    QVERIFY(!f.window->FFindMode());
    f.window->HotKey(1);
    QVERIFY(f.window->FFindMode());
    QVERIFY(find->isVisible());
    QVERIFY(!f.window->isVisible());
    f.window->HotKey(1);
    QVERIFY(!f.window->FFindMode());
    QVERIFY(f.window->isVisible());
    QVERIFY(!find->isVisible());
    QVERIFY2(!find->parentWidget(), "a window of its own, with its own taskbar button");
    // Destroying the main window must also remove the find window.
    f.window.reset();
    QVERIFY2(!findWindow(), "the main window takes it along when it goes");
}

void TfrmMainTest::closingInFindModeLeavesFindMode()
{
    MainWindowFixture f;
    f.start();
    TfrmFind *find = findWindow();
    QVERIFY(find);
    f.window->HotKey(1);
    QVERIFY(f.window->FFindMode());
    // Closing in find mode is refused; it leaves find mode, shows the main window and hides the
    // find window.
    QVERIFY(!f.window->close());
    QVERIFY(!f.window->FFindMode());
    QVERIFY(f.window->isVisible());
    QVERIFY(!find->isVisible());
    // Out of find mode, closing closes.
    QVERIFY(f.window->close());
}

void TfrmMainTest::saveQuestionInRussian_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    using A = UserQuestions::Answer;
    // Each row clicks the button with that text and expects the matching answer.
    QTest::newRow("Да") << QStringLiteral("Да") << int(A::Yes);
    QTest::newRow("Нет") << QStringLiteral("Нет") << int(A::No);
    QTest::newRow("Отмена") << QStringLiteral("Отмена") << int(A::Cancel);
}

void TfrmMainTest::saveQuestionInRussian()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    // A shown owner gives the message box a parent window.
    QWidget owner;
    owner.show();
    MessageBoxQuestions questions;
    // The variable starts at Yes, so the No and Cancel rows prove the answer came from the click.
    UserQuestions::Answer given = UserQuestions::Answer::Yes;
    const ShownBox box = answerMessageBox(button, [&] { given = questions.askSaveChanges(&owner); });
    QVERIFY(box.shown);
    QCOMPARE(box.title, QStringLiteral("Сохранение документа"));
    QCOMPARE(box.text, QStringLiteral("Сохранить текущиий документ?"));
    QCOMPARE(box.icon, QMessageBox::Question);
    QStringList buttons = box.buttons; // in the order of the platform's button layout
    // Sorted so the comparison does not depend on the order the platform lays the buttons out in.
    buttons.sort();
    QCOMPARE(buttons, QStringList({QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}));
    QCOMPARE(int(given), answer);
}

void TfrmMainTest::messageBoxesInRussian()
{
    QWidget owner;
    owner.show();
    MessageBoxMessages messages(&owner);
    // Each kind of message is paired with the icon its box must show.
    const QList<QPair<std::function<void()>, QMessageBox::Icon>> boxes{
        {[&] { messages.showError(QStringLiteral("Ошибка"), QStringLiteral("текст")); }, QMessageBox::Critical},
        {[&] { messages.showInformation(QStringLiteral("Сведения"), QStringLiteral("текст")); }, QMessageBox::Information},
        {[&] { messages.showPlain(QString(), QStringLiteral("Ошибка открытия файла")); }, QMessageBox::NoIcon}};
    for (const auto &[show, icon] : boxes) {
        // Every box must offer exactly one button, with that caption.
        const ShownBox box = answerMessageBox(QStringLiteral("ОК"), show);
        QVERIFY(box.shown);
        QCOMPARE(box.icon, icon);
        QCOMPARE(box.buttons, QStringList{QStringLiteral("ОК")});
    }
}

void TfrmMainTest::qtTextsInRussian()
{
    // The standard dialogs speak Russian too: the file dialogs and the buttons Qt names itself.
    QTranslator *translator = InstallRussianQtTranslation(*QCoreApplication::instance());
    // A null translator means the Qt translation file was not found.
    QVERIFY2(translator, "qtbase_ru.qm not found: install qt6-translations-l10n (scripts/deps.sh)");
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    QCOMPARE(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Открыть"));
    // Removed and deleted so the translation does not outlive this test.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// QTEST_MAIN supplies main and runs every test slot; the .moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(TfrmMainTest)
#include "tfrmmaintest.moc"
