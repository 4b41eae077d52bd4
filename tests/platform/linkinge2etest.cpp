// The linking road end to end, as a user drives it with the mouse (xdotool) on Xvfb with
// openbox and a real LibreOffice: the editor with the real hook, desktop and office
// opens a description beside the test's documents; a row gets a link by a click into a
// paragraph, "Отмена" takes it back, a document outside the report is refused, text
// capture splits a contents line, and in view mode the row opens the document at its place;
// a spreadsheet cell is linked and reopened the same way.
#include "app/tfrmmain.h"
#include "contentview/sectionpage.h"
#include "contentview/tvcontent.h"
#include "contentview/tvcontentbox.h"
#include "dialogs/tfrmlinkhealth.h"
#include "app/linkhealthcommand.h"
#include "content/tvsection.h"
#include "libreofficelayout.h"
#include "libreofficesuite.h"
#include "mainwindowfixture.h"
#include "testdoubles.h"
#include "testoffice.h"
#include "x11desktopservices.h"
#include "x11mousehook.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>

#include "desktopdriving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <xcb/xcb.h>

namespace {

using namespace DesktopDriving;

constexpr int LineLength = 11;

void clickAt(QPoint global)
{
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")}));
}

// Whether a click has come through to a widget or to one inside it: its release was
// delivered there, or its press opened a modal window, which takes the release.
class ClickInto : public QObject
{
public:
    explicit ClickInto(QWidget *widget) : m_widget(widget) { qApp->installEventFilter(this); }
    ~ClickInto() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *target = qobject_cast<QWidget *>(object);
        if (!target || !m_widget)
            return false;
        const bool inside = target == m_widget || m_widget->isAncestorOf(target);
        if (inside && event->type() == QEvent::MouseButtonPress)
            m_pressed = true;
        if (inside && event->type() == QEvent::MouseButtonRelease)
            done = true;
        if (m_pressed && event->type() == QEvent::Show && target->isWindow() && target->windowModality() != Qt::NonModal)
            done = true;
        return false;
    }
    bool done = false;

private:
    QPointer<QWidget> m_widget;
    bool m_pressed = false;
};

// The real hook, counting the reports the editor has finished handling: a capture is over
// once the report of its button release has been handled.
class CountingHook : public MouseHook, public MouseHookListener
{
public:
    CountingHook() { clock.start(); }
    WatchStart StartMouseHook(int mode, MouseHookListener *listener) override
    {
        m_listener = listener;
        const WatchStart start = real.StartMouseHook(mode, this);
        running = start.started;
        return start;
    }
    bool StopMouseHook() override
    {
        running = !real.StopMouseHook();
        return !running;
    }
    void OnMouseRequest(const QString &eventName) override
    {
        lastArrival = clock.elapsed();
        ++m_arrived;
        // Reports arriving while one is read are taken after it, before the first call returns.
        ++m_depth;
        m_listener->OnMouseRequest(eventName);
        if (--m_depth == 0)
            handled = m_arrived;
    }

    X11MouseHook real;
    bool running = false;
    QElapsedTimer clock;
    qint64 lastArrival = -1;
    int handled = 0;

private:
    MouseHookListener *m_listener = nullptr;
    int m_arrived = 0;
    int m_depth = 0;
};

xcb_connection_t *qtConnection()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

QSize sizeOf(quint64 window)
{
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(qtConnection(), xcb_get_geometry(qtConnection(), xcb_window_t(window)), nullptr);
    const QSize size = reply ? QSize(reply->width, reply->height) : QSize();
    std::free(reply);
    return size;
}

// Where the X server has a window's origin; Qt learns of the window manager's moves later.
QPoint originOnScreen(quint64 window)
{
    xcb_connection_t *connection = qtConnection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_translate_coordinates_reply_t *reply
        = xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, xcb_window_t(window), root, 0, 0), nullptr);
    const QPoint origin = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
    std::free(reply);
    return origin;
}

class LinkingTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        pipe = QStringLiteral("geolrep-e2e-%1").arg(QCoreApplication::applicationPid());
        office = new TestOffice(pipe);
        LibreOfficeSuite::Options options;
        options.pipeName = pipe;
        options.userInstallation = office->profileUrl();
        suite = new LibreOfficeSuite(options);
        ASSERT_TRUE(settle([] { return suite->connect(); }, 60000));
        QFile::copy(QStringLiteral(GEOLREP_SOURCE_DIR "/examples/report/description.xml"), office->path(QStringLiteral("description.xml")));
        // A document beside the report, outside its directory.
        QFile::copy(office->path(QStringLiteral("text/a.odt")), QDir(office->report()).filePath(QStringLiteral("../outside.odt")));
        // The sample report's text, whose headings fill the lists.
        QFile::copy(QStringLiteral(GEOLREP_SOURCE_DIR "/examples/report/text/report.odt"), office->path(QStringLiteral("text/report.odt")));
        layout = new LibreOfficeLayout; // its office of its own starts when first asked
    }

    static void TearDownTestSuite()
    {
        delete layout;
        delete suite;
        delete office;
    }

    void SetUp() override
    {
        ASSERT_NE(suite, nullptr);
        ASSERT_TRUE(desktop.available()) << desktop.unavailableReason().toStdString();
        // The fixture's doubles answer the dialogs; hook, desktop and office are the real ones.
        fixture = std::make_unique<MainWindowFixture>(QStringList{office->path(QStringLiteral("description.xml"))});
        window = fixture->window.get();
        TfrmMain::Services services = fixture->services();
        services.mouseHook = &hook;
        services.desktop = &desktop;
        services.office = suite;
        services.layout = layout;
        services.workbooks = layout;
        window->setServices(services);
        hook.real.setTargetWindow(window->winId());
        desktop.setOwnWindow(window->windowHandle());
        window->setGeometry(700, 40, 570, 900); // the right part; the documents show on the left
        window->show();
        window->FormActivate();
        // Clicks go to where Qt places the widgets: the window must be there, in front, with the description.
        ASSERT_TRUE(settle([this] {
            return window->windowHandle()->isExposed() && desktop.foregroundWindow() == window->winId()
                && originOnScreen(window->winId()) == window->mapToGlobal(QPoint(0, 0)) && !window->session().filePath().isEmpty();
        })) << "the editor shown in front, placed, with the description open";
        auto *tabs = window->findChild<QTabWidget *>();
        clickOn(tabs->tabBar(), tabs->tabBar()->tabRect(TfrmMain::MainTab).center());
        ASSERT_EQ(tabs->currentIndex(), int(TfrmMain::MainTab));
    }

    void TearDown() override
    {
        if (!window)
            return;
        window->session().setModified(false);
        window->close();
        fixture.reset();
        window = nullptr;
    }

    SectionPage *page() const { return window->page(0); }
    TVSection *list() const { return page()->Section(); }
    QToolButton *button(const char *name) const { return window->findChild<QToolButton *>(QString::fromLatin1(name)); }

    // Clicks a widget of the editor and waits until the click has arrived there and, while the
    // hook runs throughout, until the editor has handled the hook's report of it.
    void clickOn(QWidget *widget, QPoint local = {-1, -1})
    {
        ASSERT_NE(widget, nullptr);
        const bool capturing = hook.running;
        const int handled = hook.handled;
        ClickInto click(widget);
        clickAt(widget->mapToGlobal(local.x() < 0 ? widget->rect().center() : local));
        const std::string name = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName().toStdString();
        ASSERT_TRUE(settle([&] { return click.done; })) << "the click reached " << name;
        if (capturing && hook.running) {
            ASSERT_TRUE(settle([&] { return hook.handled > handled; })) << "the hook's report of the click on " << name << " handled";
        }
    }

    // The editor in front again, for clicks on its buttons.
    void bringEditorBack()
    {
        desktop.activate(window->winId());
        ASSERT_TRUE(settle([&] { return desktop.foregroundWindow() == window->winId(); })) << "the editor in front again";
    }

    void clickRowText(int row)
    {
        TVContentBox *box = page()->Content()->FCB();
        box->ensureRowVisible(row);
        const QRect rect = box->rowRect(row);
        clickOn(box->viewport(), QPoint(rect.left() + 260, rect.top() + 10));
    }

    // The document's window in front, on the left where the editor does not cover it.
    void showDocument(const QString &path, const QString &title)
    {
        ASSERT_TRUE(suite->loadDocument(path) || suite->isDocumentOpen(path));
        quint64 window = 0;
        ASSERT_TRUE(settle([&] {
            for (const DesktopWindow &each : desktop.topLevelWindows()) {
                if (each.title.startsWith(title + QStringLiteral(" - ")))
                    window = each.id;
            }
            return window != 0;
        })) << "the window of " << title.toStdString();
        // The profile gives it its size, so that it is laid out for it from the start; the
        // window manager may take a line off the height to fit the frame on the screen.
        const auto sized = [&] {
            const QSize size = sizeOf(window);
            return size.width() == TestOffice::DocumentWindow.width() && size.height() > TestOffice::DocumentWindow.height() - 20;
        };
        ASSERT_TRUE(settle(sized)) << "the window of " << title.toStdString() << " at its size, not " << sizeOf(window).width() << "x"
                                   << sizeOf(window).height();
        desktop.activate(window);
        // --sync: xdotool returns once the window manager has moved the window.
        ASSERT_TRUE(xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(window), QStringLiteral("0"), QStringLiteral("0")}));
        ASSERT_TRUE(settle([&] { return desktop.foregroundWindow() == window; })) << "the document in front";
        documentWindow = window;
    }

    // A point on the page of the document, below the top of the text.
    void clickIntoDocument(int x, int y) { clickAt(QPoint(x, y)); }

    static inline QString pipe;
    static inline TestOffice *office = nullptr;
    static inline LibreOfficeSuite *suite = nullptr;
    static inline LibreOfficeLayout *layout = nullptr;
    X11DesktopServices desktop;
    CountingHook hook;
    std::unique_ptr<MainWindowFixture> fixture;
    TfrmMain *window = nullptr;
    quint64 documentWindow = 0;
};

}

