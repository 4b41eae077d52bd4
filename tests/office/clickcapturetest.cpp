// A click seen by the hook while a capture mode is on: the link or the text of the
// current row, the repeat rule of double clicks, the location warning, the service row,
// the editor's own window, and the undo of both kinds. Then the selections the office
// reports itself (its selection watch): the place of the very document that changed, once
// its selection has settled, under the same rules; the focus's own report dropped; the
// hook leaving office windows to the watch.
#include "../content/listfixture.h"
#include "content/sectionundo.h"
#include "session/tundotype.h"
#include "office/clickcapture.h"
#include "office/positionreader.h"
#include "officedoubles.h"
#include "testdoubles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

// Window handles of the fake desktop: the Writer and Calc windows belong to one office program,
// the own window to the editor, the browser to another program.
constexpr quint64 WriterWindow = 11;
constexpr quint64 CalcWindow = 12;
constexpr quint64 OwnWindow = 14;
constexpr quint64 BrowserWindow = 15;
// The description directory handed to the capture; stored links are made relative to it.
const QString Directory = QStringLiteral("/reports/r1");

// The capture reads the active list, the directory and the modes through callbacks on each event,
// so a test can change modes or the list between clicks and the next event sees them.
class ClickCaptureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both office windows run the same executable and differ only by window class; the
        // editor's window uses the desktop's own executable, which lets the capture tell it apart.
        const QString suite = QStringLiteral("/usr/lib/libreoffice/program/soffice.bin");
        desktop.addWindow(WriterWindow, {suite, QStringLiteral("libreoffice-writer"), QStringLiteral("a.docx - LibreOffice Writer")});
        desktop.addWindow(CalcWindow, {suite, QStringLiteral("libreoffice-calc"), QStringLiteral("b.xlsx - LibreOffice Calc")});
        desktop.addWindow(OwnWindow, {desktop.ownExecutable(), QStringLiteral("geolrep-editor"), QStringLiteral("Р Е Д А К Т О Р")});
        desktop.addWindow(BrowserWindow, {QStringLiteral("/usr/bin/firefox"), QStringLiteral("firefox"), QStringLiteral("Карта")});
        // Start and end both at 120 mean nothing is selected; 120 is the address a link stores,
        // and 3 becomes the page.
        office.writer = {QString(120, QLatin1Char('x')), 120, 120, 3, 7};
        office.bodyText = QString(300, QLatin1Char('x'));
        // The document lies in the text subfolder of the directory, so the stored path is
        // "text/a.docx".
        office.documentPath = Directory + QStringLiteral("/text/a.docx");
        rows.addRows({QStringLiteral("Введение"), QStringLiteral("Глава 1")});
        // Row 1, "Глава 1", is current, so every capture in these tests lands on it.
        rows.list.setItemIndex(1);
        capture.setActiveList([this] { return &rows.list; });
        capture.setDescriptionDirectory([] { return Directory; });
        capture.setModes([this] { return modes; });
    }

    // The hook decides by the foreground window at the moment of the release, so the window is set
    // first.
    void clickInto(quint64 window)
    {
        desktop.foreground = window;
        capture.OnMouseRequest(ClickCapture::releaseEvent());
    }

    const TSectType &row() const { return rows.list.FSects().at(1); }

    FakeDesktop desktop;
    FakeOffice office;
    RecordingMessages messages;
    TUndoType undo;
    // Members are built in declaration order, so the desktop, office, messages and undo exist
    // before the reader and the capture take references to them.
    PositionReader reader{desktop, office};
    ClickCapture capture{reader, messages, undo};
    LoggedList rows;
    CaptureModes modes; // as the capture buttons would set them
};

}

