// A click seen by the hook while a capture mode is on: the link or the text of the
// current row, the repeat rule of double clicks, the location warning, the service row,
// the editor's own window, and the undo of both kinds.
#include "../content/listfixture.h"
#include "content/sectionundo.h"
#include "session/tundotype.h"
#include "office/clickcapture.h"
#include "office/positionreader.h"
#include "officedoubles.h"
#include "testdoubles.h"

#include <gtest/gtest.h>

namespace {

constexpr quint64 WriterWindow = 11;
constexpr quint64 CalcWindow = 12;
constexpr quint64 OwnWindow = 14;
constexpr quint64 BrowserWindow = 15;
const QString Directory = QStringLiteral("/reports/r1");

class ClickCaptureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString suite = QStringLiteral("/usr/lib/libreoffice/program/soffice.bin");
        desktop.addWindow(WriterWindow, {suite, QStringLiteral("libreoffice-writer"), QStringLiteral("a.docx - LibreOffice Writer")});
        desktop.addWindow(CalcWindow, {suite, QStringLiteral("libreoffice-calc"), QStringLiteral("b.xlsx - LibreOffice Calc")});
        desktop.addWindow(OwnWindow, {desktop.ownExecutable(), QStringLiteral("geolrep-editor"), QStringLiteral("Р Е Д А К Т О Р")});
        desktop.addWindow(BrowserWindow, {QStringLiteral("/usr/bin/firefox"), QStringLiteral("firefox"), QStringLiteral("Карта")});
        office.writer = {QString(120, QLatin1Char('x')), 120, 120, 3, 7};
        office.bodyText = QString(300, QLatin1Char('x'));
        office.documentPath = Directory + QStringLiteral("/text/a.docx");
        rows.addRows({QStringLiteral("Введение"), QStringLiteral("Глава 1")});
        rows.list.setItemIndex(1);
        capture.setActiveList([this] { return &rows.list; });
        capture.setDescriptionDirectory([] { return Directory; });
        capture.setModes([this] { return modes; });
    }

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
    EXPECT_EQ(capture.LastDocMessage.DFileLine, QStringLiteral("120"));
    EXPECT_EQ(rows.list.FSects().at(0).vFilePath, QString()) << "only the current row";

    // The old link was empty: the undo brings that back, without any directory check.
    ASSERT_TRUE(undo.takeBack<SectionUndo>(rows.list, Directory));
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
    undo = {};
    clickInto(CalcWindow);
    EXPECT_EQ(row().vAddress, QStringLiteral("changed by hand")) << "the same cell again: not stored";
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit)) << "and no undo record";
    clickInto(CalcWindow);
    EXPECT_EQ(row().vAddress, QStringLiteral("$B$4")) << "a third time: stored again";
    EXPECT_TRUE(undo.is(SectionUndo::CapturedLink));
    EXPECT_EQ(undo.pending<SectionUndo>()->row().vAddress, QStringLiteral("changed by hand"));
}

TEST_F(ClickCaptureTest, ADocumentOutsideTheDirectoryIsRefusedButRemembered)
{
    modes.link = true;
    for (const QString &outside : {QStringLiteral("/reports/a.docx"), QStringLiteral("/reports/r1/../r2/a.docx"),
                                   QStringLiteral("/reports/r10/a.docx")}) {
        office.documentPath = outside;
        messages.warnings.clear();
        clickInto(WriterWindow);
        EXPECT_TRUE(row().vFilePath.isEmpty()) << outside.toStdString();
        ASSERT_EQ(messages.warnings.size(), 1) << outside.toStdString();
        EXPECT_EQ(messages.warnings.first(), QStringLiteral("Неверное расположение файла|Файл отчета должен располагаться\r\n"
                                                             "в каталоге содержащем XML описание:\r\n\"/reports/r1/\"\r\nлибо в его подкаталогах"));
        EXPECT_EQ(capture.LastDocMessage.DFilePath, outside);
    }
}

TEST_F(ClickCaptureTest, TextCaptureTakesTheSelectionSplitOrWhole)
{
    modes.text = true;
    clickInto(WriterWindow);
    EXPECT_EQ(row().vText, QStringLiteral("Глава 1")) << "a plain click selects nothing and changes nothing";
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));

    office.writer = {QString(120, QLatin1Char('x')), 120, 150, 3, 7};
    office.selectedText = QStringLiteral("2.1 Геологическое строение\t15");
    modes.splitNumber = true;
    clickInto(WriterWindow);
    EXPECT_EQ(row().vSectNum, QStringLiteral("2.1"));
    EXPECT_EQ(row().vText, QStringLiteral("Геологическое строение"));
    EXPECT_EQ(row().vPageNum, QStringLiteral("15"));
    EXPECT_TRUE(row().vFilePath.isEmpty()) << "text capture leaves the link alone";
    ASSERT_TRUE(undo.is(SectionUndo::CapturedText));
    ASSERT_TRUE(undo.takeBack<SectionUndo>(rows.list, Directory));
    EXPECT_EQ(row().vText, QStringLiteral("Глава 1"));
    EXPECT_TRUE(row().vSectNum.isEmpty());

    // Any program's copied text counts; the editor's own window never does.
    modes.splitNumber = false;
    desktop.clipboard = QStringLiteral("Из браузера");
    clickInto(BrowserWindow);
    EXPECT_EQ(row().vText, QStringLiteral("Из браузера"));
    desktop.clipboard = QStringLiteral("не отсюда");
    clickInto(OwnWindow);
    EXPECT_EQ(row().vText, QStringLiteral("Из браузера"));
}

TEST_F(ClickCaptureTest, AServiceRowKeepsItsTextButTheUndoIsFilled)
{
    rows.addRow(QStringLiteral("Служебная"), 0, true);
    rows.list.setItemIndex(2);
    modes.text = true;
    desktop.clipboard = QStringLiteral("текст");
    clickInto(BrowserWindow);
    EXPECT_EQ(rows.list.FSects().at(2).vText, QStringLiteral("Служебная"));
    EXPECT_TRUE(undo.is(SectionUndo::CapturedText));
}

TEST_F(ClickCaptureTest, OtherEventsNoListAndAnEmptyListDoNothing)
{
    modes.link = true;
    desktop.foreground = WriterWindow;
    capture.OnMouseRequest(QStringLiteral("MWM_RBUTTONUP"));
    EXPECT_EQ(office.connects, 0) << "not even read";
    capture.setActiveList([] { return nullptr; });
    clickInto(WriterWindow);
    EXPECT_EQ(capture.LastDocMessage.DFileLine, QStringLiteral("120")) << "the position is still remembered";
    LoggedList empty;
    capture.setActiveList([&empty] { return &empty.list; });
    clickInto(WriterWindow);
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));
}

TEST_F(ClickCaptureTest, ClicksDuringAReadAreHandledAfterIt)
{
    modes.link = true;
    office.failingConnects = 1;
    int nested = 0;
    desktop.onWait = [&](int) {
        if (nested++ == 0)
            capture.OnMouseRequest(ClickCapture::releaseEvent()); // arrives while the first is read
    };
    clickInto(WriterWindow);
    EXPECT_EQ(row().vAddress, QStringLiteral("120"));
    EXPECT_GE(office.connects, 3) << "the second click was read after the first";
}
