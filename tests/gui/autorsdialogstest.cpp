/*
 * Qt Test drives the author dialogs, which are the person editor, the author list and the main
 * window's author slots, through a PartyHost. The host holds the dialogs, the description model, a
 * recording prompt and a count of unsaved marks. Each test arranges its dialog handling with
 * whenModal before the click or key that opens the dialog, because the opened dialog runs modally
 * until a handler presses one of its buttons. Handlers can be nested, so a handler for the person
 * editor arranges the address or contact dialog it opens in turn. Results are checked in
 * host.model.vAutors, the slot line edits, the "all authors" button text, host.unsavedMarks and
 * the questions recorded in host.prompt.
 */
#include "dialogs/datebox.h"
#include "dialogs/memorygrid.h"
#include "dialogs/tfrmaddress.h"
#include "dialogs/tfrmautor.h"
#include "dialogs/tfrmautors.h"
#include "dialogs/tfrmcontact.h"
#include "model/freerecords.h"
#include "model/partytexts.h"
#include "partyhost.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QtTest>

// Authors: the person editor, the list and the main window's author group.
class AutorsDialogsTest : public QObject
{
    Q_OBJECT

private:
    // Fills the person editor once it is shown and presses "Применить".
    static void fillAndApply(const TPersonType &p)
    {
        // p is captured by value because the handler runs later, after fillAndApply has returned.
        // Empty names in p are typed as empty, so the name check on apply can fire.
        whenModal(QStringLiteral("TfrmAutor"), [p](QWidget *d) {
            setTextOf(d, QStringLiteral("sedtLastName"), p.vLastName);
            setTextOf(d, QStringLiteral("sedtFirstName"), p.vFirstName);
            setTextOf(d, QStringLiteral("sedtFathersName"), p.vFathersName);
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
    }

private slots:
    // Checks the captions and labels, and that every object name the other tests look up exists,
    // since a renamed widget would make findChild return null.
    void theDialogsShowTheirCaptionsAndLabels()
    {
        PartyHost host;
        QCOMPARE(host.dialogs.autor->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - Автор"));
        QCOMPARE(host.dialogs.autors->windowTitle(), QStringLiteral("Р Е Д А К Т О Р - Авторы"));
        QStringList labels;
        for (const QLabel *label : host.dialogs.autor->findChildren<QLabel *>())
            labels << label->text();
        for (const char *text : {"Фамилия*", "Имя*", "Отчество", "ИНН", "Тип документа", "Номер документа",
                                 "Серия документа", "Дата выдачи", "Должность,\nзвание", "Адрес", "Контакт",
                                 "* Поля обязательные для заполнения"})
            QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
        for (const char *name : {"sedtLastName", "sedtFirstName", "sedtFathersName", "sedtINN", "sedtDocKind",
                                 "sedtDocNum", "sedtDocOrg", "dedtDocDate", "rchRank", "scedtAddress",
                                 "scedtContact"})
            QVERIFY2(host.dialogs.autor->findChild<QWidget *>(QString::fromLatin1(name)), name);
        QCOMPARE(host.dialogs.autor->findChild<QPushButton *>(QStringLiteral("sBitBtn1"))->text(),
                 QStringLiteral("Применить"));
        // The address can only change through the address dialog, never by typing into the field.
        QVERIFY(host.dialogs.autor->findChild<QLineEdit *>(QStringLiteral("scedtAddress"))->isReadOnly());
        auto *grid = host.dialogs.autors->findChild<MemoryGrid *>(QStringLiteral("sdbgAutors"));
        // Header texts are compared with their exact leading spaces. Column 2 holds the surname
        // and column 0 the row number, columns 1 and 5 are hidden, and column 4 is shown.
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("           Фамилия"));
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" № п/п"));
        QVERIFY(grid->isColumnHidden(1));
        QVERIFY(!grid->isColumnHidden(4));
        QVERIFY(grid->isColumnHidden(5));
        // The button shows the number of authors, which is 0 for a fresh model.
        QCOMPARE(host.find<QPushButton>(QStringLiteral("btnOtherAut"))->text(), QStringLiteral("Все авторы (0)"));
    }

