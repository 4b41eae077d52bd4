/*
 * Runs this build's geolrep as a child process and checks its statement, validate, check and
 * manifest commands by exit status and exact output: the tests expect 0 when nothing is found, 1
 * for findings and 2 for a file or argument the tool cannot handle. Fixtures are the sample report
 * of the source tree, copies of it with edited bytes, and descriptions written from fullModel with
 * a placeholder file for each linked row. check is also run with one and three threads set by
 * GEOLREP_JOBS, and in four shards under GNU parallel, and must report what a single run reports.
 */
#include "testdoubles.h"
#include "testsupport.h"
#include "xml/descriptionwriter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TestSupport::ToolRun;

ToolRun geolrep(const QStringList &arguments)
{
    return TestSupport::runGeolrep(arguments);
}

QString sampleDirectory()
{
    return TestSupport::sourceDir() + QStringLiteral("/examples/report/");
}

QString sample()
{
    return sampleDirectory() + QStringLiteral("description.xml");
}

// The expected statement for the sample: two findings, the second naming the missing review file
// by the directory given.
QString sampleStatement(const QString &directory)
{
    return QStringLiteral("\nВыявлены ошибки (2):\n\n"
                          "1. Не заполнено обязательное поле: \"Масштабы карт\"\n"
                          "2. Не найден файл: \"")
        + directory + QStringLiteral("\" (обязательный элемент \"Рецензия (рецензии)* [Рецензия (рецензии)*] \")\n");
}

// A description with nothing to report in acceptance mode, with its files.
void writeCompleteDescription(const QString &directory)
{
    const TERModelType model = TestSupport::fullModel();
    RecordingPrompt yes;
    // The prompt answers yes to every question, so no missing value stops the writing.
    ASSERT_TRUE(DescriptionWriter(model, true, &yes).write(directory + QStringLiteral("/complete.xml")).written());
    // Each row with a file path gets a file of one byte: the check needs the file to exist, not
    // its content.
    for (const TSectType &row : model.vMainEls) {
        if (row.vFilePath.isEmpty())
            continue;
        const QString path = directory + QLatin1Char('/') + row.vFilePath;
        QDir().mkpath(QFileInfo(path).path());
        TestSupport::writeFile(path, "x");
    }
}

QByteArray invalidSample()
{
    QByteArray bytes = TestSupport::readFile(sample());
    const qsizetype at = bytes.indexOf("<ReportTitle>");
    EXPECT_GE(at, 0);
    // 13 is the length of "<ReportTitle>". The added attribute is unknown to the schema, so the
    // file stays well-formed XML but is not valid.
    return bytes.replace(at, 13, "<ReportTitle bogus=\"1\">");
}

}

