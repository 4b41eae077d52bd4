// The office layer against a real LibreOffice on Xvfb with openbox. The test starts its
// own office with a private profile, without an accepting pipe: connecting asks the
// running office to accept, as with a user's office. Documents come from
// make_office_documents.py: each line of a.odt and each cell of b.ods names itself, so
// what a click reads can be checked against what lies there.
#include "libreofficesuite.h"
#include "office/documentopener.h"
#include "office/positionreader.h"
#include "office/tgetdocmessage.h"
#include "services/usermessages.h"
#include "testoffice.h"
#include "x11desktopservices.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "desktopdriving.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

using namespace DesktopDriving;

constexpr int LineLength = 11; // "строка 001" and its paragraph break

class RecordedMessages : public UserMessages
{
public:
    void showError(const QString &, const QString &text) override { texts << text; }
    void showInformation(const QString &, const QString &text) override { texts << text; }
    QStringList texts;
};

TestOffice *office = nullptr;

LibreOfficeSuite::Options testOptions()
{
    LibreOfficeSuite::Options options;
    options.pipeName = QStringLiteral("geolrep-test-%1").arg(QCoreApplication::applicationPid());
    options.userInstallation = office->profileUrl();
    return options;
}

class LibreOfficeTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        office = new TestOffice;
        suite = new LibreOfficeSuite(testOptions());
        QElapsedTimer connecting;
        connecting.start();
        // The first start of a profile takes a while; the user's office would be running.
        const bool connected = settle([] { return suite->connect(); }, 60000);
        std::printf("office started and connected: %lld ms\n", static_cast<long long>(connecting.elapsed()));
        ASSERT_TRUE(connected) << "the office started by the test accepts the connection";
    }

    static void TearDownTestSuite()
    {
        delete suite;
        suite = nullptr;
        delete office;
        office = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(suite, nullptr);
        ASSERT_TRUE(desktop.available()) << desktop.unavailableReason().toStdString();
        opener.setDescriptionDirectory(office->report());
    }

    // The window of the document, on top.
    quint64 documentWindow(const QString &name)
    {
        for (const DesktopWindow &window : desktop.topLevelWindows()) {
            if (window.title.startsWith(name + QStringLiteral(" - ")))
                return window.id;
        }
        return 0;
    }

    int windowsOf(const QString &name)
    {
        int count = 0;
        for (const DesktopWindow &window : desktop.topLevelWindows())
            count += window.title.startsWith(name + QStringLiteral(" - ")) ? 1 : 0;
        return count;
    }

    // Only the named document's window stays on screen: a click meant for it cannot land
    // on another document's window of the same place that has not yet gone behind it.
    void minimiseOtherDocuments(const QString &name)
    {
        for (const DesktopWindow &window : desktop.topLevelWindows()) {
            if (window.title.contains(QStringLiteral(" - LibreOffice")) && !window.title.startsWith(name + QStringLiteral(" - "))) {
                ASSERT_TRUE(xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), QString::number(window.id)}));
            }
        }
    }

    static QString xdotoolOutput(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        EXPECT_TRUE(process.waitForFinished(10000)) << "xdotool answered";
        return QString::fromLatin1(process.readAllStandardOutput());
    }

    // The centre of the active window's area, moved by the offsets. The window goes to the
    // screen's corner first: the window manager may place a document partly beyond the screen.
    QStringList activeWindowPoint(int dx, int dy)
    {
        // --sync: xdotool returns once the window manager has moved the window.
        EXPECT_TRUE(xdotool({QStringLiteral("getactivewindow"), QStringLiteral("windowmove"), QStringLiteral("--sync"), QStringLiteral("0"), QStringLiteral("0")}));
        const QStringList screen = xdotoolOutput({QStringLiteral("getdisplaygeometry")}).split(QLatin1Char(' '));
        const int screenWidth = screen.value(0).toInt();
        const int screenHeight = screen.value(1).trimmed().toInt();
        int x = 0, y = 0, width = 0, height = 0;
        const bool fitted = settle([&] {
            const QString text = xdotoolOutput({QStringLiteral("getactivewindow"), QStringLiteral("getwindowgeometry"), QStringLiteral("--shell")});
            const auto value = [&text](const char *key) {
                return QRegularExpression(QString::fromLatin1(key) + QStringLiteral("=(\\d+)")).match(text).captured(1).toInt();
            };
            x = value("X"), y = value("Y"), width = value("WIDTH"), height = value("HEIGHT");
            const int pointX = x + width / 2 + dx, pointY = y + height / 2 + dy;
            return width > 0 && height > 0 && pointX >= x && pointX < std::min(x + width, screenWidth) && pointY >= y &&
                   pointY < std::min(y + height, screenHeight);
        });
        EXPECT_TRUE(fitted) << "the point lies in the active window on the screen: " << x << "," << y << " " << width << "x" << height;
        return {QString::number(x + width / 2 + dx), QString::number(y + height / 2 + dy)};
    }

    // Clicks at the point until the condition holds. A click that comes while the window
    // manager is still raising the window can be lost; what follows the click is tested.
    bool clickUntil(const QStringList &point, const std::function<bool()> &condition)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!xdotool(QStringList{QStringLiteral("mousemove")} + point + QStringList{QStringLiteral("click"), QStringLiteral("1")})) {
                return false;
            }
            if (settle(condition, 3000)) {
                return true;
            }
        }
        std::printf("clicks at %s left no trace; pointer: %s\n", qPrintable(point.join(QLatin1Char(','))),
                    qPrintable(xdotoolOutput({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}).simplified()));
        return false;
    }

    TGetDocMessage capture()
    {
        TGetDocMessage message;
        reader.ReadDocPosition(message, false);
        return message;
    }

    static inline LibreOfficeSuite *suite = nullptr;
    X11DesktopServices desktop;
    RecordedMessages messages;
    DocumentOpener opener{desktop, *suite, messages};
    PositionReader reader{desktop, *suite};
};

}

