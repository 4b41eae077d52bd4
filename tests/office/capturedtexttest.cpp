// Captured text: the clean-up, the number-title-page split, and telling office windows apart.
#include "office/capturedtext.h"
#include "office/officewindows.h"
#include "office/tgetdocmessage.h"

#include <gtest/gtest.h>

// Control characters such as the tab and line break are removed outright rather than turned into
// spaces, so "Глава\t1" becomes "Глава1". Runs of spaces fold to one, the ends are trimmed, and
// input of only whitespace gives an empty string.
TEST(CapturedTextTest, CleaningTrimsDeletesAndFolds)
{
    const struct
    {
        QString raw;
        QString clean;
    } cases[] = {
        {QStringLiteral("  \x01Глава\t1\r\n "), QStringLiteral("Глава1")},
        {QStringLiteral("ZONE  of   Zinc"), QStringLiteral("ONE of inc")},
        {QStringLiteral("a     b"), QStringLiteral("a b")},
        {QStringLiteral(" \t\r\n "), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CapturedText::CleanCapturedText(c.raw), c.clean) << c.raw.toStdString();
}

// A number is taken only from a leading run of digits and dots with more text after it: "Глава 3"
// and a bare "2024" stay whole titles, and "3.2." keeps its last dot. A page is taken only after a
// tab, so the 12 in "Запасы 12" stays in the title, and a trailing tab with nothing after it
// leaves the page alone.
TEST(CapturedTextTest, SplittingNumberTitleAndPage)
{
    const struct
    {
        QString raw;
        QString number;
        QString title;
        QString page;
    } cases[] = {
        {QStringLiteral("2.1 Геологическое строение\t15"), QStringLiteral("2.1"), QStringLiteral("Геологическое строение"), QStringLiteral("15")},
        {QStringLiteral("Введение\t"), QString(), QStringLiteral("Введение"), QStringLiteral("kept")},
        {QStringLiteral("Глава 3"), QString(), QStringLiteral("Глава 3"), QStringLiteral("kept")},
        {QStringLiteral("2024"), QString(), QStringLiteral("2024"), QStringLiteral("kept")},
        {QStringLiteral("3.2. Запасы 12"), QStringLiteral("3.2."), QStringLiteral("Запасы 12"), QStringLiteral("kept")},
        {QStringLiteral("Заключение"), QString(), QStringLiteral("Заключение"), QStringLiteral("kept")},
    };
    for (const auto &c : cases) {
        // Seeding both fields shows that the number is always overwritten, with an empty string
        // when none is found, while the page is only overwritten when the line names one.
        TGetDocMessage message;
        message.DSectNum = QStringLiteral("old");
        message.DPageNum = QStringLiteral("kept"); // left alone when the line names no page
        CapturedText::SplitNumberedTitle(c.raw, message);
        EXPECT_EQ(message.DSectNum, c.number) << c.raw.toStdString();
        EXPECT_EQ(message.DStr, c.title) << c.raw.toStdString();
        EXPECT_EQ(message.DPageNum, c.page) << c.raw.toStdString();
    }
}

// A Word title may drop the extension or carry a full path and still match. The match is
// case-sensitive, since "Report.docx" against "report.docx" fails, and a file name found inside a
// longer name in the title matches too.
TEST(CapturedTextTest, TitlesNameTheirFiles)
{
    const struct
    {
        QString title;
        QString file;
        bool matches;
    } cases[] = {
        {QStringLiteral("Отчёт.docx [Режим ограниченной функциональности] - Word"), QStringLiteral("Отчёт.docx"), true},
        {QStringLiteral("report [Compatibility Mode] - Microsoft Word"), QStringLiteral("report.docx"), true},
        {QStringLiteral("C:\\Отчёты\\report.doc - Microsoft Word"), QStringLiteral("report.doc"), true},
        {QStringLiteral("report.docx - LibreOffice Writer"), QStringLiteral("report.docx"), true},
        {QStringLiteral("table.xlsx - LibreOffice Calc"), QStringLiteral("table.xlsx"), true},
        {QStringLiteral("other.docx - LibreOffice Writer"), QStringLiteral("report.docx"), false},
        {QStringLiteral("Report.docx - LibreOffice Writer"), QStringLiteral("report.docx"), false},
        // Names contained in one another are not told apart by the title.
        {QStringLiteral("old_report.docx - LibreOffice Writer"), QStringLiteral("report.docx"), true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfficeWindows::TitleMatchesFile(c.title, c.file), c.matches) << c.title.toStdString();
}

// The extension decides the component and is compared case-sensitively: "a.DOC" gets no class. So
// do a name with no dot and "a.doc.txt", whose last extension is not an office one.
TEST(CapturedTextTest, TheComponentOfAFileFollowsItsExtension)
{
    for (const char *name : {"a.doc", "a.docx", "a.docm", "a.odt", "a.rtf"})
        EXPECT_EQ(OfficeWindows::windowClassFor(QString::fromLatin1(name)), OfficeWindows::writerClass()) << name;
    for (const char *name : {"a.xls", "a.xlsx", "a.xlsm", "a.ods"})
        EXPECT_EQ(OfficeWindows::windowClassFor(QString::fromLatin1(name)), OfficeWindows::calcClass()) << name;
    for (const char *name : {"a.DOC", "a.pdf", "a.tif", "doc", "a.doc.txt"})
        EXPECT_TRUE(OfficeWindows::windowClassFor(QString::fromLatin1(name)).isEmpty()) << name;
}
