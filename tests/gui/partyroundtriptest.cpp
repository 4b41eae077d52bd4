/*
 * Drives the real party, address, contact and notice dialogs of the main window as a user would.
 * It checks the missing-value prompts, undo in acceptance mode and a full save-and-reopen of every
 * party field. Each dialog is answered by a whenModal handler queued before the click or action
 * that opens it, and handlers nest when one dialog opens another. The tagged builders give every
 * field a distinct value, so a value written to the wrong field fails a comparison. Before models
 * are compared, comparable() clears the row numbers the contact dialog assigns.
 */
#include "app/missingvaluewindowprompt.h"
#include "app/tfrmerror.h"
#include "dialogs/datebox.h"
#include "dialogs/memorygrid.h"
#include "dialogs/partydialogs.h"
#include "dialogs/tfrmcontact.h"
#include "mainwindowfixture.h"
#include "modaldriver.h"
#include "testsupport.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// Every party field of a new description filled through the dialogs, saved,
// opened again: the description, the dialogs and the written file agree, and
// the file is what "geolrep resave" writes for it.
class PartyRoundTripTest : public QObject
{
    Q_OBJECT

private:
    // Writes a QLineEdit of that name if there is one, otherwise the QPlainTextEdit of that name.
    static void setText(QWidget *d, const QString &name, const QString &text)
    {
        if (auto *line = d->findChild<QLineEdit *>(name))
            line->setText(text);
        else
            d->findChild<QPlainTextEdit *>(name)->setPlainText(text);
    }

    static QString text(QWidget *d, const QString &name)
    {
        if (auto *line = d->findChild<QLineEdit *>(name))
            return line->text();
        return d->findChild<QPlainTextEdit *>(name)->toPlainText();
    }

    static TAddressType address(const QString &tag)
    {
        // Every field carries its own suffix after the tag, so a swapped pair of fields shows up.
        // The joined address text checked later reads "Зак-страна, Зак-обл, Зак-район, ..." in
        // field order.
        return {0, tag + "-страна", tag + "-обл", tag + "-район", tag + "-город", tag + "-улица", tag + "-дом",
                tag + "-блок", tag + "-кв", tag + "-индекс", tag + "-ящик", tag + "-сведения"};
    }

    static TContactType contact(const QString &tag, int kinds)
    {
        TContactType c;
        // Phone i gets row number i + 1, kind i % 5 and number tag + i. For example,
        // contact("Зак", 2) yields {1, 0, "Зак0"} and {2, 1, "Зак1"}, which the organisation
        // dialog later shows as "раб.тел.:Зак0, факс:Зак1". Two e-mails are always added after the
        // phones.
        for (int i = 0; i < kinds; ++i)
            c.vPhones.append({i + 1, i % 5, tag + QString::number(i)});
        c.vEMails = {{1, tag + "@one.ru"}, {2, tag + "@two.ru"}};
        return c;
    }

    static TPersonType person(const QString &tag, int day)
    {
        // Names are formed from the tag. person("Иван", 3) has last name "Иванов", first name
        // "Иваний", father's name "Иванич" and document date 3 February 2001. It shows in the main
        // window as "Иванов И И". Every person has three phones.
        return {0, tag + "ов", tag + "ий", tag + "ич", "123456", tag + "-паспорт", "N" + tag, "серия-" + tag,
                QDate(2001, 2, day), tag + " старший геолог", address(tag), contact(tag, 3)};
    }

    static TOrgType org(const QString &tag)
    {
        // The official person is person(tag + "лицо", 5), so org("Зак") has "Заклицоов" as its
        // contact person. Organisations themselves get two phones.
        return {0, tag + " описание", tag + " полное наименование", tag + "-кратко", "частная", "1027700000000",
                "7701000000", "770101001", address(tag), contact(tag, 2), person(tag + "лицо", 5)};
    }