TEST_F(LibreOfficeTest, ADocumentOpensAtItsOffsetAndIsNotOpenedTwice)
{
    const qint64 line100 = 99 * LineLength;
    QElapsedTimer opening;
    opening.start();
    opener.OpenWordDocumentAt(QStringLiteral("text/a.odt"), line100 + 7);
    std::printf("open a closed document at an offset: %lld ms\n", static_cast<long long>(opening.elapsed()));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(documentWindow(QStringLiteral("a.odt")), 0u);
    const WriterSelection selection = suite->writerSelection();
    EXPECT_EQ(selection.start, line100 + 7);
    EXPECT_EQ(selection.end, line100 + 7);
    EXPECT_GT(selection.page, 1) << "line 100 lies beyond the first page";
    EXPECT_EQ(suite->writerDocumentPath(), office->path(QStringLiteral("text/a.odt")));
    EXPECT_TRUE(settle([this] { return desktop.foregroundWindow() == documentWindow(QStringLiteral("a.odt")); }));

    opening.restart();
    opener.OpenWordDocumentAt(QStringLiteral("text/a.odt"), 3 * LineLength);
    std::printf("move an open document to an offset: %lld ms\n", static_cast<long long>(opening.elapsed()));
    EXPECT_EQ(windowsOf(QStringLiteral("a.odt")), 1) << "found, not opened twice";
    EXPECT_EQ(suite->writerSelection().start, 3 * LineLength);
    EXPECT_EQ(suite->writerSelection().page, 1);
}

// The body's own text starts after a table that opens the document; its cells still
// count, for a place in them and for every place after them.
TEST_F(LibreOfficeTest, ATableThatOpensTheDocumentCounts)
{
    const QString path = office->path(QStringLiteral("text/tablefirst.docx"));
    ASSERT_TRUE(suite->loadDocument(path));
    ASSERT_TRUE(settle([&] { return suite->isDocumentOpen(path); }));
    // The selection read below is the front document's: a loaded one comes to the front
    // a moment later on a busy machine.
    suite->bringToFront(path);
    ASSERT_TRUE(settle([&] { return suite->writerDocumentPath() == path; })) << "the table's document in front";
    EXPECT_EQ(suite->writerBodyText(path), QStringLiteral("А1\nБ1\nА2\nБ2\nПосле таблицы"));
    const struct
    {
        qint64 offset;
        const char *before;
    } places[] = {{0, ""}, {4, "А1\nБ"}, {10, "А1\nБ1\nА2\nБ"}, {12, "А1\nБ1\nА2\nБ2\n"}, {17, "А1\nБ1\nА2\nБ2\nПосле"}};
    for (const auto &place : places) {
        suite->writerSelectOffset(path, place.offset);
        const WriterSelection selection = suite->writerSelection();
        EXPECT_EQ(selection.textBefore, QString::fromUtf8(place.before)) << place.offset;
        EXPECT_EQ(selection.start, place.offset);
    }
    // Word counts the cell and row marks: the paragraph after the table starts at 14.
    opener.OpenWordDocumentAt(QStringLiteral("text/tablefirst.docx"), 14 + 5);
    EXPECT_EQ(suite->writerSelection().textBefore, QStringLiteral("А1\nБ1\nА2\nБ2\nПосле"));
    EXPECT_EQ(capture().DFileLine, QStringLiteral("19"));
}

