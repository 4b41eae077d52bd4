/*
 * Tests the notices group and its editor dialog through a PartyHost. Each test sets the host's
 * acceptance flag, calls SetModeAccess, fills the grid with RefreshIzvGrid or the "+" button, and
 * then checks three things together: the rows of the IzvTable, the model's vIzvs list, and the
 * host's unsavedMarks and undo state. A modal TfrmIzv is answered by a handler registered with
 * whenModal before the click that opens it. The helpers render rows as text and read whether the
 * row buttons are enabled.
 */
#include "dialogs/memorygrid.h"
#include "dialogs/tfrmizv.h"
#include "partyhost.h"

#include <QLabel>
#include <QRadioButton>
#include <QtTest>

// Notices: the notice editor and the notices group with its undo steps.
class IzvGroupTest : public QObject
{
    Q_OBJECT

private:
    // The middle entry is the only quality remark (false), so deleting or editing row 1 shows
    // whether the type moves with the text. Tests copy the list when they need to change it, as at
    // 432.
    static const QList<TIzvType> &three()
    {
        static const QList<TIzvType> list = {{true, QStringLiteral("один")},
                                             {false, QStringLiteral("два")},
                                             {true, QStringLiteral("три")}};
        return list;
    }

    // The second arg call fills %2 and %3 together. For three(), row 1 reads "2 Замечание к
    // качеству два". An empty name leaves a trailing space, as the test at 350 expects.
    static QStringList rows(const IzvTable &table)
    {
        QStringList values;
        for (int row = 0; row < table.rowCount(); ++row)
            values << QStringLiteral("%1 %2 %3")
                          .arg(table.mdtIzv.value(row, QStringLiteral("ID")).toInt())
                          .arg(table.mdtIzv.value(row, QStringLiteral("type")).toString(),
                               table.mdtIzv.value(row, QStringLiteral("name")).toString());
        return values;
    }

    // Returns true only when both buttons are enabled, so a false result means at least one is
    // disabled. Tests that need both disabled check each button on its own, as at 389.
    static bool rowButtonsEnabled(const PartyHost &host)
    {
        const bool del = host.find<QPushButton>(QStringLiteral("sbtnIzvDel"))->isEnabled();
        const bool edit = host.find<QPushButton>(QStringLiteral("sbtnIzvEdit"))->isEnabled();
        return del && edit;
    }

    // This must be called before the click that opens the dialog. A notice keeps the default
    // srbtIzv choice, while a remark clicks srbtZam. sBitBtn1 applies the dialog, and sBitBtn2
    // cancels it, as at 355 and 428.
    static void acceptNotice(bool isIzv, const QString &text)
    {
        whenModal(QStringLiteral("TfrmIzv"), [=](QWidget *d) {
            if (!isIzv)
                d->findChild<QRadioButton *>(QStringLiteral("srbtZam"))->click();
            setTextOf(d, QStringLiteral("rchIzvText"), text);
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
    }

private slots:
    void theEditorShowsItsCaptionAndControls()
    {
        PartyHost host;
        TfrmIzv *izv = host.dialogs.izv;
        QCOMPARE(izv->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - Извещение"));
        QCOMPARE(izv->findChild<QRadioButton *>(QStringLiteral("srbtIzv"))->text(), QStringLiteral("Извещение"));
        QCOMPARE(izv->findChild<QRadioButton *>(QStringLiteral("srbtZam"))->text(),
                 QStringLiteral("Замечание к качеству"));
        QVERIFY(izv->findChild<QRadioButton *>(QStringLiteral("srbtIzv"))->isChecked());
        // With no name given, findChild returns the dialog's first QLabel, so a second label added
        // before it would make this check read the wrong text.
        QVERIFY(izv->findChild<QLabel *>()->text() == QStringLiteral("Замечание:"));
        auto *grid = host.find<QTableView>(QStringLiteral("dbgIzv"));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" № п/п "));
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("  Тип извещения"));
        QVERIFY(grid->isColumnHidden(1));
    }

