// The print version with a real LibreOffice of its own (headless, private profile): a
// three-page text document, a workbook of a one-page and a four-page sheet plus a
// hidden one, and a JPEG become N1, N2 and N3 with pages 1-3, 4-8 and 9, each number
// read back from the top right corner of its page; the first page carries none. Every
// page of a three-page TIFF and of a three-frame GIF is a page of its PDF.
#include "libreofficeconverter.h"
#include "popplerpagecounter.h"
#include "print/printversionbuilder.h"
#include "testdoubles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <poppler-document.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Sets only the row's text and its file path; an empty path makes a row without a file.
TSectType row(const QString &text, const QString &path)
{
    TSectType sect;
    sect.vText = text;
    sect.vFilePath = path;
    return sect;
}

// The text in the top right corner of every page.
QStringList cornerNumbers(const QString &pdf)
{
    QStringList numbers;
    // The name is encoded for the local file system so that Cyrillic paths load.
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(QFile::encodeName(pdf).toStdString()));
    // One marker entry instead of an empty list, so an unreadable PDF never matches an expected
    // list.
    if (!document)
        return {QStringLiteral("unreadable")};
    for (int i = 0; i < document->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        const poppler::rectf size = page->page_rect();
        QString corner;
        for (const poppler::text_box &box : page->text_list()) {
            const poppler::rectf where = box.bbox();
            // Only boxes in the right half and the top eighth of the page count. Their texts are
            // joined with no separator, and a page with nothing there gives an empty string, as
            // every first page is expected to.
            if (where.x() > size.width() / 2 && where.y() < size.height() / 8) {
                const poppler::byte_array utf8 = box.text().to_utf8();
                corner += QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
            }
        }
        numbers << corner;
    }
    return numbers;
}

// The dark pixels of every page below its header: how much of each page the picture inks.
QList<int> inkBelowHeader(const QString &pdf)
{
    QList<int> inks;
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(QFile::encodeName(pdf).toStdString()));
    poppler::page_renderer renderer;
    // A PDF that fails to load gives an empty list.
    for (int i = 0; document && i < document->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        const poppler::image rendered = renderer.render_page(page.get(), 100, 100);
        // The QImage only wraps the rendered buffer, which is read as ARGB32; the conversion to
        // grey makes the copy that outlives that buffer.
        const QImage image = QImage(reinterpret_cast<const uchar *>(rendered.const_data()), rendered.width(), rendered.height(),
                                    rendered.bytes_per_row(), QImage::Format_ARGB32)
                                 .convertToFormat(QImage::Format_Grayscale8);
        int ink = 0;
        // Rows start below the top eighth, the band that cornerNumbers reads the header from, and
        // each pixel darker than mid-grey (below 128) counts as ink.
        for (int y = image.height() / 8; y < image.height(); ++y) {
            const uchar *row = image.constScanLine(y);
            ink += int(std::count_if(row, row + image.width(), [](uchar value) { return value < 128; }));
        }
        inks << ink;
    }
    return inks;
}

// A picture of three pages showing big digits 1, 2 and 3, as the sample report's scans.
bool makeScans(const QString &path)
{
    // The script is given the output path and the page count 3; only an exit code of 0 counts as
    // success.
    return QProcess::execute(QStringLiteral("python3"), {QStringLiteral(GEOLREP_SOURCE_DIR "/examples/make_scans.py"), path, QStringLiteral("3")}) == 0;
}

// Asked for the pages of a multi-page picture, has none to give.
class RefusingPageWriter : public ImagePageWriter
{
public:
    // Each picture asked about is recorded by file name in a list that the test owns and must keep
    // alive.
    explicit RefusingPageWriter(QStringList &asked) : m_asked(asked) {}
    Result writePages(const QString &picture, const QString &) override
    {
        m_asked << QFileInfo(picture).fileName();
        // No pages and a message that the picture cannot be read.
        return {{}, QStringLiteral("Изображение не удаётся прочитать")};
    }

private:
    QStringList &m_asked;
};