TEST_F(LinkingTest, ALinkIsCapturedUndoneRefusedOutsideAndOpenedAtItsPlace)
{
    clickOn(button("tbtEditMode"));
    ASSERT_TRUE(list()->EditMode());
    clickRowText(2);
    ASSERT_EQ(list()->ItemIndex(), 2);
    const TSectType before = list()->FSects().at(2);
    clickOn(button("tbtFind"));
    ASSERT_TRUE(button("tbtFind")->isChecked()) << "link capture is on";

    showDocument(office->path(QStringLiteral("text/a.odt")), QStringLiteral("a.odt"));
    window->session().setModified(false);
    qint64 changed = -1;
    QObject::connect(list(), &TVSection::rowChanged, [&] { changed = hook.clock.elapsed(); });
    QList<qint64> delays;
    QString address;
    for (int y : {300, 420, 540}) {
        const QString old = list()->FSects().at(2).vAddress;
        clickIntoDocument(200, y);
        ASSERT_TRUE(settle([&] { return list()->FSects().at(2).vAddress != old; })) << "the click at " << y << " changed the link";
        delays << changed - hook.lastArrival;
        address = list()->FSects().at(2).vAddress;
    }
    std::sort(delays.begin(), delays.end());
    std::printf("from the button release to the row's new link: median %lld ms\n", static_cast<long long>(delays.at(1)));
    const TSectType linked = list()->FSects().at(2);
    EXPECT_EQ(linked.vFilePath, QStringLiteral("text/a.odt"));
    EXPECT_EQ(linked.vFilePage, QStringLiteral("1"));
    bool whole = false;
    const qint64 offset = linked.vAddress.toLongLong(&whole);
    EXPECT_TRUE(whole && offset > 0 && offset < 120 * LineLength) << linked.vAddress.toStdString();
    EXPECT_TRUE(window->session().isModified()) << "the description is marked changed";

    // "Отмена" while the capture is on brings the previous link back.
    bringEditorBack();
    clickOn(button("tbtUndo"));
    const QString undone = list()->FSects().at(2).vAddress;
    EXPECT_NE(undone, address);

    // A document outside the report's directory is never linked.
    showDocument(QDir::cleanPath(QDir(office->report()).filePath(QStringLiteral("../outside.odt"))), QStringLiteral("outside.odt"));
    const TSectType kept = list()->FSects().at(2);
    clickIntoDocument(200, 300);
    ASSERT_TRUE(settle([this] { return !fixture->messages.warnings.isEmpty(); })) << "the location warning";
    EXPECT_TRUE(fixture->messages.warnings.first().startsWith(QStringLiteral("Неверное расположение файла|")));
    EXPECT_EQ(list()->FSects().at(2).vAddress, kept.vAddress);

    // Linked again, then opened from the row in view mode at the stored offset.
    showDocument(office->path(QStringLiteral("text/a.odt")), QStringLiteral("a.odt"));
    clickIntoDocument(200, 480);
    ASSERT_TRUE(settle([&] { return list()->FSects().at(2).vFilePath == QStringLiteral("text/a.odt") && list()->FSects().at(2).vAddress != undone; }));
    const qint64 stored = list()->FSects().at(2).vAddress.toLongLong();
    bringEditorBack();
    clickOn(button("tbtFind")); // capture off
    clickOn(button("tbtEditMode")); // view mode
    ASSERT_FALSE(list()->EditMode());
    // The document's cursor is moved away first, so that the opening has to put it back.
    suite->writerSelectOffset(office->path(QStringLiteral("text/a.odt")), 3);
    clickRowText(2);
    EXPECT_TRUE(settle([&] { return suite->writerSelection().start == stored; })) << "view cursor at the stored offset " << stored;
    EXPECT_TRUE(settle([&] { return desktop.foregroundWindow() == documentWindow; })) << "the document in front";
    EXPECT_EQ(before.vText, list()->FSects().at(2).vText);
}

