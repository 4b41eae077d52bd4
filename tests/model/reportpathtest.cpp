#include "model/reportpath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A report folder with files in subfolders, and one file beside it, outside.
class ReportPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char *file : {"report/text/part2.doc", "report/text/sub/b.docx", "report/scans/scans.tif",
                                 "report/карта 1:10000.jpg", "report/twins/Dup.doc", "report/twins/dup.doc", "outside.doc"})
            touch(QString::fromUtf8(file));
    }

    void touch(const QString &relative)
    {
        const QString path = m_root.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString directory() const { return m_root.filePath(QStringLiteral("report")); }
    QString inReport(const QString &relative) const { return directory() + QLatin1Char('/') + relative; }

    QTemporaryDir m_root;
};

}

// Each stored form against the file it must reach, or the refusal it must meet.
TEST_F(ReportPathTest, StoredFormsReachTheirFiles)
{
    struct Case
    {
        const char *stored;
        const char *file; // relative to the report; nullptr: refused as outside
    };
    const Case cases[] = {
        {"text/part2.doc", "text/part2.doc"},
        {"text\\part2.doc", "text/part2.doc"},
        {"text\\sub/b.docx", "text/sub/b.docx"},
        {"\\text\\part2.doc", "text/part2.doc"},
        {".\\scans\\scans.tif", "scans/scans.tif"},
        {"Text\\PART2.DOC", "text/part2.doc"},
        {"SCANS/Scans.TIF", "scans/scans.tif"},
        {"карта 1:10000.jpg", "карта 1:10000.jpg"},
        {"text\\..\\scans\\scans.tif", "scans/scans.tif"},
        {"..\\outside.doc", nullptr},
        {"text\\..\\..\\outside.doc", nullptr},
        {"C:\\reports\\text\\part2.doc", nullptr},
        {"c:text\\part2.doc", nullptr},
        {"\\\\server\\share\\part2.doc", nullptr},
        {"/etc/passwd", nullptr},
    };
    for (const Case &each : cases) {
        const QString stored = QString::fromUtf8(each.stored);
        SCOPED_TRACE(each.stored);
        EXPECT_EQ(ReportPath::liesWithin(directory(), stored), each.file != nullptr);
        const ReportPath::ReportFile resolved = ReportPath::resolve(directory(), stored);
        EXPECT_EQ(resolved.inside, each.file != nullptr);
        if (!each.file)
            continue;
        const QString reached = ReportPath::absolute(directory(), stored);
        EXPECT_EQ(resolved.path, reached);
        EXPECT_TRUE(QFileInfo(reached).isFile()) << reached.toStdString();
        EXPECT_EQ(QFileInfo(reached).canonicalFilePath(), QFileInfo(inReport(QString::fromUtf8(each.file))).canonicalFilePath());
    }
}

TEST_F(ReportPathTest, CaseIsMatchedOnlyWhenOneNameFits)
{
    // Two files differ in case only: a third spelling names neither.
    EXPECT_FALSE(QFileInfo(ReportPath::absolute(directory(), QStringLiteral("twins\\DUP.doc"))).exists());
    EXPECT_EQ(ReportPath::absolute(directory(), QStringLiteral("twins\\dup.doc")), inReport(QStringLiteral("twins/dup.doc")));
    // A missing file keeps its stored name, so that messages name what the row says.
    EXPECT_EQ(ReportPath::absolute(directory(), QStringLiteral("text\\missing.doc")), inReport(QStringLiteral("text/missing.doc")));
}

// A link in the report that leads out of it is outside, however its name is spelled:
// the check follows the file that would be opened.
TEST_F(ReportPathTest, ALinkLeadingOutIsOutsideInEverySpelling)
{
    ASSERT_TRUE(QDir().mkpath(m_root.filePath(QStringLiteral("elsewhere"))));
    touch(QStringLiteral("elsewhere/map.jpg"));
    ASSERT_TRUE(QFile::link(m_root.filePath(QStringLiteral("elsewhere")), inReport(QStringLiteral("graphics"))));
    for (const char *stored : {"graphics/map.jpg", "GRAPHICS/map.jpg", "Graphics\\MAP.jpg", "graphics/../outside.doc"}) {
        EXPECT_FALSE(ReportPath::liesWithin(directory(), QString::fromUtf8(stored))) << stored;
        ReportPath::FolderListings listings;
        EXPECT_FALSE(ReportPath::liesWithin(directory(), QString::fromUtf8(stored), &listings)) << stored;
    }
    EXPECT_TRUE(ReportPath::liesWithin(directory(), QStringLiteral("TEXT\\part2.doc")));
}

TEST_F(ReportPathTest, ListingsKeptForARunGiveTheSameFiles)
{
    ReportPath::FolderListings listings;
    EXPECT_EQ(ReportPath::absolute(directory(), QStringLiteral("TEXT\\Part2.doc"), &listings), inReport(QStringLiteral("text/part2.doc")));
    EXPECT_EQ(ReportPath::absolute(directory(), QStringLiteral("Text\\SUB\\b.docx"), &listings), inReport(QStringLiteral("text/sub/b.docx")));
    EXPECT_FALSE(listings.isEmpty());
}
