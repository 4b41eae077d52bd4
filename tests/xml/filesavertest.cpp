/*
 * Tests FileSaver::save, which writes a path through a callback that fills a QIODevice and returns
 * a Result holding ok and a message. Each test builds paths of one kind in a temporary directory.
 * They check that only a regular, writable file is replaced, that a refusal names its reason after
 * a fixed prefix and the path, and that the refused original stays as it was. A replaced file must
 * keep its permission bits, and a new path is created.
 */
#include "testsupport.h"
#include "xml/filesaver.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

FileSaver::Result saveText(const QString &path, const QByteArray &text)
{
    // The callback returns true only when every byte was written, which is how save learns that
    // the content step succeeded.
    return FileSaver::save(path, [&text](QIODevice &device) { return device.write(text) == text.size(); });
}

class FileSaverTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

}

// Nothing but a regular file is replaced: what a link or a special file stands for stays untouched.
TEST_F(FileSaverTest, RefusesLinksSpecialFilesAndReadOnlyFiles)
{
    const QString target = path("target.xml");
    TestSupport::writeFile(target, "target");
    ASSERT_TRUE(QFile::link(target, path("link.xml")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.xml")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(path("folder.xml")));
    const QString readOnly = path("readonly.xml");
    TestSupport::writeFile(readOnly, "kept");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    // One case for each kind of path that must be refused: a symbolic link, a FIFO, a directory, a
    // device and a file with only read bits. Each is paired with the reason its message must
    // contain.
    const struct
    {
        QString path;
        const char *reason;
    } cases[] = {
        {path("link.xml"), "это символическая ссылка на"},
        {path("pipe.xml"), "это не обычный файл, а именованный канал (FIFO)"},
        {path("folder.xml"), "это не обычный файл, а каталог"},
        {QStringLiteral("/dev/null"), "это не обычный файл, а устройство"},
        // Checked by the mode bits, so that root does not overwrite it either.
        {readOnly, "файл только для чтения"},
    };
    for (const auto &c : cases) {
        const FileSaver::Result result = saveText(c.path, "new");
        EXPECT_FALSE(result.ok) << c.path.toStdString();
        // Every refusal starts with the same prefix and the quoted path, so a caller can show it
        // as is.
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("Не удалось записать файл \"") + c.path))
            << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.reason))) << result.message.toStdString();
    }
    // The link's target, the link itself, the read-only file and the FIFO all survive the refused
    // saves unchanged.
    EXPECT_EQ(TestSupport::readFile(target), QByteArray("target"));
    EXPECT_TRUE(QFileInfo(path("link.xml")).isSymLink());
    EXPECT_EQ(TestSupport::readFile(readOnly), QByteArray("kept"));
    EXPECT_TRUE(QFileInfo(path("pipe.xml")).exists() && !QFileInfo(path("pipe.xml")).isFile());
}

TEST_F(FileSaverTest, ReplacesARegularFileKeepingItsMode)
{
    const QString file = path("d.xml");
    TestSupport::writeFile(file, "old");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(file, mode));
    EXPECT_TRUE(saveText(file, "new").ok);
    EXPECT_EQ(TestSupport::readFile(file), QByteArray("new"));
    // The user bits are masked out because QFileInfo adds them for the current user on top of the
    // owner bits. What remains must equal the mode set before the save.
    EXPECT_EQ(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), mode);

    // A path that does not exist yet is created and filled in the same way.
    EXPECT_TRUE(saveText(path("fresh.xml"), "fresh").ok);
    EXPECT_EQ(TestSupport::readFile(path("fresh.xml")), QByteArray("fresh"));
}