TEST_F(ClickCaptureTest, ALinkCaptureStoresTheRelativePlaceAndCanBeTakenBack)
{
    modes.link = true;
    clickInto(WriterWindow);
    EXPECT_EQ(row().vFilePath, QStringLiteral("text/a.docx"));
    EXPECT_EQ(row().vFilePage, QStringLiteral("3"));
    EXPECT_EQ(row().vAddress, QStringLiteral("120"));
    EXPECT_TRUE(undo.is(SectionUndo::CapturedLink));
    // LastDocMessage keeps the position just read, apart from what was stored in the row.
    EXPECT_EQ(capture.LastDocMessage.DFileLine, QStringLiteral("120"));
    EXPECT_EQ(rows.list.FSects().at(0).vFilePath, QString()) << "only the current row";

    // The old link was empty: the undo brings that back, without any directory check.
    ASSERT_TRUE(undo.takeBack<SectionUndo>(rows.list, Directory));
    // Taking back restores the empty link, and the undo then reports OwnEdit again.
    EXPECT_TRUE(row().vFilePath.isEmpty());
    EXPECT_TRUE(row().vAddress.isEmpty());
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(ClickCaptureTest, TheSecondHalfOfADoubleClickIsNotUsedTheThirdIs)
{
    modes.link = true;
    office.calc = {QStringLiteral("b.xlsx"), Directory + QStringLiteral("/tables"), QStringLiteral("Лист1"), QStringLiteral("$B$4")};
    clickInto(CalcWindow);
    EXPECT_EQ(row().vAddress, QStringLiteral("$B$4"));
    rows.list.RichEditChange(1, TVSection::Address, QStringLiteral("changed by hand"));
    // A reset undo reports OwnEdit, so the check below shows that the repeated click left no
    // capture record.
    undo = {};
    // The same cell as the last capture counts as the second half of a double click and is
    // ignored, even though the row no longer holds it.
    clickInto(CalcWindow);
    EXPECT_EQ(row().vAddress, QStringLiteral("changed by hand")) << "the same cell again: not stored";
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit)) << "and no undo record";
    clickInto(CalcWindow);
    EXPECT_EQ(row().vAddress, QStringLiteral("$B$4")) << "a third time: stored again";
    EXPECT_TRUE(undo.is(SectionUndo::CapturedLink));
    // The undo record holds the row as it was before the third click, with the hand-typed address.
    EXPECT_EQ(undo.pending<SectionUndo>()->row().vAddress, QStringLiteral("changed by hand"));
}

TEST_F(ClickCaptureTest, ADocumentOutsideTheDirectoryIsRefusedButRemembered)
{
    modes.link = true;
    // The parent, a path escaping through "..", and the sibling "r10", whose name starts with
    // "r1", are all outside, so the check compares whole folders and not a text prefix.
    for (const QString &outside : {QStringLiteral("/reports/a.docx"), QStringLiteral("/reports/r1/../r2/a.docx"),
                                   QStringLiteral("/reports/r10/a.docx")}) {
        office.documentPath = outside;
        messages.warnings.clear();
        clickInto(WriterWindow);
        EXPECT_TRUE(row().vFilePath.isEmpty()) << outside.toStdString();
        ASSERT_EQ(messages.warnings.size(), 1) << outside.toStdString();
        EXPECT_EQ(messages.warnings.first(), QStringLiteral("Неверное расположение файла|Файл отчета должен располагаться\r\n"
                                                             "в каталоге содержащем XML описание:\r\n\"/reports/r1/\"\r\nлибо в его подкаталогах"));
        // The refused document's path is still remembered in LastDocMessage.
        EXPECT_EQ(capture.LastDocMessage.DFilePath, outside);
    }
}

