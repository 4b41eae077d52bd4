// Link health with the real readers: the office of the program's own (headless), poppler and
// the picture decoder, over a hand-made report (make_link_reports.py).
#include "check/linkhealth.h"
#include "imagedecoderprocess.h"
#include "libreofficelayout.h"
#include "popplerpagecounter.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture: one generated report directory shared by the whole suite, and per test the readers that
// LinkHealth asks about pages, positions and cells.
class LinkHealthTest : public testing::Test
{
protected:
    // The generator runs once for all tests; a nonzero exit fails the suite's setup, so no test
    // runs against a half-made report.
    static void SetUpTestSuite()
    {
        files = new QTemporaryDir;
        ASSERT_EQ(QProcess::execute(QStringLiteral("python3"),
                                    {QStringLiteral(GEOLREP_SOURCE_DIR "/tests/platform/make_link_reports.py"), files->path()}),
                  0);
    }
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }

    // Row file paths such as "text/a.odt" are relative to this directory, and unlinked-file
    // findings name files inside it.
    static QString report() { return files->filePath(QStringLiteral("report")); }

    // A row of any of the three lists; address may stay empty, as for rows that link a page only.
    static TSectType row(const QString &number, const QString &text, const QString &file, const QString &page, const QString &address = {})
    {
        TSectType each;
        each.vSectNum = number;
        each.vText = text;
        each.vFilePath = file;
        each.vFilePage = page;
        each.vAddress = address;
        return each;
    }

    LinkHealthResult check(const TERModelType &model)
    {
        // The one layout object fills the first two reader places; a fresh LinkHealth per check
        // keeps no findings from one test to the next.
        LinkHealth health({&layout, &layout, &pdfPages, &imagePages});
        LinkHealthResult result = health.run(model, report());
        layout.finish();
        return result;
    }

    // Only the texts, in the result's order, so one comparison checks wording and order at once.
    static QStringList texts(const LinkHealthResult &result)
    {
        QStringList all;
        for (const LinkFinding &finding : result.findings)
            all << finding.text;
        return all;
    }

    static inline QTemporaryDir *files = nullptr;
    LibreOfficeLayout layout;
    PopplerPageCounter pdfPages;
    // The picture decoder is a program of the build, run as a process of its own.
    ImageDecoderProcess imagePages{QStringLiteral(GEOLREP_BIN_DIR "/geolrep-imagedecoder")};
};

}

// Every kind of finding once, each with its exact text, beside links that hold; the file no
// row links is found, and neither the hidden file nor the print version counts.
TEST_F(LinkHealthTest, EachKindOfBrokenLinkAndTheUnlinkedFile)
{
    TERModelType model;
    // Rows that hold give no finding: the first row's backslashed path still finds headings.docx,
    // and the moved text with a doubled space is still found elsewhere (at 65).
    model.vMainEls = {
        row(QStringLiteral("1"), QStringLiteral("1 Геологическое строение."), QStringLiteral("text\\headings.docx"), QStringLiteral("1"),
            QStringLiteral("44")),
        row(QStringLiteral("2"), QStringLiteral("Методика работ"), QStringLiteral("text/headings.docx"), QStringLiteral("3")),
        row(QStringLiteral("1"), QStringLiteral("Геологическое  строение"), QStringLiteral("text/moved.docx"), QStringLiteral("1"),
            QStringLiteral("44")),
        row({}, QStringLiteral("Нет такого раздела"), QStringLiteral("text/moved.docx"), QStringLiteral("1"), QStringLiteral("65")),
        row(QStringLiteral("1.1"), QStringLiteral("Стратиграфия"), QStringLiteral("text/report.odt"), QStringLiteral("7"), QStringLiteral("34")),
        row({}, QStringLiteral("Скан"), QStringLiteral("scans/scan.pdf"), QStringLiteral("3")),
        row({}, QStringLiteral("Скан дальше"), QStringLiteral("scans/scan.pdf"), QStringLiteral("4")),
    };
    // The TIFF has three pages, so page 3 holds and page 4 does not.
    model.vIlls = {
        row(QStringLiteral("1"), QStringLiteral("Акт"), QStringLiteral("scans/scans.tif"), QStringLiteral("3")),
        row(QStringLiteral("2"), QStringLiteral("Протокол"), QStringLiteral("scans/scans.tif"), QStringLiteral("4")),
    };
    // For a workbook the page is a sheet name and the address a range; "A1:E3" holds without
    // dollar signs, while a column beyond the last and a text that is no range are both reported.
    model.vTabls = {
        row(QStringLiteral("1"), QStringLiteral("Ресурсы"), QStringLiteral("tables/tables.ods"), QStringLiteral("Ресурсы"), QStringLiteral("A1:E3")),
        row(QStringLiteral("2"), QStringLiteral("Итоги"), QStringLiteral("tables/tables.ods"), QStringLiteral("Итоги")),
        row(QStringLiteral("3"), QStringLiteral("Пробы"), QStringLiteral("tables/tables.ods"), QStringLiteral("Пробы"), QStringLiteral("$A$1:$XFE$2")),
        row(QStringLiteral("4"), QStringLiteral("Стоимость"), QStringLiteral("tables/tables.ods"), QStringLiteral("Стоимость"), QStringLiteral("B2 и далее")),
    };

    const LinkHealthResult result = check(model);

    EXPECT_FALSE(result.cancelled);
    // Findings come list by list (sections, illustrations, tables), each in row order, and the
    // unlinked file comes last.
    EXPECT_EQ(texts(result),
              QStringList({
                  QStringLiteral("Страница за пределами файла: \"text/headings.docx\", страница 3, в файле 2 (строка \"Методика работ\")"),
                  QStringLiteral("Текст строки не найден по адресу: \"text/moved.docx\", адрес 44 (строка \"Геологическое  строение\"); "
                                 "найден по адресу 65, страница 1"),
                  QStringLiteral("Текст строки не найден по адресу: \"text/moved.docx\", адрес 65 (строка \"Нет такого раздела\")"),
                  QStringLiteral("Текст строки не найден по адресу: \"text/report.odt\", адрес 34 (строка \"Стратиграфия\"); "
                                 "найден по адресу 856, страница 7"),
                  QStringLiteral("Страница за пределами файла: \"scans/scan.pdf\", страница 4, в файле 3 (строка \"Скан дальше\")"),
                  QStringLiteral("Страница за пределами файла: \"scans/scans.tif\", страница 4, в файле 3 (строка \"Протокол\")"),
                  QStringLiteral("Страница за пределами файла: \"tables/tables.ods\", страница Итоги, в файле 3 (строка \"Итоги\")"),
                  QStringLiteral("Диапазон ячеек не найден на листе: \"tables/tables.ods\", лист \"Пробы\", диапазон $A$1:$XFE$2 (строка \"Пробы\")"),
                  QStringLiteral("Диапазон ячеек не найден на листе: \"tables/tables.ods\", лист \"Стоимость\", диапазон B2 и далее (строка \"Стоимость\")"),
                  QStringLiteral("Файл отчета не связан ни с одной строкой: \"notes.txt\""),
              }));
    // Each finding leads to its row, the unlinked file to the file.
    ASSERT_EQ(result.findings.size(), 10);
    // Rows count from 0 within their own list: finding 1 is the third main row, finding 5 the
    // second illustration, finding 7 the third table.
    EXPECT_EQ(result.findings.at(1).list, ContentsEntry::List::Sections);
    EXPECT_EQ(result.findings.at(1).row, 2);
    EXPECT_EQ(result.findings.at(5).list, ContentsEntry::List::Illustrations);
    EXPECT_EQ(result.findings.at(5).row, 1);
    EXPECT_EQ(result.findings.at(7).list, ContentsEntry::List::Tables);
    EXPECT_EQ(result.findings.at(7).row, 2);
    // The unlinked file has no row, hence -1, and its file is the absolute path inside the report.
    EXPECT_EQ(result.findings.at(9).row, -1);
    EXPECT_EQ(result.findings.at(9).file, QDir(report()).filePath(QStringLiteral("notes.txt")));
}