    // Fills the active address dialog and accepts it.
    static void fillAddress(const TAddressType &a)
    {
        // Eleven texts are paired by index with eleven box names, and the loop bound of 11 must
        // match both arrays. The record's leading ID is not entered.
        whenModal(QStringLiteral("TfrmAddress"), [a](QWidget *d) {
            const QString values[] = {a.vCountry, a.vDistrict, a.vRegion, a.vSettlement, a.vStreet, a.vHouse,
                                      a.vBuilding, a.vFlat, a.vPostCode, a.vPostBox, a.vNontypical};
            const char *names[] = {"sedtCountry", "sedtDistrict", "sedtRegion", "sedtSettlement", "sedtStreet",
                                   "sedthouse", "sedtBuilding", "sedtFlat", "sedtPostCode", "sedtPostBox",
                                   "rchNontypical"};
            for (int i = 0; i < 11; ++i)
                setText(d, QString::fromLatin1(names[i]), values[i]);
            clickIn(d, QStringLiteral("sbtnOk"));
        });
    }

    // Adds the phones and e-mails row by row in the contact dialog.
    static void fillContact(const TContactType &c)
    {
        whenModal(QStringLiteral("TfrmContact"), [c](QWidget *d) {
            // The cast holds because the handler is registered for the TfrmContact dialog; it
            // gives access to the add handlers and the phone table.
            auto *dialog = static_cast<TfrmContact *>(d);
            auto *phones = d->findChild<MemoryGrid *>(QStringLiteral("sdbgPhone"));
            for (const TPhoneType &phone : c.vPhones) {
                // Each add appends a row, so the new row is always rowCount() - 1. The kind is set
                // in the table, and the number goes through the grid's model, as an edit in the
                // grid would.
                dialog->sbtnPhoneAddClick();
                const int row = dialog->mdtPhone.rowCount() - 1;
                dialog->mdtPhone.setValue(row, QStringLiteral("phonetype"), phone.vKind);
                phones->model()->setData(phones->tableIndex(row, QStringLiteral("phone")), phone.vNumber);
            }
            auto *emails = d->findChild<MemoryGrid *>(QStringLiteral("sdbgEMail"));
            for (const TEMailType &email : c.vEMails) {
                // E-mails follow the same pattern: add a row, then set the last row's address
                // through the grid model.
                dialog->sbtnEMailAddClick();
                emails->model()->setData(emails->tableIndex(dialog->mdtEMail.rowCount() - 1, QStringLiteral("email")),
                                         email.vEMail);
            }
            clickIn(d, QStringLiteral("sbtnOk"));
        });
    }

    static void fillPersonIn(QWidget *d, const TPersonType &p)
    {
        setText(d, QStringLiteral("sedtLastName"), p.vLastName);
        setText(d, QStringLiteral("sedtFirstName"), p.vFirstName);
        setText(d, QStringLiteral("sedtFathersName"), p.vFathersName);
        setText(d, QStringLiteral("sedtINN"), p.vINN);
        setText(d, QStringLiteral("sedtDocKind"), p.vDocKind);
        setText(d, QStringLiteral("sedtDocNum"), p.vDocNum);
        setText(d, QStringLiteral("sedtDocOrg"), p.vDocOrg);
        // The date box takes a QDate directly rather than text.
        d->findChild<DateBox *>(QStringLiteral("dedtDocDate"))->setDate(p.vDocDate);
        setText(d, QStringLiteral("rchRank"), p.vRank);
        // The address handler is queued before the action that opens the address dialog, since the
        // action returns only once that dialog is closed. The contact pair below works the same
        // way.
        fillAddress(p.vAddress);
        d->findChild<QAction *>(QStringLiteral("scedtAddressButton"))->trigger();
        fillContact(p.vContact);
        d->findChild<QAction *>(QStringLiteral("scedtContactButton"))->trigger();
        // OK of the person dialog, pressed only after the address and contact dialogs have been
        // answered and closed.
        clickIn(d, QStringLiteral("sBitBtn1"));
    }

    static void fillPerson(const TPersonType &p)
    {
        // The same TfrmAutor handler fills both authors and an organisation's official person.
        whenModal(QStringLiteral("TfrmAutor"), [p](QWidget *d) { fillPersonIn(d, p); });
    }

