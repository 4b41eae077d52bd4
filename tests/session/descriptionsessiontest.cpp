// The open description without a window: opening, editing, saving, the statement and a
// recovery copy brought back, on the sample report and copies of it.
#include "session/descriptionsession.h"

#include "content/tvsection.h"
#include "check/schemavalidator.h"
#include "model/izvtable.h"
#include "model/storageunitstable.h"
#include "testdoubles.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary copy of the sample report. Saves, deleted pictures and broken
// files written by one test therefore never reach the source tree or another test.
class DescriptionSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A temporary directory that could not be created stops the test here, before anything is
        // copied or opened.
        ASSERT_TRUE(report.isValid());
        // The trailing "/." copies the contents of the examples report directory into the
        // temporary directory itself, not as a subdirectory of it. A nonzero exit code from cp
        // fails the setup.
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), TestSupport::sourceDir() + QStringLiteral("/examples/report/."),
                                                          report.path()}),
                  0);
        // The sample sits at the top of the copied report, so relative paths such as
        // graphics/map.jpg resolve against the same directory that session.directory() reports
        // after an open.
        sample = report.filePath(QStringLiteral("description.xml"));
    }

    // Builds fresh loader options on each call. They point at the fixture's recording messages and
    // schema validator, which live for the whole test, and set the build's bin directory as the
    // program directory.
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
    // A prompt double constructed with true, passed to every save and saveAs in these tests.
    RecordingPrompt yes{true};
    SchemaValidator validator;
    // Declared last, so it is constructed after the other members and destroyed before them.
    DescriptionSession session;
};

}

// A default-built session has no path and no directory, is in editing mode and unmodified. Its
// main list holds only the service rows, its illustrations list is empty, and the technical
// version is 4. Saving it with no file name reports Failed.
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
    // The spy is attached before the open, so its counts show that opening emits nothing. Then
    // there is one emission when the first edit sets the flag and a second when saveAs clears it.
    QSignalSpy modified(&session, &DescriptionSession::modifiedChanged);
    const DescriptionSession::OpenResult opened = session.open(sample, DescriptionSession::Mode::Acceptance, options());
    ASSERT_TRUE(opened.ok) << opened.message.toStdString();
    EXPECT_EQ(opened.schemaFileName, QStringLiteral("GeolRep7.xsd"));
    EXPECT_EQ(session.filePath(), sample);
    EXPECT_EQ(session.directory(), QDir(report.path()).absolutePath());
    EXPECT_TRUE(session.isAcceptance());
    EXPECT_FALSE(session.isModified());
    // After loading, the rows are held by the lists and not by the fields, so vMainEls is empty.
    EXPECT_TRUE(session.fields().vMainEls.isEmpty()) << "the rows live in the lists";
    EXPECT_EQ(session.list(DescriptionSession::List::Illustrations).FSects().size(), 1);

    // editFields applies the lambda to the session's fields and marks the session modified.
    session.editFields([](TERModelType &fields) { fields.vRepTitle = QStringLiteral("Новый заголовок"); });
    EXPECT_TRUE(session.isModified());
    EXPECT_EQ(modified.size(), 1);

    const QString copy = report.filePath(QStringLiteral("copy.xml"));
    // A successful saveAs binds the session to the new path and clears the modified flag.
    const WriteResult written = session.saveAs(copy, &yes);
    ASSERT_TRUE(written.written()) << written.message.toStdString();
    EXPECT_EQ(session.filePath(), copy);
    EXPECT_FALSE(session.isModified());
    EXPECT_EQ(modified.size(), 2);

    // A second, independent session reads the copy back. Equal descriptions show that the save and
    // load round trip keeps the whole description, including the edited title.
    DescriptionSession again;
    ASSERT_TRUE(again.open(copy, DescriptionSession::Mode::Editing, options()).ok);
    EXPECT_EQ(again.description(), session.description());
    EXPECT_EQ(again.fields().vRepTitle, QStringLiteral("Новый заголовок"));
}

