// Reading the clicked position: the office branches, their codes and log texts, the
// retries of the connection, the editor's own window and the copy of other programs.
#include "officedoubles.h"
#include "office/positionreader.h"
#include "office/tgetdocmessage.h"

#include <gtest/gtest.h>

namespace {

// Each id is registered with the fake desktop in SetUp and brought to the foreground by read().
constexpr quint64 WriterWindow = 11;
constexpr quint64 CalcWindow = 12;
constexpr quint64 BrowserWindow = 13;
constexpr quint64 OwnWindow = 14;

class PositionReaderTest : public testing::Test
{
protected:
    // Two office windows share soffice.bin and differ only by class and title; the editor's window
    // uses the desktop's own executable.
    void SetUp() override
    {
        const QString suite = QStringLiteral("/usr/lib/libreoffice/program/soffice.bin");
        desktop.addWindow(WriterWindow, {suite, QStringLiteral("libreoffice-writer"), QStringLiteral("a.docx - LibreOffice Writer")});
        desktop.addWindow(CalcWindow, {suite, QStringLiteral("libreoffice-calc"), QStringLiteral("b.xlsx - LibreOffice Calc")});
        desktop.addWindow(BrowserWindow, {QStringLiteral("/usr/lib/firefox-esr/firefox-esr"), QStringLiteral("firefox-esr"), QStringLiteral("Карта")});
        desktop.addWindow(OwnWindow, {desktop.ownExecutable(), QStringLiteral("geolrep-editor"), QStringLiteral("Р Е Д А К Т О Р")});
        // Its spaces, tab and double space show the fallback's cleaning: the tests expect
        // "скопированоиз буфера", with the tab removed, the double space made one and the ends
        // trimmed.
        desktop.clipboard = QStringLiteral(" скопировано\tиз  буфера ");
        // The document is not on disk: its positions are counted from the office's reading.
        office.writer = {QString(120, QLatin1Char('x')), 120, 120, 3, 7};
        office.bodyText = QString(300, QLatin1Char('x'));
        office.documentPath = QStringLiteral("/reports/r1/text/a.docx");
        // Workbook name, directory, sheet and cell address; DFilePath joins the directory and the
        // name.
        office.calc = {QStringLiteral("b.xlsx"), QStringLiteral("/reports/r1/tables"), QStringLiteral("Лист2"), QStringLiteral("$C$7")};
    }

    // Puts `window` in front and fills a fresh message; `split` asks for section number, title and
    // page to be split out.
    TGetDocMessage read(quint64 window, bool split = false)
    {
        desktop.foreground = window;
        TGetDocMessage message;
        reader.ReadDocPosition(message, split);
        return message;
    }

    // desktop and office are declared before reader, so both exist when reader is constructed from
    // them.
    FakeDesktop desktop;
    FakeOffice office;
    PositionReader reader{desktop, office};
};

}

// No selection: the start and end are both 120, so DStr stays empty and no copy keystroke is sent.
TEST_F(PositionReaderTest, AClickIntoAWriterDocumentGivesItsPlaceWithoutText)
{
    const TGetDocMessage message = read(WriterWindow);
    EXPECT_EQ(message.DError, 0);
    EXPECT_EQ(message.DFilePath, QStringLiteral("/reports/r1/text/a.docx"));
    EXPECT_EQ(message.DFilePage, QStringLiteral("3"));
    EXPECT_EQ(message.DFileLine, QStringLiteral("120"));
    EXPECT_TRUE(message.DStr.isEmpty());
    EXPECT_EQ(message.DLog, QStringLiteral("soffice.bin (страница:3, строка:7, символы: 120-120) /reports/r1/text/a.docx"));
    EXPECT_EQ(desktop.copyKeystrokes, 0);
}

TEST_F(PositionReaderTest, ASelectionIsCleanedOrSplit)
{
    // Selection from character 120 to 160.
    office.writer = {QString(120, QLatin1Char('x')), 120, 160, 3, 7};
    office.selectedText = QStringLiteral("2.1 Геологическое  строение\t15");
    TGetDocMessage message = read(WriterWindow);
    // Without splitting, the double space becomes one and the tab is dropped with nothing in its
    // place.
    EXPECT_EQ(message.DStr, QStringLiteral("2.1 Геологическое строение15"));
    EXPECT_TRUE(message.DSectNum.isEmpty());

    // With splitting, the leading "2.1" and the page after the tab, "15", come out separately.
    message = read(WriterWindow, true);
    EXPECT_EQ(message.DSectNum, QStringLiteral("2.1"));
    EXPECT_EQ(message.DStr, QStringLiteral("Геологическое строение"));
    EXPECT_EQ(message.DPageNum, QStringLiteral("15"));
    EXPECT_EQ(message.DError, 0);
}