    void aFirstAuthorThroughTheFirstSlot()
    {
        PartyHost host;
        fillAndApply(samplePerson(QStringLiteral("Петров"), QStringLiteral("Пётр"), QStringLiteral("Сергеевич")));
        host.find<QPushButton>(QStringLiteral("btnAut1"))->click();
        QCOMPARE(host.model.vAutors.size(), 1);
        QCOMPARE(host.model.vAutors[0].vFirstName, QStringLiteral("Пётр"));
        // The slot shows the surname followed by the initials of the first name and the
        // patronymic.
        QCOMPARE(host.find<QLineEdit>(QStringLiteral("edtAut1"))->text(), QStringLiteral("Петров П С"));
        // Only the next slot opens once a slot is filled; the third stays disabled until the
        // second holds an author.
        QVERIFY(host.find<QPushButton>(QStringLiteral("btnAut2"))->isEnabled());
        QVERIFY(!host.find<QPushButton>(QStringLiteral("btnAut3"))->isEnabled());
        QCOMPARE(host.find<QPushButton>(QStringLiteral("btnOtherAut"))->text(), QStringLiteral("Все авторы (1)"));
        // One applied edit gives one unsaved mark.
        QCOMPARE(host.unsavedMarks, 1);
        // Both names were given, so nothing was asked.
        QVERIFY(host.prompt.asked.isEmpty());

        // A second one without first name and patronymic, answering "Да" to the question.
        fillAndApply(samplePerson(QStringLiteral("Иванов"), {}, {}));
        host.find<QPushButton>(QStringLiteral("btnAut2"))->click();
        // Only the missing first name is asked about; an empty patronymic raises no question.
        QCOMPARE(host.prompt.asked, QStringList{QStringLiteral("Имя")});
        // The separators stay even with empty initials: "Иванов" + " " + "" + " " + "" gives two
        // trailing spaces.
        QCOMPARE(host.find<QLineEdit>(QStringLiteral("edtAut2"))->text(), QStringLiteral("Иванов  "));
        QCOMPARE(host.model.vAutors[1].vFirstName, QString());
        QVERIFY(host.find<QPushButton>(QStringLiteral("btnAut3"))->isEnabled());
    }

