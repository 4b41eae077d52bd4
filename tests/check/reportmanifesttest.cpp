/*
 * Tests ReportManifest on a temporary report folder that holds a description, report files in
 * subfolders, a print-version folder and hidden entries. reportFiles must list only the report
 * files. write must produce a manifest that the real sha256sum accepts. verify must report a
 * match, or name the added, missing and changed files, or call an absent or malformed manifest
 * unreadable. A name with a backslash must be escaped the way sha256sum escapes it.
 */
#include "check/reportmanifest.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A report folder: the description, files in subfolders, and what the manifest leaves out:
// the print version, hidden files and folders.
struct ReportFolder
{
    // Fills the folder on construction, so each test starts from the same seven files and then
    // changes, adds or removes some of them through put.
    ReportFolder()
    {
        // This is the description the manifest sits beside, and the listing in the first test
        // leaves it out.
        put(QStringLiteral("description.xml"), "<?xml version=\"1.0\"?>\n<Header version=\"\"/>");
        put(QStringLiteral("text/report.odt"), "abc");
        // An empty file still counts: it is listed with the sum of no bytes.
        put(QStringLiteral("scans/scans.tif"), "");
        put(QStringLiteral("data.xml"), "<Другое/>"); // an XML file of the report, not a description
        // Files under the print-version folder are left out of the listing and the manifest, even
        // when added later.
        put(QStringLiteral("Версия для печати/report.pdf"), "pdf");
        // Hidden files, and everything under hidden folders, are left out as well.
        put(QStringLiteral(".hidden"), "x");
        put(QStringLiteral(".git/config"), "x");
    }

    // Creates any missing parent folders, then writes; putting an existing path replaces its
    // content, which the change test relies on.
    void put(const QString &relative, const QByteArray &bytes)
    {
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(relative)).path());
        TestSupport::writeFile(dir.filePath(relative), bytes);
    }

    // Removed with its content when the ReportFolder goes out of scope, so tests never share
    // files.
    QTemporaryDir dir;
};


// Whether "sha256sum --check" finds every file of the manifest as recorded.
testing::AssertionResult sha256sumAccepts(const QString &folder)
{
    QProcess sha256sum;
    // Runs inside the folder, because the manifest holds paths relative to it.
    sha256sum.setWorkingDirectory(folder);
    // Merging both channels puts sha256sum's complaints in the failure message, whichever stream
    // they went to.
    sha256sum.setProcessChannelMode(QProcess::MergedChannels);
    // --strict makes an improperly formatted manifest line give a nonzero exit, not just a
    // warning.
    sha256sum.start(QStringLiteral("sha256sum"), {QStringLiteral("--check"), QStringLiteral("--strict"), QStringLiteral("manifest-sha256.txt")});
    // Waits at most 30 seconds, so a hang becomes a failure rather than a stuck run.
    if (!sha256sum.waitForFinished(30000))
        return testing::AssertionFailure() << "sha256sum did not end";
    if (sha256sum.exitCode() != 0)
        return testing::AssertionFailure() << sha256sum.readAll().toStdString();
    return testing::AssertionSuccess();
}

}

// The sums are those of "abc", of nothing and of "<Другое/>".
TEST(ReportManifest, ListsTheReportsFilesInTheFormatSha256sumReads)
{
    ReportFolder report;
    // Given the description's path, reportFiles returns paths relative to its folder, in name
    // order, without the description, the print version or hidden entries.
    EXPECT_EQ(ReportManifest::reportFiles(report.dir.filePath(QStringLiteral("description.xml"))),
              (QStringList{QStringLiteral("data.xml"), QStringLiteral("scans/scans.tif"), QStringLiteral("text/report.odt")}));
    // write takes the folder path; files counts the lines written, and message is printed if
    // writing failed.
    const ReportManifest::WriteResult written = ReportManifest::write(report.dir.path());
    ASSERT_TRUE(written.written) << written.message.toStdString();
    EXPECT_EQ(written.files, 3);
    const QByteArray manifest = TestSupport::readFile(report.dir.filePath(QStringLiteral("manifest-sha256.txt")));
    // Each line is 64 hex digits, two spaces and the relative path, ending in a newline, in the
    // listing's order.
    EXPECT_EQ(manifest, QByteArray("395d2b83acd2999542890ca90a8d72a3dee5a1f8c2521eac6cb5b3c782327c60  data.xml\n"
                                   "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855  scans/scans.tif\n"
                                   "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  text/report.odt\n"));

    // The real tool must accept the manifest, so the format is checked against sha256sum itself
    // and not only against the expected bytes.
    EXPECT_TRUE(sha256sumAccepts(report.dir.path()));
    EXPECT_EQ(ReportManifest::verify(report.dir.path()).outcome, ReportManifest::VerifyResult::Outcome::Equal);
}