class PrintVersionTest : public testing::Test
{
protected:
    // Each test gets a fresh report directory: office documents from the script in its print mode,
    // a plain 640 by 480 JPEG and two three-page scans, one TIFF and one GIF.
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        report = directory.filePath(QStringLiteral("отчёт"));
        ASSERT_EQ(QProcess::execute(QStringLiteral("python3"), {QStringLiteral(GEOLREP_SOURCE_DIR "/tests/platform/make_office_documents.py"),
                                                                 report, QStringLiteral("print")}),
                  0);
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QDir(report).mkpath(QStringLiteral("photos"));
        ASSERT_TRUE(photo.save(QDir(report).filePath(QStringLiteral("photos/керн.jpg"))));
        QDir(report).mkpath(QStringLiteral("scans"));
        ASSERT_TRUE(makeScans(QDir(report).filePath(QStringLiteral("scans/акт.tif"))));
        ASSERT_TRUE(makeScans(QDir(report).filePath(QStringLiteral("scans/кадры.gif"))));
        description = QDir(report).filePath(QStringLiteral("description.xml"));
    }

    // A new builder for every run shares the fixture's converter, page counter and messages; the
    // label is copied out so that it can be checked once the builder is gone.
    bool build(const QList<TSectType> &rows)
    {
        PrintVersionBuilder builder(converter, pages, messages);
        const bool written = builder.CreatePDFVersion(rows, description);
        label = builder.label();
        return written;
    }

    // With an empty name this gives the output folder itself.
    QString output(const QString &name) const { return QDir(report).filePath(QStringLiteral("Версия для печати/") + name); }

    QTemporaryDir directory;
    QString report;
    QString description;
    LibreOfficeConverter converter;
    PopplerPageCounter pages;
    RecordingMessages messages;
    QString label;
};

}