TEST(GeolrepStatement, PrintsTheSampleStatement)
{
    const ToolRun run = geolrep({QStringLiteral("statement"), sample()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.toStdString(), sampleStatement(sampleDirectory()).toStdString());
}

TEST(GeolrepStatement, AcceptanceModeAddsTheIntakeFieldsAndMissingFileIsStatus2)
{
    // Acceptance mode adds the intake fields, which the sample leaves empty, raising the findings
    // from 2 to 6.
    const ToolRun acceptance = geolrep({QStringLiteral("statement"), sample(), QStringLiteral("--acceptance")});
    EXPECT_EQ(acceptance.exitCode, 1);
    EXPECT_TRUE(acceptance.out.startsWith(QStringLiteral("\nВыявлены ошибки (6):\n\n1. Не заполнено обязательное поле: "
                                                         "\"Дата поступления в Кварцхран\"\n")))
        << acceptance.out.toStdString();

    // A missing file is status 2 with nothing on standard output and the message on standard
    // error.
    const ToolRun missing = geolrep({QStringLiteral("statement"), QStringLiteral("/nonexistent/description.xml")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_TRUE(missing.err.contains(QStringLiteral("не найден")));
}

TEST(GeolrepStatement, CompleteDescriptionIsStatus0)
{
    QTemporaryDir dir;
    writeCompleteDescription(dir.path());
    const ToolRun run = geolrep({QStringLiteral("statement"), dir.filePath(QStringLiteral("complete.xml")),
                             QStringLiteral("--acceptance")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("\nОшибок не выявлено\n"));
}

TEST(GeolrepValidate, ExitStatusAndMessage)
{
    // A valid file is status 0 and prints nothing.
    const ToolRun valid = geolrep({QStringLiteral("validate"), sample()});
    EXPECT_EQ(valid.exitCode, 0);
    EXPECT_TRUE(valid.out.isEmpty()) << valid.out.toStdString();

    QTemporaryDir dir;
    const QString invalid = dir.filePath(QStringLiteral("invalid.xml"));
    TestSupport::writeFile(invalid, invalidSample());
    const ToolRun run = geolrep({QStringLiteral("validate"), invalid});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("При проверке на валидность выявлена ошибка:\n"
                                                  "Атрибут \"bogus\" не определен в схеме\n"
                                                  "(элемент: \"Заголовок отчета\")\n(строка: ")))
        << run.out.toStdString();

    const QString broken = dir.filePath(QStringLiteral("broken.xml"));
    // Not well-formed XML is status 2, not a validation finding.
    TestSupport::writeFile(broken, "<Header><BlockTechnolInf></Header>");
    EXPECT_EQ(geolrep({QStringLiteral("validate"), broken}).exitCode, 2);

    // Invalid and then not readable into the fields: the message is printed all the same, and so in check.
    const QString unreadable = dir.filePath(QStringLiteral("unreadable.xml"));
    QByteArray bytes = TestSupport::readFile(sample());
    // A non-number in a numeric element fails validation and also the loading into fields, so the
    // status is 2.
    TestSupport::writeFile(unreadable, bytes.replace("<TechnolOper>0</TechnolOper>", "<TechnolOper>x</TechnolOper>"));
    const ToolRun notLoaded = geolrep({QStringLiteral("validate"), unreadable});
    EXPECT_EQ(notLoaded.exitCode, 2);
    EXPECT_TRUE(notLoaded.out.contains(QStringLiteral("Недопустимое значение элемента"))) << notLoaded.out.toStdString();
    // check of the same file gives the validation message too, with loaded false.
    const QJsonObject checked = QJsonDocument::fromJson(
        geolrep({QStringLiteral("check"), unreadable, QStringLiteral("--json")}).out.toUtf8()).object();
    const QJsonObject file = checked.value(QStringLiteral("files")).toArray().at(0).toObject();
    EXPECT_FALSE(file.value(QStringLiteral("loaded")).toBool());
    EXPECT_TRUE(file.value(QStringLiteral("validation")).toString().contains(QStringLiteral("Недопустимое значение")));
}

// The examples tree holds one description, loaded with code 0, valid, and with the two findings of
// the statement.
TEST(GeolrepCheck, SampleAsJson)
{
    const ToolRun run = geolrep({QStringLiteral("check"), TestSupport::sourceDir() + QStringLiteral("/examples"),
                             QStringLiteral("--json")});
    EXPECT_EQ(run.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray files = document.object().value(QStringLiteral("files")).toArray();
    ASSERT_EQ(files.size(), 1);
    const QJsonObject file = files.first().toObject();
    EXPECT_EQ(file.value(QStringLiteral("path")).toString(), QFileInfo(sample()).absoluteFilePath());
    EXPECT_EQ(file.value(QStringLiteral("loadCode")).toInt(-1), 0);
    EXPECT_TRUE(file.value(QStringLiteral("validation")).isNull());
    const QJsonArray findings = file.value(QStringLiteral("findings")).toArray();
    ASSERT_EQ(findings.size(), 2);
    EXPECT_EQ(findings[0].toObject().value(QStringLiteral("number")).toInt(), 1);
    EXPECT_EQ(findings[0].toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("Не заполнено обязательное поле: \"Масштабы карт\""));
    EXPECT_EQ(findings[1].toObject().value(QStringLiteral("number")).toInt(), 2);
}

TEST(GeolrepCheck, WalksTheTreeAndKeepsGoingPastBrokenFiles)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QDir().mkpath(root + QStringLiteral("/a/b"));
    writeCompleteDescription(root + QStringLiteral("/a"));
    TestSupport::writeFile(root + QStringLiteral("/a/b/invalid.XML"), invalidSample());
    // The tree holds one complete description, one invalid one with an upper-case extension, one
    // unclosed, one with another root element and one damaged before its root, plus a .txt file.
    // The summary counts four descriptions, since other.xml and notes.txt are passed over: one
    // without findings, one with findings, two not loaded, hence status 2.
    TestSupport::writeFile(root + QStringLiteral("/broken.xml"), "<?xml version=\"1.0\"?>\n<Header><BlockTechnolInf>");
    TestSupport::writeFile(root + QStringLiteral("/other.xml"), "<Other/>");
    // Broken before its root element: it cannot be told apart, so it is reported, not skipped.
    TestSupport::writeFile(root + QStringLiteral("/damaged.xml"), "<?xml version=\"1.0\"?>\n<Hea\xff\xfe" "der/>");
    TestSupport::writeFile(root + QStringLiteral("/notes.txt"), "<Header/>");

    const ToolRun text = geolrep({QStringLiteral("check"), root, QStringLiteral("--acceptance")});
    EXPECT_EQ(text.exitCode, 2);
    EXPECT_TRUE(text.out.endsWith(QStringLiteral("Описаний: 4, без замечаний: 1, с замечаниями: 1, не загружено: 2\n")))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Файл: ") + root + QStringLiteral("/broken.xml\nНе загружен (код 3): "
                                                                                    "Ошибка при загрузке XML\n")))
        << text.out.toStdString();
    EXPECT_FALSE(text.out.contains(QStringLiteral("other.xml")));

    const ToolRun json = geolrep({QStringLiteral("check"), root, QStringLiteral("--acceptance"), QStringLiteral("--json")});
    EXPECT_EQ(json.exitCode, 2);
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(json.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    // A QMap keeps its keys sorted, so the comparison below does not depend on the order the files
    // are reported in.
    QMap<QString, QJsonObject> byName;
    for (const QJsonValue &file : document.value(QStringLiteral("files")).toArray())
        byName.insert(QFileInfo(file.toObject().value(QStringLiteral("path")).toString()).fileName(), file.toObject());
    ASSERT_EQ(byName.keys(), QStringList({QStringLiteral("broken.xml"), QStringLiteral("complete.xml"),
                                          QStringLiteral("damaged.xml"), QStringLiteral("invalid.XML")}));
    EXPECT_EQ(byName[QStringLiteral("damaged.xml")].value(QStringLiteral("loadCode")).toInt(), 3);
    EXPECT_EQ(byName[QStringLiteral("broken.xml")].value(QStringLiteral("loadCode")).toInt(), 3);
    EXPECT_TRUE(byName[QStringLiteral("complete.xml")].value(QStringLiteral("validation")).isNull());
    EXPECT_TRUE(byName[QStringLiteral("complete.xml")].value(QStringLiteral("findings")).toArray().isEmpty());
    EXPECT_TRUE(byName[QStringLiteral("invalid.XML")].value(QStringLiteral("validation")).toString().contains(
        QStringLiteral("Атрибут \"bogus\"")));
}