// The party lists' working tables are the session's and show the description it holds.
TEST_F(DescriptionSessionTest, TheAuthorAndOrganisationTablesFollowTheDescription)
{
    // The sample holds two authors, the second of them Соколова А В, and no organisations.
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Editing, options()).ok);
    ASSERT_EQ(session.authors().rowCount(), 2);
    EXPECT_EQ(session.authors().GetShortNameByIndex(1), QStringLiteral("Соколова А В"));
    EXPECT_EQ(session.organisations().rowCount(), 0);

    // Edits made through the table models go straight into the fields. Appending one organisation
    // and deleting author 0 leaves one organisation and only the second author.
    TOrgType org;
    org.vShortName = QStringLiteral("ООО «Партнер»");
    session.organisations().AppendOrg(org);
    session.authors().DeleteAutor(0);
    ASSERT_EQ(session.fields().vOrgs.size(), 1) << "a change in the table is a change of the description";
    EXPECT_EQ(session.fields().vOrgs.first().vShortName, org.vShortName);
    ASSERT_EQ(session.fields().vAutors.size(), 1);
    EXPECT_EQ(session.fields().vAutors.first().vLastName, QStringLiteral("Соколова"));

    // newDescription empties both tables, and reopening fills them again from the file.
    session.newDescription();
    EXPECT_EQ(session.authors().rowCount(), 0);
    EXPECT_EQ(session.organisations().rowCount(), 0);
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Editing, options()).ok);
    EXPECT_EQ(session.authors().rowCount(), 2) << "a description opened again is shown afresh";
}

TEST_F(DescriptionSessionTest, AFailedOpenOrSaveLeavesEverythingAsItWas)
{
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Editing, options()).ok);
    session.editFields([](TERModelType &fields) { fields.vRepTitle = QStringLiteral("Правка"); });
    const TERModelType before = session.description();

    const QString broken = report.filePath(QStringLiteral("broken.xml"));
    // An unclosed XML fragment, which the loader must refuse.
    TestSupport::writeFile(broken, "<Header><BlockTechnolInf>");
    // The refused open asks for acceptance mode. The session still reports editing afterwards, so
    // a failed open changes no part of the state, the mode included.
    const DescriptionSession::OpenResult refused = session.open(broken, DescriptionSession::Mode::Acceptance, options());
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_EQ(session.description(), before);
    EXPECT_EQ(session.filePath(), sample);
    EXPECT_EQ(session.mode(), DescriptionSession::Mode::Editing);
    EXPECT_TRUE(session.isModified());

    const QByteArray original = TestSupport::readFile(sample);
    // The directory "нет" does not exist in the report copy, so the write fails. The session keeps
    // its old path and modified flag, and the sample's bytes stay as they were.
    const WriteResult failed = session.saveAs(report.filePath(QStringLiteral("нет/copy.xml")), &yes);
    EXPECT_EQ(failed.status, WriteResult::Status::Failed);
    EXPECT_EQ(session.filePath(), sample) << "still tied to its own file";
    EXPECT_TRUE(session.isModified());
    EXPECT_EQ(TestSupport::readFile(sample), original);
}

TEST_F(DescriptionSessionTest, TheStatementIsTheEnginesOnTheWholeDescription)
{
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Editing, options()).ok);
    // Deleting a picture the sample refers to makes the statement report a missing file. It can
    // only be found missing by resolving its relative path against the session's directory.
    QFile::remove(report.filePath(QStringLiteral("graphics/map.jpg")));
    ErrorStatement::Input input;
    input.descriptionDirectory = session.directory();
    // The expected text comes from running the engine on a separate load of the same file, with
    // only the description directory set in the input.
    const ErrorStatementResult expected = ErrorStatement::run(DescriptionLoader::load(sample, options()).model, input);
    const ErrorStatementResult result = session.statement();
    EXPECT_EQ(result.text, expected.text);
    EXPECT_TRUE(result.text.contains(QStringLiteral("map.jpg"))) << "the missing file is found through the session's directory";
    // The rows printed are exactly the main list's rows.
    EXPECT_EQ(session.printRows(), session.list(DescriptionSession::List::Main).FSects());
}

