// Opening a linked document at its place: finding its window, loading it when it is not
// open, the wait with its cancel, the selection of the offset or range, the front.
#include "officedoubles.h"
#include "office/documentopener.h"
#include "testdoubles.h"

#include <gtest/gtest.h>

namespace {

// Relative paths given to the opener are joined to this directory, as the expected
// "/reports/r1/text/a.docx" calls show.
const QString Directory = QStringLiteral("/reports/r1");
// The process path given to every fake office window.
const QString Office = QStringLiteral("/usr/lib/libreoffice/program/soffice.bin");

class DocumentOpenerTest : public testing::Test
{
protected:
    // Every test starts with the description directory set and with fresh fakes from the fixture.
    void SetUp() override { opener.setDescriptionDirectory(Directory); }

    void showWriter(quint64 id, const QString &title, bool minimised = false)
    {
        desktop.addWindow(id, {Office, QStringLiteral("libreoffice-writer"), title, minimised});
    }

    // The office shows the document's window after so many waits.
    void appearAfter(int waits, quint64 id, const QString &windowClass, const QString &title, const QString &path)
    {
        // The callback receives the number of waits so far; when it reaches waits, the window
        // appears and the document counts as open, so the opener's next look finds it. The
        // arguments are copied because the lambda outlives this call.
        desktop.onWait = [=, this](int count) {
            if (count == waits) {
                desktop.addWindow(id, {Office, windowClass, title});
                office.openDocuments.insert(path);
            }
        };
    }

    FakeDesktop desktop;
    FakeOffice office;
    RecordingMessages messages;
    // Declared after the fakes, so they are constructed before the opener that takes them.
    DocumentOpener opener{desktop, office, messages};
};

}