TEST_F(LibreOfficeTest, AClickIntoTheTextGivesFilePageAndOffset)
{
    minimiseOtherDocuments(QStringLiteral("a.odt"));
    opener.OpenWordDocumentAt(QStringLiteral("text/a.odt"), 0);
    ASSERT_TRUE(settle([this] { return desktop.foregroundWindow() == documentWindow(QStringLiteral("a.odt")); }));
    // The cursor and the view start at the top, whatever the tests before left.
    suite->writerSelectOffset(office->path(QStringLiteral("text/a.odt")), 0);
    ASSERT_EQ(suite->writerSelection().start, 0);
    // The click lands beyond the end of a line below the first: the cursor leaves the start.
    ASSERT_TRUE(clickUntil(activeWindowPoint(0, -150), [this] { return suite->writerSelection().start > 0; }))
        << "the click moved the office's cursor";
    QElapsedTimer capturing;
    capturing.start();
    const TGetDocMessage click = capture();
    std::printf("capture of a click in a text document: %lld ms\n", static_cast<long long>(capturing.elapsed()));
    ASSERT_EQ(click.DError, 0) << click.DLog.toStdString();
    EXPECT_EQ(click.DFilePath, office->path(QStringLiteral("text/a.odt")));
    EXPECT_EQ(click.DFilePage, QStringLiteral("1"));
    EXPECT_TRUE(click.DStr.isEmpty()) << "a plain click selects nothing";

    // The clicked line, selected whole, names itself: the offset lies on it.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Home"), QStringLiteral("shift+End")}));
    ASSERT_TRUE(settle([this] {
        const WriterSelection selection = suite->writerSelection();
        return selection.end > selection.start;
    })) << "the keys selected the line";
    const TGetDocMessage line = capture();
    ASSERT_EQ(line.DError, 0) << line.DLog.toStdString();
    const int number = line.DStr.mid(7).toInt();
    ASSERT_TRUE(line.DStr.startsWith(QStringLiteral("строка ")) && number > 0) << line.DStr.toStdString();
    EXPECT_EQ(line.DFileLine.toLongLong(), (number - 1) * LineLength);
    const qint64 offset = click.DFileLine.toLongLong();
    EXPECT_GE(offset, (number - 1) * LineLength);
    EXPECT_LE(offset, (number - 1) * LineLength + 10);
    EXPECT_TRUE(line.DLog.startsWith(QStringLiteral("soffice.bin (страница:1,"))) << line.DLog.toStdString();
}

