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
#include "content/tvsection.h"
#include "libreofficesuite.h"
#include "mainwindowfixture.h"
#include "testoffice.h"
#include "x11desktopservices.h"
#include "x11mousehook.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>

#include "desktopdriving.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <xcb/xcb.h>

namespace {

using namespace DesktopDriving;

constexpr int LineLength = 11;

void clickAt(QPoint global)
{
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")}));
}

void clickOn(QWidget *widget, QPoint local = {-1, -1})
{
    ASSERT_NE(widget, nullptr);
    clickAt(widget->mapToGlobal(local.x() < 0 ? widget->rect().center() : local));
    pause(300);
}

// When the editor learns of a button release: the hook's report arriving on the GUI thread.
class ReleaseClock : public QAbstractNativeEventFilter
{
public:
    ReleaseClock() { clock.start(); }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        auto *event = static_cast<xcb_generic_event_t *>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
            lastReport = clock.elapsed();
        return false;
    }
    QElapsedTimer clock;
    qint64 lastReport = -1;
};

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
    }

    static void TearDownTestSuite()
    {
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
        window->setServices(services);
        hook.setTargetWindow(window->winId());
        desktop.setOwnWindow(window->windowHandle());
        window->setGeometry(700, 40, 570, 900); // the right part; the documents show on the left
        window->show();
        window->FormActivate();
        pause(500);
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

    void clickRowText(int row)
    {
        TVContentBox *box = page()->Content()->FCB();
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
        }));
        desktop.activate(window);
        ASSERT_TRUE(xdotool({QStringLiteral("windowmove"), QString::number(window), QStringLiteral("0"), QStringLiteral("0")}));
        ASSERT_TRUE(xdotool({QStringLiteral("windowsize"), QString::number(window), QStringLiteral("690"), QStringLiteral("1000")}));
        ASSERT_TRUE(settle([&] { return desktop.foregroundWindow() == window; }));
        pause(500);
        documentWindow = window;
    }

    // A point on the page of the document on the left, below the top of the text.
    void clickIntoDocument(int x, int y) { clickAt(QPoint(x, y)); }

    static inline QString pipe;
    static inline TestOffice *office = nullptr;
    static inline LibreOfficeSuite *suite = nullptr;
    X11DesktopServices desktop;
    X11MouseHook hook;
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
    ReleaseClock releases; // installed after the hook's filter, so it sees each report first
    qApp->installNativeEventFilter(&releases);
    qint64 changed = -1;
    QObject::connect(list(), &TVSection::rowChanged, [&] { changed = releases.clock.elapsed(); });
    QList<qint64> delays;
    QString address;
    for (int y : {300, 420, 540}) {
        const QString old = list()->FSects().at(2).vAddress;
        clickIntoDocument(200, y);
        ASSERT_TRUE(settle([&] { return list()->FSects().at(2).vAddress != old; })) << "the click at " << y << " changed the link";
        delays << changed - releases.lastReport;
        address = list()->FSects().at(2).vAddress;
    }
    qApp->removeNativeEventFilter(&releases);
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
    desktop.activate(window->winId());
    pause(300);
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
    desktop.activate(window->winId());
    pause(300);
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
    // The second line, selected with the mouse from its start to beyond its end.
    suite->writerSelectOffset(office->path(QStringLiteral("text/contents.odt")), 0);
    const QString drag = QStringLiteral("mousemove 120 %1 mousedown 1 mousemove 680 %1 mouseup 1");
    int captured = -1;
    for (int y = 200; y < 420 && captured < 0; y += 6) {
        ASSERT_TRUE(xdotool(drag.arg(y).split(QLatin1Char(' '))));
        pause(400);
        if (rows->FSects().at(added).vSectNum == QStringLiteral("2.1"))
            captured = y;
    }
    ASSERT_GE(captured, 0) << "a drag over the contents line took its text";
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

    desktop.activate(window->winId());
    pause(300);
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

    desktop.activate(window->winId());
    ASSERT_TRUE(settle([&] { return desktop.foregroundWindow() == window->winId(); })) << "the editor in front again";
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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