TEST(GeolrepCheck, CleanTreeIsStatus0AndMissingPathIsStatus2)
{
    QTemporaryDir dir;
    writeCompleteDescription(dir.path());
    // A complete description in acceptance mode is status 0; a missing path among the arguments,
    // or no path at all, is status 2.
    const ToolRun clean = geolrep({QStringLiteral("check"), dir.path(), QStringLiteral("--acceptance")});
    EXPECT_EQ(clean.exitCode, 0) << clean.out.toStdString();
    EXPECT_EQ(geolrep({QStringLiteral("check"), dir.path(), dir.filePath(QStringLiteral("nothing"))}).exitCode, 2);
    EXPECT_EQ(geolrep({QStringLiteral("check")}).exitCode, 2);
}

// Files are checked on several threads; the report is the one a single thread gives, in the same order.
TEST(GeolrepCheck, SeveralThreadsReportAsOne)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    for (int i = 0; i < 40; ++i) {
        const QString folder = root + QStringLiteral("/r%1").arg(i, 2, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        // By i % 3 the 40 folders hold 14 complete descriptions (0, 3 … 39), 13 invalid and 13
        // broken ones, the counts the summary must give.
        switch (i % 3) {
        case 0:
            writeCompleteDescription(folder);
            break;
        case 1:
            TestSupport::writeFile(folder + QStringLiteral("/invalid.xml"), invalidSample());
            break;
        default:
            TestSupport::writeFile(folder + QStringLiteral("/broken.xml"), "<?xml version=\"1.0\"?>\n<Header><BlockTechnolInf>");
        }
    }
    // r05 is named alone and again inside root, yet the summary counts 40, so a file reached twice
    // is reported once; gone makes the status 2.
    const QStringList arguments = {QStringLiteral("check"), root + QStringLiteral("/r05"), root + QStringLiteral("/gone"), root};
    auto runWith = [&](const char *jobs, QStringList extra) {
        // Set only around each run; the child process inherits the environment at start.
        qputenv("GEOLREP_JOBS", jobs);
        const ToolRun run = geolrep(arguments + extra);
        qunsetenv("GEOLREP_JOBS");
        return run;
    };
    for (const QStringList &extra : {QStringList(), QStringList{QStringLiteral("--json")}}) {
        const ToolRun one = runWith("1", extra);
        const ToolRun three = runWith("3", extra);
        EXPECT_EQ(three.exitCode, one.exitCode);
        EXPECT_EQ(three.out, one.out);
        EXPECT_EQ(three.err, one.err);
        EXPECT_EQ(one.exitCode, 2);
    }
    EXPECT_TRUE(runWith("3", {}).out.endsWith(QStringLiteral("Описаний: 40, без замечаний: 14, с замечаниями: 13, не загружено: 13\n")));
}

