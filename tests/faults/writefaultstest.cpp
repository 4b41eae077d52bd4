// Faults on every write. The description (the editor, the command-line tool and the
// recovery copy all write it through DescriptionWriter) meets a full disk, a failing disk,
// a refused folder, a file too large and a kill half-way; the print version's PDFs meet an
// office that fails half-way, a kill half-way, a folder that cannot be made and a name
// taken by a directory. The old file stays byte for byte, no temporary file stays, and
// the failure is said.
#include "officedoubles.h"
#include "print/printversionbuilder.h"
#include "services/officesuite.h"
#include "testdoubles.h"
#include "testsupport.h"
#include "writefaults.h"
#include "xml/descriptionwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace {

QStringList entriesOf(const QString &directory)
{
    // Hidden entries are listed too, so a dot-named temporary file left beside the target still
    // shows. Sorting by name keeps each expected list in a fixed order.
    return QDir(directory).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class DescriptionWriteFaults : public testing::Test
{
protected:
    // Writes a real description first, so each test starts from an existing file whose bytes are
    // kept in old.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("description.xml"));
        DescriptionWriter writer(model, false, nullptr);
        ASSERT_TRUE(writer.write(path).written());
        old = TestSupport::readFile(path);
        // Changes the title after the first write. If any part of a failed write reached the
        // target, its bytes would no longer equal old.
        model.vRepTitle = QStringLiteral("Новое название, которое не должно попасть в файл");
    }
    // Disarming here as well keeps a fault from outliving the test, for example when a check fails
    // between arm and disarm.
    void TearDown() override { WriteFaults::disarm(); }

    // Arms the fault for the test's folder only for the length of one write. bytesBefore is passed
    // through unchanged, and the errno value is what the writer is expected to report.
    WriteResult writeWith(WriteFaults::Fault fault, int error, qint64 bytesBefore)
    {
        WriteFaults::arm(dir.path(), fault, error, bytesBefore);
        DescriptionWriter writer(model, false, nullptr);
        const WriteResult result = writer.write(path);
        WriteFaults::disarm();
        return result;
    }

    QTemporaryDir dir;
    QString path;
    QByteArray old;
    TERModelType model = TestSupport::fullModel();
};

}

TEST_F(DescriptionWriteFaults, TheOldFileStaysAndTheReasonIsSaid)
{
    const struct
    {
        const char *what;
        WriteFaults::Fault fault;
        int error;
        // Case 3, "I/O error half-way", uses this: with a 10000-byte old file, the fault comes
        // after 5000 bytes.
        qint64 bytesBefore; // negative: half the file
        const char *reason;
    } cases[] = {
        {"full disk", WriteFaults::Fault::FailWrite, ENOSPC, 4096, "недостаточно места на диске"},
        {"disk quota", WriteFaults::Fault::FailWrite, EDQUOT, 0, "превышена дисковая квота"},
        {"I/O error half-way", WriteFaults::Fault::FailWrite, EIO, -1, "ошибка ввода-вывода"},
        {"I/O error on the flush", WriteFaults::Fault::FailSync, EIO, 0, "ошибка ввода-вывода"},
        {"file too large", WriteFaults::Fault::FailWrite, EFBIG, 100, "файл превышает допустимый размер"},
        {"no permission in the folder", WriteFaults::Fault::FailOpen, EACCES, 0, "нет прав на запись"},
        {"read-only file system", WriteFaults::Fault::FailOpen, EROFS, 0, "файловая система доступна только для чтения"},
    };
    // All cases share one fixture. Each expects the file to survive unchanged, so every later case
    // starts from the same old bytes.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const WriteResult result = writeWith(c.fault, c.error, c.bytesBefore < 0 ? old.size() / 2 : c.bytesBefore);
        EXPECT_EQ(result.status, WriteResult::Status::Failed);
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.reason))) << result.message.toStdString();
        EXPECT_EQ(TestSupport::readFile(path), old);
        // Exactly one entry must remain. A leftover temporary sibling, hidden or not, would make
        // the list longer.
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("description.xml")}) << "no temporary file";
    }
}

