/*
 * Edits an organisation. The person, address and contact editors are passed in and shared with
 * other owners. The form keeps its own copies in FAddress, FContact and FContactPerson, and the
 * matching boxes show only a text form of them, with buttons that open the shared editors. SetOrg
 * clears and then fills the form, and GetOrg reads it back. done lets an OK close the dialog only
 * when FormCloseQuery accepts it.
 */
#include "dialogs/tfrmorg.h"

#include "dialogs/buttonedit.h"
#include "dialogs/partyform.h"
#include "dialogs/tfrmaddress.h"
#include "dialogs/tfrmautor.h"
#include "dialogs/tfrmcontact.h"
#include "model/freerecords.h"
#include "model/partytexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace PartyForm;

TfrmOrg::TfrmOrg(TfrmAutor *autor, TfrmAddress *address, TfrmContact *contact, QWidget *parent)
    : QDialog(parent), m_autor(autor), m_address(address), m_contact(contact)
{
    setObjectName(QStringLiteral("TfrmOrg"));
    setWindowTitle(QStringLiteral("Р Е Д А К Т О Р - Организация"));
    auto *grid = new QGridLayout(this);
    grid->setColumnMinimumWidth(1, 440);
    int row = 0;
    // The lambda captures row by reference, so each call puts its caption and editor on the next
    // grid row.
    auto add = [&](QWidget *editor, const QString &caption) {
        grid->addWidget(label(caption, this), row, 0, Qt::AlignTop);
        grid->addWidget(editor, row++, 1);
    };
    add(rchFullName = textBox(QStringLiteral("rchFullName"), 50, this), QStringLiteral("Полное наименование"));
    add(sedtShortName = lineEdit(QStringLiteral("sedtShortName"), this), QStringLiteral("Краткое наименование*"));
    add(scedtAddress = new ButtonEdit(QStringLiteral("scedtAddress"), this), QStringLiteral("Адрес*"));
    // This note takes a whole row across both columns, between the address and ownership rows.
    grid->addWidget(label(QStringLiteral("* Поле обязательное для заполнения"), this), row++, 0, 1, 2);
    add(sedtOwnerShip = lineEdit(QStringLiteral("sedtOwnerShip"), this), QStringLiteral("Собственность"));
    add(sedtOGRN = digitsEdit(QStringLiteral("sedtOGRN"), this), QStringLiteral("ОГРН"));
    add(sedtINN = digitsEdit(QStringLiteral("sedtINN"), this), QStringLiteral("ИНН"));
    add(sedtKPP = digitsEdit(QStringLiteral("sedtKPP"), this), QStringLiteral("КПП"));
    add(rchOrgString = textBox(QStringLiteral("rchOrgString"), 50, this), QStringLiteral("Описание"));
    add(scedtContact = new ButtonEdit(QStringLiteral("scedtContact"), this), QStringLiteral("Контакт"));
    add(scedtContactPerson = new ButtonEdit(QStringLiteral("scedtContactPerson"), this),
        QStringLiteral("Контактное лицо"));
    QPushButton *ok = addButtons(this, grid, row, QStringLiteral("sBitBtn1"), QStringLiteral("sBitBtn2"));
    // OkPressed marks an accept that came from the OK button, and done checks only those.
    connect(ok, &QPushButton::clicked, this, [this] {
        OkPressed = true;
        accept();
    });
    connect(scedtAddress, &ButtonEdit::buttonClicked, this, &TfrmOrg::scedtAddressButtonClick);
    connect(scedtContact, &ButtonEdit::buttonClicked, this, &TfrmOrg::scedtContactButtonClick);
    connect(scedtContactPerson, &ButtonEdit::buttonClicked, this, &TfrmOrg::scedtContactPersonButtonClick);
}

