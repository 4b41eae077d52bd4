#pragma once

#include "dialogs/missingfield.h"
#include "model/taddresstype.h"

#include <QDialog>

class MissingValuePrompt;

// The address dialog, one instance shared by the person and organisation
// editors: its content is the working value that its owners load and read.
class TfrmAddress : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAddress(QWidget *parent = nullptr);

    void setMissingValuePrompt(MissingValuePrompt *prompt) { m_prompt = prompt; }

    void SetAdderess(const TAddressType &address);
    // The eleven texts into result; its other fields stay.
    void GetAdderess(TAddressType &result) const;
    void AddressClear();
    // Shows the dialog for an owner: on OK the texts go into address; on
    // Cancel the dialog gets back what it showed before, for the next owner.
    bool EditForOwner(TAddressType &address);

    bool OkPressed = false;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sbtnOkClick();
    bool FormCloseQuery();
    QList<QWidget *> m_boxes; // one for each address field, in the catalogue's order
    MissingField m_missing;
    MissingValuePrompt *m_prompt = nullptr;
};