TEST_F(DescriptionWriteFaults, ANewFileIsNotLeftHalfWritten)
{
    // The target does not exist yet, so a failure must not leave even an empty new.xml behind.
    path = dir.filePath(QStringLiteral("new.xml"));
    const WriteResult result = writeWith(WriteFaults::Fault::FailWrite, ENOSPC, 1000);
    EXPECT_EQ(result.status, WriteResult::Status::Failed);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("description.xml")});
}

TEST_F(DescriptionWriteFaults, ADirectoryInPlaceOfTheFileIsLeftAlone)
{
    // Replaces the file with a directory that holds a file. The writer must refuse the path rather
    // than delete or replace the directory.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    TestSupport::writeFile(QDir(path).filePath(QStringLiteral("inside.txt")), "kept");
    DescriptionWriter writer(model, false, nullptr);
    const WriteResult result = writer.write(path);
    EXPECT_EQ(result.status, WriteResult::Status::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("это не обычный файл, а каталог"))) << result.message.toStdString();
    EXPECT_EQ(TestSupport::readFile(QDir(path).filePath(QStringLiteral("inside.txt"))), QByteArray("kept"));
}

TEST_F(DescriptionWriteFaults, KilledHalfWayTheOldFileStays)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // forked: the child writes into this test's folder
    // The child arms a kill once half the old file's size has been written. Reaching std::exit(0)
    // would mean no kill happened, and the expectation of SIGKILL then fails.
    EXPECT_EXIT(
        {
            WriteFaults::arm(dir.path(), WriteFaults::Fault::Kill, 0, old.size() / 2);
            DescriptionWriter writer(model, false, nullptr);
            writer.write(path);
            std::exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");
    // The parent checks after the child has died. The interrupted write must have left the target
    // and the folder as they were.
    EXPECT_EQ(TestSupport::readFile(path), old);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("description.xml")}) << "no temporary file";
}

namespace {

// An office that writes part of the PDF and then fails, or is killed with its caller.
class HalfWritingConverter : public FakeConverter
{
public:
    // Fail writes a fragment and throws, Kill writes a fragment and kills the process, and Finish
    // delegates to the ordinary fake.
    enum class Then { Fail, Kill, Finish };
    void convertText(const QString &source, const QString &target, int first, bool numberFirstPage) override
    {
        if (then == Then::Finish) {
            FakeConverter::convertText(source, target, first, numberFirstPage);
            return;
        }
        // Writes straight to whatever target the builder passes. What survives therefore depends
        // only on how the builder handles a failed or interrupted conversion.
        QFile file(target);
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4\n% half of a page");
        file.close();
        // Inside a death test this kills the forked child, the way an office dying with its caller
        // would.
        if (then == Then::Kill)
            ::kill(::getpid(), SIGKILL);
        throw OfficeCallError("no space left on the device");
    }
    Then then = Then::Fail;
};

class PrintWriteFaults : public testing::Test
{
protected:
    // Creates a minimal description plus a text file at text/a.odt. The row names that file by a
    // path relative to the description.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        description = dir.filePath(QStringLiteral("description.xml"));
        TestSupport::writeFile(description, "<Header/>");
        QDir(dir.path()).mkpath(QStringLiteral("text"));
        TestSupport::writeFile(dir.filePath(QStringLiteral("text/a.odt")), "a");
        row.vText = QStringLiteral("Текст отчета");
        row.vFilePath = QStringLiteral("text/a.odt");
    }

    // Uses a fresh builder per call, so a second build in one test starts without the first one's
    // state. The label is read back for the error text.
    bool build()
    {
        PrintVersionBuilder builder(converter, pages, messages);
        const bool written = builder.CreatePDFVersion({row}, description);
        label = builder.label();
        return written;
    }
    // The folder, next to the description, where the tests look for the PDFs.
    QString output() const { return dir.filePath(PrintVersionBuilder::outputFolderName()); }