void TfrmOrg::SetOrg(const TOrgType &org)
{
    OrgClear();
    rchOrgString->setPlainText(org.vOrganizationString);
    rchFullName->setPlainText(org.vFullName);
    sedtShortName->setText(org.vShortName);
    sedtOwnerShip->setText(org.vOwnerShip);
    sedtOGRN->setText(org.vOGRN);
    sedtINN->setText(org.vINN);
    sedtKPP->setText(org.vKPP);
    // The person editor is loaded first, so that GetShortName gives the short form of this
    // organisation's official person for the box.
    m_autor->SetAutor(org.vOfficialPerson);
    FContactPerson = org.vOfficialPerson;
    scedtContactPerson->setText(m_autor->GetShortName());
    FAddress = org.vAddress;
    scedtAddress->setText(AddressToStr(FAddress));
    FContact = org.vContact;
    scedtContact->setText(ContactToStr(FContact));
}

void TfrmOrg::GetOrg(TOrgType &result) const
{
    result.vOrganizationString = rchOrgString->toPlainText();
    result.vFullName = rchFullName->toPlainText();
    result.vShortName = sedtShortName->text();
    result.vOwnerShip = sedtOwnerShip->text();
    result.vOGRN = sedtOGRN->text();
    result.vINN = sedtINN->text();
    result.vKPP = sedtKPP->text();
    result.vAddress = FAddress;
    result.vContact = FContact;
    result.vOfficialPerson = FContactPerson;
}

void TfrmOrg::OrgClear()
{
    rchOrgString->clear();
    rchFullName->clear();
    // ButtonEdit is a QLineEdit, and the casts give the initializer list a single element type.
    for (QLineEdit *edit : {sedtShortName, sedtOwnerShip, sedtOGRN, sedtINN, sedtKPP,
                            static_cast<QLineEdit *>(scedtAddress), static_cast<QLineEdit *>(scedtContact),
                            static_cast<QLineEdit *>(scedtContactPerson)})
        edit->clear();
    // Fresh records from the GetFree functions, so a cleared form yields an empty address, contact
    // and person.
    FAddress = GetFreeAddress();
    FContact = GetFreeContact();
    FContactPerson = GetFreeAutor();
    // The person editor starts empty too, not with the last organisation's person.
    m_autor->AutorClear();
}

QString TfrmOrg::OrgAsText() const
{
    const QString shortName = sedtShortName->text();
    // The short name is preferred. When it is empty the full name is used, and when both are empty
    // the text is empty.
    return shortName.isEmpty() ? rchFullName->toPlainText() : shortName;
}

void TfrmOrg::showEvent(QShowEvent *event)
{
    // Only shows asked for by the program reload the shared editors.
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

void TfrmOrg::FormActivate()
{
    // The shared editors get this organisation's address and contact before the user can open
    // them, replacing whatever another owner left there.
    m_address->SetAdderess(FAddress);
    m_contact->SetContact(FContact);
    OkPressed = false;
}

void TfrmOrg::scedtAddressButtonClick()
{
    // The box text is refreshed only when EditForOwner reports OK.
    if (m_address->EditForOwner(FAddress))
        scedtAddress->setText(AddressToStr(FAddress));
}

void TfrmOrg::scedtContactButtonClick()
{
    if (m_contact->EditForOwner(FContact))
        scedtContact->setText(ContactToStr(FContact));
}

void TfrmOrg::scedtContactPersonButtonClick()
{
    // On Cancel the person editor is given FContactPerson back, so its next opening shows the
    // stored person rather than the dropped edits.
    if (m_autor->exec() == Accepted) {
        m_autor->GetAutor(FContactPerson);
        scedtContactPerson->setText(AutorToShortStr(FContactPerson));
    } else {
        m_autor->SetAutor(FContactPerson);
    }
}

void TfrmOrg::done(int result)
{
    // Only an OK-button accept is checked. A failed check keeps the dialog open and clears
    // OkPressed, so a later accept that does not come from the button closes without the check.
    if (result == Accepted && OkPressed && !FormCloseQuery()) {
        OkPressed = false;
        return;
    }
    QDialog::done(result);
}

// The address, though marked as required, is not asked about here.
bool TfrmOrg::FormCloseQuery()
{
    // FreeError drops the errors from the last attempt before the short name is checked again. The
    // result is mayClose's answer.
    m_missing.FreeError();
    if (sedtShortName->text().isEmpty())
        m_missing.SetError(QStringLiteral("Краткое наименование"), sedtShortName);
    return m_missing.mayClose(m_prompt);
}