    void addingTheFirstNoticeInAcceptanceMode()
    {
        PartyHost host;
        // The flag is read when SetModeAccess runs, so it must be set before that call. The test
        // at 441 shows that changing the flag alone does nothing until SetModeAccess is called
        // again.
        host.acceptance = true;
        host.izvs->SetModeAccess();
        QVERIFY(host.find<QPushButton>(QStringLiteral("sbtIzvAdd"))->isEnabled());
        QVERIFY(!rowButtonsEnabled(host));
        acceptNotice(true, QStringLiteral("первое"));
        host.find<QPushButton>(QStringLiteral("sbtIzvAdd"))->click();
        QCOMPARE(rows(host.izvs->table), QStringList{QStringLiteral("1 Извещение первое")});
        QCOMPARE(host.model.vIzvs, (QList<TIzvType>{{true, QStringLiteral("первое")}}));
        QVERIFY(rowButtonsEnabled(host));
        // A single accepted add raises the unsaved count from 0 to 1, and the undo step is
        // DropLast, which removes that add.
        QCOMPARE(host.unsavedMarks, 1);
        QVERIFY(host.undo.is(IzvUndo::DropLast));
    }

    void aQualityRemarkAndAnEmptyText()
    {
        PartyHost host;
        host.acceptance = true;
        host.izvs->SetModeAccess();
        acceptNotice(false, QString());
        host.find<QPushButton>(QStringLiteral("sbtIzvAdd"))->click();
        QCOMPARE(rows(host.izvs->table), QStringList{QStringLiteral("1 Замечание к качеству ")});
        QCOMPARE(host.model.vIzvs, (QList<TIzvType>{{false, QString()}}));
        // "+" starts from a fresh notice each time.
        whenModal(QStringLiteral("TfrmIzv"), [](QWidget *d) {
            QVERIFY(d->findChild<QRadioButton *>(QStringLiteral("srbtIzv"))->isChecked());
            clickIn(d, QStringLiteral("sBitBtn2"));
        });
        host.find<QPushButton>(QStringLiteral("sbtIzvAdd"))->click();
        QCOMPARE(host.model.vIzvs.size(), 1);
    }

    void deletingTheSecondOfThreeAndUndoingIt()
    {
        PartyHost host;
        host.acceptance = true;
        host.izvs->SetModeAccess();
        host.izvs->RefreshIzvGrid(three());
        MemoryGrid::selectRow(host.find<QTableView>(QStringLiteral("dbgIzv")), 1);
        // Deleting row 1 renumbers the rest: "три" moves from ID 3 to ID 2.
        host.find<QPushButton>(QStringLiteral("sbtnIzvDel"))->click();
        QCOMPARE(host.model.vIzvs, (QList<TIzvType>{three()[0], three()[2]}));
        QCOMPARE(rows(host.izvs->table),
                 (QStringList{QStringLiteral("1 Извещение один"), QStringLiteral("2 Извещение три")}));
        QCOMPARE(host.unsavedMarks, 1);
        // The undo brings back the remark at its old position with its type. After that the undo
        // state becomes EditorUndo::OwnEdit and a second Undo returns false, so only one step is
        // kept.
        QVERIFY(host.izvs->Undo());
        QCOMPARE(host.model.vIzvs, three());
        QCOMPARE(rows(host.izvs->table).at(1), QStringLiteral("2 Замечание к качеству два"));
        QVERIFY(host.undo.is(EditorUndo::OwnEdit));
        QVERIFY(!host.izvs->Undo());
    }

    void deletingTheLastNoticeLocksTheRowButtons()
    {
        PartyHost host;
        host.acceptance = true;
        host.izvs->SetModeAccess();
        host.izvs->RefreshIzvGrid({three()[0]});
        QVERIFY(rowButtonsEnabled(host));
        host.find<QPushButton>(QStringLiteral("sbtnIzvDel"))->click();
        QVERIFY(host.model.vIzvs.isEmpty());
        QVERIFY(!host.find<QPushButton>(QStringLiteral("sbtnIzvDel"))->isEnabled());
        QVERIFY(!host.find<QPushButton>(QStringLiteral("sbtnIzvEdit"))->isEnabled());
        QCOMPARE(host.unsavedMarks, 1);
    }