TEST_F(DescriptionSessionTest, ADayThatDoesNotExistReachesTheStatementAsAMissingDate)
{
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Acceptance, options()).ok);
    // Counts the statement's findings placed on the receipt date field, sdedDatPKLN.
    const auto receiptFindings = [this] {
        const QList<StatementFinding> findings = session.statement().findings;
        return std::count_if(findings.cbegin(), findings.cend(), [](const StatementFinding &finding) {
            return finding.place == TestSupport::fieldPlace("sdedDatPKLN");
        });
    };
    // A real day gives no finding and no impossible date. 31 February gives exactly one finding,
    // and the statement text names the field by its label in quotes.
    session.editFields([](TERModelType &fields) { fields.vDatPKLN = DateEntry::fromTyped(QStringLiteral("10-06-2013")); });
    EXPECT_EQ(receiptFindings(), 0);
    EXPECT_FALSE(session.firstImpossibleDate());
    session.editFields([](TERModelType &fields) { fields.vDatPKLN = DateEntry::fromTyped(QStringLiteral("31-02-2013")); });
    EXPECT_EQ(receiptFindings(), 1);
    EXPECT_TRUE(session.statement().text.contains(QStringLiteral("\"Дата поступления в Кварцхран\"")));
    // The save asks about it before it writes no date.
    const std::optional<DescriptionSession::ImpossibleDate> impossible = session.firstImpossibleDate();
    ASSERT_TRUE(impossible);
    EXPECT_EQ(impossible->typed, QStringLiteral("31-02-2013"));
    EXPECT_EQ(impossible->place, TestSupport::fieldPlace("sdedDatPKLN"));
}

TEST_F(DescriptionSessionTest, RecoveryCopyComesBackUnsavedAndTiedToItsFile)
{
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Acceptance, options()).ok);
    session.editFields([](TERModelType &fields) { fields.vRepTitle = QStringLiteral("Несохранённая правка"); });
    QTemporaryDir store;
    // The optional lets the store be destroyed in the middle of the test with reset(), as at the
    // end of a run, while its copy stays in the directory.
    std::optional<RecoveryStore> recovery(std::in_place, store.path());
    ASSERT_TRUE(session.keepRecoveryCopy(*recovery).ok);
    recovery.reset(); // the run ends: its lock goes, the copy stays
    // A second store over the same directory lists the copy as abandoned, because no live store
    // holds it any more.
    const QList<RecoveryStore::Copy> copies = RecoveryStore(store.path()).abandoned();
    ASSERT_EQ(copies.size(), 1);
    const RecoveryStore::Copy copy = copies.first();

    DescriptionSession restored;
    // The restored session is bound to the original file, not to the copy. It is in acceptance
    // mode, is modified and has the same description as the session that kept the copy.
    const DescriptionSession::OpenResult result = restored.restore(copy, options());
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(restored.filePath(), sample);
    EXPECT_TRUE(restored.isModified());
    EXPECT_TRUE(restored.isAcceptance());
    EXPECT_EQ(restored.description(), session.description());
}