TEST_F(PrintVersionTest, FilesAreNumberedOnFromOneToTheNext)
{
    // The same document appears twice, and one row has no file. Three.odt has three pages (1-3),
    // the workbook five printed pages (4-8, the hidden sheet not counted) and the photo one (9),
    // so only N1 to N3 are written.
    const QList<TSectType> rows = {row(QStringLiteral("Текст"), QStringLiteral("text/three.odt")),
                                   row(QStringLiteral("Текст ещё раз"), QStringLiteral("text/three.odt")),
                                   row(QStringLiteral("Без файла"), QString()),
                                   row(QStringLiteral("Таблицы"), QStringLiteral("tables/book.ods")),
                                   row(QStringLiteral("Фото"), QStringLiteral("photos/керн.jpg"))};
    ASSERT_TRUE(build(rows)) << label.toStdString();
    EXPECT_EQ(label, QStringLiteral("Процесс формирования завершен"));
    EXPECT_EQ(cornerNumbers(output(QStringLiteral("N1 three.odt.pdf"))), QStringList({QString(), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(cornerNumbers(output(QStringLiteral("N2 book.ods.pdf"))),
              QStringList({QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_EQ(cornerNumbers(output(QStringLiteral("N3 керн.jpg.pdf"))), QStringList({QStringLiteral("9")}));
    // Exactly three files: the repeated document and the row without a file add none, and no
    // temporary file is left.
    EXPECT_EQ(QDir(output(QString())).entryList(QDir::Files).size(), 3) << "one PDF a file, no temporary left";

    // A second run writes beside the first ones and overwrites nothing.
    const QByteArray first = [this] {
        QFile file(output(QStringLiteral("N1 three.odt.pdf")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    ASSERT_TRUE(build(rows)) << label.toStdString();
    // A name that is already taken gets ".1" before ".pdf".
    EXPECT_TRUE(QFileInfo::exists(output(QStringLiteral("N1 three.odt.1.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(output(QStringLiteral("N3 керн.jpg.1.pdf"))));
    QFile again(output(QStringLiteral("N1 three.odt.pdf")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), first);
}

TEST_F(PrintVersionTest, EveryPageOfAMultiPagePictureIsAPage)
{
    // Three rows name the same TIFF and it becomes one file, N2, of three pages (4-6). The photo
    // then takes page 7 and the three GIF frames take 8-10.
    const QList<TSectType> rows = {row(QStringLiteral("Текст"), QStringLiteral("text/three.odt")),
                                   row(QStringLiteral("Акт, лист 1"), QStringLiteral("scans/акт.tif")),
                                   row(QStringLiteral("Акт, лист 2"), QStringLiteral("scans/акт.tif")),
                                   row(QStringLiteral("Акт, лист 3"), QStringLiteral("scans/акт.tif")),
                                   row(QStringLiteral("Фото"), QStringLiteral("photos/керн.jpg")),
                                   row(QStringLiteral("Кадры"), QStringLiteral("scans/кадры.gif"))};
    ASSERT_TRUE(build(rows)) << label.toStdString();
    EXPECT_EQ(cornerNumbers(output(QStringLiteral("N1 three.odt.pdf"))), QStringList({QString(), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(cornerNumbers(output(QStringLiteral("N2 акт.tif.pdf"))), QStringList({QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_EQ(cornerNumbers(output(QStringLiteral("N3 керн.jpg.pdf"))), QStringList({QStringLiteral("7")}));
    EXPECT_EQ(cornerNumbers(output(QStringLiteral("N4 кадры.gif.pdf"))), QStringList({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")}));
    // Each page shows its own picture, in the file's order: the digits 1, 2 and 3 take more and more ink.
    for (const QString &name : {QStringLiteral("N2 акт.tif.pdf"), QStringLiteral("N4 кадры.gif.pdf")}) {
        // Exactly three pages each, and the ink rises from page to page because the digits 1, 2
        // and 3 are drawn in that order.
        const QList<int> inks = inkBelowHeader(output(name));
        ASSERT_EQ(inks.size(), 3) << name.toStdString();
        EXPECT_LT(inks[0], inks[1]) << name.toStdString();
        EXPECT_LT(inks[1], inks[2]) << name.toStdString();
    }
}

// Pages the decoder cannot give stop the run at that picture rather than print its first page alone.
TEST_F(PrintVersionTest, APictureWhosePagesCannotBeHadStopsTheRun)
{
    QStringList asked;
    // This converter hands multi-page pictures to the refusing writer instead of the usual one.
    LibreOfficeConverter refusing(std::make_unique<RefusingPageWriter>(asked));
    PrintVersionBuilder builder(refusing, pages, messages);
    // The photo comes first and is written; the TIFF after it fails the whole run.
    EXPECT_FALSE(builder.CreatePDFVersion({row(QStringLiteral("Фото"), QStringLiteral("photos/керн.jpg")),
                                           row(QStringLiteral("Акт"), QStringLiteral("scans/акт.tif"))},
                                          description));
    EXPECT_TRUE(builder.label().endsWith(QStringLiteral("\r\nОшибка формирования файла:\r\n\"scans/акт.tif\" ..."))) << builder.label().toStdString();
    // The writer is asked only about the TIFF, never about the one-page JPEG.
    EXPECT_EQ(asked, QStringList({QStringLiteral("акт.tif")})) << "a picture of one page is the office's alone";
    EXPECT_EQ(cornerNumbers(output(QStringLiteral("N1 керн.jpg.pdf"))), QStringList({QString()}));
    // Hidden entries are listed too, to show that the failed picture leaves neither a partial nor
    // a hidden file beside N1.
    EXPECT_EQ(QDir(output(QString())).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("N1 керн.jpg.pdf")}));
}

TEST_F(PrintVersionTest, WhatStopsARun)
{
    // An .odt's content under a .DOC name is the file that fails the run.
    QFile::copy(QDir(report).filePath(QStringLiteral("text/three.odt")), QDir(report).filePath(QStringLiteral("text/Report.DOC")));
    EXPECT_FALSE(build({row(QStringLiteral("Текст"), QStringLiteral("text/three.odt")), row(QStringLiteral("Отчёт"), QStringLiteral("text/Report.DOC"))}));
    EXPECT_TRUE(label.endsWith(QStringLiteral("\r\nОшибка формирования файла:\r\n\"text/Report.DOC\" ..."))) << label.toStdString();
    EXPECT_TRUE(QFileInfo::exists(output(QStringLiteral("N1 three.odt.pdf")))) << "the files written stay";

    // A file missing from disk stops the run while the file list is loading, and the error is both
    // put in the label and reported through the messages.
    EXPECT_FALSE(build({row(QStringLiteral("Глава 2"), QStringLiteral("text/нет.odt"))}));
    EXPECT_EQ(label, QStringLiteral("Загрузка списка файлов ...\r\nОбнаружена ошибка: Файл \"text/нет.odt\"\r\nдля раздела \"Глава 2\" не найден ..."));
    ASSERT_FALSE(messages.errors.isEmpty());
    EXPECT_EQ(messages.errors.last().first, QStringLiteral("Файл не найден"));

    // When no row has a file, the run fails with nothing to print.
    EXPECT_FALSE(build({row(QStringLiteral("Пусто"), QString())}));
    EXPECT_EQ(label, QStringLiteral("Не задано ни одного файла отчета ..."));
}

// The command-line tool on the sample report, as an archive runs it in batches.
TEST(PrintVersionCommand, TheSampleReportIsPrinted)
{
    QTemporaryDir directory;
    const QString report = directory.filePath(QStringLiteral("report"));
    // The example report is copied so that the run writes into a throwaway directory.
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(GEOLREP_SOURCE_DIR "/examples/report"), report}), 0);
    QProcess tool;
    tool.start(QStringLiteral(GEOLREP_BIN_DIR "/geolrep"), {QStringLiteral("print-version"), report + QStringLiteral("/description.xml")});
    // The tool gets at most 120 seconds to finish.
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(tool.readAllStandardOutput()), QStringLiteral("Процесс формирования завершен\n"));
    const QDir printed(report + QStringLiteral("/Версия для печати"));
    EXPECT_EQ(printed.entryList(QDir::Files).size(), 4);
    // The three scanned pages are three pages numbered on from the files before them, and
    // the numbers run on over all the files (the text's own lines share the corner).
    QMap<int, QString> inOrder;
    for (const QString &name : printed.entryList({QStringLiteral("N*.pdf")}))
        inOrder.insert(name.section(QLatin1Char(' '), 0, 0).mid(1).toInt(), name);
    QStringList corners;
    for (const QString &name : std::as_const(inOrder)) {
        const QStringList numbers = cornerNumbers(printed.filePath(name));
        // The scans' pages must carry the three numbers that follow every page counted so far.
        if (name.endsWith(QStringLiteral(" scans.tif.pdf"))) {
            const int before = int(corners.size());
            EXPECT_EQ(numbers, QStringList({QString::number(before + 1), QString::number(before + 2), QString::number(before + 3)}));
        }
        corners << numbers;
    }
    // Without this, a run that printed no scans file would skip the check above and still pass.
    EXPECT_TRUE(std::any_of(inOrder.cbegin(), inOrder.cend(), [](const QString &name) { return name.endsWith(QStringLiteral(" scans.tif.pdf")); }));
    // Page 1 carries no number. Later corners are compared with endsWith because the text's own
    // lines can share the corner with the number.
    for (int page = 2; page <= corners.size(); ++page)
        EXPECT_TRUE(corners.at(page - 1).endsWith(QString::number(page))) << "page " << page << ": " << corners.at(page - 1).toStdString();

    // Without its files, the run says which one is missing and fails.
    QFile::remove(report + QStringLiteral("/text/report.odt"));
    // The same run after the report's text file is removed must fail with exit code 1 and name
    // that file.
    tool.start(QStringLiteral(GEOLREP_BIN_DIR "/geolrep"), {QStringLiteral("print-version"), report + QStringLiteral("/description.xml")});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardOutput()).contains(QStringLiteral("Файл \"text/report.odt\"")));
}

// The sample report as it comes from Windows, every stored path with backslashes: the same
// files are found and printed under the same names.
TEST(PrintVersionCommand, WindowsPathsPrintTheSameFiles)
{
    QTemporaryDir directory;
    const QString report = directory.filePath(QStringLiteral("report"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(GEOLREP_SOURCE_DIR "/examples/report"), report}), 0);
    QFile description(report + QStringLiteral("/description.xml"));
    ASSERT_TRUE(description.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(description.readAll());
    description.close();
    static const QRegularExpression filePath(QStringLiteral("<FilePath>([^<]*)</FilePath>"));
    QString windows;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &match : filePath.globalMatch(text)) {
        // Copies the text between the previous match and this path unchanged, then the path with
        // each slash turned into a backslash; done then moves to the path's end.
        windows += text.mid(done, match.capturedStart(1) - done) + match.captured(1).replace(QLatin1Char('/'), QLatin1Char('\\'));
        done = match.capturedEnd(1);
    }
    windows += text.mid(done);
    // The scans path must actually have been rewritten, or the test would not exercise Windows
    // paths.
    ASSERT_TRUE(windows.contains(QStringLiteral("<FilePath>scans\\scans.tif</FilePath>")));
    // The rewritten description replaces the original on disk under the same name.
    ASSERT_TRUE(description.open(QIODevice::WriteOnly | QIODevice::Truncate));
    description.write(windows.toUtf8());
    description.close();

    QProcess tool;
    tool.start(QStringLiteral(GEOLREP_BIN_DIR "/geolrep"), {QStringLiteral("print-version"), description.fileName()});
    ASSERT_TRUE(tool.waitForFinished(120000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardOutput().toStdString();
    const QDir printed(report + QStringLiteral("/Версия для печати"));
    QStringList names;
    for (const QString &name : printed.entryList({QStringLiteral("N*.pdf")}))
        names << name.section(QLatin1Char(' '), 1);
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("map.jpg.pdf"), QStringLiteral("report.odt.pdf"), QStringLiteral("scans.tif.pdf"),
                                  QStringLiteral("tables.ods.pdf")}));
    const QStringList scans = printed.entryList({QStringLiteral("N* scans.tif.pdf")});
    ASSERT_EQ(scans.size(), 1);
    // The scans still print as three pages when their path is given with backslashes.
    EXPECT_EQ(cornerNumbers(printed.filePath(scans.first())).size(), 3);
}