// Four shards run by GNU parallel, their lines joined, say what one process says of the whole
// folder; every description is in exactly one shard, and a missing path is said once.
TEST(GeolrepCheck, ShardsRunByGnuParallelJoinToTheWholeRun)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // Even folders hold a complete description, odd ones an invalid one: 12 of each.
    for (int i = 0; i < 24; ++i) {
        const QString folder = root + QStringLiteral("/r%1").arg(i, 2, 10, QLatin1Char('0'));
        QDir().mkpath(folder);
        if (i % 2 == 0)
            writeCompleteDescription(folder);
        else
            TestSupport::writeFile(folder + QStringLiteral("/invalid.xml"), invalidSample());
    }
    const QString gone = root + QStringLiteral("/gone");
    const ToolRun whole = geolrep({QStringLiteral("check"), QStringLiteral("--jsonl"), root, gone});
    ASSERT_EQ(whole.exitCode, 2) << whole.err.toStdString();

    QProcess parallel;
    // --keep-order prints each shard's output whole, in shard order; {} takes the values 1 to 4,
    // giving --shard 1/4 to 4/4.
    parallel.start(QStringLiteral("parallel"), {QStringLiteral("--will-cite"), QStringLiteral("--keep-order"), TestSupport::binDir() + QStringLiteral("/geolrep"),
                                                QStringLiteral("check"), QStringLiteral("--jsonl"), QStringLiteral("--shard"), QStringLiteral("{}/4"), root, gone,
                                                QStringLiteral(":::"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    ASSERT_TRUE(parallel.waitForFinished(120000)) << "GNU parallel ran the four shards";
    const QStringList joined = QString::fromUtf8(parallel.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    QStringList expected = whole.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList sharded = joined;
    // Sorted because the line order of the whole run and of the joined shards need not match.
    expected.sort();
    sharded.sort();
    EXPECT_EQ(sharded, expected);
    EXPECT_EQ(expected.size(), 25); // 24 descriptions and the missing path
    for (int shard = 1; shard <= 4; ++shard) {
        // Each shard alone reports at least one description.
        const ToolRun part = geolrep({QStringLiteral("check"), QStringLiteral("--jsonl"), QStringLiteral("--shard"), QStringLiteral("%1/4").arg(shard), root});
        EXPECT_GT(part.out.count(QLatin1Char('\n')), 0) << "shard " << shard << " is not empty";
    }
    // Out of range, a count of zero, not numbers and no count at all: each is status 2.
    for (const char *wrong : {"0/4", "5/4", "1/0", "a/b", "2"})
        EXPECT_EQ(geolrep({QStringLiteral("check"), QStringLiteral("--shard"), QLatin1String(wrong), root}).exitCode, 2) << wrong;
}

// The manifest of a copy of the sample report: written, verified equal, then a change.
TEST(ManifestCommand, WritesVerifiesAndSaysWhatChanged)
{
    QTemporaryDir report;
    // Three files of the sample are copied; the tool lists two of them in the manifest.
    for (const QString &relative : {QStringLiteral("description.xml"), QStringLiteral("text/report.odt"), QStringLiteral("scans/scans.tif")}) {
        QDir(report.path()).mkpath(QFileInfo(report.filePath(relative)).path());
        ASSERT_TRUE(QFile::copy(sampleDirectory() + relative, report.filePath(relative)));
    }
    ToolRun run = geolrep({QStringLiteral("manifest"), report.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Опись записана: manifest-sha256.txt, файлов: 2\n"));
    run = geolrep({QStringLiteral("manifest"), QStringLiteral("--verify"), report.path()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("Состав отчета совпадает с описью\n"));

    // Changing the content of a listed file makes verify status 1, naming the file by its path
    // inside the report.
    TestSupport::writeFile(report.filePath(QStringLiteral("text/report.odt")), "changed");
    run = geolrep({QStringLiteral("manifest"), QStringLiteral("--verify"), report.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringLiteral("изменен: text/report.odt\n"));

    // A path that cannot be read is status 2, and a call without arguments prints the usage and is
    // status 2.
    run = geolrep({QStringLiteral("manifest"), QStringLiteral("--verify"), report.filePath(QStringLiteral("нет"))});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("не читается"))) << run.err.toStdString();
    run = geolrep({QStringLiteral("manifest")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Использование: geolrep manifest"))) << run.err.toStdString();
}
