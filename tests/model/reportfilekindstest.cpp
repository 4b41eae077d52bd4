#include "model/reportfilekinds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using Print = ReportFileKinds::PrintKind;
using Window = ReportFileKinds::OfficeWindow;

const char *nameOf(Print kind)
{
    switch (kind) {
    case Print::Text: return "Text";
    case Print::Workbook: return "Workbook";
    case Print::Picture: return "Picture";
    case Print::NotPrintable: return "NotPrintable";
    }
    return "?";
}

const char *nameOf(Window window)
{
    switch (window) {
    case Window::None: return "None";
    case Window::Writer: return "Writer";
    case Window::Calc: return "Calc";
    }
    return "?";
}

}

// Each name against every question. The places ask differently and keep doing so: opening
// a row cuts the last four characters with case, the viewer and the Word reader take the
// suffix without case, the print version needs a name before some endings, the window
// class takes ".xls…" and ".doc…" as prefixes.
TEST(ReportFileKinds, EachQuestionAnswersAsItsPlaceDoes)
{
    struct Case
    {
        const char *name;
        bool word;      // opensInWordProcessor
        bool sheet;     // opensInSpreadsheet
        bool viewer;    // opensInViewer
        bool office;    // isOfficeDocument
        Print print;
        bool wordFile;  // readsAsWordFile
        Window window;
        bool program;   // runsAsProgram (no such file: by the ending)
    };
    const Case cases[] = {
        // name                      word   sheet  viewer office print                 wordFile window          program
        {"text/a.doc",               true,  false, false, true,  Print::Text,          true,  Window::Writer, false},
        {"a.docx",                   true,  false, false, true,  Print::Text,          true,  Window::Writer, false},
        {"a.docm",                   true,  false, false, true,  Print::NotPrintable,  true,  Window::Writer, false},
        {"a.odt",                    true,  false, false, true,  Print::Text,          false, Window::Writer, false},
        {"a.rtf",                    true,  false, false, true,  Print::Text,          false, Window::Writer, false},
        {"a.txt",                    false, false, false, false, Print::Text,          false, Window::None,   false},
        {"a.xls",                    false, true,  false, true,  Print::Workbook,      false, Window::Calc,   false},
        {"a.xlsx",                   false, true,  false, true,  Print::Workbook,      false, Window::Calc,   false},
        {"a.xlsm",                   false, true,  false, true,  Print::NotPrintable,  false, Window::Calc,   false},
        {"a.ods",                    false, true,  false, true,  Print::Workbook,      false, Window::Calc,   false},
        {"scans/a.tif",              false, false, true,  false, Print::Picture,       false, Window::None,   false},
        {"a.tiff",                   false, false, true,  false, Print::Picture,       false, Window::None,   false},
        {"a.gif",                    false, false, true,  false, Print::Picture,       false, Window::None,   false},
        {"a.ico",                    false, false, true,  false, Print::NotPrintable,  false, Window::None,   false},
        {"a.jpg",                    false, false, false, false, Print::Picture,       false, Window::None,   false},
        {"a.jpeg",                   false, false, false, false, Print::Picture,       false, Window::None,   false},
        {"a.bmp",                    false, false, false, false, Print::Picture,       false, Window::None,   false},
        {"a.pdf",                    false, false, false, false, Print::NotPrintable,  false, Window::None,   false},
        // Case: only the viewer, the Word reader and the program test ignore it.
        {"a.DOC",                    false, false, false, true,  Print::NotPrintable,  true,  Window::None,   false},
        {"a.Docx",                   false, false, false, true,  Print::NotPrintable,  true,  Window::None,   false},
        {"a.XLSX",                   false, false, false, true,  Print::NotPrintable,  false, Window::None,   false},
        {"a.TIF",                    false, false, false, false, Print::NotPrintable,  false, Window::None,   false},
        {"setup.EXE",                false, false, false, false, Print::NotPrintable,  false, Window::None,   true},
        // A row's ending is the last four characters, with or without a dot.
        {"xdocx",                    true,  false, false, false, Print::NotPrintable,  false, Window::None,   false},
        {"doc",                      true,  false, false, false, Print::NotPrintable,  false, Window::None,   false},
        // An ending alone prints only as ".doc", ".rtf", ".txt", ".odt", ".xls" or ".ods".
        {".doc",                     true,  false, false, true,  Print::Text,          true,  Window::Writer, false},
        {".docx",                    true,  false, false, true,  Print::NotPrintable,  true,  Window::Writer, false},
        {".xls",                     false, true,  false, true,  Print::Workbook,      false, Window::Calc,   false},
        {".xlsx",                    false, true,  false, true,  Print::NotPrintable,  false, Window::Calc,   false},
        {".jpg",                     false, false, false, false, Print::NotPrintable,  false, Window::None,   false},
        // The window class takes what follows the last dot as a prefix.
        {"a.xlsb",                   false, false, false, false, Print::NotPrintable,  false, Window::Calc,   false},
        {"a.doc.txt",                false, false, false, false, Print::Text,          false, Window::None,   false},
        // A stored Windows path: its backslashes are part of the name for every rule.
        {"Глава 2\\текст.docx",      true,  false, false, true,  Print::Text,          true,  Window::Writer, false},
        {"tools/run.sh",             false, false, false, false, Print::NotPrintable,  false, Window::None,   true},
        {"a.tar.gz",                 false, false, false, false, Print::NotPrintable,  false, Window::None,   false},
    };
    for (const Case &each : cases) {
        const QString name = QString::fromUtf8(each.name);
        SCOPED_TRACE(each.name);
        EXPECT_EQ(ReportFileKinds::opensInWordProcessor(name), each.word);
        EXPECT_EQ(ReportFileKinds::opensInSpreadsheet(name), each.sheet);
        EXPECT_EQ(ReportFileKinds::opensInViewer(name), each.viewer);
        EXPECT_EQ(ReportFileKinds::isOfficeDocument(name), each.office);
        EXPECT_STREQ(nameOf(ReportFileKinds::printKind(name)), nameOf(each.print));
        EXPECT_EQ(ReportFileKinds::readsAsWordFile(name), each.wordFile);
        EXPECT_STREQ(nameOf(ReportFileKinds::officeWindowFor(name)), nameOf(each.window));
        EXPECT_EQ(ReportFileKinds::runsAsProgram(name), each.program);
    }
}