TEST(ReportManifest, AChangeAnAdditionAndARemovalAreEachSaid)
{
    ReportFolder report;
    // The manifest is written first, so every edit below is a difference from it.
    ASSERT_TRUE(ReportManifest::write(report.dir.path()).written);
    // Same length, one byte different, so only the sum reveals the change.
    report.put(QStringLiteral("text/report.odt"), "abd");
    report.put(QStringLiteral("graphics/map.jpg"), "map");
    ASSERT_TRUE(QFile::remove(report.dir.filePath(QStringLiteral("scans/scans.tif"))));
    // New files in the print-version folder must not show up as added.
    report.put(QStringLiteral("Версия для печати/new.pdf"), "not counted");
    // verify here takes the description's path rather than the folder, and finds the manifest
    // beside it.
    const ReportManifest::VerifyResult verified = ReportManifest::verify(report.dir.filePath(QStringLiteral("description.xml")));
    EXPECT_EQ(verified.outcome, ReportManifest::VerifyResult::Outcome::Different);
    EXPECT_EQ(verified.added, QStringList{QStringLiteral("graphics/map.jpg")});
    EXPECT_EQ(verified.missing, QStringList{QStringLiteral("scans/scans.tif")});
    EXPECT_EQ(verified.changed, QStringList{QStringLiteral("text/report.odt")});
}

TEST(ReportManifest, AManifestThatIsMissingOrNotOfTheFormatIsSaid)
{
    ReportFolder report;
    // No manifest has been written yet, so there is nothing to read.
    ReportManifest::VerifyResult verified = ReportManifest::verify(report.dir.path());
    EXPECT_EQ(verified.outcome, ReportManifest::VerifyResult::Outcome::Unreadable);
    // Only the start of the message is fixed, with the full manifest path quoted.
    EXPECT_TRUE(verified.message.startsWith(QStringLiteral("Опись \"%1/manifest-sha256.txt\" не читается").arg(report.dir.path())))
        << verified.message.toStdString();
    // The line has the sum-then-two-spaces-then-path layout but no hex sum, so it is rejected as
    // not being sha256sum's format.
    report.put(QStringLiteral("manifest-sha256.txt"), "not a sum  text/report.odt\n");
    verified = ReportManifest::verify(report.dir.path());
    EXPECT_EQ(verified.outcome, ReportManifest::VerifyResult::Outcome::Unreadable);
    EXPECT_EQ(verified.message, QStringLiteral("Опись \"%1/manifest-sha256.txt\" не в формате sha256sum").arg(report.dir.path()));
}

// Names sha256sum escapes are escaped the same way, and read back.
TEST(ReportManifest, ANameWithABackslashIsEscapedAsSha256sumDoes)
{
    ReportFolder report;
    // The backslash is part of the file name on disk, so the name is text/a\b.odt.
    report.put(QStringLiteral("text/a\\b.odt"), "abc");
    ASSERT_TRUE(ReportManifest::write(report.dir.path()).written);
    // As sha256sum does, the line starts with a backslash and the backslash in the name is
    // doubled.
    EXPECT_TRUE(TestSupport::readFile(report.dir.filePath(QStringLiteral("manifest-sha256.txt")))
                    .contains("\\ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  text/a\\\\b.odt\n"));
    EXPECT_TRUE(sha256sumAccepts(report.dir.path()));
    // verify must undo the escaping, or it would report the file as missing and another as added.
    EXPECT_EQ(ReportManifest::verify(report.dir.path()).outcome, ReportManifest::VerifyResult::Outcome::Equal);
}