// Undo without a window: every kind recorded by its command into the session's slot and
// taken back against its model; a structured step is used up, an editor's step stays.
TEST_F(DescriptionSessionTest, ListRowStepsComeBackOnTheirOwnList)
{
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Editing, options()).ok);
    TVSection &main = session.list(DescriptionSession::List::Main);
    TVSection &ills = session.list(DescriptionSession::List::Illustrations);
    TUndoType &undo = session.undo();
    const QList<TSectType> before = main.FSects();

    // The first section of the report, after the fixed rows that open the list.
    const int section = int(std::find_if(before.cbegin(), before.cend(), [](const TSectType &row) { return !row.vServ; })
                            - before.cbegin());
    // section is the index of the first non-service row. Greater than 0 means at least one service
    // row comes before it, and less than the size means such a row was found, since find_if
    // returns the end otherwise.
    ASSERT_GT(section, 0);
    ASSERT_LT(section, before.size());
    main.setItemIndex(section);
    // The step is recorded before DeleteItem, so deletedRow sees the row that is about to go as
    // the current row.
    undo.record(SectionUndo::deletedRow(main));
    main.DeleteItem();
    // Taking back against a different list returns false and keeps the step. Against main it puts
    // the rows back and makes section - 1 current. A second take back returns false.
    EXPECT_FALSE(undo.takeBack<SectionUndo>(ills)) << "another page in front: the step waits";
    EXPECT_TRUE(undo.is(SectionUndo::DeletedRow));
    EXPECT_TRUE(undo.takeBack<SectionUndo>(main));
    EXPECT_EQ(main.FSects(), before);
    EXPECT_EQ(main.ItemIndex(), section - 1) << "the row that was current after the deletion";
    EXPECT_FALSE(undo.takeBack<SectionUndo>(main)) << "used up";

    // Row 5 is current, and AddAfter inserts after it. insertedRow is recorded after the
    // insertion, and the take back removes the new row even though row 0 was made current in
    // between. Once the step is used, the slot holds OwnEdit again.
    main.setItemIndex(5);
    main.AddAfter();
    undo.record(SectionUndo::insertedRow(main));
    main.setItemIndex(0); // a row chosen since does not matter
    EXPECT_TRUE(undo.takeBack<SectionUndo>(main));
    EXPECT_EQ(main.FSects(), before);
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));
}

TEST_F(DescriptionSessionTest, CaptureStepsRestoreTheCurrentRowOfTheListInFront)
{
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Editing, options()).ok);
    TVSection &ills = session.list(DescriptionSession::List::Illustrations);
    ills.setItemIndex(0);
    const TSectType before = ills.FSects().at(0);
    TUndoType &undo = session.undo();
    TGetDocMessage captured;
    captured.DStr = QStringLiteral("Схема");
    captured.DFilePath = session.directory() + QStringLiteral("/graphics/другой.doc");
    captured.DFilePage = QStringLiteral("9");
    captured.DFileLine = QStringLiteral("77");

    // capturedLink is recorded before SetSectData, which stores the path relative to the session
    // directory, giving "graphics/другой.doc". The take back restores the row exactly and adds no
    // warning to the messages.
    undo.record(SectionUndo::capturedLink(ills));
    ills.SetSectData(captured, false, session.directory(), messages);
    ASSERT_EQ(ills.FSects().at(0).vFilePath, QStringLiteral("graphics/другой.doc"));
    EXPECT_TRUE(undo.takeBack<SectionUndo>(ills, session.directory()));
    EXPECT_EQ(ills.FSects().at(0), before) << "the stored link as it was, without a check";

    // capturedText works the same way for the row's text, set here to "Схема".
    undo.record(SectionUndo::capturedText(ills));
    ills.SetSectTextData(captured, true);
    ASSERT_EQ(ills.FSects().at(0).vText, QStringLiteral("Схема"));
    EXPECT_TRUE(undo.takeBack<SectionUndo>(ills, session.directory()));
    EXPECT_EQ(ills.FSects().at(0), before);
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(DescriptionSessionTest, StorageUnitStepsPutBackTheDeletedUnitAndRemoveOnlyTheAddedOne)
{
    ASSERT_TRUE(session.open(sample, DescriptionSession::Mode::Editing, options()).ok);
    StorageUnitsTable &table = session.storageUnits();
    const QList<TEdType> before = session.fields().vOEds;
    ASSERT_GE(before.size(), 2);
    TUndoType &undo = session.undo();

    // RemoveUnit returns its own undo step, which is recorded directly.
    undo.record(table.RemoveUnit(0));
    EXPECT_EQ(session.fields().vOEds.size(), before.size() - 1);
    // The flag is cleared first so that the check after the take back proves the take back sets it
    // again.
    session.setModified(false);
    EXPECT_TRUE(undo.takeBack<StorageUnitUndo>(table));
    EXPECT_EQ(session.fields().vOEds, before);
    EXPECT_TRUE(session.isModified());
    EXPECT_FALSE(undo.takeBack<StorageUnitUndo>(table)) << "used up";

    // The step returned by AddUnit removes the unit it added.
    undo.record(table.AddUnit());
    EXPECT_TRUE(undo.takeBack<StorageUnitUndo>(table));
    EXPECT_EQ(session.fields().vOEds, before);

    // A unit added after the step's own: the step's unit is no longer the last row and stays.
    const StorageUnitUndo added = table.AddUnit();
    table.AddUnit();
    undo.record(added);
    EXPECT_TRUE(undo.takeBack<StorageUnitUndo>(table));
    EXPECT_EQ(session.fields().vOEds.size(), before.size() + 2);
}