// An already open document is only brought forward: its window is activated, with no load, no wait
// and no message.
TEST_F(DocumentOpenerTest, AnOpenDocumentIsFoundAndNotOpenedTwice)
{
    showWriter(21, QStringLiteral("a.docx - LibreOffice Writer"));
    office.openDocuments.insert(QStringLiteral("/reports/r1/text/a.docx"));
    opener.OpenWordDocumentAt(QStringLiteral("text/a.docx"), 0);
    EXPECT_EQ(office.calls, QStringList({QStringLiteral("front /reports/r1/text/a.docx")})) << "no load, no selection at position 0";
    EXPECT_EQ(desktop.calls, QStringList({QStringLiteral("activate 21")}));
    EXPECT_TRUE(desktop.waits.isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DocumentOpenerTest, AClosedDocumentIsLoadedAndAwaited)
{
    const QString path = QStringLiteral("/reports/r1/text/a.docx");
    // The window appears at the third wait, so three waits of 100 are expected before any
    // selection.
    appearAfter(3, 21, QStringLiteral("libreoffice-writer"), QStringLiteral("a.docx - LibreOffice Writer"), path);
    office.bodyText = QString(10000, QLatin1Char('x')); // one paragraph: 10,001 positions
    opener.OpenWordDocumentAt(QStringLiteral("text/a.docx"), 5000);
    EXPECT_EQ(desktop.waits, QList<int>({100, 100, 100}));
    // Two selections are expected: first at 7000, 2000 past the offset, then at the offset itself;
    // the near-end test shows the first is left out when offset + 2000 is not inside the document.
    EXPECT_EQ(office.calls, QStringList({QStringLiteral("load ") + path, QStringLiteral("select 7000"), QStringLiteral("select 5000"),
                                         QStringLiteral("front ") + path}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DocumentOpenerTest, APositionNearTheEndSelectsOnlyItself)
{
    showWriter(21, QStringLiteral("a.docx - LibreOffice Writer"));
    office.openDocuments.insert(QStringLiteral("/reports/r1/a.docx"));
    // Here 4000 + 2000 = 6000 is not below the 6,000 positions, so only the offset is selected.
    office.bodyText = QString(5999, QLatin1Char('x')); // with its paragraph mark, 6,000 positions
    opener.OpenWordDocumentAt(QStringLiteral("a.docx"), 4000);
    EXPECT_EQ(office.calls.filter(QStringLiteral("select")), QStringList({QStringLiteral("select 4000")}));

    // An offset beyond the end only ends the selection; the window still comes forward.
    office.failingStep = QStringLiteral("select");
    office.calls.clear();
    // With selection failing and 90000 past the end, only the front call is recorded and no
    // message appears.
    opener.OpenWordDocumentAt(QStringLiteral("a.docx"), 90000);
    EXPECT_EQ(office.calls, QStringList({QStringLiteral("front /reports/r1/a.docx")}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Most rows have a page and no position: they open at the start of their page; a
// position, where there is one, wins over the page.
TEST_F(DocumentOpenerTest, ARowWithAPageOnlyOpensAtThatPage)
{
    showWriter(21, QStringLiteral("a.docx - LibreOffice Writer"));
    office.openDocuments.insert(QStringLiteral("/reports/r1/a.docx"));
    office.bodyText = QString(5999, QLatin1Char('x'));
    // Position 0 with page 3 goes to the page; the second call has both and selects the position
    // instead.
    opener.OpenWordDocumentAt(QStringLiteral("a.docx"), 0, 3);
    EXPECT_EQ(office.calls.filter(QStringLiteral("select")) + office.calls.filter(QStringLiteral("page")),
              QStringList({QStringLiteral("page 3")}));
    office.calls.clear();
    opener.OpenWordDocumentAt(QStringLiteral("a.docx"), 4000, 3);
    EXPECT_EQ(office.calls.filter(QStringLiteral("select")) + office.calls.filter(QStringLiteral("page")),
              QStringList({QStringLiteral("select 4000")}));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DocumentOpenerTest, ADocumentThatNeverAppearsIsReportedAfterAMinute)
{
    // Nothing ever shows the window, so all WindowWaits waits are spent and one plain failure
    // message follows.
    opener.OpenWordDocumentAt(QStringLiteral("a.docx"), 10);
    EXPECT_EQ(desktop.waits.size(), DocumentOpener::WindowWaits);
    EXPECT_EQ(messages.plain, QStringList({QLatin1Char('|') + DocumentOpener::openFailureText()}));
}

TEST_F(DocumentOpenerTest, CancelEndsTheWait)
{
    // Setting CaptureCancelled during the fifth wait stops the waiting there, with the same
    // failure message as running out of waits.
    desktop.onWait = [this](int count) {
        if (count == 5)
            opener.CaptureCancelled = true;
    };
    opener.OpenWordDocumentAt(QStringLiteral("a.docx"), 10);
    EXPECT_EQ(desktop.waits.size(), 5);
    EXPECT_EQ(messages.plain, QStringList({QLatin1Char('|') + DocumentOpener::openFailureText()}));
}

TEST_F(DocumentOpenerTest, AWindowTheOfficeDoesNotAnswerForIsAwaitedNotLoadedAgain)
{
    showWriter(21, QStringLiteral("a.docx - LibreOffice Writer"));
    // The window is there but connecting fails until the fourth wait; the opener waits for it
    // rather than loading, and the not-connected flag is clear once it connects.
    office.failingConnects = 1000;
    desktop.onWait = [this](int count) {
        if (count == 4)
            office.failingConnects = 0;
    };
    office.openDocuments.insert(QStringLiteral("/reports/r1/a.docx"));
    opener.OpenWordDocumentAt(QStringLiteral("a.docx"), 0);
    EXPECT_TRUE(office.calls.filter(QStringLiteral("load")).isEmpty());
    EXPECT_EQ(desktop.waits.size(), 4);
    EXPECT_FALSE(opener.OfficeDoc.IsExistAndNotConnect);
    EXPECT_TRUE(messages.shown.isEmpty());

    // The next document is loaded even though the last search ended on a refused window.
    office.failingConnects = office.connects + 1000;
    // This search ends on a refused window and leaves IsExistAndNotConnect set; b.docx must still
    // be loaded afterwards.
    opener.FindOfficeDocument(QStringLiteral("/reports/r1/a.docx"));
    ASSERT_TRUE(opener.OfficeDoc.IsExistAndNotConnect);
    office.failingConnects = 0;
    desktop.onWait = nullptr;
    opener.OpenWordDocumentAt(QStringLiteral("b.docx"), 0);
    EXPECT_EQ(office.calls.filter(QStringLiteral("load")), QStringList({QStringLiteral("load /reports/r1/b.docx")}));
}

// Titles do not tell names contained in one another apart: the first such window in the
// stacking order is taken, and the office itself brings the right document forward.
TEST_F(DocumentOpenerTest, NamesContainedInOneAnotherAreSortedOutByTheOffice)
{
    showWriter(21, QStringLiteral("report.docx - LibreOffice Writer"));
    showWriter(22, QStringLiteral("old_report.docx - LibreOffice Writer")); // on top
    office.openDocuments.insert(QStringLiteral("/reports/r1/report.docx"));
    // Window 22 is on top and its title also contains report.docx, so it is the window taken; the
    // front call still names the right path.
    opener.OpenWordDocumentAt(QStringLiteral("report.docx"), 0);
    EXPECT_EQ(opener.OfficeDoc.DocWND, 22u);
    EXPECT_EQ(office.calls, QStringList({QStringLiteral("front /reports/r1/report.docx")}));

    // The same name from another folder is not the document looked for.
    EXPECT_FALSE(opener.FindOfficeDocument(QStringLiteral("/elsewhere/report.docx")));
    EXPECT_TRUE(opener.OfficeDoc.IsEmpty);
}

TEST_F(DocumentOpenerTest, AMinimisedWindowIsRestoredBeforeItIsActivated)
{
    showWriter(21, QStringLiteral("a.docx - LibreOffice Writer"), true);
    office.openDocuments.insert(QStringLiteral("/reports/r1/a.docx"));
    // A minimised window is restored and then activated, in that order.
    opener.OpenWordDocumentAt(QStringLiteral("a.docx"), 0);
    EXPECT_EQ(desktop.calls, QStringList({QStringLiteral("restore 21"), QStringLiteral("activate 21")}));
}

TEST_F(DocumentOpenerTest, AWorkbookOpensAtItsSheetAndRange)
{
    const QString path = QStringLiteral("/reports/r1/tables/b.xlsx");
    desktop.addWindow(31, {Office, QStringLiteral("libreoffice-calc"), QStringLiteral("b.xlsx - LibreOffice Calc")});
    office.openDocuments.insert(path);
    // Sheet and address go into one select call, so a sheet alone ends in a space; with neither,
    // only the front call is made.
    const struct
    {
        QString sheet;
        QString address;
        QStringList calls;
    } cases[] = {
        {QStringLiteral("Лист2"), QStringLiteral("$C$7"), {QStringLiteral("select Лист2 $C$7"), QStringLiteral("front ") + path}},
        {QStringLiteral("Лист2"), QString(), {QStringLiteral("select Лист2 "), QStringLiteral("front ") + path}},
        {QString(), QString(), {QStringLiteral("front ") + path}},
    };
    for (const auto &c : cases) {
        office.calls.clear();
        opener.OpenExcelWorkbookAt(QStringLiteral("tables/b.xlsx"), c.sheet, c.address);
        EXPECT_EQ(office.calls, c.calls) << c.sheet.toStdString();
    }
}

TEST_F(DocumentOpenerTest, AWorkbookThatNeverAppearsEndsWithoutAMessage)
{
    // The flag is set, yet all WindowWaits waits are spent; a workbook that never appears gives no
    // message after its load.
    opener.CaptureCancelled = true; // not consulted for workbooks
    opener.OpenExcelWorkbookAt(QStringLiteral("b.xlsx"), QStringLiteral("Лист1"), QString());
    EXPECT_EQ(office.calls, QStringList({QStringLiteral("load /reports/r1/b.xlsx")}));
    EXPECT_EQ(desktop.waits.size(), DocumentOpener::WindowWaits);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DocumentOpenerTest, WithoutADesktopOrOfficeTheUserIsToldWhy)
{
    // The desktop is missing for the document and the office for the workbook: each error carries
    // that side's reason, and nothing is waited for or asked of the office.
    desktop.isAvailable = false;
    opener.OpenWordDocumentAt(QStringLiteral("a.docx"), 0);
    office.isAvailable = false;
    desktop.isAvailable = true;
    opener.OpenExcelWorkbookAt(QStringLiteral("b.xlsx"), QString(), QString());
    // ASSERT on the count before errors[1] is indexed.
    ASSERT_EQ(messages.errors.size(), 2);
    EXPECT_EQ(messages.errors[0].second, desktop.unavailableReason());
    EXPECT_EQ(messages.errors[1].second, office.unavailableReason());
    EXPECT_TRUE(desktop.waits.isEmpty());
    EXPECT_TRUE(office.calls.isEmpty());
}