TEST_F(ClickCaptureTest, TextCaptureTakesTheSelectionSplitOrWhole)
{
    modes.text = true;
    // With start equal to end nothing is selected, so the row's text stays and no undo record is
    // made.
    clickInto(WriterWindow);
    EXPECT_EQ(row().vText, QStringLiteral("Глава 1")) << "a plain click selects nothing and changes nothing";
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));

    // The selection now runs from 120 to 150, so the selected text is captured and, with
    // splitNumber on, split into number, title and page.
    office.writer = {QString(120, QLatin1Char('x')), 120, 150, 3, 7};
    office.selectedText = QStringLiteral("2.1 Геологическое строение\t15");
    modes.splitNumber = true;
    clickInto(WriterWindow);
    EXPECT_EQ(row().vSectNum, QStringLiteral("2.1"));
    EXPECT_EQ(row().vText, QStringLiteral("Геологическое строение"));
    EXPECT_EQ(row().vPageNum, QStringLiteral("15"));
    EXPECT_TRUE(row().vFilePath.isEmpty()) << "text capture leaves the link alone";
    ASSERT_TRUE(undo.is(SectionUndo::CapturedText));
    // Taking back restores the text and clears the section number that the capture filled.
    ASSERT_TRUE(undo.takeBack<SectionUndo>(rows.list, Directory));
    EXPECT_EQ(row().vText, QStringLiteral("Глава 1"));
    EXPECT_TRUE(row().vSectNum.isEmpty());

    // Any program's copied text counts; the editor's own window never does.
    modes.splitNumber = false;
    // For a window outside the office, the text comes from the clipboard.
    desktop.clipboard = QStringLiteral("Из браузера");
    clickInto(BrowserWindow);
    EXPECT_EQ(row().vText, QStringLiteral("Из браузера"));
    desktop.clipboard = QStringLiteral("не отсюда");
    clickInto(OwnWindow);
    EXPECT_EQ(row().vText, QStringLiteral("Из браузера"));
}

TEST_F(ClickCaptureTest, AServiceRowKeepsItsTextButTheUndoIsFilled)
{
    // The new row carries the service flag and is made current.
    rows.addRow(QStringLiteral("Служебная"), 0, true);
    rows.list.setItemIndex(2);
    modes.text = true;
    desktop.clipboard = QStringLiteral("текст");
    clickInto(BrowserWindow);
    EXPECT_EQ(rows.list.FSects().at(2).vText, QStringLiteral("Служебная"));
    // The text stays, yet a CapturedText undo record is made all the same.
    EXPECT_TRUE(undo.is(SectionUndo::CapturedText));
}

TEST_F(ClickCaptureTest, OtherEventsNoListAndAnEmptyListDoNothing)
{
    modes.link = true;
    desktop.foreground = WriterWindow;
    // An event other than the release is ignored before any read, so the office is never
    // connected.
    capture.OnMouseRequest(QStringLiteral("MWM_RBUTTONUP"));
    EXPECT_EQ(office.connects, 0) << "not even read";
    // With no active list the position is still read and remembered, but there is no row to store
    // it in.
    capture.setActiveList([] { return nullptr; });
    clickInto(WriterWindow);
    EXPECT_EQ(capture.LastDocMessage.DFileLine, QStringLiteral("120")) << "the position is still remembered";
    LoggedList empty;
    // An empty list likewise gets no capture and no undo record.
    capture.setActiveList([&empty] { return &empty.list; });
    clickInto(WriterWindow);
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));
}

TEST_F(ClickCaptureTest, ClicksDuringAReadAreHandledAfterIt)
{
    modes.link = true;
    // The first connection to the office fails, so the reader waits before trying again, and
    // during that wait onWait sends a second release.
    office.failingConnects = 1;
    int nested = 0;
    desktop.onWait = [&](int) {
        // The counter lets only the first wait inject a click, so the nested click is not repeated
        // on later waits.
        if (nested++ == 0)
            capture.OnMouseRequest(ClickCapture::releaseEvent()); // arrives while the first is read
    };
    clickInto(WriterWindow);
    EXPECT_EQ(row().vAddress, QStringLiteral("120"));
    // The failed connect, its retry and the second click's own read make at least three.
    EXPECT_GE(office.connects, 3) << "the second click was read after the first";
}

