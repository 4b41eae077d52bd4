/*
 * Drives the resave command, which reads a description from one path and writes it to another, and
 * compares the output byte for byte with what DescriptionWriter produces for the same model.
 * Questions the writer raises appear as lines on stderr, so several tests check stderr exactly.
 * These are the missing critique file in editing mode, the receipt date in acceptance mode, and
 * the level warning from loading. Failures must exit with 2 and leave no output file, while
 * version values and out-of-list numbers pass through unchanged.
 */
#include "testsupport.h"
#include "xml/descriptionwriter.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using TestSupport::ToolRun;

ToolRun geolrep(const QStringList &arguments)
{
    return TestSupport::runGeolrep(arguments);
}

// The example report is the input for most cases; resaved unchanged, its own bytes are the
// expected output.
QString sample()
{
    return TestSupport::sourceDir() + QStringLiteral("/examples/report/description.xml");
}

}

TEST(ResaveCommand, RewritesTheSampleByteForByteAndNamesTheMissingValue)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    const ToolRun run = geolrep({QStringLiteral("resave"), sample(), out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Byte equality shows that writing what was read reproduces the file exactly, not just an
    // equivalent model.
    EXPECT_EQ(TestSupport::readFile(out), TestSupport::readFile(sample()));
    // The sample leaves the critique without a file on purpose: the one question names it.
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("Рецензия (рецензии)*"));
}

// Resave keeps the file's version values, as the editor does.
TEST(ResaveCommand, KeepsTheVersionValuesOfTheFile)
{
    TERModelType model = TestSupport::fullModel();
    // Explicit version values that the resave must carry through rather than replace.
    model.vCompl = 3;
    model.vTechVer = 7;
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.xml"));
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    // Writing the input with DescriptionWriter directly makes its bytes the exact expected output
    // of the resave.
    ASSERT_TRUE(DescriptionWriter(model, false, nullptr).write(in).written());
    const QByteArray original = TestSupport::readFile(in);
    // Guards the fixture: the two version elements must be adjacent with these values, or the
    // later comparison would say nothing about them.
    ASSERT_TRUE(original.contains("<Completeness>3</Completeness><TechnolStageVer>7</TechnolStageVer>"));

    const ToolRun run = geolrep({QStringLiteral("resave"), in, out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // An empty stderr shows that the full model raises no question from the writer and no warning
    // from the load.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(TestSupport::readFile(out), original);
}

// A row deeper than the lists show is written at level 4, as the editor saves it, and the
// warning of the load names it; the version values stay.
TEST(ResaveCommand, WritesDeepLevelsAsTheEditorShowsThemAndSaysSo)
{
    TERModelType model = TestSupport::fullModel();
    model.vCompl = 2;
    model.vTechVer = 1;
    // Row 1 must be an ordinary row, not a service row, for its level to be read as a section
    // level.
    const int deep = 1;
    ASSERT_FALSE(model.vMainEls[deep].vServ);
    // Level 7 is above the deepest shown level of 4, so the load clamps it and warns.
    model.vMainEls[deep].vLevel = 7;
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("deep.xml"));
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    ASSERT_TRUE(DescriptionWriter(model, false, nullptr).write(in).written());

    const ToolRun run = geolrep({QStringLiteral("resave"), in, out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The warning reaches stderr as its title, a colon and its text. The row is named by its text
    // and its level as it stood in the file.
    EXPECT_EQ(run.err.trimmed(),
              QStringLiteral("Уровни разделов: Уровень выше 4 у строк: 1. Они показаны с уровнем 4 и будут сохранены с ним.\n"
                             "Сводное содержание: \"") + model.vMainEls[deep].vText + QStringLiteral("\" (уровень 7)"));
    // The expected output is the same model with that one row at level 4, written by the same
    // writer. Its version values must still be 2 and 1.
    TERModelType shown = model;
    shown.vMainEls[deep].vLevel = 4;
    const QString expected = dir.filePath(QStringLiteral("shown.xml"));
    ASSERT_TRUE(DescriptionWriter(shown, false, nullptr).write(expected).written());
    EXPECT_TRUE(TestSupport::readFile(expected).contains("<Completeness>2</Completeness><TechnolStageVer>1</TechnolStageVer>"));
    EXPECT_EQ(TestSupport::readFile(out), TestSupport::readFile(expected));
}

TEST(ResaveCommand, AcceptanceModeAsksForTheIntakeValues)
{
    QTemporaryDir dir;
    // The sample was made in editing mode and has no date of receipt, which acceptance requires first.
    ASSERT_FALSE(TestSupport::readFile(sample()).contains("<DateReceipt>"));
    const ToolRun run = geolrep({QStringLiteral("resave"), sample(), dir.filePath(QStringLiteral("out.xml")), QStringLiteral("--acceptance")});
    EXPECT_EQ(run.exitCode, 0);
    // The writer's question about the receipt date is the only stderr line, and the resave still
    // exits with 0.
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("Дата поступления в Кварцхран"));
}

TEST(ResaveCommand, FailuresExitWithTwo)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    // A missing input stops the command before anything is written, so the output path must not
    // exist afterwards.
    const ToolRun missing = geolrep({QStringLiteral("resave"), dir.filePath(QStringLiteral("none.xml")), out});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("не найден")));
    EXPECT_FALSE(QFile::exists(out));

    // A target inside a directory that does not exist fails at the write step, with the write
    // failure named.
    const ToolRun badTarget = geolrep({QStringLiteral("resave"), sample(), dir.filePath(QStringLiteral("no/such/dir/out.xml"))});
    EXPECT_EQ(badTarget.exitCode, 2);
    EXPECT_TRUE(badTarget.err.contains(QStringLiteral("Не удалось записать файл")));

    // Resave needs both an input and an output path; one argument alone is a usage error.
    EXPECT_EQ(geolrep({QStringLiteral("resave"), sample()}).exitCode, 2);

    // A version value that is no number is not replaced silently.
    const QString badVersion = dir.filePath(QStringLiteral("version.xml"));
    QByteArray bytes = TestSupport::readFile(sample());
    ASSERT_TRUE(bytes.contains("<TechnolStageVer>4<"));
    // A word where a number belongs is a conversion error on load. It stops the resave before the
    // output is created, and stderr names the element.
    TestSupport::writeFile(badVersion, bytes.replace("<TechnolStageVer>4<", "<TechnolStageVer>four<"));
    const ToolRun version = geolrep({QStringLiteral("resave"), badVersion, out});
    EXPECT_EQ(version.exitCode, 2);
    EXPECT_TRUE(version.err.contains(QStringLiteral("TechnolStageVer"))) << version.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// A version number outside its list is a validation finding: resave keeps it as it stands.
TEST(ResaveCommand, KeepsAnIndexOutsideItsList)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.xml"));
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    QByteArray bytes = TestSupport::readFile(sample());
    // 12 is outside the version list but is still a number, so the load keeps it and the output
    // equals the edited input byte for byte.
    TestSupport::writeFile(in, bytes.replace("<TechnolStageVer>4<", "<TechnolStageVer>12<"));
    EXPECT_EQ(geolrep({QStringLiteral("resave"), in, out}).exitCode, 0);
    EXPECT_EQ(TestSupport::readFile(out), TestSupport::readFile(in));
}
