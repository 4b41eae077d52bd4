/*
 * Person editor that keeps its own address and contact in FAddress and FContact while the address
 * and contact dialogs are shared with other owners. On each program-driven show FormActivate saves
 * what those dialogs hold into FOldAddress and FOldContact and loads the person's values; the
 * address and contact buttons edit them through EditForOwner. Every close that done lets through
 * runs FormClose, which reads the dialogs back into the person and restores the saved values. OK
 * sets OkPressed, and done runs FormCloseQuery before letting such an accept through.
 */
#include "dialogs/tfrmautor.h"

#include "dialogs/buttonedit.h"
#include "dialogs/datebox.h"
#include "dialogs/partyform.h"
#include "dialogs/tfrmaddress.h"
#include "dialogs/tfrmcontact.h"
#include "services/missingvalueprompt.h"
#include "model/freerecords.h"
#include "model/modelhelpers.h"
#include "model/partytexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

using namespace PartyForm;

namespace {
// The reader's value for a person written without a document date.
const QDate NoDocDate(1, 1, 1);
}

TfrmAutor::TfrmAutor(TfrmAddress *address, TfrmContact *contact, QWidget *parent)
    : QDialog(parent), m_address(address), m_contact(contact)
{
    setObjectName(QStringLiteral("TfrmAutor"));
    setWindowTitle(QStringLiteral("Р Е Д А К Т О Р - Автор"));
    auto *grid = new QGridLayout(this);
    grid->setColumnMinimumWidth(1, 400);
    int row = 0;
    auto add = [&](QWidget *editor, const QString &caption) {
        grid->addWidget(label(caption, this), row, 0, Qt::AlignTop);
        grid->addWidget(editor, row++, 1);
    };
    add(sedtLastName = lineEdit(QStringLiteral("sedtLastName"), this), QStringLiteral("Фамилия*"));
    add(sedtFirstName = lineEdit(QStringLiteral("sedtFirstName"), this), QStringLiteral("Имя*"));
    add(sedtFathersName = lineEdit(QStringLiteral("sedtFathersName"), this), QStringLiteral("Отчество"));
    grid->addWidget(label(QStringLiteral("* Поля обязательные для заполнения"), this), row++, 0, 1, 2);
    add(sedtINN = digitsEdit(QStringLiteral("sedtINN"), this), QStringLiteral("ИНН"));
    add(sedtDocKind = lineEdit(QStringLiteral("sedtDocKind"), this), QStringLiteral("Тип документа"));
    add(sedtDocNum = lineEdit(QStringLiteral("sedtDocNum"), this), QStringLiteral("Номер документа"));
    add(sedtDocOrg = lineEdit(QStringLiteral("sedtDocOrg"), this), QStringLiteral("Серия документа"));
    dedtDocDate = new DateBox(this);
    dedtDocDate->setObjectName(QStringLiteral("dedtDocDate"));
    dedtDocDate->setFixedWidth(100);
    add(dedtDocDate, QStringLiteral("Дата выдачи"));
    add(rchRank = textBox(QStringLiteral("rchRank"), 50, this), QStringLiteral("Должность,\nзвание"));
    add(scedtAddress = new ButtonEdit(QStringLiteral("scedtAddress"), this), QStringLiteral("Адрес"));
    add(scedtContact = new ButtonEdit(QStringLiteral("scedtContact"), this), QStringLiteral("Контакт"));
    QPushButton *ok = addButtons(this, grid, row, QStringLiteral("sBitBtn1"), QStringLiteral("sBitBtn2"));
    // OK marks the accept as coming from the button, so done checks it.
    connect(ok, &QPushButton::clicked, this, [this] {
        OkPressed = true;
        accept();
    });
    connect(scedtAddress, &ButtonEdit::buttonClicked, this, &TfrmAutor::scedtAddressButtonClick);
    connect(scedtContact, &ButtonEdit::buttonClicked, this, &TfrmAutor::scedtContactButtonClick);
}

void TfrmAutor::SetAutor(const TPersonType &autor)
{
    // Clearing first leaves the date box empty when the person carries NoDocDate, since the date
    // is then not set.
    AutorClear();
    sedtLastName->setText(autor.vLastName);
    sedtFirstName->setText(autor.vFirstName);
    sedtFathersName->setText(autor.vFathersName);
    sedtINN->setText(autor.vINN);
    sedtDocKind->setText(autor.vDocKind);
    sedtDocNum->setText(autor.vDocNum);
    sedtDocOrg->setText(autor.vDocOrg);
    if (autor.vDocDate != NoDocDate)
        dedtDocDate->setDate(autor.vDocDate);
    rchRank->setPlainText(autor.vRank);
    // The address and contact are kept in the members and shown as summary text; the shared
    // dialogs receive them only in FormActivate.
    FContact = autor.vContact;
    scedtContact->setText(ContactToStr(FContact));
    FAddress = autor.vAddress;
    scedtAddress->setText(AddressToStr(FAddress));
}