namespace {

// Document numbers as the office's selection watch reports them; they key the fake office's
// documents.
constexpr quint64 Report = 7;  // a text document of the report
constexpr quint64 Book = 8;    // a workbook of the report
constexpr quint64 Unsaved = 9; // a text document never saved

// The settling waits on a timer: the events are processed until the condition holds.
bool settled(const std::function<bool()> &condition)
{
    const QDeadlineTimer limit(5000);
    while (!condition() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return condition();
}

// What the office's selection watch reports: documents by their numbers.
class SelectionCaptureTest : public ClickCaptureTest
{
protected:
    // The settling uses timers, which need an application object. It is made once for the whole
    // run, with argc and argv static because QCoreApplication keeps referring to them.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_office";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv); // for the whole run
    }

    void SetUp() override
    {
        ClickCaptureTest::SetUp();
        // "Глава" and a page field before the text: Word counts the field's marks and code.
        office.textParts = {{WriterTextPart::Kind::Text, QStringLiteral("Глава"), {}},
                            {WriterTextPart::Kind::Field, QStringLiteral("1"), QStringLiteral(" PAGE ")},
                            {WriterTextPart::Kind::Text, QString(200, QLatin1Char('x')), {}},
                            {WriterTextPart::Kind::ParagraphEnd, {}, {}}};
        // The office's own text is the shown text without the field's marks or code.
        office.bodyText = QStringLiteral("Глава1") + QString(200, QLatin1Char('x'));
        DocumentSelection text;
        text.kind = DocumentSelection::Kind::Writer;
        text.path = Directory + QStringLiteral("/text/a.odt");
        // Start and end are both 20, a plain click 20 characters into the office's text, on page
        // 2.
        text.writer = {office.bodyText.left(20), 20, 20, 2, 4};
        office.documents.insert(Report, text);
        DocumentSelection book;
        book.kind = DocumentSelection::Kind::Calc;
        book.calc = {QStringLiteral("b.ods"), Directory + QStringLiteral("/tables"), QStringLiteral("Лист2"), QStringLiteral("$B$4:$C$9")};
        book.text = QStringLiteral("3.2 Разрез\t44");
        office.documents.insert(Book, book);
        // A copy of the text document with no path, so it has nothing to link to. Its selection
        // runs from 0 to 12, and its text has a double space and a line break to be cleaned.
        DocumentSelection unsaved = text;
        unsaved.path.clear();
        unsaved.writer = {QString(), 0, 12, 1, 1};
        unsaved.text = QStringLiteral("Без  имени\n");
        office.documents.insert(Unsaved, unsaved);
    }

    // Counts the fake office's logged reads of one document.
    int reads(quint64 document) const { return int(office.calls.count(QStringLiteral("read %1").arg(document))); }
};

}

TEST_F(SelectionCaptureTest, ADragIsTakenOnceWithTheWordPositionOfThatDocument)
{
    modes.link = true;
    // Six reports in a row stand for one drag; only the settled selection is read.
    for (int step = 0; step < 6; ++step)
        capture.OnOfficeSelection(Report); // one report per step of the drag
    ASSERT_TRUE(settled([this] { return !row().vFilePath.isEmpty(); })) << "the settled selection links the row";
    EXPECT_EQ(row().vFilePath, QStringLiteral("text/a.odt"));
    EXPECT_EQ(row().vFilePage, QStringLiteral("2"));
    EXPECT_EQ(row().vAddress, QStringLiteral("29")) << "20 in the office's text; the field's marks and code count in Word's";
    EXPECT_EQ(reads(Report), 1);
    EXPECT_TRUE(undo.is(SectionUndo::CapturedLink));
    // No copy keystroke is sent: the place comes from the reported document by its number.
    EXPECT_EQ(desktop.copyKeystrokes, 0);
    EXPECT_FALSE(office.calls.contains(QStringLiteral("writerSelection"))) << "the front document is not what is read";
}

