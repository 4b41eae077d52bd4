/*
 * Drives the organisation editor, the co-executor list and the group of organisation boxes through
 * a PartyHost, whose model fields, prompt double and unsaved-mark counter the checks read
 * afterwards. A modal dialog is answered by a whenModal callback registered before the click that
 * opens it, since the click blocks inside the dialog's exec; a whenModal call inside a callback
 * answers a dialog opened from that dialog. sampleOrg gives a filled organisation, so a test can
 * compare the model with a copy that differs in one field.
 */
#include "dialogs/memorygrid.h"
#include "dialogs/tfrmaddress.h"
#include "dialogs/tfrmautor.h"
#include "dialogs/tfrmcontact.h"
#include "dialogs/tfrmorg.h"
#include "dialogs/tfrmorgs.h"
#include "model/freerecords.h"
#include "model/partytexts.h"
#include "partyhost.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

// Organisations: the organisation editor, the co-executor list and the group.
class OrgsDialogsTest : public QObject
{
    Q_OBJECT

private:
    // The short name also prefixes the full name, e.g. "ГРП" gives "ГРП полное"; the official
    // person gets a settlement of its own, apart from the organisation's address.
    static TOrgType sampleOrg(const QString &shortName)
    {
        TOrgType org;
        org.vFullName = shortName + QStringLiteral(" полное");
        org.vShortName = shortName;
        org.vINN = QStringLiteral("1234");
        org.vAddress.vSettlement = QStringLiteral("Омск");
        org.vAddress.vStreet = QStringLiteral("Мира");
        org.vAddress.vHouse = QStringLiteral("1");
        // One phone entry; the editor shows it as "тел/факс:11-11".
        org.vContact.vPhones = {{1, 2, QStringLiteral("11-11")}};
        org.vOfficialPerson = samplePerson(QStringLiteral("Главный"), QStringLiteral("Иван"), QStringLiteral("Ильич"));
        org.vOfficialPerson.vAddress.vSettlement = QStringLiteral("Тара");
        return org;
    }

private slots:
    void theDialogsShowTheirCaptionsAndLabels()
    {
        PartyHost host;
        QCOMPARE(host.dialogs.org->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - Организация"));
        QCOMPARE(host.dialogs.orgs->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - Организации соисполнители"));
        QStringList labels;
        for (const QLabel *label : host.dialogs.org->findChildren<QLabel *>())
            labels << label->text();
        // Labels are compared as exact texts, asterisks of required fields included.
        for (const char *text : {"Полное наименование", "Краткое наименование*", "Собственность", "ОГРН", "ИНН",
                                 "КПП", "Описание", "Адрес*", "Контакт", "Контактное лицо",
                                 "* Поле обязательное для заполнения"})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        // Other tests reach these widgets by these object names, so each must exist.
        for (const char *name : {"rchFullName", "sedtShortName", "sedtOwnerShip", "sedtOGRN", "sedtINN", "sedtKPP",
                                 "rchOrgString", "scedtAddress", "scedtContact", "scedtContactPerson"})
            QVERIFY2(host.dialogs.org->findChild<QWidget *>(QString::fromLatin1(name)), name);
        auto *grid = host.dialogs.orgs->findChild<MemoryGrid *>(QStringLiteral("sdbgOrgs"));
        // The header text of column 1 is compared with its leading spaces.
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("                                          Наименование"));
        QStringList groupLabels;
        for (const QLabel *label : host.window.findChildren<QLabel *>())
            groupLabels << label->text();
        for (const char *text : {"Орг.испол.*", "Подр.исп.", "Орг.заказ.*", "1 Автор", "2 Автор", "3 Автор"})
            QVERIFY2(groupLabels.contains(QString::fromUtf8(text)), text);
    }

    void theBoxShowsTheShortNameElseTheFullName()
    {
        PartyHost host;
        host.model.vOrgZ = sampleOrg(QStringLiteral("ГРП"));
        host.orgs->ShowOrgs();
        auto *box = host.find<QLineEdit>(QStringLiteral("edtOrgZ"));
        QCOMPARE(box->text(), QStringLiteral("ГРП"));
        // The short name is cleared and OK pressed; the prompt asks about it once, and the dialog
        // still closes and stores the empty name.
        whenModal(QStringLiteral("TfrmOrg"), [](QWidget *d) {
            setTextOf(d, QStringLiteral("sedtShortName"), QString());
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        host.find<QPushButton>(QStringLiteral("btnOrgZ"))->click();
        QCOMPARE(host.prompt.asked, QStringList{QStringLiteral("Краткое наименование")});
        // With no short name the box falls back to the full name.
        QCOMPARE(box->text(), QStringLiteral("ГРП полное"));
        QCOMPARE(host.model.vOrgZ.vShortName, QString());
        QCOMPARE(host.unsavedMarks, 1);
    }

    void changingOnlyTheINNKeepsPersonAddressAndContact()
    {
        PartyHost host;
        const TOrgType before = sampleOrg(QStringLiteral("ГРП"));
        host.model.vOrgZ = before;
        whenModal(QStringLiteral("TfrmOrg"), [](QWidget *d) {
            // The editor shows the person as last name and initials and the address joined by
            // commas.
            QCOMPARE(textOf(d, QStringLiteral("scedtContactPerson")), QStringLiteral("Главный И И"));
            QCOMPARE(textOf(d, QStringLiteral("scedtAddress")), QStringLiteral("Омск, Мира, 1"));
            QCOMPARE(textOf(d, QStringLiteral("scedtContact")), QStringLiteral("тел/факс:11-11"));
            setTextOf(d, QStringLiteral("sedtINN"), QStringLiteral("999"));
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        host.find<QPushButton>(QStringLiteral("btnOrgZ"))->click();
        TOrgType expected = before;
        expected.vINN = QStringLiteral("999");
        // The whole organisation is compared, so any reset of the person, the address or the
        // contact fails the test.
        QCOMPARE(host.model.vOrgZ, expected);
    }

    void anEmptyShortNameAndNoReturnsToTheBox()
    {
        PartyHost host;
        // The prompt answers no, which must keep the editor open.
        host.prompt.answers = {false};
        TfrmOrg *org = host.dialogs.org;
        org->OrgClear();
        // Shown without exec, so the test clicks directly; waiting for exposure lets the focus
        // check work.
        org->show();
        QVERIFY(QTest::qWaitForWindowExposed(org));
        clickIn(org, QStringLiteral("sBitBtn1"));
        QCOMPARE(host.prompt.asked, QStringList{QStringLiteral("Краткое наименование")});
        QVERIFY(org->isVisible());
        QVERIFY(!org->OkPressed);
        // After the refusal the focus goes back to the short name box and OkPressed stays false.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("sedtShortName"));
        setTextOf(org, QStringLiteral("sedtShortName"), QStringLiteral("ООО"));
        clickIn(org, QStringLiteral("sBitBtn1"));
        QVERIFY(!org->isVisible());
        QCOMPARE(org->result(), int(QDialog::Accepted));
        // The second OK, with a short name filled, closes the editor without asking again.
        QCOMPARE(host.prompt.asked.size(), 1);
    }

    void theNumberBoxesRefuseLetters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("ОГРН") << "sedtOGRN";
        QTest::newRow("ИНН") << "sedtINN";
        QTest::newRow("КПП") << "sedtKPP";
    }

    void theNumberBoxesRefuseLetters()
    {
        QFETCH(QString, box);
        PartyHost host;
        auto *edit = host.dialogs.org->findChild<QLineEdit *>(box);
        // typeText sends each character as a key event with its text, so Cyrillic letters reach
        // the box too; only digits are kept, space and minus dropped, "1a2Б3 -4" giving "1234".
        typeText(edit, QStringLiteral("1a2Б3 -4"));
        QCOMPARE(edit->text(), QStringLiteral("1234"));
    }

    void deletingTheFirstOfThreeCoexecutors()
    {
        PartyHost host;
        host.model.vOrgs = {sampleOrg(QStringLiteral("Один")), sampleOrg(QStringLiteral("Два")),
                            sampleOrg(QStringLiteral("Три"))};
        const QList<TOrgType> before = host.model.vOrgs;
        whenModal(QStringLiteral("TfrmOrgs"), [](QWidget *d) {
            auto *list = static_cast<TfrmOrgs *>(d);
            // The list opens with its first row current, so Delete removes "Один".
            QCOMPARE(list->grid()->currentRow(), 0);
            clickIn(d, QStringLiteral("sbtDel"));
            // After deletion row 0 holds "Два" and the two IDs read 1 and 2.
            QCOMPARE(list->table().mdtOrgs.value(0, QStringLiteral("ID")).toInt(), 1);
            QCOMPARE(list->table().mdtOrgs.value(1, QStringLiteral("ID")).toInt(), 2);
            QCOMPARE(list->table().mdtOrgs.value(0, QStringLiteral("name")).toString(), QStringLiteral("Два"));
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        host.find<QPushButton>(QStringLiteral("btnOrgS"))->click();
        QCOMPARE(host.model.vOrgs, (QList<TOrgType>{before[1], before[2]}));
        // The button caption carries the count of co-executors in parentheses.
        QCOMPARE(host.find<QPushButton>(QStringLiteral("btnOrgS"))->text(), QStringLiteral("Орг. соисполнители (2)"));
        QCOMPARE(host.unsavedMarks, 1);
    }

    void addingACoexecutorThenCancellingTheListKeepsItAndCountsIt()
    {
        PartyHost host;
        host.model.vOrgs = {sampleOrg(QStringLiteral("Один"))};
        host.orgs->ShowOrgs();
        // The inner whenModal is registered before Add is clicked, since Add blocks in the
        // editor's exec.
        whenModal(QStringLiteral("TfrmOrgs"), [](QWidget *list) {
            whenModal(QStringLiteral("TfrmOrg"), [](QWidget *d) {
                setTextOf(d, QStringLiteral("rchFullName"), QStringLiteral("Новая организация"));
                setTextOf(d, QStringLiteral("sedtShortName"), QStringLiteral("НО"));
                clickIn(d, QStringLiteral("sBitBtn1"));
            });
            clickIn(list, QStringLiteral("sbtnAdd"));
            QCOMPARE(static_cast<TfrmOrgs *>(list)->table().mdtOrgs.value(1, QStringLiteral("name")).toString(),
                     QStringLiteral("НО"));
            // The list is left with Cancel, yet the organisation added through its editor is kept
            // in the model.
            clickIn(list, QStringLiteral("sBitBtn2"));
        });
        host.find<QPushButton>(QStringLiteral("btnOrgS"))->click();
        QCOMPARE(host.model.vOrgs.size(), 2);
        QCOMPARE(host.model.vOrgs[1].vShortName, QStringLiteral("НО"));
        // The list already holds the new organisation: the caption and the
        // unsaved mark follow it, so that closing the program asks to save.
        QCOMPARE(host.find<QPushButton>(QStringLiteral("btnOrgS"))->text(), QStringLiteral("Орг. соисполнители (2)"));
        QCOMPARE(host.unsavedMarks, 1);
    }

    void aNewCoexecutorStartsWithAnEmptyOfficialPerson()
    {
        PartyHost host;
        host.model.vOrgZ = sampleOrg(QStringLiteral("ГРП"));
        // The organisation editor is first opened on a filled organisation and cancelled, so the
        // later check shows a new co-executor does not inherit that official person.
        whenModal(QStringLiteral("TfrmOrg"), [](QWidget *d) { clickIn(d, QStringLiteral("sBitBtn2")); });
        host.find<QPushButton>(QStringLiteral("btnOrgZ"))->click();
        whenModal(QStringLiteral("TfrmOrgs"), [](QWidget *list) {
            whenModal(QStringLiteral("TfrmOrg"), [](QWidget *d) {
                whenModal(QStringLiteral("TfrmAutor"), [](QWidget *p) {
                    QCOMPARE(textOf(p, QStringLiteral("sedtLastName")), QString());
                    QCOMPARE(textOf(p, QStringLiteral("scedtContact")), QString());
                    clickIn(p, QStringLiteral("sBitBtn2"));
                });
                // The official person's editor opens through the action attached to the contact
                // person box.
                d->findChild<QAction *>(QStringLiteral("scedtContactPersonButton"))->trigger();
                setTextOf(d, QStringLiteral("sedtShortName"), QStringLiteral("НО"));
                clickIn(d, QStringLiteral("sBitBtn1"));
            });
            clickIn(list, QStringLiteral("sbtnAdd"));
            clickIn(list, QStringLiteral("sBitBtn1"));
        });
        host.find<QPushButton>(QStringLiteral("btnOrgS"))->click();
        QCOMPARE(host.model.vOrgs.size(), 1);
        // The person editor was cancelled, so the new co-executor's official person is still free.
        QVERIFY(IsFreeAutor(host.model.vOrgs[0].vOfficialPerson));
    }

    void cancellingTheListWithoutChangesChangesNothing()
    {
        PartyHost host;
        host.model.vOrgs = {sampleOrg(QStringLiteral("Один"))};
        whenModal(QStringLiteral("TfrmOrgs"), [](QWidget *list) { clickIn(list, QStringLiteral("sBitBtn2")); });
        host.find<QPushButton>(QStringLiteral("btnOrgS"))->click();
        // Cancelling with no change sets no unsaved mark.
        QCOMPARE(host.unsavedMarks, 0);
        QCOMPARE(host.model.vOrgs.size(), 1);
    }

    void editingACoexecutorRenamesItsRow()
    {
        PartyHost host;
        host.model.vOrgs = {sampleOrg(QStringLiteral("Один")), sampleOrg(QStringLiteral("Два"))};
        whenModal(QStringLiteral("TfrmOrgs"), [](QWidget *list) {
            // Row 1 is made current before Edit, so the editor loads "Два"; row 0 must stay as it
            // was.
            static_cast<TfrmOrgs *>(list)->grid()->setCurrentRow(1);
            whenModal(QStringLiteral("TfrmOrg"), [](QWidget *d) {
                QCOMPARE(textOf(d, QStringLiteral("sedtShortName")), QStringLiteral("Два"));
                setTextOf(d, QStringLiteral("sedtShortName"), QStringLiteral("Второй"));
                clickIn(d, QStringLiteral("sBitBtn1"));
            });
            clickIn(list, QStringLiteral("sbtEdit"));
            QCOMPARE(static_cast<TfrmOrgs *>(list)->table().mdtOrgs.value(1, QStringLiteral("name")).toString(),
                     QStringLiteral("Второй"));
            clickIn(list, QStringLiteral("sBitBtn1"));
        });
        host.find<QPushButton>(QStringLiteral("btnOrgS"))->click();
        QCOMPARE(host.model.vOrgs[1].vShortName, QStringLiteral("Второй"));
        QCOMPARE(host.model.vOrgs[0].vShortName, QStringLiteral("Один"));
    }

    void cancellingThePersonEditorKeepsTheOfficialPerson()
    {
        PartyHost host;
        const TOrgType before = sampleOrg(QStringLiteral("ГРП"));
        host.model.vOrgIsp = before;
        // The person editor is opened twice in one organisation edit: once cancelled after typing,
        // once confirmed with a new patronymic.
        whenModal(QStringLiteral("TfrmOrg"), [](QWidget *d) {
            whenModal(QStringLiteral("TfrmAutor"), [](QWidget *p) {
                QCOMPARE(textOf(p, QStringLiteral("sedtLastName")), QStringLiteral("Главный"));
                setTextOf(p, QStringLiteral("sedtLastName"), QStringLiteral("Другой"));
                clickIn(p, QStringLiteral("sBitBtn2"));
            });
            d->findChild<QAction *>(QStringLiteral("scedtContactPersonButton"))->trigger();
            QCOMPARE(textOf(d, QStringLiteral("scedtContactPerson")), QStringLiteral("Главный И И"));
            // Opened again, the editor shows the kept person, not the cancelled typing.
            whenModal(QStringLiteral("TfrmAutor"), [](QWidget *p) {
                QCOMPARE(textOf(p, QStringLiteral("sedtLastName")), QStringLiteral("Главный"));
                setTextOf(p, QStringLiteral("sedtFathersName"), QStringLiteral("Петрович"));
                clickIn(p, QStringLiteral("sBitBtn1"));
            });
            d->findChild<QAction *>(QStringLiteral("scedtContactPersonButton"))->trigger();
            // The confirmed patronymic changes the second initial, giving "Главный И П".
            QCOMPARE(textOf(d, QStringLiteral("scedtContactPerson")), QStringLiteral("Главный И П"));
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        host.find<QPushButton>(QStringLiteral("btnOrgIsp"))->click();
        TOrgType expected = before;
        expected.vOfficialPerson.vFathersName = QStringLiteral("Петрович");
        // Only the patronymic differs from before; the cancelled last name left nothing behind.
        QCOMPARE(host.model.vOrgIsp, expected);
        QCOMPARE(host.find<QLineEdit>(QStringLiteral("edtOrgIsp"))->text(), QStringLiteral("ГРП"));
    }

    void aPerformersUnitLeftEmptyStaysFree()
    {
        PartyHost host;
        // The performer's unit starts free; OK with nothing filled prompts for the short name, yet
        // the unit stays free and its box empty.
        host.model.vPOrgIsp = GetFreeOrg();
        whenModal(QStringLiteral("TfrmOrg"), [](QWidget *d) { clickIn(d, QStringLiteral("sBitBtn1")); });
        host.find<QPushButton>(QStringLiteral("btnPOrgIsp"))->click();
        QCOMPARE(host.prompt.asked, QStringList{QStringLiteral("Краткое наименование")});
        QVERIFY(IsFreeOrg(host.model.vPOrgIsp));
        QCOMPARE(host.find<QLineEdit>(QStringLiteral("edtPOrgIsp"))->text(), QString());
    }
};

QTEST_MAIN(OrgsDialogsTest)
#include "orgsdialogstest.moc"