    static void fillOrg(const TOrgType &o)
    {
        whenModal(QStringLiteral("TfrmOrg"), [o](QWidget *d) {
            setText(d, QStringLiteral("rchFullName"), o.vFullName);
            setText(d, QStringLiteral("sedtShortName"), o.vShortName);
            setText(d, QStringLiteral("sedtOwnerShip"), o.vOwnerShip);
            setText(d, QStringLiteral("sedtOGRN"), o.vOGRN);
            setText(d, QStringLiteral("sedtINN"), o.vINN);
            setText(d, QStringLiteral("sedtKPP"), o.vKPP);
            setText(d, QStringLiteral("rchOrgString"), o.vOrganizationString);
            fillAddress(o.vAddress);
            d->findChild<QAction *>(QStringLiteral("scedtAddressButton"))->trigger();
            fillContact(o.vContact);
            d->findChild<QAction *>(QStringLiteral("scedtContactButton"))->trigger();
            // The official person's dialog is a TfrmAutor opened from inside the organisation
            // dialog and answered by a nested handler.
            fillPerson(o.vOfficialPerson);
            d->findChild<QAction *>(QStringLiteral("scedtContactPersonButton"))->trigger();
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
    }

    // Row numbers of phones and e-mails are the dialog's, not the file's.
    static TContactType withoutRowNumbers(TContactType c)
    {
        // Works on a copy, so the expected values stay intact; the contact's own ID is cleared
        // along with the row numbers.
        c.vID = 0;
        for (TPhoneType &phone : c.vPhones)
            phone.vID = 0;
        for (TEMailType &email : c.vEMails)
            email.vID = 0;
        return c;
    }
    static TPersonType comparable(TPersonType p)
    {
        p.vContact = withoutRowNumbers(p.vContact);
        return p;
    }
    static TOrgType comparable(TOrgType o)
    {
        o.vContact = withoutRowNumbers(o.vContact);
        // An organisation clears its own contact rows and, through the person overload, those of
        // its official person.
        o.vOfficialPerson = comparable(o.vOfficialPerson);
        return o;
    }

    static void click(MainWindowFixture &f, const char *name)
    {
        // Looks up a button anywhere under the fixture's window by object name.
        f.find<QAbstractButton>(QString::fromLatin1(name))->click();
    }

private slots:
    // The dialogs ask in the program's missing-value window: "Нет" keeps the
    // dialog open at the named box, "Да" lets it close.
    void theDialogsAskInTheMissingValueWindow()
    {
        MainWindowFixture f;
        TfrmMain &window = *f.window;
        // The program's own prompt, made as the editor makes it.
        MissingValueWindowPrompt prompt(*window.errorWindow(),
                                        [&window](const DescriptionPlace &place) { return window.editorOf(place); });
        TfrmMain::Services services = f.services();
        services.missingValuePrompt = &prompt;
        // Installed before start(), as part of the window's services.
        window.setServices(services);
        f.start();
        QString asked;
        // Only the last name is filled, so pressing OK leaves "Имя" empty and the dialog asks
        // about it.
        whenModal(QStringLiteral("TfrmAutor"), [&](QWidget *d) {
            setText(d, QStringLiteral("sedtLastName"), QStringLiteral("Петров"));
            // Queued inside the author handler before OK, because OK opens the missing-value
            // window from within the author dialog.
            whenModal(QStringLiteral("TfrmError"), [&](QWidget *e) {
                asked = static_cast<TfrmError *>(e)->errorText();
                QCOMPARE(e->windowTitle(), QStringLiteral("  В н и м а н и е"));
                // "Нет" must leave the author dialog open with focus moved to the first-name box,
                // as the next two checks require.
                clickIn(e, QStringLiteral("btnNo"));
            });
            clickIn(d, QStringLiteral("sBitBtn1"));
            QVERIFY(d->isVisible());
            QCOMPARE(d->focusWidget()->objectName(), QStringLiteral("sedtFirstName"));
            // A second OK asks again, and "Да" this time lets the dialog close and store the
            // author with only a last name.
            whenModal(QStringLiteral("TfrmError"), [](QWidget *e) { clickIn(e, QStringLiteral("btnYes")); });
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        // The author handler is already queued, so this button opens the first author's dialog
        // into it.
        window.findChild<QAbstractButton *>(QStringLiteral("btnAut1"))->click();
        QCOMPARE(asked, QStringLiteral("Не заполнено обязательное поле:\n\"Имя\"\nпродолжить не зависимо от этого?"));
        QCOMPARE(window.session().fields().vAutors.size(), 1);
        QCOMPARE(window.session().fields().vAutors[0].vLastName, QStringLiteral("Петров"));
        QVERIFY(window.session().isModified());
        // Clears the flag once checked, so the fixture ends with no unsaved changes.
        window.session().setModified(false);
    }

    // A prompt given to the window later reaches the dialogs as well.
    void theDialogsAskThroughTheWindowsPrompt()
    {
        MainWindowFixture f;
        f.start();
        // The address dialog is closed with OK while every box is empty, then the organisation
        // dialog with OK while its short name is empty. Both ask through f.prompt.
        whenModal(QStringLiteral("TfrmAddress"), [](QWidget *d) { clickIn(d, QStringLiteral("sbtnOk")); });
        whenModal(QStringLiteral("TfrmOrg"), [](QWidget *d) {
            d->findChild<QAction *>(QStringLiteral("scedtAddressButton"))->trigger();
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        click(f, "btnOrgZ");
        // One question per missing value, in the order asked: the address's settlement first, then
        // the organisation's short name. Both are asked at the record-dialog place.
        QCOMPARE(f.prompt.asked, (QStringList{QStringLiteral("Город (поселок)"), QStringLiteral("Краткое наименование")}));
        QCOMPARE(f.prompt.places, QList<DescriptionPlace>(2, DescriptionPlace::ofRecordDialog()));
        f.window->session().setModified(false);
    }

    // Acceptance mode through the window itself: the notice commands are taken back by "Отмена"
    // of the main toolbar, and the Delete key still removes an author.
    void acceptanceCommandsThroughTheWindow()
    {
        MainWindowFixture f;
        f.start();
        // Opens a written full description with acceptance mode on.
        f.open(f.writeFullDescription(), true);
        const QList<TIzvType> before = f.window->session().fields().vIzvs;
        // The full description holds two notices, the baseline for both undos.
        QCOMPARE(before.size(), 2);

        whenModal(QStringLiteral("TfrmIzv"), [](QWidget *d) {
            setText(d, QStringLiteral("rchIzvText"), QStringLiteral("третье"));
            clickIn(d, QStringLiteral("sBitBtn1"));
        });
        click(f, "sbtIzvAdd");
        QCOMPARE(f.window->session().fields().vIzvs.size(), 3);
        // A single undo must take back the whole add, leaving the list equal to before.
        click(f, "tbtUndo");
        QCOMPARE(f.window->session().fields().vIzvs, before);

        MemoryGrid::selectRow(f.find<QTableView>(QStringLiteral("dbgIzv")), 0);
        click(f, "sbtnIzvDel");
        // Deleting row 0 leaves only the second notice.
        QCOMPARE(f.window->session().fields().vIzvs, QList<TIzvType>{before[1]});
        click(f, "tbtUndo");
        QCOMPARE(f.window->session().fields().vIzvs, before);

        const QList<TPersonType> autors = f.window->session().fields().vAutors;
        QCOMPARE(autors.size(), 3);
        // Delete asks for confirmation in a message box, so the Ok handler is queued before the
        // key is sent.
        whenModal(QStringLiteral("QMessageBox"), [](QWidget *box) { answerBox(box, QMessageBox::Ok); });
        QTest::keyClick(f.find<QLineEdit>(QStringLiteral("edtAut2")), Qt::Key_Delete);
        // The Delete key on the second author's box removes that author: of three, the first and
        // third remain.
        QCOMPARE(f.window->session().fields().vAutors, (QList<TPersonType>{autors[0], autors[2]}));
        QVERIFY(f.window->session().isModified());
        f.window->session().setModified(false);
    }

    void everyPartyFieldSurvivesSaveAndOpen()
    {
        MainWindowFixture f;
        f.start();
        // Distinct tags make the three single organisations differ in every field, so one stored
        // in the wrong slot fails.
        const TOrgType orgIsp = org("Исп"), pOrgIsp = org("Подр"), orgZ = org("Зак");
        // Texts longer than the columns of the working tables (names, phones, e-mails) are kept whole.
        const QString longTag = QStringLiteral("Соисп2") + QString(120, QChar(u'ж'));
        // The second co-executor's tag is 126 characters long: "Соисп2" followed by 120 letters.
        const QList<TOrgType> coexecutors = {org("Соисп1"), org(longTag)};
        const QList<TPersonType> autors = {person("Петр", 1), person("Сидор", 2), person("Иван", 3),
                                           person(QStringLiteral("Федор") + QString(110, QChar(u'щ')), 4)};
        const QList<TIzvType> izvs = {{true, "Извещение о приемке"}, {false, "Замечание о качестве сканов"}};

        // Each fillOrg queues its handler before the button that opens that organisation's dialog.
        fillOrg(orgIsp);
        click(f, "btnOrgIsp");
        fillOrg(pOrgIsp);
        click(f, "btnPOrgIsp");
        fillOrg(orgZ);
        click(f, "btnOrgZ");
        whenModal(QStringLiteral("TfrmOrgs"), [&](QWidget *list) {
            for (const TOrgType &o : coexecutors) {
                // Inside the list dialog, each organisation is queued and then added with sbtnAdd,
                // which opens the organisation dialog from the list. The list closes with sBitBtn1
                // once both are in.
                fillOrg(o);
                clickIn(list, QStringLiteral("sbtnAdd"));
            }
            clickIn(list, QStringLiteral("sBitBtn1"));
        });
        click(f, "btnOrgS");
        for (int i = 0; i < 3; ++i) {
            fillPerson(autors[i]);
            // "btnAut%1" gives btnAut1 to btnAut3. The temporary QByteArray lives to the end of
            // the statement, so constData() stays valid for the click.
            click(f, QStringLiteral("btnAut%1").arg(i + 1).toLatin1().constData());
        }
        whenModal(QStringLiteral("TfrmAutors"), [&](QWidget *list) {
            // The fourth author goes in through the full author list rather than a numbered
            // button.
            fillPerson(autors[3]);
            clickIn(list, QStringLiteral("sbtnAdd"));
            clickIn(list, QStringLiteral("sBitBtn1"));
        });
        click(f, "btnOtherAut");
        // The captions count list entries: four authors and two co-executors.
        QCOMPARE(f.find<QAbstractButton>(QStringLiteral("btnOtherAut"))->text(), QStringLiteral("Все авторы (4)"));
        QCOMPARE(f.find<QAbstractButton>(QStringLiteral("btnOrgS"))->text(),
                 QStringLiteral("Орг. соисполнители (2)"));
        QVERIFY(f.window->session().isModified());

        const QString file = f.dir.filePath(QStringLiteral("parties.xml"));
        // Answers the fixture's save dialog with this path, so tbtSaveXMLClick writes there.
        f.dialogs.saveAnswer = file;
        f.window->tbtSaveXMLClick();
        // A successful save clears the modified flag.
        QVERIFY(!f.window->session().isModified());

        // Notices are written in acceptance mode.
        f.open(file, true);
        QVERIFY(f.window->session().isAcceptance());
        for (const TIzvType &izv : izvs) {
            whenModal(QStringLiteral("TfrmIzv"), [izv](QWidget *d) {
                // vIsIzv chooses the radio button: true picks srbtIzv and false picks srbtZam. The
                // text is then set and OK pressed.
                d->findChild<QRadioButton *>(izv.vIsIzv ? QStringLiteral("srbtIzv") : QStringLiteral("srbtZam"))->click();
                setText(d, QStringLiteral("rchIzvText"), izv.vText);
                clickIn(d, QStringLiteral("sBitBtn1"));
            });
            click(f, "sbtIzvAdd");
        }
        // Saves the added notices into the description, which was opened from the same file.
        f.window->tbtSaveXMLClick();
        QVERIFY(!f.window->session().isModified());

        // Reopened outside acceptance mode, so the checks read back what both saves wrote.
        f.open(file, false);
        QVERIFY(!f.window->session().isAcceptance());
        const TERModelType &m = f.window->session().fields();
        // Both sides pass through comparable(), since only the numbering of contact rows may
        // differ.
        QCOMPARE(comparable(m.vOrgIsp), comparable(orgIsp));
        QCOMPARE(comparable(m.vPOrgIsp), comparable(pOrgIsp));
        QCOMPARE(comparable(m.vOrgZ), comparable(orgZ));
        QCOMPARE(m.vOrgs.size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(comparable(m.vOrgs[i]), comparable(coexecutors[i]));
        QCOMPARE(m.vAutors.size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(comparable(m.vAutors[i]), comparable(autors[i]));
        // Notices carry no row numbers and are compared as they are.
        QCOMPARE(m.vIzvs, izvs);

        // The window and the dialogs show the same values.
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("edtOrgZ"))->text(), QStringLiteral("Зак-кратко"));
        // Author 3 was person("Иван", 3); the box shows the last name and the initials of the
        // first name and father's name.
        QCOMPARE(f.find<QLineEdit>(QStringLiteral("edtAut3"))->text(), QStringLiteral("Иванов И И"));
        QCOMPARE(f.find<QAbstractButton>(QStringLiteral("btnOtherAut"))->text(), QStringLiteral("Все авторы (4)"));
        // Opens the stored customer organisation again and checks the texts its dialog derives:
        // the joined address, the contact line and the contact person's short name.
        whenModal(QStringLiteral("TfrmOrg"), [&](QWidget *d) {
            QCOMPARE(text(d, QStringLiteral("rchFullName")), orgZ.vFullName);
            QCOMPARE(text(d, QStringLiteral("sedtKPP")), orgZ.vKPP);
            QCOMPARE(text(d, QStringLiteral("scedtAddress")),
                     QStringLiteral("Зак-страна, Зак-обл, Зак-район, Зак-город, Зак-улица, Зак-дом, Зак-блок, "
                                    "Зак-кв, Зак-индекс, Зак-ящик, Зак-сведения"));
            QCOMPARE(text(d, QStringLiteral("scedtContact")),
                     QStringLiteral("раб.тел.:Зак0, факс:Зак1, e-mail: Зак@one.ru, e-mail: Зак@two.ru"));
            QCOMPARE(text(d, QStringLiteral("scedtContactPerson")), QStringLiteral("Заклицоов З З"));
            // sBitBtn2 closes without storing, so the model stays unmodified, as checked after the
            // author dialog too.
            clickIn(d, QStringLiteral("sBitBtn2"));
        });
        click(f, "btnOrgZ");
        whenModal(QStringLiteral("TfrmAutor"), [&](QWidget *d) {
            QCOMPARE(text(d, QStringLiteral("sedtDocOrg")), autors[1].vDocOrg);
            // autors[1] was made with day 2, so its date of 2 February 2001 reads "02-02-2001".
            QCOMPARE(text(d, QStringLiteral("dedtDocDate")), QStringLiteral("02-02-2001"));
            QCOMPARE(text(d, QStringLiteral("rchRank")), autors[1].vRank);
            clickIn(d, QStringLiteral("sBitBtn2"));
        });
        click(f, "btnAut2");
        QVERIFY(!f.window->session().isModified());

        // The file is exactly what the command-line tool writes for it.
        const QString resaved = f.dir.filePath(QStringLiteral("resaved.xml"));
        QProcess tool;
        // Runs the resave tool from the test binaries' directory on the saved file, writing
        // resaved.xml with the acceptance option.
        tool.start(TestSupport::binDir() + QStringLiteral("/geolrep"),
                   {QStringLiteral("resave"), file, resaved, QStringLiteral("--acceptance")});
        // Waits at most 30 seconds for the tool to finish.
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        // The two files must be equal byte for byte.
        QCOMPARE(TestSupport::readFile(resaved), TestSupport::readFile(file));
        const QByteArray xml = TestSupport::readFile(file);
        QVERIFY(xml.contains(QStringLiteral("Comment=\"Замечание о качестве сканов\"").toUtf8()));
        // Looks for the fourth author's whole first name in the UTF-8 bytes of the file.
        QVERIFY(xml.contains((QStringLiteral("Федор") + QString(110, QChar(u'щ')) + QStringLiteral("ий")).toUtf8()));
    }
};

// QTEST_MAIN supplies main(). The .moc include that follows is needed because Q_OBJECT is declared
// in this .cpp file.
QTEST_MAIN(PartyRoundTripTest)
#include "partyroundtriptest.moc"