void TfrmAutor::GetAutor(TPersonType &result) const
{
    result.vLastName = sedtLastName->text();
    result.vFirstName = sedtFirstName->text();
    result.vFathersName = sedtFathersName->text();
    result.vINN = sedtINN->text();
    result.vDocKind = sedtDocKind->text();
    result.vDocNum = sedtDocNum->text();
    result.vDocOrg = sedtDocOrg->text();
    result.vDocDate = dedtDocDate->date();
    result.vRank = rchRank->toPlainText();
    result.vAddress = FAddress;
    result.vContact = FContact;
}

void TfrmAutor::AutorClear()
{
    for (QLineEdit *edit : {sedtLastName, sedtFirstName, sedtFathersName, sedtINN, sedtDocKind, sedtDocNum,
                            sedtDocOrg, static_cast<QLineEdit *>(scedtAddress),
                            static_cast<QLineEdit *>(scedtContact)})
        edit->clear();
    dedtDocDate->clearDate();
    rchRank->clear();
    FAddress = GetFreeAddress();
    FContact = GetFreeContact();
}

QString TfrmAutor::GetShortName() const
{
    return sedtLastName->text() + QLatin1Char(' ') + InitialOf(sedtFirstName->text()) + QLatin1Char(' ')
        + InitialOf(sedtFathersName->text());
}

void TfrmAutor::showEvent(QShowEvent *event)
{
    // A restore by the window system must not run FormActivate again, which would overwrite the
    // saved values with the person's own.
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
}

void TfrmAutor::FormActivate()
{
    // Reset before reading: GetAdderess writes only the texts and GetContact appends, so leftovers
    // from the last show would otherwise stay.
    FOldAddress = {};
    m_address->GetAdderess(FOldAddress);
    FOldContact = {};
    m_contact->GetContact(FOldContact);
    // From here until FormClose the shared dialogs hold this person's address and contact.
    m_address->SetAdderess(FAddress);
    m_contact->SetContact(FContact);
    OkPressed = false;
}

void TfrmAutor::scedtAddressButtonClick()
{
    // The shared dialog already shows FAddress; FAddress and the summary change only on OK.
    if (m_address->EditForOwner(FAddress))
        scedtAddress->setText(AddressToStr(FAddress));
}

void TfrmAutor::scedtContactButtonClick()
{
    if (m_contact->EditForOwner(FContact))
        scedtContact->setText(ContactToStr(FContact));
}

void TfrmAutor::done(int result)
{
    // A failed check clears OkPressed and keeps the dialog open without FormClose, so the shared
    // dialogs still hold this person's values.
    if (result == Accepted && OkPressed && !FormCloseQuery()) {
        OkPressed = false;
        return;
    }
    // Runs on Cancel as well, so the shared dialogs get their earlier content back however the
    // dialog closes.
    FormClose();
    QDialog::done(result);
}

// With both names empty the last name is the one reported.
bool TfrmAutor::FormCloseQuery()
{
    m_missing.FreeError();
    if (sedtFirstName->text().isEmpty())
        m_missing.SetError(QStringLiteral("Имя"), sedtFirstName);
    if (sedtLastName->text().isEmpty())
        m_missing.SetError(QStringLiteral("Фамилия"), sedtLastName);
    if (!m_missing.mayClose(m_prompt))
        return false;
    // A document date that does not exist would be kept as no date: the user says first.
    if (dedtDocDate->isImpossible() && m_prompt
        && !m_prompt->continueWithImpossibleDate(dedtDocDate->displayText(), DescriptionPlace::ofRecordDialog())) {
        // Refusing keeps the dialog open with focus on the date; with no prompt set the date is
        // not questioned.
        dedtDocDate->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TfrmAutor::FormClose()
{
    // After a Cancel in the address dialog it holds FAddress again, so reading it back leaves
    // FAddress as it was.
    m_address->GetAdderess(FAddress);
    // Cleared because GetContact appends to what it is given.
    FContact = {};
    m_contact->GetContact(FContact);
    m_address->SetAdderess(FOldAddress);
    m_contact->SetContact(FOldContact);
}