// An empty document path clears the file, page and line, and the log is only the executable name.
TEST_F(PositionReaderTest, ADocumentNeverSavedGivesNoPlace)
{
    office.documentPath.clear();
    const TGetDocMessage message = read(WriterWindow);
    EXPECT_EQ(message.DError, 0);
    EXPECT_TRUE(message.DFilePath.isEmpty());
    EXPECT_TRUE(message.DFilePage.isEmpty());
    EXPECT_TRUE(message.DFileLine.isEmpty());
    EXPECT_EQ(message.DLog, QStringLiteral("soffice.bin"));
}

// Each failing step gives DError 3 and a log naming its group: no number for disableAlerts, 2 for
// the selection, 3 for the path, 4 for the body.
TEST_F(PositionReaderTest, AFailingCallNamesItsStep)
{
    const struct
    {
        const char *step;
        const char *log;
    } cases[] = {
        {"disableAlerts", "LibreOffice Writer - () Read param error"},
        {"writerSelection", "LibreOffice Writer - (2) Read param error"},
        {"writerSelectedText", "LibreOffice Writer - (2) Read param error"},
        {"writerDocumentPath", "LibreOffice Writer - (3) Read param error"},
        {"writerTextParts", "LibreOffice Writer - (4) Read param error"},
        {"writerBodyText", "LibreOffice Writer - (4) Read param error"},
    };
    // A selection of characters 1 to 5.
    office.writer = {QStringLiteral("x"), 1, 5, 1, 1};
    for (const auto &c : cases) {
        office.failingStep = QString::fromLatin1(c.step);
        // The keystroke count runs on across the loop, so it is taken before each read.
        const int keystrokes = desktop.copyKeystrokes;
        const TGetDocMessage message = read(WriterWindow);
        EXPECT_EQ(message.DError, 3) << c.step;
        EXPECT_EQ(message.DLog, QString::fromLatin1(c.log)) << c.step;
        EXPECT_EQ(desktop.copyKeystrokes, keystrokes + 1) << "a failed read falls back to the copy";
        EXPECT_EQ(message.DStr, QStringLiteral("скопированоиз буфера")) << c.step;
    }
}

// Connect fails 1000 times: the reader makes 41 attempts, 1 plus 40 retries. Before each retry it
// waits and minimises and restores window 11. It then falls back to one copy, with CopyWait as the
// last wait, and DError is 2.
TEST_F(PositionReaderTest, AnOfficeThatNeverAnswersIsTriedFortyTimes)
{
    office.failingConnects = 1000;
    const TGetDocMessage message = read(WriterWindow);
    EXPECT_EQ(message.DError, 2);
    EXPECT_EQ(message.DLog, QStringLiteral("LibreOffice Writer - Get error"));
    EXPECT_EQ(office.connects, 41);
    EXPECT_EQ(desktop.waits.count(PositionReader::ConnectRetryWait), 40);
    EXPECT_EQ(desktop.calls.count(QStringLiteral("minimise 11")), 40);
    EXPECT_EQ(desktop.calls.count(QStringLiteral("restore 11")), 40);
    EXPECT_EQ(desktop.copyKeystrokes, 1);
    EXPECT_EQ(desktop.waits.last(), PositionReader::CopyWait);
    EXPECT_EQ(message.DStr, QStringLiteral("скопированоиз буфера"));
}

// Three failures then a connection: 4 attempts and three 500 ms waits. No copy wait follows
// because the read succeeds.
TEST_F(PositionReaderTest, AConnectionThatComesLateIsTaken)
{
    office.failingConnects = 3;
    const TGetDocMessage message = read(CalcWindow);
    EXPECT_EQ(message.DError, 0);
    EXPECT_EQ(office.connects, 4);
    EXPECT_EQ(desktop.waits, QList<int>({500, 500, 500}));
}

// When the office layer is unavailable, there is no connect attempt; the only wait is the copy's.
TEST_F(PositionReaderTest, WithoutTheOfficeLayerNothingIsRetried)
{
    office.isAvailable = false;
    const TGetDocMessage message = read(WriterWindow);
    EXPECT_EQ(message.DError, 2);
    EXPECT_EQ(office.connects, 0);
    EXPECT_EQ(desktop.waits, QList<int>({PositionReader::CopyWait}));
}