TEST_F(SelectionCaptureTest, EachDocumentGivesItsOwnPlaceUnderTheRulesOfAClick)
{
    // modes is filled as link, text and splitNumber, so each case runs either a link capture or a
    // text capture.
    struct Case { quint64 document; bool link; bool split; const char *path; const char *page; const char *address; const char *text; const char *number; };
    // A link to a workbook stores the path relative to the directory, the sheet as the page and
    // the selected range as the address. A text capture with splitting takes the number and title
    // from the workbook's selected text.
    const Case cases[] = {
        {Book, true, false, "tables/b.ods", "Лист2", "$B$4:$C$9", "Глава 1", ""},
        {Book, false, true, "", "", "", "Разрез", "3.2"},
        {Unsaved, true, false, "", "", "", "Глава 1", ""}, // nothing to link to
        {Unsaved, false, false, "", "", "", "Без имени", ""},
    };
    for (const Case &c : cases) {
        // Each case starts from a row with empty number, page, link and address, the text "Глава
        // 1" and a reset undo, so earlier cases leave nothing behind.
        for (int field : {TVSection::SectNum, TVSection::PageNum, TVSection::FilePath, TVSection::FilePage, TVSection::Address})
            rows.list.RichEditChange(1, field, QString());
        rows.list.RichEditChange(1, TVSection::Text, QStringLiteral("Глава 1"));
        undo = {};
        modes = {c.link, !c.link, c.split};
        // The read count taken before the report lets the wait end once this report is read, even
        // when nothing is stored.
        const int before = reads(c.document);
        capture.OnOfficeSelection(c.document);
        ASSERT_TRUE(settled([&] { return reads(c.document) > before; })) << c.document;
        EXPECT_EQ(row().vFilePath, QString::fromUtf8(c.path)) << c.document << c.link;
        EXPECT_EQ(row().vFilePage, QString::fromUtf8(c.page)) << c.document << c.link;
        EXPECT_EQ(row().vAddress, QString::fromUtf8(c.address)) << c.document << c.link;
        EXPECT_EQ(row().vText, QString::fromUtf8(c.text)) << c.document << c.link;
        EXPECT_EQ(row().vSectNum, QString::fromUtf8(c.number)) << c.document << c.link;
    }
}

TEST_F(SelectionCaptureTest, AWorkbookOutsideTheReportIsRefusedAndTheSamePlaceAgainIsNotTaken)
{
    modes.link = true;
    DocumentSelection outside = office.documents.value(Book);
    // The workbook's folder is moved outside the directory.
    outside.calc.bookDirectory = QStringLiteral("/reports/r2");
    office.documents.insert(Book, outside);
    capture.OnOfficeSelection(Book);
    ASSERT_TRUE(settled([this] { return !messages.warnings.isEmpty(); }));
    EXPECT_TRUE(messages.warnings.first().startsWith(QStringLiteral("Неверное расположение файла|")));
    EXPECT_TRUE(row().vFilePath.isEmpty());

    // Writer reports its selection again when its window comes back: the same place twice
    // is the second half of a double click, not a new capture.
    capture.OnOfficeSelection(Report);
    // Report's place is stored after the refused workbook.
    ASSERT_TRUE(settled([this] { return row().vAddress == QStringLiteral("29"); }));
    // The address is changed by hand so that the effect of the repeated report shows.
    rows.list.RichEditChange(1, TVSection::Address, QStringLiteral("by hand"));
    capture.OnOfficeSelection(Report);
    // The second report is read, yet its place equals the one last taken, so it is not stored.
    ASSERT_TRUE(settled([this] { return reads(Report) == 2; }));
    EXPECT_EQ(row().vAddress, QStringLiteral("by hand"));
}

