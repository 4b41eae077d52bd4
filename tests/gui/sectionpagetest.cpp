/*
 * Drives the three section pages of a TestHost through their named toolbar controls and checks
 * button states, level labels, filtering, undo records, capture modes and messages. init builds a
 * fresh host before every test, adds the service rows, sends each page its first click event and
 * resets the saved flag and event log; cleanup deletes the host. No suffix addresses the main
 * list, "Ill" the illustrations and "Tabl" the tables, shown on tabs 2, 3 and 4 and reached as
 * page 0, 1 and 2.
 */
#include "testhost.h"

#include "contentview/tvcontent.h"
#include "content/tvsection.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

// The three list pages in a host that plays the main window.
class SectionPageTest : public QObject
{
    Q_OBJECT

private:
    // Owned by the test: created anew in init and deleted in cleanup, so no state carries over
    // between tests.
    TestHost *host = nullptr;

    template<typename T = QToolButton>
    T *control(const QString &name) const
    {
        // Searches all of the host's descendants by object name; qFatal stops the whole run on a
        // missing name instead of letting a test dereference null.
        T *found = host->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }

    void click(const QString &name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    void addRows(SectionPage *page, int count)
    {
        // Rows are numbered from 1 with texts "row 1", "row 2" and so on; the filter tests rely on
        // "row 3" matching "ROW 3" while the others don't.
        for (int i = 0; i < count; ++i)
            page->Section()->Add(0, QString::number(i + 1), QStringLiteral("row %1").arg(i + 1), {}, {}, {}, {}, false);
    }

    bool enabled(const QString &name) const { return control<QWidget>(name)->isEnabled(); }

private slots:
    void init()
    {
        host = new TestHost;
        host->addServiceRows();
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host));
        // First activation: every toolbar takes the state of its list's current row.
        for (const char *text : {"C_SECTION_CLICK", "I_SECTION_CLICK", "T_SECTION_CLICK"})
            host->page(QString::fromLatin1(text).at(0) == QLatin1Char('C') ? 0
                       : QString::fromLatin1(text).at(0) == QLatin1Char('I') ? 1 : 2)
                ->OnContentRequest(QString::fromLatin1(text));
        // Setting saved and clearing events after the first activation means a test only sees the
        // saved flag drop and the events its own actions cause.
        host->saved = true;
        host->events.clear();
    }

    void cleanup()
    {
        delete host;
    }

    void everyNamedControlExists()
    {
        // An empty suffix addresses the main toolbar; each of the three toolbars must carry the
        // same ten buttons, the level label and the search field at fixed sizes.
        for (const QString suffix : {"", "Ill", "Tabl"}) {
            for (const char *name : {"tbtEditMode", "tbtUp", "tbtDown", "tbtLeft", "tbtRight", "tbtInsert",
                                     "tbtMinus", "tbtFind", "tbtFindText", "tbtFindTextND"})
                QVERIFY(control(QString::fromLatin1(name) + suffix));
            QCOMPARE(control<QLabel>(QStringLiteral("spnlLevel") + suffix)->size(), QSize(41, 38));
            QCOMPARE(control<QLineEdit>(QStringLiteral("sedtFind") + suffix)->size(), QSize(100, 38));
            QCOMPARE(control(QStringLiteral("tbtUp") + suffix)->size(), QSize(38, 38));
        }
        QVERIFY(host->findChild<TVContent *>(QStringLiteral("ContScrollBox")));
        QVERIFY(host->findChild<TVContent *>(QStringLiteral("IllScrollBox")));
        QVERIFY(host->findChild<TVContent *>(QStringLiteral("TablScrollBox")));
        // Pages start in edit mode, so the mode button is checked and its text names the view mode
        // the next click switches to.
        QCOMPARE(control(QStringLiteral("tbtEditMode"))->text(), QStringLiteral("   Режим просмотра     "));
        QVERIFY(control(QStringLiteral("tbtEditMode"))->isChecked());
        QVERIFY(!enabled(QStringLiteral("tbtFindTextND")));
    }

    void serviceAndTitleRowsShowTheirLetter()
    {
        TVSection *main = host->page(0)->Section();
        // Row 1 is a service row, labelled S; on it the move, level, delete and text-capture
        // controls are off, but a row can still be inserted.
        main->setItemIndex(1);
        QCOMPARE(control<QLabel>(QStringLiteral("spnlLevel"))->text(), QStringLiteral("S"));
        for (const char *name : {"tbtUp", "tbtDown", "tbtLeft", "tbtRight", "tbtMinus", "tbtFindText", "spnlLevel"})
            QVERIFY2(!enabled(QString::fromLatin1(name)), name);
        QVERIFY(enabled(QStringLiteral("tbtInsert")));
        main->setItemIndex(8);
        QCOMPARE(control<QLabel>(QStringLiteral("spnlLevel"))->text(), QStringLiteral("H"));
    }

    void insertingAndLevellingDriveTheButtons()
    {
        // The main list holds 25 service rows after init; inserting with the last one current
        // gives 26 rows, the new one at index 25 on level 0.
        host->page(0)->Section()->setItemIndex(24);
        click(QStringLiteral("tbtInsert"));
        TVSection *main = host->page(0)->Section();
        QCOMPARE(main->ItemCount(), 26);
        main->setItemIndex(25);
        QCOMPARE(control<QLabel>(QStringLiteral("spnlLevel"))->text(), QStringLiteral("0"));
        QVERIFY(!enabled(QStringLiteral("tbtLeft")));
        // The row above, index 24, is a service row, so the new row cannot move up.
        QVERIFY2(!enabled(QStringLiteral("tbtUp")), "no move across a service row");
        // Four steps right take the level from 0 to 4, where tbtRight turns off; the level is
        // stored in the row as well as shown in the label.
        for (int i = 0; i < 4; ++i)
            click(QStringLiteral("tbtRight"));
        QCOMPARE(control<QLabel>(QStringLiteral("spnlLevel"))->text(), QStringLiteral("4"));
        QVERIFY(!enabled(QStringLiteral("tbtRight")));
        QVERIFY(enabled(QStringLiteral("tbtLeft")));
        QCOMPARE(main->FSects().at(25).vLevel, 4);
        // Insert or levelling cleared the saved flag that init set.
        QVERIFY(!host->saved);
    }

    void deletingTheLastIllustrationLeavesOnlyInsert()
    {
        host->setActiveTab(3);
        SectionPage *ill = host->page(1);
        addRows(ill, 1);
        ill->Section()->setItemIndex(0);
        host->saved = true;
        click(QStringLiteral("tbtMinusIll"));
        QCOMPARE(ill->Section()->ItemCount(), 0);
        QVERIFY(!host->saved);
        for (const char *name : {"tbtUpIll", "tbtDownIll", "tbtLeftIll", "spnlLevelIll", "tbtRightIll",
                                 "tbtMinusIll", "tbtFindIll", "tbtFindTextIll", "tbtFindTextNDIll"})
            QVERIFY2(!enabled(QString::fromLatin1(name)), name);
        QVERIFY(enabled(QStringLiteral("tbtInsertIll")));
        QCOMPARE(host->events.last(), QStringLiteral("I_SECTION_DELETE"));
    }

    void theModeButtonSwitchesAndNamesTheNextMode()
    {
        host->setActiveTab(4);
        SectionPage *tabl = host->page(2);
        addRows(tabl, 3);
        tabl->Section()->setItemIndex(1);
        QToolButton *mode = control(QStringLiteral("tbtEditModeTabl"));
        // Leaves edit mode: move, insert, delete and link capture are disabled in view mode.
        QTest::mouseClick(mode, Qt::LeftButton);
        QVERIFY(!tabl->Section()->EditMode());
        QVERIFY(!mode->isChecked());
        QCOMPARE(mode->text(), QStringLiteral("Режим редактирования"));
        for (const char *name : {"tbtUpTabl", "tbtDownTabl", "tbtInsertTabl", "tbtMinusTabl", "tbtFindTabl"})
            QVERIFY2(!enabled(QString::fromLatin1(name)), name);
        // Back in edit mode the host gets the mode, level and click events, in that order.
        QTest::mouseClick(mode, Qt::LeftButton);
        QVERIFY(tabl->Section()->EditMode());
        QVERIFY(mode->isChecked());
        QCOMPARE(mode->text(), QStringLiteral("   Режим просмотра     "));
        QVERIFY2(!enabled(QStringLiteral("tbtFindTabl")), "no description file yet");
        QVERIFY(enabled(QStringLiteral("tbtFindTextTabl")));
        QVERIFY(enabled(QStringLiteral("tbtMinusTabl")));
        QCOMPARE(host->events.mid(host->events.size() - 3),
                 (QStringList{"T_SECTION_SET_EDIT_MODE", "T_SECTION_INDENT0", "T_SECTION_CLICK"}));
        // The toolbar is checked again after the next row change, which now finds a known file and
        // turns tbtFind on.
        host->fileKnown = true;
        tabl->Section()->setItemIndex(0);
        QVERIFY(enabled(QStringLiteral("tbtFindTabl")));
    }

    void theFilterOfOneListLeavesTheOthers()
    {
        addRows(host->page(1), 4);
        addRows(host->page(2), 4);
        // Setting the text filters at once: one of four illustration rows stays visible, while the
        // tables and the 25 main rows keep all of theirs.
        control<QLineEdit>(QStringLiteral("sedtFindIll"))->setText(QStringLiteral("ROW 3"));
        const auto shown = [](SectionPage *page) {
            int count = 0;
            for (int row = 0; row < page->Section()->ItemCount(); ++row)
                count += page->Section()->RowState(row).visible;
            return count;
        };
        QCOMPARE(shown(host->page(1)), 1);
        QCOMPARE(shown(host->page(2)), 4);
        QCOMPARE(shown(host->page(0)), 25);
        control<QLineEdit>(QStringLiteral("sedtFindIll"))->clear();
        QCOMPARE(shown(host->page(1)), 4);
    }

    // A current row the filter hides can be neither deleted nor moved; clearing the filter gives the buttons back.
    void rowCommandsLeaveARowTheFilterHides()
    {
        host->setActiveTab(3);
        SectionPage *ill = host->page(1);
        addRows(ill, 4);
        ill->Section()->setItemIndex(1);
        QVERIFY(enabled(QStringLiteral("tbtMinusIll")));
        control<QLineEdit>(QStringLiteral("sedtFindIll"))->setText(QStringLiteral("ROW 3"));
        QVERIFY(!ill->Section()->IsItemVisible());
        for (const char *name : {"tbtMinusIll", "tbtUpIll", "tbtDownIll", "tbtLeftIll", "tbtRightIll"})
            QVERIFY2(!enabled(QString::fromLatin1(name)), name);
        const QList<TSectType> before = ill->Section()->FSects();
        // Even a command that reaches the page while the button is disabled changes nothing.
        for (const char *name : {"tbtMinusIll", "tbtUpIll", "tbtDownIll", "tbtRightIll"})
            emit control(QString::fromLatin1(name))->clicked();
        QCOMPARE(ill->Section()->FSects(), before);
        // Clearing the filter makes row 1 visible again, and its delete and move-down buttons come
        // back.
        control<QLineEdit>(QStringLiteral("sedtFindIll"))->clear();
        QVERIFY(enabled(QStringLiteral("tbtMinusIll")));
        QVERIFY(enabled(QStringLiteral("tbtDownIll")));
    }

    void deleteAndInsertRecordTheirUndo()
    {
        host->setActiveTab(2);
        TVSection *main = host->page(0)->Section();
        // Three rows at indexes 25 to 27 follow the service rows, 28 rows in all.
        addRows(host->page(0), 3);
        const QList<TSectType> before = main->FSects();
        main->setItemIndex(26);
        click(QStringLiteral("tbtMinus"));
        QVERIFY(host->undoRecord.is(SectionUndo::DeletedRow));
        QCOMPARE(host->undoRecord.pending<SectionUndo>()->index(), 26);
        // Undo puts the row back in place but leaves the current row at 25, one above where it was
        // deleted.
        host->undo();
        QCOMPARE(main->FSects(), before);
        QCOMPARE(main->ItemIndex(), 25);

        main->setItemIndex(25);
        // Inserting with row 25 current gives 29 rows; undo removes the new row and restores the
        // list exactly.
        click(QStringLiteral("tbtInsert"));
        QVERIFY(host->undoRecord.is(SectionUndo::InsertedRow));
        QCOMPARE(main->ItemCount(), 29);
        host->undo();
        QCOMPARE(main->FSects(), before);
    }

    void onlyTheMainToolbarClearsTheUndoRecordWhenMoving()
    {
        addRows(host->page(0), 3);
        addRows(host->page(1), 3);
        host->page(0)->Section()->setItemIndex(26);
        host->page(1)->Section()->setItemIndex(1);
        // Built once from the illustrations list; recording it before each click gives every case
        // the same pending undo.
        const SectionUndo deletion = *SectionUndo::deletedRow(*host->page(1)->Section());
        struct Case { const char *button; bool kept; };
        // Buttons of the illustrations toolbar, edit mode included, keep the record; the same
        // buttons on the main toolbar replace it with the editor's own-edit record.
        for (const Case &c : {Case{"tbtDownIll", true}, Case{"tbtRightIll", true}, Case{"tbtEditModeIll", true},
                              Case{"tbtUp", false}, Case{"tbtRight", false}, Case{"tbtEditMode", false}}) {
            host->undoRecord.record(deletion);
            click(QString::fromLatin1(c.button));
            QCOMPARE(host->undoRecord.is(SectionUndo::DeletedRow), c.kept);
            QCOMPARE(host->undoRecord.is(EditorUndo::OwnEdit), !c.kept);
        }
    }

    void captureButtonsResetTheUndoRecordAsTheirToolbarSays()
    {
        host->fileKnown = true;
        addRows(host->page(0), 1);
        addRows(host->page(1), 2);
        host->page(0)->Section()->setItemIndex(25);
        host->page(1)->Section()->setItemIndex(1);
        const SectionUndo deletion = *SectionUndo::deletedRow(*host->page(1)->Section());
        // tab is shown before the click, kept tells whether the deletion record survives, linkOn
        // and textOn give the capture modes afterwards.
        struct Case { int tab; const char *button; bool kept; bool linkOn; bool textOn; };
        // Start, switch to text, split, switch back, stop; first on the illustrations, then on the main list.
        for (const Case &c : {Case{3, "tbtFindIll", true, true, false}, Case{3, "tbtFindTextIll", false, false, true},
                              Case{3, "tbtFindTextNDIll", false, false, true}, Case{3, "tbtFindIll", true, true, false},
                              Case{3, "tbtFindIll", true, false, false}, Case{2, "tbtFind", false, true, false},
                              Case{2, "tbtFindText", false, false, true}, Case{2, "tbtFindTextND", false, false, true},
                              Case{2, "tbtFindText", false, false, false}}) {
            host->setActiveTab(c.tab);
            host->undoRecord.record(deletion);
            click(QString::fromLatin1(c.button));
            QCOMPARE(host->undoRecord.is(SectionUndo::DeletedRow), c.kept);
            QCOMPARE(host->capture.modes().link, c.linkOn);
            QCOMPARE(host->capture.modes().text, c.textOn);
        }
        // Only starting and stopping capture reach the hook: each toolbar starts it once and stops
        // it once, and switching between link and text or toggling split calls nothing.
        QCOMPARE(host->hook.calls, (QStringList{"start 1", "stop", "start 1", "stop"}));
    }

    void selectingARowOnAHiddenPageLeavesTheFocusAlone()
    {
        // The host must be the active window, or QApplication::focusWidget would not report the
        // list's focus.
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host));
        addRows(host->page(0), 2);
        addRows(host->page(1), 2);
        // focusFollow is on for the main list, and a click on its row moves the focus into
        // ContScrollBox.
        QVERIFY(host->page(0)->Section()->focusFollow());
        host->page(0)->Section()->setItemIndex(25);
        host->page(0)->Section()->ItemClick(26);
        auto *mainList = host->findChild<TVContent *>(QStringLiteral("ContScrollBox"));
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && mainList->isAncestorOf(focused), "a click on the page shown takes the focus");

        // Page 1 is not the page shown, so the click only changes its current row and the focus
        // stays where it was.
        host->page(1)->Section()->ItemClick(1);
        QCOMPARE(host->page(1)->Section()->ItemIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    void captureButtonsStartStopAndSwitch()
    {
        host->setActiveTab(3);
        host->fileKnown = true;
        addRows(host->page(1), 2);
        host->page(1)->Section()->setItemIndex(1);
        QToolButton *find = control(QStringLiteral("tbtFindIll"));
        QToolButton *text = control(QStringLiteral("tbtFindTextIll"));
        QToolButton *split = control(QStringLiteral("tbtFindTextNDIll"));
        QVERIFY(find->isEnabled() && text->isEnabled());

        // Find starts link capture; text then switches the same running capture to text mode and
        // enables split.
        QTest::mouseClick(find, Qt::LeftButton);
        QVERIFY(find->isChecked());
        QVERIFY(host->capture.modes().link);
        QTest::mouseClick(text, Qt::LeftButton);
        QVERIFY(!find->isChecked());
        QVERIFY(text->isChecked());
        QVERIFY(split->isEnabled());
        QVERIFY(host->capture.modes().text && !host->capture.modes().link);
        QTest::mouseClick(split, Qt::LeftButton);
        QVERIFY(split->isChecked());
        QVERIFY(host->capture.modes().splitNumber);
        // A second click on text stops capture, clears split and disables it; the hook saw one
        // start and one stop.
        QTest::mouseClick(text, Qt::LeftButton);
        QVERIFY(!text->isChecked() && !split->isChecked() && !split->isEnabled());
        QVERIFY(!host->capture.modes().text && !host->capture.modes().splitNumber);
        QCOMPARE(host->hook.calls, (QStringList{"start 1", "stop"}));
        QVERIFY(host->messages.shown.isEmpty());
    }

    void captureFailuresShowTheirBoxesAndKeepTheButtons()
    {
        host->setActiveTab(2);
        host->fileKnown = true;
        addRows(host->page(0), 1);
        host->page(0)->Section()->setItemIndex(25);
        QToolButton *find = control(QStringLiteral("tbtFind"));
        QToolButton *text = control(QStringLiteral("tbtFindText"));
        // The hook now refuses to start and gives a reason that the message box must quote.
        host->hook.startResult = false;
        host->hook.failureReason = QStringLiteral("Нет связи с X-сервером.");
        // A failed start leaves either button up, and the message says why.
        for (QToolButton *button : {find, text}) {
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(!button->isChecked());
        }
        QVERIFY(!control(QStringLiteral("tbtFindTextND"))->isEnabled());
        // One message per failed button, each written as title, a bar, then text; the text joins
        // the fixed heading and the hook's reason with a newline.
        QCOMPARE(host->messages.shown, QStringList(2, "Ошибка запуска режима наблюдения|Режим наблюдения\nНет связи с X-сервером."));
        QVERIFY(!host->capture.FHookMode());
        host->hook.startResult = true;
        QTest::mouseClick(find, Qt::LeftButton);
        host->hook.stopResult = false;
        QTest::mouseClick(find, Qt::LeftButton);
        QVERIFY(find->isChecked());
        QCOMPARE(host->messages.shown.last(), QStringLiteral("Ошибка завершения режима наблюдения|Режим наблюдения:"));
        host->hook.stopResult = true;
        // Changing the tab, with stop working again, ends link capture and hook mode and releases
        // find.
        host->setActiveTab(3);
        QVERIFY(!find->isChecked());
        QVERIFY(!host->capture.modes().link);
        QVERIFY(!host->capture.FHookMode());
    }

    void loadingFillsAListAsRepeatedAdd()
    {
        QList<TSectType> rows;
        for (int i = 0; i < 100; ++i) {
            TSectType sect;
            sect.vText = QStringLiteral("Таблица %1").arg(i);
            sect.vFilePath = QStringLiteral("tables.xlsx");
            rows << sect;
        }
        SectionPage *tabl = host->page(2);
        addRows(tabl, 3);
        // With link lines off while loading, Clear and AddRows replace the three rows by exactly
        // the loaded ones and row 50 shows no link line.
        tabl->Section()->setShowLinkLineOnAdd(false);
        tabl->Section()->Clear();
        tabl->Section()->AddRows(rows);
        tabl->Section()->setShowLinkLineOnAdd(true);
        QCOMPARE(tabl->Section()->FSects(), rows);
        QVERIFY(!tabl->Section()->RowState(50).linkLineShown);
        // setEditMode(true) followed by the mode button ends in view mode, where row 50 takes the
        // link look.
        tabl->setEditMode(true);
        tabl->PressEditModeButton();
        QVERIFY(!tabl->Section()->EditMode());
        QVERIFY(tabl->Section()->LinkLook(50));
    }
};

QTEST_MAIN(SectionPageTest)
#include "sectionpagetest.moc"
