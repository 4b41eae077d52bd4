// geolrep check --links --html over a folder of three reports, with the office of its own;
// the page is opened in a real headless browser and its summary table read back.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

// The sample report with its rows' positions as its document has them now.
void copySample(const QString &target)
{
    // cp -r copies the example report folder under the target name. A failed ASSERT here ends only
    // this helper, but the test is still marked failed.
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral(GEOLREP_SOURCE_DIR "/examples/report"), target}), 0);
    QFile file(QDir(target).filePath(QStringLiteral("description.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    // Each replace rewrites every occurrence of that exact attribute text.
    text.replace(QStringLiteral("line=\"34\""), QStringLiteral("line=\"856\"")).replace(QStringLiteral("line=\"118\""), QStringLiteral("line=\"927\""));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file was reopened with Truncate, so the new text fully replaces the old.
    file.write(text.toUtf8());
}

void replaceIn(const QString &path, const QString &before, const QString &after)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QString text = QString::fromUtf8(file.readAll());
    // Asserting that the text is present means a changed sample fails here instead of silently
    // producing an unchanged file.
    ASSERT_TRUE(text.contains(before));
    text.replace(before, after);
    // Empties the file before writing, so a shorter result leaves no tail of the old text.
    file.resize(0);
    file.write(text.toUtf8());
}

// The document as the browser holds it once it has loaded the page.
QString renderedPage(const QString &page, const QString &profile)
{
    QProcess browser;
    // Browser diagnostics are dropped; only the DOM dumped to standard output is read.
    browser.setStandardErrorFile(QProcess::nullDevice());
    // Any address outside the page would go to a proxy that is not there.
    browser.start(QStringLiteral("chromium"), {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                                               QStringLiteral("--proxy-server=127.0.0.1:9"), QStringLiteral("--user-data-dir=") + profile,
                                               QStringLiteral("--dump-dom"), QUrl::fromLocalFile(page).toString()});
    // A run longer than two minutes, or a failing exit, returns an empty string in place of the
    // page, so the test cannot hang on the browser.
    if (!browser.waitForFinished(120000) || browser.exitCode() != 0)
        return {};
    return QString::fromUtf8(browser.readAllStandardOutput());
}

QList<QStringList> summaryRows(const QString &dom)
{
    QList<QStringList> rows;
    const qsizetype table = dom.indexOf(QStringLiteral("<table id=\"summary\""));
    // Takes the text from the summary table's opening tag up to the first closing table tag after
    // it.
    const QString body = dom.mid(table, dom.indexOf(QStringLiteral("</table>"), table) - table);
    // Non-greedy matches take each row and cell up to its own closing tag. Header cells match too,
    // so the header row comes first. Cell text is kept as it appears.
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"), QRegularExpression::DotMatchesEverythingOption);
    for (auto rowMatch = row.globalMatch(body); rowMatch.hasNext();) {
        QStringList cells;
        for (auto cellMatch = cell.globalMatch(rowMatch.next().captured(1)); cellMatch.hasNext();)
            cells << cellMatch.next().captured(1);
        rows << cells;
    }
    return rows;
}

}

TEST(CheckLinksTest, AFolderOfThreeReportsOnOneSelfContainedPage)
{
    QTemporaryDir work;
    const QString runs = work.filePath(QStringLiteral("runs"));
    ASSERT_TRUE(QDir().mkpath(runs));
    // Three identical copies; the two edits below make b and c each differ from a by one finding.
    for (const char *name : {"a", "b", "c"})
        copySample(QDir(runs).filePath(QLatin1String(name)));
    // An empty file that no row refers to, with a space and non-Latin letters in its name, which
    // the output quotes as is.
    QFile extra(QDir(runs).filePath(QStringLiteral("b/лишний файл.txt")));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.close();
    // Moves c's start page from 3 to 7 in a file that, according to the expected output, has 3
    // pages.
    replaceIn(QDir(runs).filePath(QStringLiteral("c/description.xml")),
              QStringLiteral("<FilePath>scans/scans.tif</FilePath><BeginPage pagenum=\"3\"/>"),
              QStringLiteral("<FilePath>scans/scans.tif</FilePath><BeginPage pagenum=\"7\"/>"));
    const QString page = work.filePath(QStringLiteral("check.html"));

    const TestSupport::ToolRun run = TestSupport::runGeolrep({QStringLiteral("check"), QStringLiteral("--links"), QStringLiteral("--html"), page, runs});

    // Reporting findings makes the tool exit with 1.
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Ссылки и состав отчета:\n1. Файл отчета не связан ни с одной строкой: \"лишний файл.txt\"\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Ссылки и состав отчета:\n1. Страница за пределами файла: \"scans/scans.tif\", страница 7, в файле 3 "
                                                "(строка \"Протокол (протоколы) рассмотрения (принятия) отчета*\")\n")))
        << run.out.toStdString();
    QFile written(page);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(written.readAll());
    // The page must reference nothing outside itself: no src or href attribute and no CSS url().
    EXPECT_FALSE(html.contains(QStringLiteral("src=")) || html.contains(QStringLiteral("href=")) || html.contains(QStringLiteral("url(")));

    // Reading the table from the browser's DOM checks what the page shows once loaded, not only
    // the written file's text.
    const QList<QStringList> rows = summaryRows(renderedPage(page, work.filePath(QStringLiteral("browser"))));
    const QString report = QDir(runs).filePath(QStringLiteral("%1/description.xml"));
    // One header row, then one row per report in folder order. The counts agree across all three
    // reports except b's unlinked file and c's out-of-range page, which each show as 1.
    const QList<QStringList> expected = {
        {QStringLiteral("Отчет"), QStringLiteral("Состояние"), QStringLiteral("Схема"), QStringLiteral("Ведомость ошибок"),
         QStringLiteral("Страница за пределами файла"), QStringLiteral("Текст не по адресу"), QStringLiteral("Нет диапазона ячеек"),
         QStringLiteral("Файл не прочитан"), QStringLiteral("Файл не связан")},
        {report.arg(QLatin1Char('a')), QStringLiteral("с замечаниями"), "0", "2", "0", "0", "0", "0", "0"},
        {report.arg(QLatin1Char('b')), QStringLiteral("с замечаниями"), "0", "2", "0", "0", "0", "0", "1"},
        {report.arg(QLatin1Char('c')), QStringLiteral("с замечаниями"), "0", "2", "1", "0", "0", "0", "0"},
    };
    EXPECT_EQ(rows, expected);

    // The same findings for a program to read.
    const TestSupport::ToolRun json =
        TestSupport::runGeolrep({QStringLiteral("check"), QStringLiteral("--links"), QStringLiteral("--json"), QDir(runs).filePath(QStringLiteral("c"))});
    const QJsonArray links = QJsonDocument::fromJson(json.out.toUtf8()).object().value(QStringLiteral("files")).toArray().at(0)
                                 .toObject().value(QStringLiteral("links")).toArray();
    ASSERT_EQ(links.size(), 1) << json.out.toStdString();
    EXPECT_EQ(links.at(0).toObject().value(QStringLiteral("kind")).toString(), QStringLiteral("page"));
    EXPECT_EQ(links.at(0).toObject().value(QStringLiteral("list")).toString(), QStringLiteral("sections"));
}
