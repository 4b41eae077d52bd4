/*
 * Drives the shared address and contact dialogs through a fresh PartyHost in each test. The tests
 * cover captions, the required-field question on OK, when an address or contact counts as free,
 * and how phone and e-mail rows are added, dropped, renumbered and given a kind. They also check
 * that the dialogs hand each owner back its own values when the organisation and person editors
 * open them in turn. Modal dialogs opened along the way are answered by whenModal callbacks, each
 * registered just before the action that opens it. A last data-driven case pastes a tab, CR/LF and
 * a Latin Z into several plain-text boxes and checks the clean-up that follows the key release.
 */
#include "dialogs/memorygrid.h"
#include "dialogs/tfrmaddress.h"
#include "dialogs/tfrmautor.h"
#include "dialogs/tfrmcontact.h"
#include "dialogs/tfrmizv.h"
#include "dialogs/tfrmorg.h"
#include "model/freerecords.h"
#include "partyhost.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

// Address and contacts: the shared dialogs, their checks and tables, their
// use inside the person and organisation editors; paste clean-up everywhere.
class ContactDialogsTest : public QObject
{
    Q_OBJECT

private:
    // Gives the ID column of every row in table order, so renumbering can be compared as a plain
    // list; an empty table gives an empty list.
    static QList<int> ids(const MemoryTable &table)
    {
        QList<int> values;
        for (int row = 0; row < table.rowCount(); ++row)
            values << table.value(row, QStringLiteral("ID")).toInt();
        return values;
    }