TEST_F(LinkingTest, TextCaptureSplitsAContentsLine)
{
    // The list of illustrations: its rows are ordinary ones, which take captured text.
    auto *tabs = window->findChild<QTabWidget *>();
    clickOn(tabs->tabBar(), tabs->tabBar()->tabRect(TfrmMain::IllTab).center());
    SectionPage *illustrations = window->page(1);
    ASSERT_GT(illustrations->Section()->ItemCount(), 0);
    clickOn(button("tbtEditModeIll"));
    TVContentBox *box = illustrations->Content()->FCB();
    clickOn(box->viewport(), QPoint(box->rowRect(0).left() + 260, box->rowRect(0).top() + 10));
    ASSERT_EQ(illustrations->Section()->ItemIndex(), 0);
    ASSERT_FALSE(illustrations->Section()->IsServ());
    clickOn(button("tbtFindTextIll"));
    ASSERT_TRUE(button("tbtFindTextIll")->isChecked()) << "text capture is on";
    clickOn(button("tbtFindTextNDIll"));
    ASSERT_TRUE(button("tbtFindTextNDIll")->isChecked()) << "the split switch is on";
    const int added = 0;
    TVSection *rows = illustrations->Section();

    showDocument(office->path(QStringLiteral("text/contents.odt")), QStringLiteral("contents.odt"));
    // The second line, selected with the mouse from the page's margin before it to beyond its
    // end (the text runs from about 100 to 440 in the window of the profile).
    suite->writerSelectOffset(office->path(QStringLiteral("text/contents.odt")), 0);
    const QString drag = QStringLiteral("mousemove 40 %1 mousedown 1 mousemove 520 %1 mouseup 1");
    // The office reports the selection itself and the capture takes it once it has settled:
    // the drags go on until the office holds the line (asked over a connection of the test's
    // own, which never keeps the editor's waiting), then the row is awaited.
    LibreOfficeSuite::Options options;
    options.pipeName = pipe;
    options.userInstallation = office->profileUrl();
    LibreOfficeSuite observer(options);
    ASSERT_TRUE(observer.connect());
    int captured = -1;
    for (int y = 200; y < 420 && captured < 0; y += 6) {
        const int handled = hook.handled;
        ASSERT_TRUE(xdotool(drag.arg(y).split(QLatin1Char(' '))));
        ASSERT_TRUE(settle([&] { return hook.handled > handled; })) << "the editor handled the release of the drag at " << y;
        // The office may take the drag a moment after the editor saw its release.
        if (settle([&] { return observer.writerSelectedText().contains(QStringLiteral("Геологическое строение")); }, 400))
            captured = y;
    }
    ASSERT_GE(captured, 0) << "a drag selected the contents line";
    ASSERT_TRUE(settle([&] { return rows->FSects().at(added).vSectNum == QStringLiteral("2.1"); })) << "the row took its text";
    const TSectType row = rows->FSects().at(added);
    EXPECT_EQ(row.vText, QStringLiteral("Геологическое строение"));
    EXPECT_EQ(row.vPageNum, QStringLiteral("15"));
}

