// Paths that are no regular file, and files too large to be descriptions: every
// command answers at once with a reason and never reads past what it may.
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TestSupport::ToolRun;

QString sample()
{
    return TestSupport::sourceDir() + QStringLiteral("/examples/report/description.xml");
}

class HostileFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fifo = dir.filePath(QStringLiteral("pipe.xml"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    }

    QTemporaryDir dir;
    QString fifo;
};

}

TEST_F(HostileFiles, AFifoIsReportedAsSuchByEveryCommand)
{
    const QString said = QStringLiteral("не является обычным файлом: это именованный канал (FIFO)");
    const QStringList commands[] = {{QStringLiteral("validate"), fifo},
                                    {QStringLiteral("statement"), fifo},
                                    {QStringLiteral("resave"), fifo, dir.filePath(QStringLiteral("out.xml"))},
                                    {QStringLiteral("check"), fifo}};
    for (const QStringList &arguments : commands) {
        const ToolRun run = TestSupport::runGeolrep(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.first().toStdString();
        EXPECT_TRUE((run.out + run.err).contains(said)) << (run.out + run.err).toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.xml"))));
}

// A link to a FIFO inside a report folder is listed, checked and reported, not opened.
TEST_F(HostileFiles, CheckOfAFolderWithALinkToAFifoEnds)
{
    const QString report = dir.filePath(QStringLiteral("report"));
    ASSERT_TRUE(QDir().mkpath(report));
    ASSERT_TRUE(QFile::copy(sample(), report + QStringLiteral("/description.xml")));
    ASSERT_TRUE(QFile::link(fifo, report + QStringLiteral("/link.xml")));
    const ToolRun run = TestSupport::runGeolrep({QStringLiteral("check"), report});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.contains(QStringLiteral("именованный канал (FIFO)"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("description.xml"))) << run.out.toStdString();
}

TEST_F(HostileFiles, ADirectoryIsNotCalledMissing)
{
    const QString folder = dir.filePath(QStringLiteral("folder.xml"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const ToolRun run = TestSupport::runGeolrep({QStringLiteral("statement"), folder});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("не является обычным файлом: это каталог"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QStringLiteral("не найден")));
}

// A sparse file of 4 GiB plus a whole description: narrowed to 32 bits its size
// would be that of the description alone, which would then pass as valid.
TEST_F(HostileFiles, AFileOverTheSizeLimitIsRefusedBeforeItIsRead)
{
    const QByteArray description = TestSupport::readFile(sample());
    const QString huge = dir.filePath(QStringLiteral("huge.xml"));
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(description), description.size());
    ASSERT_TRUE(file.resize((qint64(4) << 30) + description.size()));
    file.close();
    for (const QString &command : {QStringLiteral("validate"), QStringLiteral("statement")}) {
        const ToolRun run = TestSupport::runGeolrep({command, huge});
        EXPECT_EQ(run.exitCode, 2) << command.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("файл слишком велик"))) << run.err.toStdString();
    }
}

// A real full disk: a small file system of its own, mounted by the test (root only).
TEST(FullDisk, ResaveNamesTheCauseAndKeepsTheOldFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system needs root";
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    ASSERT_EQ(::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=16k"), 0) << std::strerror(errno);
    const QString old = dir.filePath(QStringLiteral("description.xml"));
    TestSupport::writeFile(old, "old contents");
    // Whatever room is left goes to a filler, so that the new description cannot fit.
    QFile filler(dir.filePath(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    while (filler.write(QByteArray(1024, 'x')) == 1024) {
    }
    filler.close();
    const ToolRun run = TestSupport::runGeolrep({QStringLiteral("resave"), sample(), old});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral(": недостаточно места на диске"))) << run.err.toStdString();
    EXPECT_EQ(TestSupport::readFile(old), QByteArray("old contents"));
    ::umount(mountPoint.constData());
}
