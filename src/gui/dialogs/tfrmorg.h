/*
 * Declares the organisation editor dialog, which is handed the person, address and contact
 * editors, keeps the organisation's address, contact and official person as whole values beside
 * its text fields, and opens those editors from its three button-edit fields.
 */
#pragma once

#include "dialogs/missingfield.h"
#include "model/torgtype.h"

#include <QDialog>

class ButtonEdit;
class MissingValuePrompt;
class QLineEdit;
class QPlainTextEdit;
class TfrmAddress;
class TfrmAutor;
class TfrmContact;

// The organisation editor for every role; its official person is edited in
// the person editor.
class TfrmOrg : public QDialog
{
    Q_OBJECT

public:
    // The three editor dialogs are passed in, not created here, so several organisation editors
    // can share them.
    TfrmOrg(TfrmAutor *autor, TfrmAddress *address, TfrmContact *contact, QWidget *parent = nullptr);

    void setMissingValuePrompt(MissingValuePrompt *prompt) { m_prompt = prompt; }

    // Loads an organisation into the text fields and the three held values; OrgClear empties them
    // instead.
    void SetOrg(const TOrgType &org);
    // The texts, address, contact and official person into result; other fields stay.
    void GetOrg(TOrgType &result) const;
    void OrgClear();
    QString OrgAsText() const;

    bool OkPressed = false;

    void done(int result) override;

public slots:
    void scedtAddressButtonClick();
    void scedtContactButtonClick();
    void scedtContactPersonButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    bool FormCloseQuery();

    QPlainTextEdit *rchFullName, *rchOrgString;
    QLineEdit *sedtShortName, *sedtOwnerShip, *sedtOGRN, *sedtINN, *sedtKPP;
    ButtonEdit *scedtAddress, *scedtContact, *scedtContactPerson;

    // These hold the values last taken from the address, contact and person editors until GetOrg
    // copies them out.
    TAddressType FAddress;
    TContactType FContact;
    TPersonType FContactPerson;
    TfrmAutor *m_autor;
    TfrmAddress *m_address;
    TfrmContact *m_contact;
    MissingField m_missing;
    MissingValuePrompt *m_prompt = nullptr;
};
