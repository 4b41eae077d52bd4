#pragma once

#include "dialogs/missingfield.h"
#include "model/tpersontype.h"

#include <QDialog>

class ButtonEdit;
class DateBox;
class MissingValuePrompt;
class QLineEdit;
class QPlainTextEdit;
class TfrmAddress;
class TfrmContact;

// The person editor: an author, or the official person of an organisation.
// It keeps what the shared address and contact dialogs held before it was
// shown and puts it back when it closes, so an owner around it keeps its own.
class TfrmAutor : public QDialog
{
    Q_OBJECT

public:
    TfrmAutor(TfrmAddress *address, TfrmContact *contact, QWidget *parent = nullptr);

    void setMissingValuePrompt(MissingValuePrompt *prompt) { m_prompt = prompt; }

    void SetAutor(const TPersonType &autor);
    // The controls, address and contact into result; vAutorID stays as set.
    void GetAutor(TPersonType &result) const;
    void AutorClear();
    QString GetShortName() const;

    bool OkPressed = false;

    void done(int result) override;

public slots:
    void scedtAddressButtonClick();
    void scedtContactButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

    QLineEdit *sedtLastName, *sedtFirstName, *sedtFathersName, *sedtINN, *sedtDocKind, *sedtDocNum,
        *sedtDocOrg;
    DateBox *dedtDocDate;
    QPlainTextEdit *rchRank;
    ButtonEdit *scedtAddress, *scedtContact;

    TAddressType FAddress, FOldAddress;
    TContactType FContact, FOldContact;
    TfrmAddress *m_address;
    TfrmContact *m_contact;
    MissingField m_missing;
    MissingValuePrompt *m_prompt = nullptr;
};