// The address stays "$C$7", the sheet becomes the page, and the directory and workbook form the
// path.
TEST_F(PositionReaderTest, ACalcSelectionGivesSheetAddressAndTopLeftText)
{
    office.selectedText = QStringLiteral(" Запасы  руды ");
    TGetDocMessage message = read(CalcWindow);
    EXPECT_EQ(message.DError, 0);
    EXPECT_EQ(message.DFilePath, QStringLiteral("/reports/r1/tables/b.xlsx"));
    EXPECT_EQ(message.DFilePage, QStringLiteral("Лист2"));
    EXPECT_EQ(message.DFileLine, QStringLiteral("$C$7"));
    // The top-left text " Запасы  руды " comes back trimmed, with the double space collapsed.
    EXPECT_EQ(message.DStr, QStringLiteral("Запасы руды"));
    EXPECT_EQ(message.DLog, QStringLiteral("soffice.bin Книга: b.xlsx Лист: Лист2 Адрес: $C$7 Файл: /reports/r1/tables/b.xlsx Запасы руды"));

    office.failingStep = QStringLiteral("calcSelection");
    message = read(CalcWindow);
    EXPECT_EQ(message.DError, 3);
    EXPECT_EQ(message.DLog, QStringLiteral("LibreOffice Calc - () Read param error"));

    office.failingStep.clear();
    // A workbook with an empty directory has never been saved: the path and the address both stay
    // empty.
    office.calc = {QStringLiteral("Безымянный 1"), QString(), QStringLiteral("Лист1"), QStringLiteral("$A$1")};
    message = read(CalcWindow);
    EXPECT_EQ(message.DError, 0);
    EXPECT_TRUE(message.DFilePath.isEmpty()) << "a workbook never saved has no file to link to";
    EXPECT_TRUE(message.DFileLine.isEmpty());
}

// The editor's own window gives DError 1, logs its class, sends no keystroke and leaves DStr
// empty.
TEST_F(PositionReaderTest, TheEditorsOwnWindowGivesOneAndNoKeystroke)
{
    const TGetDocMessage message = read(OwnWindow);
    EXPECT_EQ(message.DError, 1);
    EXPECT_EQ(message.DLog, QStringLiteral("geolrep-editor"));
    EXPECT_EQ(desktop.copyKeystrokes, 0);
    EXPECT_TRUE(message.DStr.isEmpty());
}

// Another program gives DError 4 and its class in the log, and the text comes from one Ctrl+C.
TEST_F(PositionReaderTest, OtherProgramsGiveTheirCopiedText)
{
    TGetDocMessage message = read(BrowserWindow);
    EXPECT_EQ(message.DError, 4);
    EXPECT_EQ(message.DLog, QStringLiteral("firefox-esr"));
    EXPECT_EQ(desktop.copyKeystrokes, 1);
    EXPECT_EQ(message.DStr, QStringLiteral("скопированоиз буфера"));

    // No Ctrl+C into a terminal: its selection is read instead.
    desktop.terminalInFront = true;
    desktop.selection = QStringLiteral("выделено в терминале");
    message = read(BrowserWindow);
    // Still 1: no keystroke is sent to the terminal, and its selection is taken unchanged.
    EXPECT_EQ(desktop.copyKeystrokes, 1);
    EXPECT_EQ(message.DStr, QStringLiteral("выделено в терминале"));
}

TEST_F(PositionReaderTest, WithSplittingTheFallbackSplitsTheOfficesOwnText)
{
    // With the path step failing, the reader still sends one copy keystroke. The split section
    // number and title come from the office's selected text "4.2 Выводы\t33", not from the
    // clipboard.
    office.writer = {QStringLiteral("x"), 1, 9, 1, 1};
    office.selectedText = QStringLiteral("4.2 Выводы\t33");
    office.failingStep = QStringLiteral("writerDocumentPath");
    TGetDocMessage message = read(WriterWindow, true);
    EXPECT_EQ(message.DError, 3);
    EXPECT_EQ(desktop.copyKeystrokes, 1);
    EXPECT_EQ(message.DSectNum, QStringLiteral("4.2"));
    EXPECT_EQ(message.DStr, QStringLiteral("Выводы"));

    // With splitting, a capture from another program leaves DStr empty although the clipboard
    // holds text.
    message = read(BrowserWindow, true);
    EXPECT_TRUE(message.DStr.isEmpty()) << "nothing was read from the office in this capture";
}

// Without a desktop session there is DError 4 and the desktop's reason in the log, with no
// keystroke and no office connection.
TEST_F(PositionReaderTest, WithoutAnX11SessionNothingIsSentAndTheLogSaysWhy)
{
    desktop.isAvailable = false;
    const TGetDocMessage message = read(WriterWindow);
    EXPECT_EQ(message.DError, 4);
    EXPECT_EQ(message.DLog, desktop.unavailableReason());
    EXPECT_EQ(desktop.copyKeystrokes, 0);
    EXPECT_EQ(office.connects, 0);
}