    // Three phones with IDs 1 to 3 and kinds 0, 3 and 4; the tests depend on row 0 being "111", so
    // removing it moves "222" to the top.
    static TContactType threePhones()
    {
        TContactType contact;
        contact.vPhones = {{1, 0, QStringLiteral("111")}, {2, 3, QStringLiteral("222")}, {3, 4, QStringLiteral("333")}};
        return contact;
    }

private slots:
    void theDialogsShowTheirCaptionsAndLabels()
    {
        PartyHost host;
        QCOMPARE(host.dialogs.address->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - Адрес"));
        QCOMPARE(host.dialogs.contact->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - Контакт"));
        QStringList labels;
        // Only containment is checked below, so extra labels or their order do not matter; the
        // asterisk marks the fields the OK check requires.
        for (const QLabel *label : host.dialogs.address->findChildren<QLabel *>())
            labels << label->text();
        // QVERIFY2 reports the text that was not found.
        for (const char *text : {"Страна", "Область", "Район", "Город (поселок)*", "Улица*", "Дом*", "Блок",
                                 "Квартира (офис)", "Почтовый индекс", "Почтовый ящик", "Дополнительные\nсведения",
                                 "* Поля обязательные для заполнения"})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        QStringList groups;
        for (const QGroupBox *group : host.dialogs.contact->findChildren<QGroupBox *>())
            groups << group->title();
        // An exact list comparison, so the contact dialog must have just these two group boxes, in
        // this order.
        QCOMPARE(groups, (QStringList{QStringLiteral("Телефоны"), QStringLiteral("Электронная почта")}));
        auto *phones = host.dialogs.contact->findChild<MemoryGrid *>(QStringLiteral("sdbgPhone"));
        // The header texts are compared with their leading spaces; column 1 of the phone grid is
        // hidden while columns 2 and 3 carry the visible headers.
        QCOMPARE(phones->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("               Тип"));
        QCOMPARE(phones->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("               Телефон"));
        QVERIFY(phones->isColumnHidden(1));
        auto *emails = host.dialogs.contact->findChild<MemoryGrid *>(QStringLiteral("sdbgEMail"));
        QCOMPARE(emails->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("                                 Эл. почта"));
        // Five phone kinds; the combo editor in the kind test below must show the same count.
        QCOMPARE(host.dialogs.contact->mdtPhoneType.rowCount(), 5);
        QCOMPARE(host.dialogs.contact->mdtPhoneType.value(3, QStringLiteral("value")).toString(),
                 QStringLiteral("Домашний"));
    }

    // Each row gives the three required fields, the one field the question should name and the
    // object name that should then hold focus; settlement outranks street, and street outranks
    // house, so with street and house both empty only the street is asked about.
    void theAddressCheckNamesTheHighestMissingField_data()
    {
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("house");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("focused");
        QTest::newRow("all empty") << "" << "" << "" << "Город (поселок)" << "sedtSettlement";
        QTest::newRow("street empty") << "Тверь" << "" << "5" << "Улца" << "sedtStreet";
        QTest::newRow("house empty") << "Тверь" << "Лесная" << "" << "Дом" << "sedthouse";
        QTest::newRow("street and house empty") << "Тверь" << "" << "" << "Улца" << "sedtStreet";
        // A complete address is never asked about, so the empty focus name is not used.
        QTest::newRow("complete") << "Тверь" << "Лесная" << "5" << "" << "";
    }

    void theAddressCheckNamesTheHighestMissingField()
    {
        QFETCH(QString, settlement);
        QFETCH(QString, street);
        QFETCH(QString, house);
        QFETCH(QString, asked);
        QFETCH(QString, focused);
        PartyHost host;
        // The prompt stub answers the first question "no", so a failed check must leave the dialog
        // open.
        host.prompt.answers = {false};
        TfrmAddress *address = host.dialogs.address;
        address->show();
        QVERIFY(QTest::qWaitForWindowExposed(address));
        setTextOf(address, QStringLiteral("sedtSettlement"), settlement);
        setTextOf(address, QStringLiteral("sedtStreet"), street);
        setTextOf(address, QStringLiteral("sedthouse"), house);
        clickIn(address, QStringLiteral("sbtnOk"));
        // asked records each question; exactly one is expected when a field is missing and none
        // when the address is complete.
        QCOMPARE(host.prompt.asked, asked.isEmpty() ? QStringList() : QStringList{asked});
        // The dialog stays visible only when the check failed and the answer was "no".
        QCOMPARE(address->isVisible(), !asked.isEmpty());
        if (!asked.isEmpty()) {
            QCOMPARE(QApplication::focusWidget()->objectName(), focused);
            // "Да" lets it close with OK; Cancel never asks.
            host.prompt.answers = {true};
            // The same missing field with a "yes" answer lets OK close the dialog as accepted.
            clickIn(address, QStringLiteral("sbtnOk"));
            QVERIFY(!address->isVisible());
            QCOMPARE(address->result(), int(QDialog::Accepted));
            // After reopening, Cancel adds no question, so asked holds two entries: the first "no"
            // and the "yes".
            address->show();
            clickIn(address, QStringLiteral("sbtnCancel"));
            QCOMPARE(host.prompt.asked.size(), 2);
            QCOMPARE(address->result(), int(QDialog::Rejected));
        }
    }

    // Further information alone is enough to make an address not free; after AddressClear the same
    // read gives a free address.
    void anAddressWithOnlyFurtherInformationIsNotFree()
    {
        PartyHost host;
        setTextOf(host.dialogs.address, QStringLiteral("rchNontypical"), QStringLiteral("у старой мельницы"));
        TAddressType address;
        host.dialogs.address->GetAdderess(address);
        QVERIFY(!IsFreeAddress(address));
        host.dialogs.address->AddressClear();
        // The record is reset so the second read starts from an empty address.
        address = {};
        host.dialogs.address->GetAdderess(address);
        QVERIFY(IsFreeAddress(address));
    }

    void aContactWithOneEMailIsNotFree()
    {
        PartyHost host;
        TfrmContact *contact = host.dialogs.contact;
        // The add button creates row 0, whose email cell is then filled directly in the table;
        // GetContact numbers it with ID 1.
        contact->sbtnEMailAddClick();
        contact->mdtEMail.setValue(0, QStringLiteral("email"), QStringLiteral("a@b.ru"));
        TContactType result;
        contact->GetContact(result);
        QVERIFY(!IsFreeContact(result));
        QCOMPARE(result.vEMails, (QList<TEMailType>{{1, QStringLiteral("a@b.ru")}}));
    }

    // With three phones, the new row is row 3 with ID 4, the text "Рабочий" and phonetype 0;
    // sdbgPhoneExit stores the grid, and the row with an empty number drops out, leaving IDs 1, 2,
    // 3.
    void aNewPhoneRowIsAWorkPhoneAndDropsOutWhenStoredEmpty()
    {
        PartyHost host;
        TfrmContact *contact = host.dialogs.contact;
        contact->SetContact(threePhones());
        contact->sbtnPhoneAddClick();
        QCOMPARE(contact->mdtPhone.rowCount(), 4);
        QCOMPARE(contact->mdtPhone.value(3, QStringLiteral("ID")).toInt(), 4);
        QCOMPARE(contact->mdtPhone.value(3, QStringLiteral("type")).toString(), QStringLiteral("Рабочий"));
        QCOMPARE(contact->mdtPhone.value(3, QStringLiteral("phonetype")).toInt(), 0);
        contact->sdbgPhoneExit();
        QCOMPARE(contact->mdtPhone.rowCount(), 3);
        QCOMPARE(ids(contact->mdtPhone), (QList<int>{1, 2, 3}));
    }

    void anEmptyNewRowDropsOutWhenTheFocusLeavesItsGrid()
    {
        PartyHost host;
        TfrmContact *contact = host.dialogs.contact;
        contact->SetContact(threePhones());
        // The window must be active for the focus changes below to reach the grids.
        contact->show();
        contact->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(contact));
        auto *phones = contact->findChild<MemoryGrid *>(QStringLiteral("sdbgPhone"));
        phones->setFocus();
        contact->sbtnPhoneAddClick();
        QCOMPARE(contact->mdtPhone.rowCount(), 4);
        // The focus staying in the grid keeps the row for typing; leaving the grid stores it, and empty it goes.
        phones->viewport()->setFocus();
        QCOMPARE(contact->mdtPhone.rowCount(), 4);
        // Moving the focus to the e-mail grid stores the phone grid and drops the empty row.
        contact->findChild<MemoryGrid *>(QStringLiteral("sdbgEMail"))->setFocus();
        QCOMPARE(contact->mdtPhone.rowCount(), 3);
        QCOMPARE(ids(contact->mdtPhone), (QList<int>{1, 2, 3}));
        contact->hide();
    }

    void anEmptiedRowDropsOutWhenTheUserMovesOn()
    {
        PartyHost host;
        TfrmContact *contact = host.dialogs.contact;
        contact->SetContact(threePhones());
        auto *grid = contact->findChild<MemoryGrid *>(QStringLiteral("sdbgPhone"));
        // Emptying row 0's number while it is current keeps the row; moving to row 2 drops it,
        // leaving two rows renumbered 1 and 2 with "222" first.
        grid->setCurrentRow(0);
        grid->model()->setData(grid->tableIndex(0, QStringLiteral("phone")), QString());
        QCOMPARE(contact->mdtPhone.rowCount(), 3);
        grid->setCurrentRow(2);
        QCOMPARE(contact->mdtPhone.rowCount(), 2);
        QCOMPARE(ids(contact->mdtPhone), (QList<int>{1, 2}));
        QCOMPARE(contact->mdtPhone.value(0, QStringLiteral("phone")).toString(), QStringLiteral("222"));
        // A second empty row added before the first is stored: the first goes.
        contact->sbtnEMailAddClick();
        // The second add drops the first, still-empty e-mail row before appending, so one row
        // remains, and GetContact skips it because it is empty.
        contact->sbtnEMailAddClick();
        QCOMPARE(contact->mdtEMail.rowCount(), 1);
        TContactType result;
        contact->GetContact(result);
        QCOMPARE(result.vEMails.size(), 0);
    }

    // Deleting row 0 of three renumbers the rest from 1 and keeps their kinds, giving {1, 3,
    // "222"} and {2, 4, "333"}.
    void deletingPhoneOneOfThreeRenumbers()
    {
        PartyHost host;
        TfrmContact *contact = host.dialogs.contact;
        contact->SetContact(threePhones());
        contact->findChild<MemoryGrid *>(QStringLiteral("sdbgPhone"))->setCurrentRow(0);
        contact->sbtnPhoneDelClick();
        TContactType result;
        contact->GetContact(result);
        QCOMPARE(result.vPhones,
                 (QList<TPhoneType>{{1, 3, QStringLiteral("222")}, {2, 4, QStringLiteral("333")}}));
        contact->ContactClear();
        // On an empty table the delete button changes nothing.
        contact->sbtnPhoneDelClick(); // nothing to delete
        QCOMPARE(contact->mdtPhone.rowCount(), 0);
    }

    // Kind 7 is not among the five kinds, so the cell shows "7" itself and GetContact returns 7
    // unchanged; kind 0 shows as "Рабочий".
    void theKindIsChosenFromTheKindsAndAnUnknownKindIsKept()
    {
        PartyHost host;
        TfrmContact *contact = host.dialogs.contact;
        TContactType given;
        given.vPhones = {{1, 7, QStringLiteral("777")}, {2, 0, QStringLiteral("000")}};
        contact->SetContact(given);
        QCOMPARE(contact->mdtPhone.value(0, QStringLiteral("type")).toString(), QStringLiteral("7"));
        contact->show();
        QVERIFY(QTest::qWaitForWindowExposed(contact));
        auto *grid = contact->findChild<MemoryGrid *>(QStringLiteral("sdbgPhone"));
        const QModelIndex kind = grid->tableIndex(1, QStringLiteral("type"));
        grid->setCurrentIndex(kind);
        // Editing the kind cell opens a QComboBox inside the grid, listing the five kinds with the
        // row's current one selected.
        grid->edit(kind);
        auto *combo = grid->findChild<QComboBox *>();
        QVERIFY(combo);
        QCOMPARE(combo->count(), 5);
        QCOMPARE(combo->currentText(), QStringLiteral("Рабочий"));
        combo->setCurrentIndex(1);
        grid->setCurrentIndex(grid->tableIndex(0, QStringLiteral("phone"))); // commits the choice
        // The choice reaches the table only after the editor commits, hence the retrying compare;
        // combo index 1, "Факс", is stored as phonetype 1.
        QTRY_COMPARE(contact->mdtPhone.value(1, QStringLiteral("type")).toString(), QStringLiteral("Факс"));
        TContactType result;
        contact->GetContact(result);
        QCOMPARE(result.vPhones, (QList<TPhoneType>{{1, 7, QStringLiteral("777")}, {2, 1, QStringLiteral("000")}}));
        // Closes the shown dialog without accepting it.
        contact->reject();
    }

    // The organisation editor opened by btnOrgZ edits model.vOrgZ; a cancelled address edit leaves
    // its summary field on "Омск", and reopening shows the original values with no further
    // information.
    void cancellingTheAddressDialogRestoresWhatItShowed()
    {
        PartyHost host;
        TOrgType org;
        org.vShortName = QStringLiteral("ГРП");
        org.vAddress.vSettlement = QStringLiteral("Омск");
        host.model.vOrgZ = org;
        // The inner handler is registered inside the outer callback, before the trigger that opens
        // the address dialog from the organisation editor.
        whenModal(QStringLiteral("TfrmOrg"), [](QWidget *d) {
            whenModal(QStringLiteral("TfrmAddress"), [](QWidget *a) {
                setTextOf(a, QStringLiteral("sedtSettlement"), QStringLiteral("Тара"));
                setTextOf(a, QStringLiteral("rchNontypical"), QStringLiteral("иное"));
                clickIn(a, QStringLiteral("sbtnCancel"));
            });
            d->findChild<QAction *>(QStringLiteral("scedtAddressButton"))->trigger();
            QCOMPARE(textOf(d, QStringLiteral("scedtAddress")), QStringLiteral("Омск"));
            whenModal(QStringLiteral("TfrmAddress"), [](QWidget *a) {
                QCOMPARE(textOf(a, QStringLiteral("sedtSettlement")), QStringLiteral("Омск"));
                QCOMPARE(textOf(a, QStringLiteral("rchNontypical")), QString());
                clickIn(a, QStringLiteral("sbtnCancel"));
            });
            d->findChild<QAction *>(QStringLiteral("scedtAddressButton"))->trigger();
            // After sBitBtn1 closes the organisation editor, the model's record must equal the
            // original.
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        host.find<QPushButton>(QStringLiteral("btnOrgZ"))->click();
        QCOMPARE(host.model.vOrgZ, org);
    }

    // The person editor inside the organisation editor, the address and
    // contact dialogs inside both: each owner ends with its own values.
    void nestedEditorsKeepEachOwnersAddressAndContact()
    {
        // Changes made in the person editor, flat 9 and a new phone "300", must end up only on the
        // official person; the organisation's own address gets street and house and keeps its
        // single phone.
        PartyHost host;
        TOrgType org;
        org.vShortName = QStringLiteral("ГРП");
        org.vAddress.vSettlement = QStringLiteral("Омск");
        org.vContact.vPhones = {{1, 1, QStringLiteral("100")}};
        org.vOfficialPerson = samplePerson(QStringLiteral("Главный"), QStringLiteral("Иван"), {});
        host.model.vOrgIsp = org;
        // A copy of the person's address, for comparing what the shared dialog shows and what is
        // finally saved.
        const TAddressType personAddress = org.vOfficialPerson.vAddress;
        whenModal(QStringLiteral("TfrmOrg"), [&](QWidget *d) {
            whenModal(QStringLiteral("TfrmAutor"), [&](QWidget *p) {
                // The person's own values are in the shared dialogs now.
                TAddressType shown;
                // While the person editor is open, the shared address dialog already holds the
                // person's address.
                host.dialogs.address->GetAdderess(shown);
                QCOMPARE(shown.vSettlement, personAddress.vSettlement);
                whenModal(QStringLiteral("TfrmAddress"), [](QWidget *a) {
                    setTextOf(a, QStringLiteral("sedtFlat"), QStringLiteral("9"));
                    clickIn(a, QStringLiteral("sbtnOk"));
                });
                p->findChild<QAction *>(QStringLiteral("scedtAddressButton"))->trigger();
                whenModal(QStringLiteral("TfrmContact"), [](QWidget *c) {
                    auto *contact = static_cast<TfrmContact *>(c);
                    contact->sbtnPhoneAddClick();
                    // The new phone lands at index 2, and the saved person ends with three phones,
                    // the third {3, 0, "300"}: ID 3 and the default kind 0.
                    contact->mdtPhone.setValue(2, QStringLiteral("phone"), QStringLiteral("300"));
                    clickIn(c, QStringLiteral("sbtnOk"));
                });
                p->findChild<QAction *>(QStringLiteral("scedtContactButton"))->trigger();
                clickIn(p, QStringLiteral("sBitBtn1"));
            });
            // Opens the person editor from the organisation editor; the handler registered above
            // runs inside it.
            d->findChild<QAction *>(QStringLiteral("scedtContactPersonButton"))->trigger();
            // Back in the organisation editor: its own address and contact again.
            whenModal(QStringLiteral("TfrmAddress"), [](QWidget *a) {
                QCOMPARE(textOf(a, QStringLiteral("sedtSettlement")), QStringLiteral("Омск"));
                // No flat 9 here: the person's edit did not leak into the organisation's address.
                QCOMPARE(textOf(a, QStringLiteral("sedtFlat")), QString());
                setTextOf(a, QStringLiteral("sedtStreet"), QStringLiteral("Мира"));
                setTextOf(a, QStringLiteral("sedthouse"), QStringLiteral("1"));
                clickIn(a, QStringLiteral("sbtnOk"));
            });
            d->findChild<QAction *>(QStringLiteral("scedtAddressButton"))->trigger();
            whenModal(QStringLiteral("TfrmContact"), [](QWidget *c) {
                // Still the organisation's single phone, not the person's three.
                QCOMPARE(static_cast<TfrmContact *>(c)->mdtPhone.rowCount(), 1);
                clickIn(c, QStringLiteral("sbtnOk"));
            });
            d->findChild<QAction *>(QStringLiteral("scedtContactButton"))->trigger();
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        host.find<QPushButton>(QStringLiteral("btnOrgIsp"))->click();
        const TOrgType &saved = host.model.vOrgIsp;
        QCOMPARE(saved.vAddress.vSettlement, QStringLiteral("Омск"));
        QCOMPARE(saved.vAddress.vStreet, QStringLiteral("Мира"));
        QCOMPARE(saved.vAddress.vFlat, QString());
        QCOMPARE(saved.vContact, org.vContact);
        QCOMPARE(saved.vOfficialPerson.vAddress.vFlat, QStringLiteral("9"));
        QCOMPARE(saved.vOfficialPerson.vAddress.vSettlement, personAddress.vSettlement);
        QCOMPARE(saved.vOfficialPerson.vContact.vPhones.size(), 3);
        QCOMPARE(saved.vOfficialPerson.vContact.vPhones[2], (TPhoneType{3, 0, QStringLiteral("300")}));
        // No required-field question was asked anywhere along the nested chain.
        QCOMPARE(host.prompt.asked, QStringList());
    }

    // Every plain-text box listed here is found by its dialog's object name and gets the same
    // paste clean-up.
    void pastedTextLosesBreaksTabsAndLatinZ_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("box");
        QTest::newRow("rank") << "TfrmAutor" << "rchRank";
        QTest::newRow("further information") << "TfrmAddress" << "rchNontypical";
        QTest::newRow("full name") << "TfrmOrg" << "rchFullName";
        QTest::newRow("description") << "TfrmOrg" << "rchOrgString";
        QTest::newRow("notice") << "TfrmIzv" << "rchIzvText";
    }

    void pastedTextLosesBreaksTabsAndLatinZ()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, box);
        PartyHost host;
        // Each dialog is looked up as a child of the host window by its object name; it need not
        // be shown.
        auto *edit = host.window.findChild<QWidget *>(dialog)->findChild<QPlainTextEdit *>(box);
        QGuiApplication::clipboard()->setText(QStringLiteral("A\tZebra\r\n"));
        QTest::keyPress(edit, Qt::Key_V, Qt::ControlModifier);
        // On key press the paste is inserted as it came, with CR/LF already a single line break;
        // the clean-up waits for the key release.
        QCOMPARE(edit->toPlainText(), QStringLiteral("A\tZebra\n"));
        QTest::keyRelease(edit, Qt::Key_V, Qt::ControlModifier);
        // After the release, the tab, the line break and the Latin "Z" are removed: "A\tZebra\n"
        // becomes "Aebra".
        QCOMPARE(edit->toPlainText(), QStringLiteral("Aebra"));
        // Typed line breaks stay until the next paste.
        QTest::keyClick(edit, Qt::Key_Return);
        QGuiApplication::clipboard()->setText(QStringLiteral("стр\nока"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->toPlainText(), QStringLiteral("Aebraстрока"));
    }
};

// QTEST_MAIN creates the application object that the widgets in these tests need.
QTEST_MAIN(ContactDialogsTest)
#include "contactdialogstest.moc"