    void undoOfTheFirstAddLocksTheRowButtonsAgain()
    {
        PartyHost host;
        host.acceptance = true;
        host.izvs->SetModeAccess();
        acceptNotice(true, QStringLiteral("x"));
        host.find<QPushButton>(QStringLiteral("sbtIzvAdd"))->click();
        // Undoing the only add empties both the model and the table, and the row buttons lock
        // again.
        QVERIFY(host.izvs->Undo());
        QVERIFY(host.model.vIzvs.isEmpty());
        QCOMPARE(host.izvs->table.rowCount(), 0);
        QVERIFY(!host.find<QPushButton>(QStringLiteral("sbtnIzvDel"))->isEnabled());
    }

    void editingANotice_data()
    {
        QTest::addColumn<bool>("apply");
        QTest::newRow("Применить") << true;
        QTest::newRow("Отмена") << false;
    }

    void editingANotice()
    {
        QFETCH(bool, apply);
        PartyHost host;
        host.acceptance = true;
        host.izvs->SetModeAccess();
        host.izvs->RefreshIzvGrid(three());
        // A restore step is recorded first. The edit replaces it with OwnEdit whether the dialog
        // is applied or cancelled, as the check at 431 shows.
        host.undo.record(IzvUndo::restoreList(three()));
        MemoryGrid::selectRow(host.find<QTableView>(QStringLiteral("dbgIzv")), 1);
        whenModal(QStringLiteral("TfrmIzv"), [apply](QWidget *d) {
            QVERIFY(d->findChild<QRadioButton *>(QStringLiteral("srbtZam"))->isChecked());
            QCOMPARE(textOf(d, QStringLiteral("rchIzvText")), QStringLiteral("два"));
            d->findChild<QRadioButton *>(QStringLiteral("srbtIzv"))->click();
            setTextOf(d, QStringLiteral("rchIzvText"), QStringLiteral("иначе"));
            clickIn(d, apply ? QStringLiteral("sBitBtn1") : QStringLiteral("sBitBtn2"));
        });
        host.find<QPushButton>(QStringLiteral("sbtnIzvEdit"))->click();
        QVERIFY(host.undo.is(EditorUndo::OwnEdit));
        QList<TIzvType> expected = three();
        if (apply)
            expected[1] = {true, QStringLiteral("иначе")};
        QCOMPARE(host.model.vIzvs, expected);
        QCOMPARE(rows(host.izvs->table).at(1),
                 apply ? QStringLiteral("2 Извещение иначе") : QStringLiteral("2 Замечание к качеству два"));
        // Cancelling changes nothing and leaves the unsaved count at 0.
        QCOMPARE(host.unsavedMarks, apply ? 1 : 0);
    }

    void theGroupIsLockedInEditingMode()
    {
        PartyHost host;
        // Without acceptance, the "+" button, the grid and the row buttons all stay locked, even
        // when rows are present.
        host.izvs->RefreshIzvGrid(three());
        host.izvs->SetModeAccess();
        QVERIFY(!host.find<QPushButton>(QStringLiteral("sbtIzvAdd"))->isEnabled());
        QVERIFY(!host.find<QTableView>(QStringLiteral("dbgIzv"))->isEnabled());
        QVERIFY(!rowButtonsEnabled(host));
        host.acceptance = true;
        host.izvs->SetModeAccess();
        QVERIFY(rowButtonsEnabled(host));
        // A description opened for editing after one opened for acceptance.
        host.acceptance = false;
        host.izvs->SetModeAccess();
        // The refresh comes after SetModeAccess here, and it must not re-enable the row buttons
        // that were unlocked in acceptance mode.
        host.izvs->RefreshIzvGrid(three());
        QVERIFY(!host.find<QPushButton>(QStringLiteral("sbtnIzvDel"))->isEnabled());
        QVERIFY(!host.find<QPushButton>(QStringLiteral("sbtnIzvEdit"))->isEnabled());
        QVERIFY(!host.find<QPushButton>(QStringLiteral("sbtIzvAdd"))->isEnabled());
    }
};

// QTEST_MAIN provides main() with a QApplication, which the dialogs need. The moc include below it
// is required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(IzvGroupTest)
#include "izvgrouptest.moc"