// An executable file runs whatever its name; the same file without the permission does not.
TEST(ReportFileKinds, AnExecutableFileRunsAsAProgram)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    QFile file(directory.filePath(QStringLiteral("report.doc")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(ReportFileKinds::runsAsProgram(file.fileName()));
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFile::ExeOwner));
    EXPECT_TRUE(ReportFileKinds::runsAsProgram(file.fileName()));
}

// The viewer's kinds of scans, by the suffix without case; nothing else is a picture to it.
TEST(ReportFileKinds, PictureKindsByTheSuffix)
{
    using Kind = ReportFileKinds::PictureKind;
    const std::pair<const char *, Kind> cases[] = {
        {"scans/a.tif", Kind::Tiff}, {"A.TIFF", Kind::Tiff},  {"a.jpg", Kind::Jpeg}, {"a.JPEG", Kind::Jpeg},
        {"a.jpe", Kind::Jpeg},       {"a.png", Kind::Png},    {"a.bmp", Kind::Bmp},  {"a.dib", Kind::Bmp},
        {"a.gif", Kind::Gif},        {"a.ico", Kind::Ico},    {"a.pct", Kind::None}, {"a.psd", Kind::None},
        {"a.exr", Kind::None},       {"a.lbm", Kind::None},   {"a.jp2", Kind::None}, {"tif", Kind::None},
        {"a.tif.txt", Kind::None},   {"Глава\\скан.tif", Kind::Tiff},
    };
    for (const auto &[name, kind] : cases)
        EXPECT_EQ(ReportFileKinds::pictureKind(QString::fromUtf8(name)), kind) << name;
}

// The link check reads workbooks' sheets and PDFs' pages by the suffix, case ignored.
TEST(ReportFileKinds, WorkbooksAndPdfsByTheSuffix)
{
    for (const char *name : {"a.xls", "t/a.XLSX", "a.xlsm", "a.ods"}) {
        EXPECT_TRUE(ReportFileKinds::isWorkbook(QString::fromUtf8(name))) << name;
        EXPECT_FALSE(ReportFileKinds::isPdf(QString::fromUtf8(name))) << name;
    }
    for (const char *name : {"scan.pdf", "СКАН.PDF"})
        EXPECT_TRUE(ReportFileKinds::isPdf(QString::fromUtf8(name))) << name;
    for (const char *name : {"a.xlsb", "a.pdf.txt", "xls", "a.csv"})
        EXPECT_FALSE(ReportFileKinds::isWorkbook(QString::fromUtf8(name)) || ReportFileKinds::isPdf(QString::fromUtf8(name))) << name;
}