TEST_F(SelectionCaptureTest, AChangeThatCameWithTheFocusIsDropped)
{
    modes.link = true;
    // The selection report is followed by the same document's focus, which drops that waiting
    // selection.
    capture.OnOfficeSelection(Report);
    capture.OnOfficeFocus(Report); // the window was brought up: Writer reported its old selection
    capture.OnOfficeFocus(Book);   // another document's focus changes nothing
    // Book's selection is followed by Report's focus, which belongs to another document and leaves
    // Book's selection standing.
    capture.OnOfficeSelection(Book);
    capture.OnOfficeFocus(Report);
    // Only Book is read; Report's dropped selection never is.
    ASSERT_TRUE(settled([this] { return reads(Book) == 1; }));
    EXPECT_EQ(reads(Report), 0);
    EXPECT_EQ(row().vFilePath, QStringLiteral("tables/b.ods"));

    // A click after the focus counts.
    capture.OnOfficeFocus(Report);
    capture.OnOfficeSelection(Report);
    ASSERT_TRUE(settled([this] { return reads(Report) == 1; }));
    EXPECT_EQ(row().vFilePath, QStringLiteral("text/a.odt"));
}

TEST_F(SelectionCaptureTest, AClosedDocumentTheEditorsOwnPlaceOrAStoppedCaptureTakesNothing)
{
    modes.text = true;
    // Document 42 has no entry in the fake office, so its read finds nothing and the row stays as
    // it was.
    capture.OnOfficeSelection(42); // closed before it settled
    ASSERT_TRUE(settled([this] { return reads(42) == 1; }));
    EXPECT_EQ(row().vText, QStringLiteral("Глава 1"));
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));
    EXPECT_EQ(desktop.copyKeystrokes, 0) << "no other program's copy stands in";

    // The office reported the move of the editor's own call (opening a row) late.
    office.documents[Unsaved].editorsOwn = true;
    // editorsOwn marks the place as set by the editor's own call, so it is read but not taken.
    capture.OnOfficeSelection(Unsaved);
    ASSERT_TRUE(settled([this] { return reads(Unsaved) == 1; }));
    EXPECT_EQ(row().vText, QStringLiteral("Глава 1"));
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));

    capture.OnOfficeSelection(Book);
    // The selection is still waiting to settle when the modes are cleared.
    ASSERT_TRUE(capture.selectionWaiting());
    modes = {}; // the capture button released before the selection settled
    ASSERT_TRUE(settled([this] { return !capture.selectionWaiting(); }));
    // Modes that are off when the selection settles drop it without a read.
    EXPECT_EQ(reads(Book), 0);
    EXPECT_EQ(row().vText, QStringLiteral("Глава 1"));
}

TEST_F(SelectionCaptureTest, TheHookLeavesOfficeWindowsToAnAttachedWatch)
{
    modes.text = true;
    // A selection of 10 characters from the start, whose text is "из окна".
    office.writer = {QString(), 0, 10, 1, 1};
    office.selectedText = QStringLiteral("из окна");
    office.documentPath = Directory + QStringLiteral("/text/a.odt");
    // With the capture attached as the office's selection listener, the hook leaves office windows
    // to the watch.
    office.selectionListener = &capture;
    desktop.foreground = WriterWindow;
    capture.OnMouseRequest(ClickCapture::releaseEvent());
    EXPECT_EQ(row().vText, QStringLiteral("Глава 1"));
    EXPECT_EQ(office.connects, 0) << "the office window is not even read";
    EXPECT_EQ(desktop.copyKeystrokes, 0);

    // Other programs are still the hook's.
    desktop.clipboard = QStringLiteral("из браузера");
    desktop.foreground = BrowserWindow;
    capture.OnMouseRequest(ClickCapture::releaseEvent());
    EXPECT_EQ(row().vText, QStringLiteral("из браузера"));

    // Before the watch has reached the office, the hook reads its windows itself.
    office.attached = false;
    desktop.foreground = WriterWindow;
    capture.OnMouseRequest(ClickCapture::releaseEvent());
    // With the watch not attached, the hook reads the Writer window itself and takes its selected
    // text.
    EXPECT_EQ(row().vText, QStringLiteral("из окна"));
}