TEST_F(DescriptionSessionTest, NoticeStepsBringTheListBack)
{
    IzvTable &table = session.notices();
    const QList<TIzvType> three = {{true, QStringLiteral("один")}, {false, QStringLiteral("два")}, {true, QStringLiteral("три")}};
    // A session that was never opened, seeded with three notices, which the fields' vIzvs follows.
    table.RefreshIzvGrid(three);
    TUndoType &undo = session.undo();

    // Recording replaces the slot. Remove(1) drops "два", leaving [один, три], and Remove(0) drops
    // "один", leaving [три]. The take back restores only "один", giving [один, три].
    undo.record(table.Remove(1));
    undo.record(table.Remove(0)); // only the last deletion can be taken back
    EXPECT_TRUE(undo.takeBack<IzvUndo>(table));
    EXPECT_EQ(session.fields().vIzvs, (QList<TIzvType>{three[0], three[2]}));
    EXPECT_EQ(table.rowCount(), 2);

    // The Append step removes the appended notice. After that nothing is left to take back.
    undo.record(table.Append({false, QStringLiteral("четыре")}));
    EXPECT_TRUE(undo.takeBack<IzvUndo>(table));
    EXPECT_EQ(session.fields().vIzvs, (QList<TIzvType>{three[0], three[2]}));
    EXPECT_FALSE(undo.takeBack<IzvUndo>(table));

    // Index 7 is out of range for the two notices, and the slot still shows OwnEdit afterwards.
    undo.record(table.Remove(7)); // no such notice: the step before stays
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));
}

TEST_F(DescriptionSessionTest, EditorStepsStayAndTheComboItemOutlivesOtherSteps)
{
    TUndoType &undo = session.undo();
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));

    // A list box entered, a unit deleted, then the list box changed: its entered item comes back.
    undo.rememberComboItem(2);
    // Item 2 is remembered, a storage unit step is recorded, then a ComboItem step, and item 2 is
    // still the one to restore. Take backs for the section and notice lists both return false and
    // leave the ComboItem in the slot.
    undo.record(StorageUnitUndo::deletedUnit(1, {}));
    undo.record(EditorUndo(EditorUndo::ComboItem));
    EXPECT_EQ(undo.comboItemToRestore(), 2);
    IzvTable &notices = session.notices();
    EXPECT_FALSE(undo.takeBack<SectionUndo>(session.list(DescriptionSession::List::Main)));
    EXPECT_FALSE(undo.takeBack<IzvUndo>(notices));
    EXPECT_TRUE(undo.is(EditorUndo::ComboItem)) << "a structured command does not consume it";

    // A remembered -1 makes comboItemToRestore give 0.
    undo.rememberComboItem(-1); // a typed text that is no item
    EXPECT_EQ(undo.comboItemToRestore(), 0);

    // A field typed into takes the focused editor's own undo back; so does a new description.
    undo.record(SectionUndo::deletedRow(session.list(DescriptionSession::List::Main)));
    // reset discards a pending structured step and returns the slot to OwnEdit. newDescription
    // does the same to a pending ComboItem.
    undo.reset();
    EXPECT_TRUE(undo.is(EditorUndo::OwnEdit));
    undo.record(EditorUndo(EditorUndo::ComboItem));
    session.newDescription();
    EXPECT_TRUE(session.undo().is(EditorUndo::OwnEdit));
}