    QTemporaryDir dir;
    QString description;
    TSectType row;
    HalfWritingConverter converter;
    FakePageCounter pages;
    RecordingMessages messages;
    QString label;
};

}

TEST_F(PrintWriteFaults, AnOfficeFailingHalfWayLeavesNoPDF)
{
    // The converter fails by default. An empty list also results if the folder was never made,
    // since QDir lists nothing for a missing path.
    EXPECT_FALSE(build());
    EXPECT_TRUE(label.endsWith(QStringLiteral("Ошибка формирования файла:\r\n\"text/a.odt\" ..."))) << label.toStdString();
    EXPECT_EQ(entriesOf(output()), QStringList()) << "neither a half PDF nor its temporary file";
}

TEST_F(PrintWriteFaults, KilledHalfWayTheNextRunClearsUp)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // forked: the child writes into this test's folder
    converter.then = HalfWritingConverter::Then::Kill;
    // The child builds until the converter kills it, leaving whatever the builder had on disk at
    // that moment.
    EXPECT_EXIT({ build(); std::exit(0); }, testing::KilledBySignal(SIGKILL), "");
    const QStringList left = entriesOf(output());
    ASSERT_EQ(left.size(), 1) << "the killed run's temporary file";
    // The killed run's leftover must carry a non-PDF name, so it cannot pass for a finished PDF.
    EXPECT_FALSE(left.first().endsWith(QStringLiteral(".pdf"))) << "never under a PDF's name";

    // One written from another machine sharing the folder is not this machine's to judge.
    const QString foreign = QStringLiteral(".geolrep-elsewhere.example-999999-1.pdf.part");
    // Its name does not match this machine's runs, and the next build must not remove it.
    TestSupport::writeFile(QDir(output()).filePath(foreign), "their half");

    converter.then = HalfWritingConverter::Then::Finish;
    EXPECT_TRUE(build()) << label.toStdString();
    // The killed run's temporary file is gone, the foreign one stays, and the PDF is named "N1
    // a.odt.pdf". The dot-named entry sorts first.
    EXPECT_EQ(entriesOf(output()), QStringList({foreign, QStringLiteral("N1 a.odt.pdf")}));
}

TEST_F(PrintWriteFaults, AFileInPlaceOfTheFolderIsSaidAndKept)
{
    // A plain file sits where the output folder would be made, so folder creation has to fail.
    TestSupport::writeFile(output(), "not a folder");
    converter.then = HalfWritingConverter::Then::Finish;
    EXPECT_FALSE(build());
    ASSERT_FALSE(messages.errors.isEmpty());
    // The failure is reported through the messages double, and its last error names the folder
    // creation.
    EXPECT_TRUE(messages.errors.last().second.startsWith(QStringLiteral("Ошибка создания каталога"))) << messages.errors.last().second.toStdString();
    EXPECT_EQ(TestSupport::readFile(output()), QByteArray("not a folder"));
}

TEST_F(PrintWriteFaults, ADirectoryUnderThePDFsNameIsLeftAlone)
{
    // A directory already holds the PDF's name, so the builder must choose another name instead of
    // writing over it.
    ASSERT_TRUE(QDir().mkpath(QDir(output()).filePath(QStringLiteral("N1 a.odt.pdf"))));
    converter.then = HalfWritingConverter::Then::Finish;
    EXPECT_TRUE(build()) << label.toStdString();
    // The builder writes "N1 a.odt.1.pdf" and leaves the directory "N1 a.odt.pdf" untouched.
    EXPECT_EQ(entriesOf(output()), QStringList({QStringLiteral("N1 a.odt.1.pdf"), QStringLiteral("N1 a.odt.pdf")}));
    EXPECT_TRUE(QFileInfo(QDir(output()).filePath(QStringLiteral("N1 a.odt.pdf"))).isDir());
}