    void editingASlotChangesOnlyThatAuthorAndCancelChangesNothing()
    {
        PartyHost host;
        host.model.vAutors = {samplePerson(QStringLiteral("Первов"), QStringLiteral("А"), {}),
                              samplePerson(QStringLiteral("Вторый"), QStringLiteral("Б"), {})};
        // Fills the slots from the model so that the second slot's button opens the second author.
        host.autors->ShowAutors();
        const QList<TPersonType> before = host.model.vAutors;
        whenModal(QStringLiteral("TfrmAutor"), [](QWidget *d) {
            // The editor opens with the second author, including the contact summary built from
            // the phones and e-mail.
            QCOMPARE(textOf(d, QStringLiteral("sedtLastName")), QStringLiteral("Вторый"));
            QCOMPARE(textOf(d, QStringLiteral("scedtContact")), QStringLiteral("раб.тел.:12-34, факс:56-78, e-mail: Вторый@mail.ru"));
            setTextOf(d, QStringLiteral("sedtLastName"), QStringLiteral("Иное"));
            // sBitBtn2 cancels, so the edited surname must not reach the model and no unsaved mark
            // is set.
            clickIn(d, QStringLiteral("sBitBtn2"));
        });
        host.find<QPushButton>(QStringLiteral("btnAut2"))->click();
        QCOMPARE(host.model.vAutors, before);
        QCOMPARE(host.unsavedMarks, 0);

        whenModal(QStringLiteral("TfrmAutor"), [](QWidget *d) {
            setTextOf(d, QStringLiteral("sedtINN"), QStringLiteral("5555"));
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        host.find<QPushButton>(QStringLiteral("btnAut2"))->click();
        // Applying from the second slot changes only that author; the first stays equal to its
        // snapshot.
        QCOMPARE(host.model.vAutors[0], before[0]);
        TPersonType expected = before[1];
        expected.vINN = QStringLiteral("5555");
        QCOMPARE(host.model.vAutors[1], expected);
        // The working table's keys stay out of the description.
        QCOMPARE(host.model.vAutors[1].vAutorID, 0);
        QCOMPARE(host.model.vAutors[1].vAddress.vAutorID, 0);
    }

    void deletingTheSecondOfThreeInTheList()
    {
        PartyHost host;
        host.model.vAutors = {samplePerson(QStringLiteral("Первов"), QStringLiteral("А"), {}),
                              samplePerson(QStringLiteral("Вторый"), QStringLiteral("Б"), {}),
                              samplePerson(QStringLiteral("Третьев"), QStringLiteral("В"), {})};
        const QList<TPersonType> before = host.model.vAutors;
        whenModal(QStringLiteral("TfrmAutors"), [](QWidget *d) {
            auto *grid = d->findChild<MemoryGrid *>(QStringLiteral("sdbgAutors"));
            // Row 1 is the second author, "Вторый".
            grid->setCurrentRow(1);
            clickIn(d, QStringLiteral("sbtDel"));
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        host.find<QPushButton>(QStringLiteral("btnOtherAut"))->click();
        // The list's apply writes back the first and third authors, in their order.
        QCOMPARE(host.model.vAutors, (QList<TPersonType>{before[0], before[2]}));
        const AutorsTable &table = host.dialogs.autors->table();
        // The remaining rows are renumbered 1 and 2 with no gap where the deleted row was.
        QCOMPARE(table.mdtAutors.value(0, QStringLiteral("ID")).toInt(), 1);
        QCOMPARE(table.mdtAutors.value(1, QStringLiteral("ID")).toInt(), 2);
        // Each sample person has a work phone and a fax, so two remaining people give 4 phone rows
        // and one e-mail each, 2 rows. The deleted author's rows are gone.
        QCOMPARE(table.mdtPhones.rowCount(), 4);
        QCOMPARE(table.mdtEMails.rowCount(), 2);
        // Sample e-mails begin with the surname, so none may start with the deleted author's.
        for (int row = 0; row < table.mdtEMails.rowCount(); ++row)
            QVERIFY(!table.mdtEMails.value(row, QStringLiteral("email")).toString().startsWith(QStringLiteral("Вторый")));
        // The third author moves up into the second slot.
        QCOMPARE(host.find<QLineEdit>(QStringLiteral("edtAut2"))->text(), QStringLiteral("Третьев В "));
        QCOMPARE(host.find<QPushButton>(QStringLiteral("btnOtherAut"))->text(), QStringLiteral("Все авторы (2)"));
    }

    void theListAddsEditsAndLocksItsButtons()
    {
        PartyHost host;
        whenModal(QStringLiteral("TfrmAutors"), [](QWidget *list) {
            // An empty list has no row to edit or delete.
            QVERIFY(!list->findChild<QPushButton *>(QStringLiteral("sbtEdit"))->isEnabled());
            QVERIFY(!list->findChild<QPushButton *>(QStringLiteral("sbtDel"))->isEnabled());
            // Arranged before "+" because the add button opens the person editor modally.
            fillAndApply(samplePerson(QStringLiteral("Новиков"), QStringLiteral("Н"), {}));
            clickIn(list, QStringLiteral("sbtnAdd"));
            QVERIFY(list->findChild<QPushButton *>(QStringLiteral("sbtEdit"))->isEnabled());
            whenModal(QStringLiteral("TfrmAutor"), [](QWidget *d) {
                QCOMPARE(textOf(d, QStringLiteral("sedtLastName")), QStringLiteral("Новиков"));
                setTextOf(d, QStringLiteral("sedtFathersName"), QStringLiteral("Ильич"));
                clickIn(d, QStringLiteral("sBitBtn1"));
            });
            clickIn(list, QStringLiteral("sbtEdit"));
            // Closes the list with sBitBtn2; the following checks show the add and edit still
            // reached the model.
            clickIn(list, QStringLiteral("sBitBtn2"));
        });
        host.find<QPushButton>(QStringLiteral("btnOtherAut"))->click();
        // Cancel keeps what "+" and "..." did; the description counts as changed.
        QCOMPARE(host.model.vAutors.size(), 1);
        QCOMPARE(host.model.vAutors[0].vFathersName, QStringLiteral("Ильич"));
        QCOMPARE(host.find<QLineEdit>(QStringLiteral("edtAut1"))->text(), QStringLiteral("Новиков Н И"));
        QCOMPARE(host.unsavedMarks, 1);
    }

    void theDeleteKeyInASlotAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("autorsLeft");
        // Each row gives the message box answer and how many of the three authors should remain.
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << 3;
        QTest::newRow("OK") << int(QMessageBox::Ok) << 2;
    }

    void theDeleteKeyInASlotAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, autorsLeft);
        PartyHost host;
        host.model.vAutors = {samplePerson(QStringLiteral("Первов"), QStringLiteral("А"), {}),
                              samplePerson(QStringLiteral("Вторый"), QStringLiteral("Б"), {}),
                              samplePerson(QStringLiteral("Третьев"), QStringLiteral("В"), {})};
        host.autors->ShowAutors();
        const QList<TPersonType> before = host.model.vAutors;
        QString question;
        // Joins the title, text and both button captions into one string, so a single compare
        // covers them all.
        whenModal(QStringLiteral("QMessageBox"), [&](QWidget *box) {
            auto *message = static_cast<QMessageBox *>(box);
            question = box->windowTitle() + QLatin1Char('|') + message->text() + QLatin1Char('|')
                + message->button(QMessageBox::Ok)->text() + QLatin1Char('|') + message->button(QMessageBox::Cancel)->text();
            answerBox(box, QMessageBox::StandardButton(answer));
        });
        // Delete in a filled slot asks for confirmation before removing that author.
        QTest::keyClick(host.find<QLineEdit>(QStringLiteral("edtAut2")), Qt::Key_Delete);
        QCOMPARE(question, QStringLiteral("Удаление|Удалить автора?|ОК|Отмена"));
        QCOMPARE(host.model.vAutors.size(), autorsLeft);
        if (autorsLeft == 3) {
            QCOMPARE(host.model.vAutors, before);
            QCOMPARE(host.unsavedMarks, 0);
        } else {
            QCOMPARE(host.model.vAutors, (QList<TPersonType>{before[0], before[2]}));
            // After the removal the third author fills slot 2, slot 3 is empty, and its button
            // stays enabled as the next free slot.
            QCOMPARE(host.find<QLineEdit>(QStringLiteral("edtAut2"))->text(), QStringLiteral("Третьев В "));
            QCOMPARE(host.find<QLineEdit>(QStringLiteral("edtAut3"))->text(), QString());
            QVERIFY(host.find<QPushButton>(QStringLiteral("btnAut3"))->isEnabled());
            QCOMPARE(host.unsavedMarks, 1);
        }
    }

    void theDeleteKeyInAnEmptySlotAsksNothing()
    {
        PartyHost host;
        host.model.vAutors = {samplePerson(QStringLiteral("Первов"), QStringLiteral("А"), {})};
        host.autors->ShowAutors();
        // Slot 2 is empty with one author, so no message box opens and nothing is removed.
        QTest::keyClick(host.find<QLineEdit>(QStringLiteral("edtAut2")), Qt::Key_Delete);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(host.model.vAutors.size(), 1);
    }

    void theNameCheckOnApply_data()
    {
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("focused");
        // The last name is checked first. With both names empty, a "Нет" stops at the last name
        // and the first name is never asked about. "focused" is the object name expected to hold
        // focus when the dialog stays open.
        QTest::newRow("no first name, Да") << "Петров" << "" << true << "Имя" << true << "";
        QTest::newRow("no first name, Нет") << "Петров" << "" << false << "Имя" << false << "sedtFirstName";
        QTest::newRow("no names, Нет") << "" << "" << false << "Фамилия" << false << "sedtLastName";
        QTest::newRow("no last name, Да") << "" << "Пётр" << true << "Фамилия" << true << "";
        QTest::newRow("both names") << "Петров" << "Пётр" << true << "" << true << "";
    }

    void theNameCheckOnApply()
    {
        QFETCH(QString, lastName);
        QFETCH(QString, firstName);
        QFETCH(bool, answer);
        QFETCH(QString, asked);
        QFETCH(bool, closed);
        QFETCH(QString, focused);
        PartyHost host;
        // One queued answer, given to the single question the row expects.
        host.prompt.answers = {answer};
        TfrmAutor *autor = host.dialogs.autor;
        // Clears fields left over from other use of the shared editor before typing this row's
        // names.
        autor->AutorClear();
        // Shown non-modally, so clickIn returns and the dialog's state can be read afterwards.
        autor->show();
        QVERIFY(QTest::qWaitForWindowExposed(autor));
        setTextOf(autor, QStringLiteral("sedtLastName"), lastName);
        setTextOf(autor, QStringLiteral("sedtFirstName"), firstName);
        clickIn(autor, QStringLiteral("sBitBtn1"));
        QCOMPARE(host.prompt.asked, asked.isEmpty() ? QStringList() : QStringList{asked});
        QCOMPARE(!autor->isVisible(), closed);
        // A dialog still open has not been accepted, so its result reads as Rejected.
        QCOMPARE(autor->result(), closed ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (!closed) {
            QVERIFY(!autor->OkPressed);
            QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focused);
            // The question was raised as belonging to the record dialog.
            QCOMPARE(host.prompt.places, QList{DescriptionPlace::ofRecordDialog()});
            // Closes the dialog that stayed open.
            autor->reject();
        } else {
            TPersonType person;
            // On close, the editor hands back exactly the names that were typed.
            autor->GetAutor(person);
            QCOMPARE(person.vFirstName, firstName);
            QCOMPARE(person.vLastName, lastName);
        }
    }

    // A document date that names no real day is shown in red and asked about; "Нет" keeps the dialog at it.
    void anImpossibleDocumentDateIsAskedAbout()
    {
        PartyHost host;
        // The first question gets "Нет" and the second "Да".
        host.prompt.answers = {false, true};
        TfrmAutor *autor = host.dialogs.autor;
        autor->AutorClear();
        autor->show();
        QVERIFY(QTest::qWaitForWindowExposed(autor));
        setTextOf(autor, QStringLiteral("sedtLastName"), QStringLiteral("Петров"));
        setTextOf(autor, QStringLiteral("sedtFirstName"), QStringLiteral("Пётр"));
        auto *date = autor->findChild<DateBox *>(QStringLiteral("dedtDocDate"));
        date->setFocus();
        // Moves the cursor to the start so the typed digits fill day, month and year in order.
        date->home(false);
        // Typed as 31-02-2020, which is the 31st of February, a day that does not exist.
        QTest::keyClicks(date, QStringLiteral("31022020"));
        QVERIFY(date->isImpossible());
        // A non-empty style sheet is the red marking of the impossible date.
        QVERIFY(!date->styleSheet().isEmpty());
        clickIn(autor, QStringLiteral("sBitBtn1"));
        // The prompt records the question with the date as shown in the box.
        QCOMPARE(host.prompt.asked, QStringList{QStringLiteral("date:31-02-2020")});
        QVERIFY(autor->isVisible());
        // After "Нет" the dialog stays open with focus back on the date.
        QCOMPARE(QApplication::focusWidget(), date);
        // "Да" lets it close, without a date.
        clickIn(autor, QStringLiteral("sBitBtn1"));
        QVERIFY(!autor->isVisible());
        TPersonType person;
        autor->GetAutor(person);
        QCOMPARE(person.vLastName, QStringLiteral("Петров"));
    }

    void cancellingTheAddressDialogKeepsTheAddressAndItsSummary()
    {
        PartyHost host;
        TfrmAutor *autor = host.dialogs.autor;
        const TPersonType person = samplePerson(QStringLiteral("Петров"), QStringLiteral("Пётр"), {});
        // Loads the person before exec, so the editor opens with this person's address.
        autor->SetAutor(person);
        // The address handler is arranged inside the editor's handler, just before the action that
        // opens the address dialog.
        whenModal(QStringLiteral("TfrmAutor"), [](QWidget *d) {
            whenModal(QStringLiteral("TfrmAddress"), [](QWidget *a) {
                QCOMPARE(textOf(a, QStringLiteral("sedtStreet")), QStringLiteral("Лесная"));
                setTextOf(a, QStringLiteral("sedtStreet"), QStringLiteral("Другая"));
                clickIn(a, QStringLiteral("sbtnCancel"));
            });
            d->findChild<QAction *>(QStringLiteral("scedtAddressButton"))->trigger();
            // Cancel leaves the summary at the person's own address.
            QCOMPARE(textOf(d, QStringLiteral("scedtAddress")), QStringLiteral("Тверь, Лесная, 3"));
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        // exec runs the arranged handlers and returns once sBitBtn1 accepts.
        QCOMPARE(autor->exec(), int(QDialog::Accepted));
        TPersonType back;
        autor->GetAutor(back);
        QCOMPARE(back.vAddress, person.vAddress);
        TAddressType shown;
        // After the cancel, the address dialog itself holds the record GetFreeAddress returns, not
        // the edited street.
        host.dialogs.address->GetAdderess(shown);
        QCOMPARE(shown, GetFreeAddress());
    }

    void acceptedAddressAndContactBecomeThePersons()
    {
        PartyHost host;
        TfrmAutor *autor = host.dialogs.autor;
        autor->SetAutor(samplePerson(QStringLiteral("Петров"), QStringLiteral("Пётр"), {}));
        whenModal(QStringLiteral("TfrmAutor"), [](QWidget *d) {
            whenModal(QStringLiteral("TfrmAddress"), [](QWidget *a) {
                // Adding a flat appends it to the address summary as ", 12".
                setTextOf(a, QStringLiteral("sedtFlat"), QStringLiteral("12"));
                clickIn(a, QStringLiteral("sbtnOk"));
            });
            d->findChild<QAction *>(QStringLiteral("scedtAddressButton"))->trigger();
            whenModal(QStringLiteral("TfrmContact"), [](QWidget *c) {
                auto *contact = static_cast<TfrmContact *>(c);
                // Adds a second e-mail row after the sample's one, so row 1 is the new row.
                contact->sbtnEMailAddClick();
                contact->mdtEMail.setValue(1, QStringLiteral("email"), QStringLiteral("b@c.ru"));
                clickIn(c, QStringLiteral("sbtnOk"));
            });
            d->findChild<QAction *>(QStringLiteral("scedtContactButton"))->trigger();
            QCOMPARE(textOf(d, QStringLiteral("scedtAddress")), QStringLiteral("Тверь, Лесная, 3, 12"));
            QCOMPARE(textOf(d, QStringLiteral("scedtContact")),
                     QStringLiteral("раб.тел.:12-34, факс:56-78, e-mail: Петров@mail.ru, e-mail: b@c.ru"));
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        autor->exec();
        TPersonType back;
        autor->GetAutor(back);
        QCOMPARE(back.vAddress.vFlat, QStringLiteral("12"));
        QCOMPARE(back.vContact.vEMails.size(), 2);
        // The new e-mail gets ID 2, following the sample e-mail's position.
        QCOMPARE(back.vContact.vEMails[1].vID, 2);
    }

    void theDocumentDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("stored");
        // A missing date and year 1 both show the empty mask and come back as no date.
        QTest::newRow("none") << QDate() << "  -  -    " << QDate();
        QTest::newRow("0001-01-01") << QDate(1, 1, 1) << "  -  -    " << QDate();
        QTest::newRow("real date") << QDate(2003, 4, 5) << "05-04-2003" << QDate(2003, 4, 5);
    }

    void theDocumentDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QFETCH(QDate, stored);
        PartyHost host;
        TPersonType person = samplePerson(QStringLiteral("Петров"), QStringLiteral("Пётр"), {});
        person.vDocDate = date;
        host.dialogs.autor->SetAutor(person);
        auto *box = host.dialogs.autor->findChild<DateBox *>(QStringLiteral("dedtDocDate"));
        QCOMPARE(box->displayText(), shown);
        TPersonType back;
        host.dialogs.autor->GetAutor(back);
        QCOMPARE(back.vDocDate, stored);
    }

    void anIncompleteDateIsNoDate()
    {
        DateBox box;
        box.show();
        // Day and month alone make no date; the year has to be complete first.
        QTest::keyClicks(&box, QStringLiteral("1203"));
        QCOMPARE(box.date(), QDate());
        QTest::keyClicks(&box, QStringLiteral("2020"));
        // Digits fill day, month, then year, so "12032020" is 12 March 2020.
        QCOMPARE(box.date(), QDate(2020, 3, 12));
        // Text naming an impossible day also gives no date.
        box.setText(QStringLiteral("31-02-2020"));
        QCOMPARE(box.date(), QDate());
    }

    void theINNTakesDigitsOnly()
    {
        PartyHost host;
        auto *inn = host.dialogs.autor->findChild<QLineEdit *>(QStringLiteral("sedtINN"));
        // Letters are dropped as they are typed, so "12аб3x" leaves "123".
        typeText(inn, QStringLiteral("12аб3x"));
        QCOMPARE(inn->text(), QStringLiteral("123"));
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included here.
QTEST_MAIN(AutorsDialogsTest)
#include "autorsdialogstest.moc"