// A file the office cannot read is said once, with the office's reason, and its rows are
// not reported as moved.
TEST_F(LinkHealthTest, AnUnreadableDocumentIsSaidOnce)
{
    // Placed inside the report so the check reads it like any linked file.
    const QString broken = QDir(report()).filePath(QStringLiteral("text/broken.docx"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A ZIP signature followed by text that is no document.
        file.write("PK\x03\x04 not a document");
    }
    TERModelType model;
    model.vMainEls = {row({}, QStringLiteral("Раз"), QStringLiteral("text/broken.docx"), QStringLiteral("1"), QStringLiteral("5")),
                      row({}, QStringLiteral("Два"), QStringLiteral("text/broken.docx"), QStringLiteral("2"), QStringLiteral("9"))};

    const LinkHealthResult result = check(model);
    // Removed at once, so the other tests in the suite do not see an extra file.
    QFile::remove(broken);

    ASSERT_FALSE(result.findings.isEmpty());
    EXPECT_EQ(result.findings.first().kind, LinkFinding::Kind::Unreadable);
    EXPECT_TRUE(result.findings.first().text.startsWith(QStringLiteral("Файл не прочитан, его ссылки не проверены: \"text/broken.docx\": ")))
        << result.findings.first().text.toStdString();
    // Other report files may still be reported as unlinked; apart from them only the one
    // Unreadable finding remains, none for the two rows.
    EXPECT_EQ(std::count_if(result.findings.cbegin(), result.findings.cend(),
                            [](const LinkFinding &each) { return each.kind != LinkFinding::Kind::UnlinkedFile; }),
              1);
}

// A check cancelled while a file is read stops before the next one and reports nothing;
// the progress names each file before it is read.
TEST_F(LinkHealthTest, ACancelledCheckStopsAndSaysNothing)
{
    TERModelType model;
    model.vMainEls = {row({}, QStringLiteral("Скан"), QStringLiteral("scans/scan.pdf"), QStringLiteral("9")),
                      row({}, QStringLiteral("Акт"), QStringLiteral("scans/scans.tif"), QStringLiteral("9"))};
    // Shared with LinkHealth, which reads it between files.
    auto cancel = std::make_shared<std::atomic_bool>(false);
    QStringList named;
    LinkHealth health({&layout, &layout, &pdfPages, &imagePages});

    // The progress callback sets the flag while the first file is named, so the second file is
    // never read.
    const LinkHealthResult result = health.run(
        model, report(),
        [&](int, int, const QString &file) {
            named << file;
            cancel->store(true);
        },
        cancel);

    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.findings.isEmpty());
    // scans.tif never reached the progress: the stop came before it was named.
    EXPECT_EQ(named, QStringList{QStringLiteral("scans/scan.pdf")});
}