TEST_F(LinkingTest, ACellIsLinkedAndReopened)
{
    clickOn(button("tbtEditMode"));
    clickRowText(4);
    ASSERT_EQ(list()->ItemIndex(), 4);
    clickOn(button("tbtFind"));
    showDocument(office->path(QStringLiteral("tables/b.ods")), QStringLiteral("b.ods"));
    clickIntoDocument(250, 400);
    ASSERT_TRUE(settle([this] { return list()->FSects().at(4).vFilePath == QStringLiteral("tables/b.ods"); }));
    const TSectType linked = list()->FSects().at(4);
    EXPECT_EQ(linked.vFilePage, QStringLiteral("Лист1"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\$[A-J]\\$\\d+$")).match(linked.vAddress).hasMatch()) << linked.vAddress.toStdString();

    bringEditorBack();
    clickOn(button("tbtFind"));
    clickOn(button("tbtEditMode"));
    suite->calcSelect(office->path(QStringLiteral("tables/b.ods")), QStringLiteral("Лист2"), QStringLiteral("$A$1"));
    clickRowText(4);
    EXPECT_TRUE(settle([&] {
        const CalcSelection place = suite->calcSelection();
        return place.sheet == linked.vFilePage && place.address == linked.vAddress;
    })) << "the workbook shows the stored sheet and cell";
}

// A Word document with a table and a field before its target paragraph: a click into the
// target stores Word's position (the table's cell and row marks and the field's code
// counted), and the row opens the document at that very character. The .doc copy was
// made from the .docx by the office once; its positions up to the target are the same.
class WordPositionsTest : public LinkingTest, public testing::WithParamInterface<const char *>
{
};

TEST_P(WordPositionsTest, HoldPastATableAndAField)
{
    // From the rules: heading 0-23, table 24-37, the field's paragraph 38-67.
    constexpr qint64 TargetStart = 68;
    const QString target = QStringLiteral("Целевой абзац отчёта, в который щёлкают. ").repeated(30);
    const QString name = QString::fromLatin1(GetParam());
    const QString words = office->path(QStringLiteral("text/") + name);
    if (!QFileInfo::exists(words)) {
        ASSERT_TRUE(QFile::copy(QStringLiteral(GEOLREP_SOURCE_DIR "/tests/platform/data/") + name, words));
    }
    clickOn(button("tbtEditMode"));
    clickRowText(3);
    ASSERT_EQ(list()->ItemIndex(), 3);
    clickOn(button("tbtFind"));
    showDocument(words, name);
    qint64 stored = -1;
    // The target fills the middle of the page: the first click that lands in it counts.
    for (int y = 380; y < 760 && stored < TargetStart; y += 60) {
        const QString old = list()->FSects().at(3).vAddress;
        clickIntoDocument(250, y);
        ASSERT_TRUE(settle([&] { return list()->FSects().at(3).vAddress != old; })) << "the click at " << y << " changed the link";
        stored = list()->FSects().at(3).vAddress.toLongLong();
    }
    EXPECT_EQ(list()->FSects().at(3).vFilePath, QStringLiteral("text/") + name);
    ASSERT_GE(stored, TargetStart);
    ASSERT_LT(stored, TargetStart + target.size()) << "inside the target paragraph";
    // The office's own offset of that place is smaller: its body text has no marks or codes.
    const QString before = suite->writerSelection().textBefore;
    EXPECT_TRUE(before.endsWith(QStringLiteral("из отчёта\n") + target.left(stored - TargetStart))) << before.toStdString();

    bringEditorBack();
    clickOn(button("tbtFind"));
    // A position written by Word: the eighth character of the target.
    list()->RichEditChange(3, TVSection::Address, QString::number(TargetStart + 8));
    clickOn(button("tbtEditMode"));
    ASSERT_FALSE(list()->EditMode());
    suite->writerSelectOffset(words, 3);
    clickRowText(3);
    EXPECT_TRUE(settle([&] { return suite->writerSelection().textBefore.endsWith(QStringLiteral("из отчёта\nЦелевой ")); }))
        << "view cursor after \"Целевой \": " << suite->writerSelection().textBefore.right(30).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Documents, WordPositionsTest, testing::Values("words.docx", "words.doc"));

// With the hook not started (no X server, a Wayland session) the office reports its own
// selections: a click in Writer and a drag in a workbook opened after the start each link
// the row once; the editor's own selecting call is not taken for the user's.
TEST_F(LinkingTest, WithoutTheHookTheOfficeReportsWriterAndCalcPlaces)
{
    FakeMouseHook off;
    off.startResult = false;
    TfrmMain::Services services = fixture->services();
    services.mouseHook = &off;
    services.desktop = &desktop;
    services.office = suite;
    window->setServices(services);
    clickOn(button("tbtEditMode"));
    clickRowText(2);
    const TSectType before = list()->FSects().at(2);
    clickOn(button("tbtFind"));
    ASSERT_TRUE(button("tbtFind")->isChecked()) << "the office's watch runs the capture alone";
    EXPECT_TRUE(fixture->messages.shown.isEmpty());
    ASSERT_TRUE(suite->selectionsWatched());

    const QString text = office->path(QStringLiteral("text/a.odt"));
    showDocument(text, QStringLiteral("a.odt"));
    suite->writerSelectOffset(text, 5 * LineLength);
    clickIntoDocument(200, 420);
    ASSERT_TRUE(settle([&] { return list()->FSects().at(2).vFilePath == QStringLiteral("text/a.odt"); })) << "the click linked the row";
    const TSectType linked = list()->FSects().at(2);
    EXPECT_EQ(linked.vFilePage, QStringLiteral("1"));
    const qint64 offset = linked.vAddress.toLongLong();
    EXPECT_TRUE(offset > 5 * LineLength && offset < 120 * LineLength) << linked.vAddress.toStdString();
    EXPECT_EQ(suite->writerSelection().start, offset) << "the office's place, a plain text counting as Word does";
    bringEditorBack();
    clickOn(button("tbtUndo"));
    EXPECT_EQ(list()->FSects().at(2).vAddress, before.vAddress) << "the undo goes back past the editor's own move";

    clickRowText(4);
    const TSectType cellBefore = list()->FSects().at(4);
    const QString book = office->path(QStringLiteral("tables/b.ods"));
    showDocument(book, QStringLiteral("b.ods"));
    // Away from the cell under the drag's start: a drag from a selected cell would move it.
    suite->calcSelect(book, QStringLiteral("Лист1"), QStringLiteral("$A$1"));
    // One xdotool run paces the drag itself: each step well within the settle time.
    ASSERT_TRUE(xdotool(QStringLiteral("mousemove 250 400 sleep 0.2 mousedown 1 sleep 0.05 mousemove 300 430 sleep 0.05 "
                                       "mousemove 350 460 sleep 0.05 mousemove 400 500 sleep 0.05 mouseup 1")
                            .split(QLatin1Char(' '))));
    ASSERT_TRUE(settle([&] { return list()->FSects().at(4).vFilePath == QStringLiteral("tables/b.ods"); })) << "the drag linked the row";
    const TSectType range = list()->FSects().at(4);
    EXPECT_EQ(range.vFilePage, QStringLiteral("Лист1"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\$[A-J]\\$\\d+:\\$[A-J]\\$\\d+$")).match(range.vAddress).hasMatch()) << range.vAddress.toStdString();
    EXPECT_EQ(suite->calcSelection().address, range.vAddress);
    bringEditorBack();
    clickOn(button("tbtUndo"));
    EXPECT_EQ(list()->FSects().at(4).vAddress, cellBefore.vAddress) << "one capture for the whole drag";

    clickOn(button("tbtFind"));
    EXPECT_FALSE(suite->selectionsWatched());
    EXPECT_EQ(off.calls, QStringList{QStringLiteral("start 1")});
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

// Answers the fill's preview from inside its event loop: unticks the entries named and
// adds the rest. A preview that does not come in time fails the test, and a modal window
// up then is rejected, so that the command ends.
void answerPreview(QStringList &previewed, const QList<int> &untick)
{
    const QDeadlineTimer deadline(120000);
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, deadline, &previewed, untick] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool preview = modal && modal->isVisible() && modal->objectName() == QStringLiteral("TfrmContentsPreview");
        if (!preview && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (!preview) {
            ADD_FAILURE() << "the preview did not come";
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        auto *view = modal->findChild<QTreeWidget *>(QStringLiteral("tvEntries"));
        for (int row = 0; row < view->topLevelItemCount(); ++row)
            previewed << view->topLevelItem(row)->text(2);
        for (const int row : untick)
            view->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
        modal->findChild<QAbstractButton *>(QStringLiteral("btnAdd"))->click();
    });
    poll->start();
}

}

// The sample's main list filled from its text document in the office of the program's own:
// the rows it already had are brought up to date, the others come linked after the current
// row; "Отмена" takes the whole fill back; a row opens the document at its heading; the
// description saves and validates.
TEST_F(LinkingTest, TheMainListFillsFromTheReportsTextDocument)
{
    const QString document = office->path(QStringLiteral("text/report.odt"));
    fixture->dialogs.documentAnswer = document;
    clickOn(button("tbtEditMode"));
    ASSERT_TRUE(list()->EditMode());
    const int last = list()->ItemCount() - 1;
    clickRowText(last);
    const QList<TSectType> before = list()->FSects();
    QStringList previewed;
    answerPreview(previewed, {0});
    QElapsedTimer filling;
    filling.start();
    // The command runs to its end inside the click: the preview is answered from its loop.
    button("tbtFillFromDocument")->click();
    std::printf("filling the sample's main list: %lld ms\n", static_cast<long long>(filling.elapsed()));
    ASSERT_EQ(previewed.size(), 12) << previewed.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(previewed.first(), QStringLiteral("Титульный лист"));
    // Twelve headings, the first unticked: three are rows of the list already, eight the
    // required sections' rows ("Реферат*", "Текстовая часть - введение*"), two of them by
    // their titles' first words; none comes new.
    ASSERT_EQ(list()->ItemCount(), before.size());
    for (const QString &title : {QStringLiteral("Содержание текстовой части*"), QStringLiteral("Копия геологического задания, контракта, договора*")}) {
        const int row = list()->GetSectByText(title);
        ASSERT_GE(row, 0) << title.toStdString();
        const TSectType &linked = list()->FSects().at(row);
        EXPECT_EQ(linked.vFilePath, QStringLiteral("text/report.odt")) << title.toStdString();
        EXPECT_FALSE(linked.vFilePage.isEmpty() || linked.vAddress.isEmpty()) << title.toStdString();
    }
    const int knownRow = list()->GetSectByText(QStringLiteral("Геологическое строение района"));
    ASSERT_GE(knownRow, 0);
    ASSERT_LT(knownRow, last + 1) << "the row the list had, not a new one";
    const TSectType known = list()->FSects().at(knownRow);
    EXPECT_EQ(known.vFilePage, QStringLiteral("7"));
    EXPECT_FALSE(known.vAddress.isEmpty()) << "the row it had got the heading's position";
    const TSectType abstract = list()->FSects().at(list()->GetSectByText(QStringLiteral("Реферат*")));
    EXPECT_EQ(abstract.vFilePage, QStringLiteral("3"));
    EXPECT_FALSE(abstract.vAddress.isEmpty()) << "the required section's row got its heading's position";
    EXPECT_TRUE(list()->FSects().at(list()->GetSectByText(QStringLiteral("Титульный лист*"))).vAddress.isEmpty()) << "unticked";

    bringEditorBack();
    clickOn(button("tbtUndo"));
    EXPECT_EQ(list()->FSects(), before) << "the whole fill went back";

    previewed.clear();
    answerPreview(previewed, {});
    button("tbtFillFromDocument")->click();
    ASSERT_EQ(list()->ItemCount(), before.size());
    // The preview and the progress window are gone from the screen before the next click.
    ASSERT_TRUE(settle([] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); }));
    bringEditorBack();
    const int introduction = list()->GetSectByText(QStringLiteral("Текстовая часть - введение*"));
    ASSERT_GE(introduction, 0);
    clickOn(button("tbtEditMode")); // view mode
    clickRowText(introduction);
    EXPECT_TRUE(settle([&] {
        const WriterSelection place = suite->writerSelection();
        return suite->writerBodyText(document).mid(place.start).startsWith(QStringLiteral("Введение"));
    })) << "the document opened at the heading";

    bringEditorBack();
    fixture->dialogs.saveAnswer = office->path(QStringLiteral("filled.xml"));
    window->tbtSaveAsXMLClick();
    ASSERT_TRUE(QFileInfo::exists(office->path(QStringLiteral("filled.xml"))));
    QProcess validate;
    validate.start(QStringLiteral(GEOLREP_BIN_DIR "/geolrep"), {QStringLiteral("validate"), office->path(QStringLiteral("filled.xml"))});
    ASSERT_TRUE(validate.waitForFinished(60000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardError().toStdString() << validate.readAllStandardOutput().toStdString();
}

// The sample's "Стратиграфия" row keeps a position its paragraph has left: the link check
// says where the text is now, and a double-click on the finding selects the row; Enter on
// the illustration's finding goes to its list.
TEST_F(LinkingTest, TheLinkCheckFindsAMovedParagraphAndGoesToItsRow)
{
    QAction *check = window->findChild<QAction *>(QStringLiteral("mnuCheckLinks"));
    ASSERT_NE(check, nullptr);
    check->trigger(); // runs to its end, the progress window answering from its loop
    TfrmLinkHealth *findings = window->linkHealth()->findingsWindow();
    ASSERT_NE(findings, nullptr) << "the findings window";
    auto *view = findings->findChild<QTreeWidget *>(QStringLiteral("tvLinkFindings"));
    ASSERT_NE(view, nullptr);
    const auto itemOf = [view](const QString &start) -> QTreeWidgetItem * {
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            if (view->topLevelItem(i)->text(4).startsWith(start))
                return view->topLevelItem(i);
        }
        return nullptr;
    };
    QTreeWidgetItem *moved = itemOf(QStringLiteral("Текст строки не найден по адресу: \"text/report.odt\", адрес 34 (строка \"Стратиграфия\"); "
                                                   "найден по адресу 856, страница 7"));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(itemOf(QStringLiteral("Файл отчета не связан ни с одной строкой: \"text/a.odt\"")), nullptr);
    const int stratigraphy = list()->GetSectByText(QStringLiteral("Стратиграфия"));
    ASSERT_GT(stratigraphy, 0);
    list()->setItemIndex(0);
    window->findChild<QTabWidget *>()->setCurrentIndex(TfrmMain::TechTab);

    findings->move(20, 40);
    desktop.activate(findings->winId());
    ASSERT_TRUE(settle([&] {
        return desktop.foregroundWindow() == findings->winId() && originOnScreen(findings->winId()) == findings->mapToGlobal(QPoint(0, 0));
    })) << "the findings window in front, placed";
    view->scrollToItem(moved);
    const QPoint place = view->viewport()->mapToGlobal(view->visualItemRect(moved).center());
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(place.x()), QString::number(place.y()), QStringLiteral("click"),
                         QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    EXPECT_TRUE(settle([&] { return window->findChild<QTabWidget *>()->currentIndex() == TfrmMain::MainTab && list()->ItemIndex() == stratigraphy; }))
        << "the row selected; now " << list()->ItemIndex();

    QTreeWidgetItem *illustration = itemOf(QStringLiteral("Текст строки не найден по адресу: \"text/report.odt\", адрес 118"));
    ASSERT_NE(illustration, nullptr);
    desktop.activate(findings->winId());
    ASSERT_TRUE(settle([&] { return desktop.foregroundWindow() == findings->winId(); }));
    view->setCurrentItem(illustration);
    view->setFocus();
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    EXPECT_TRUE(settle([&] {
        return window->findChild<QTabWidget *>()->currentIndex() == TfrmMain::IllTab
            && window->page(1)->Section()->ItemIndex() == window->page(1)->Section()->GetSectByText(QStringLiteral("Схема геологического строения участка"));
    })) << "the illustration's row selected";
}
