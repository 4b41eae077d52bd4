#include "testsupport.h"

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
    EXPECT_EQ(TestSupport::readFile(out), TestSupport::readFile(sample()));
    // The sample leaves the critique without a file on purpose: the one question names it.
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("Рецензия (рецензии)*"));
}

TEST(ResaveCommand, AcceptanceModeAsksForTheIntakeValues)
{
    QTemporaryDir dir;
    // The sample was made in editing mode and has no date of receipt, which acceptance requires first.
    ASSERT_FALSE(TestSupport::readFile(sample()).contains("<DateReceipt>"));
    const ToolRun run = geolrep({QStringLiteral("resave"), sample(), dir.filePath(QStringLiteral("out.xml")), QStringLiteral("--acceptance")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("Дата поступления в Кварцхран"));
}

TEST(ResaveCommand, FailuresExitWithTwo)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.xml"));
    const ToolRun missing = geolrep({QStringLiteral("resave"), dir.filePath(QStringLiteral("none.xml")), out});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("не найден")));
    EXPECT_FALSE(QFile::exists(out));

    const ToolRun badTarget = geolrep({QStringLiteral("resave"), sample(), dir.filePath(QStringLiteral("no/such/dir/out.xml"))});
    EXPECT_EQ(badTarget.exitCode, 2);
    EXPECT_TRUE(badTarget.err.contains(QStringLiteral("Не удалось записать файл")));

    EXPECT_EQ(geolrep({QStringLiteral("resave"), sample()}).exitCode, 2);
}