TEST_F(LibreOfficeTest, AWorkbookOpensAtSheetAndRangeAndAClickGivesItsCell)
{
    opener.OpenExcelWorkbookAt(QStringLiteral("tables/b.ods"), QStringLiteral("Лист2"), QStringLiteral("$C$7"));
    ASSERT_NE(documentWindow(QStringLiteral("b.ods")), 0u);
    CalcSelection place = suite->calcSelection();
    EXPECT_EQ(place.sheet, QStringLiteral("Лист2"));
    EXPECT_EQ(place.address, QStringLiteral("$C$7"));
    EXPECT_EQ(place.bookName, QStringLiteral("b.ods"));
    EXPECT_EQ(suite->calcTopLeftCellText(), QStringLiteral("C7"));

    opener.OpenExcelWorkbookAt(QStringLiteral("tables/b.ods"), QStringLiteral("Лист1"), QStringLiteral("$A$1:$C$9"));
    EXPECT_EQ(windowsOf(QStringLiteral("b.ods")), 1);
    place = suite->calcSelection();
    EXPECT_EQ(place.sheet, QStringLiteral("Лист1"));
    EXPECT_EQ(place.address, QStringLiteral("$A$1:$C$9"));

    minimiseOtherDocuments(QStringLiteral("b.ods"));
    ASSERT_TRUE(settle([this] { return desktop.foregroundWindow() == documentWindow(QStringLiteral("b.ods")); }));
    // A click selects one cell in place of the range.
    ASSERT_TRUE(clickUntil(activeWindowPoint(-100, 0), [this] { return !suite->calcSelection().address.contains(QLatin1Char(':')); }))
        << "the click selected a cell";
    const TGetDocMessage click = capture();
    ASSERT_EQ(click.DError, 0) << click.DLog.toStdString();
    EXPECT_EQ(click.DFilePath, office->path(QStringLiteral("tables/b.ods")));
    EXPECT_EQ(click.DFilePage, QStringLiteral("Лист1"));
    // The cell names itself: "D12" lies at "$D$12".
    const QRegularExpressionMatch cell = QRegularExpression(QStringLiteral("^([A-J])(\\d+)$")).match(click.DStr);
    ASSERT_TRUE(cell.hasMatch()) << click.DStr.toStdString();
    EXPECT_EQ(click.DFileLine, QStringLiteral("$%1$%2").arg(cell.captured(1), cell.captured(2)));
}

// A row with a page and no position opens at the first character of that page.
TEST_F(LibreOfficeTest, APageWithoutAPositionOpensAtThePagesStart)
{
    opener.OpenWordDocumentAt(QStringLiteral("text/a.odt"), 0, 2);
    const WriterSelection second = suite->writerSelection();
    EXPECT_EQ(second.page, 2);
    ASSERT_GT(second.start, 0);
    opener.OpenWordDocumentAt(QStringLiteral("text/a.odt"), second.start - 1);
    EXPECT_EQ(suite->writerSelection().page, 1) << "the character before lies on the page before";
    opener.OpenWordDocumentAt(QStringLiteral("text/a.odt"), 0, 30000);
    const WriterSelection last = suite->writerSelection();
    EXPECT_EQ(last.page, 3) << "a page beyond the last goes to the last";
    EXPECT_EQ(last.start, 2 * second.start) << "pages of equal lines";
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
}

// Connections made one after another all succeed: the office now and then drops a bridge
// while it is being made, and the next attempt takes its place.
TEST_F(LibreOfficeTest, EveryFreshConnectionSucceeds)
{
    for (int i = 0; i < 2000; ++i) {
        LibreOfficeSuite fresh(testOptions());
        ASSERT_TRUE(fresh.connect()) << "connection " << i;
    }
}

TEST_F(LibreOfficeTest, AFrozenOrKilledOfficeGivesAnErrorNotAHang)
{
    opener.OpenWordDocumentAt(QStringLiteral("text/a.odt"), 0);
    LibreOfficeSuite::Options options = testOptions();
    options.callLimit = 1500;
    auto impatient = std::make_unique<LibreOfficeSuite>(options);
    ASSERT_TRUE(impatient->connect());
    ASSERT_NO_THROW(impatient->writerSelection());

    office->signal(SIGSTOP);
    QElapsedTimer waited;
    waited.start();
    EXPECT_THROW(impatient->writerSelection(), OfficeCallError);
    EXPECT_LT(waited.elapsed(), 6000) << "the time limit and the interrupt end the call";

    // Ending the connection to an office that does not answer handles no events of the
    // program meanwhile: at the program's end they would reach objects already gone.
    bool eventHandled = false;
    QTimer::singleShot(0, [&eventHandled] { eventHandled = true; });
    waited.restart();
    impatient.reset();
    EXPECT_FALSE(eventHandled);
    EXPECT_LT(waited.elapsed(), 6000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(eventHandled) << "the event was there to be handled";

    // A new connection to the frozen office gives up after one call's limit, not after
    // the patience for an office being started.
    auto late = std::make_unique<LibreOfficeSuite>(options);
    waited.restart();
    EXPECT_THROW(late->loadDocument(office->path(QStringLiteral("text/a.odt"))), OfficeCallError);
    EXPECT_LT(waited.elapsed(), 6000) << "the frozen office is not asked again and again";

    office->signal(SIGKILL);
    waited.restart();
    EXPECT_THROW(suite->writerSelection(), OfficeCallError);
    EXPECT_LT(waited.elapsed(), 6000);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
