// The open description without a window: opening, editing, saving, the statement and a
// recovery copy brought back, on the sample report and copies of it.
#include "session/descriptionsession.h"

#include "content/tvsection.h"
#include "check/schemavalidator.h"
#include "testdoubles.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace {

class DescriptionSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(report.isValid());
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), TestSupport::sourceDir() + QStringLiteral("/examples/report/."),
                                                          report.path()}),
                  0);
        sample = report.filePath(QStringLiteral("description.xml"));
    }

    DescriptionLoader::Options options()
    {
        DescriptionLoader::Options options;
        options.messages = &messages;
        options.validator = &validator;
        options.programDirectory = TestSupport::binDir();
        return options;
    }

    QTemporaryDir report;
    QString sample;
    RecordingMessages messages;
    RecordingPrompt yes{true};
    SchemaValidator validator;
    DescriptionSession session;
};

}

TEST_F(DescriptionSessionTest, ANewDescriptionHasTheServiceRowsNoFileAndNoChange)
{
    EXPECT_TRUE(session.filePath().isEmpty());
    EXPECT_TRUE(session.directory().isEmpty());
    EXPECT_FALSE(session.isModified());
    EXPECT_EQ(session.mode(), DescriptionSession::Mode::Editing);
    EXPECT_EQ(session.list(DescriptionSession::List::Main).FSects(), TestSupport::serviceRows());
    EXPECT_EQ(session.list(DescriptionSession::List::Illustrations).ItemCount(), 0);
    EXPECT_EQ(session.fields().vTechVer, 4);
    const WriteResult unnamed = session.save(&yes);
    EXPECT_EQ(unnamed.status, WriteResult::Status::Failed) << "no file to write to";
}

TEST_F(DescriptionSessionTest, OpenEditSaveAndOpenAgain)
{
    QSignalSpy modified(&session, &DescriptionSession::modifiedChanged);
    const DescriptionSession::OpenResult opened = session.open(sample, DescriptionSession::Mode::Acceptance, options());
    ASSERT_TRUE(opened.ok) << opened.message.toStdString();
    EXPECT_EQ(opened.schemaFileName, QStringLiteral("GeolRep7.xsd"));
    EXPECT_EQ(session.filePath(), sample);
    EXPECT_EQ(session.directory(), QDir(report.path()).absolutePath());
    EXPECT_TRUE(session.isAcceptance());
    EXPECT_FALSE(session.isModified());
    EXPECT_TRUE(session.fields().vMainEls.isEmpty()) << "the rows live in the lists";
    EXPECT_EQ(session.list(DescriptionSession::List::Illustrations).FSects().size(), 1);

    session.editFields([](TERModelType &fields) { fields.vRepTitle = QStringLiteral("Новый заголовок"); });
    EXPECT_TRUE(session.isModified());
    EXPECT_EQ(modified.size(), 1);

    const QString copy = report.filePath(QStringLiteral("copy.xml"));
    const WriteResult written = session.saveAs(copy, &yes);
    ASSERT_TRUE(written.written()) << written.message.toStdString();
    EXPECT_EQ(session.filePath(), copy);
    EXPECT_FALSE(session.isModified());
    EXPECT_EQ(modified.size(), 2);

    DescriptionSession again;
    ASSERT_TRUE(again.open(copy, DescriptionSession::Mode::Editing, options()).ok);
    EXPECT_EQ(again.description(), session.description());
    EXPECT_EQ(again.fields().vRepTitle, QStringLiteral("Новый заголовок"));
}

TEST_F(DescriptionSessionTest, AFailedOpenOrSaveLeavesEverythingAsItWas)
{
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Editing, options()).ok);
    session.editFields([](TERModelType &fields) { fields.vRepTitle = QStringLiteral("Правка"); });
    const TERModelType before = session.description();

    const QString broken = report.filePath(QStringLiteral("broken.xml"));
    TestSupport::writeFile(broken, "<Header><BlockTechnolInf>");
    const DescriptionSession::OpenResult refused = session.open(broken, DescriptionSession::Mode::Acceptance, options());
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ(session.description(), before);
    EXPECT_EQ(session.filePath(), sample);
    EXPECT_EQ(session.mode(), DescriptionSession::Mode::Editing);
    EXPECT_TRUE(session.isModified());

    const QByteArray original = TestSupport::readFile(sample);
    const WriteResult failed = session.saveAs(report.filePath(QStringLiteral("нет/copy.xml")), &yes);
    EXPECT_EQ(failed.status, WriteResult::Status::Failed);
    EXPECT_EQ(session.filePath(), sample) << "still tied to its own file";
    EXPECT_TRUE(session.isModified());
    EXPECT_EQ(TestSupport::readFile(sample), original);
}

TEST_F(DescriptionSessionTest, TheStatementIsTheEnginesOnTheWholeDescription)
{
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Editing, options()).ok);
    QFile::remove(report.filePath(QStringLiteral("graphics/map.jpg")));
    ErrorStatement::Input input;
    input.descriptionDirectory = session.directory();
    const ErrorStatementResult expected = ErrorStatement::run(DescriptionLoader::load(sample, options()).model, input);
    const ErrorStatementResult result = session.statement();
    EXPECT_EQ(result.text, expected.text);
    EXPECT_TRUE(result.text.contains(QStringLiteral("map.jpg"))) << "the missing file is found through the session's directory";
    EXPECT_EQ(session.printRows(), session.list(DescriptionSession::List::Main).FSects());
}

TEST_F(DescriptionSessionTest, RecoveryCopyComesBackUnsavedAndTiedToItsFile)
{
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Acceptance, options()).ok);
    session.editFields([](TERModelType &fields) { fields.vRepTitle = QStringLiteral("Несохранённая правка"); });
    QTemporaryDir store;
    std::optional<RecoveryStore> recovery(std::in_place, store.path());
    ASSERT_TRUE(session.keepRecoveryCopy(*recovery).ok);
    recovery.reset(); // the run ends: its lock goes, the copy stays
    const QList<RecoveryStore::Copy> copies = RecoveryStore(store.path()).abandoned();
    ASSERT_EQ(copies.size(), 1);
    const RecoveryStore::Copy copy = copies.first();

    DescriptionSession restored;
    const DescriptionSession::OpenResult result = restored.restore(copy, options());
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(restored.filePath(), sample);
    EXPECT_TRUE(restored.isModified());
    EXPECT_TRUE(restored.isAcceptance());
    EXPECT_EQ(restored.description(), session.description());
}
