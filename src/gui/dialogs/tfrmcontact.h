#pragma once

#include "model/memorytable.h"
#include "model/tcontacttype.h"

#include <QDialog>

class MemoryGrid;
class QPushButton;

// The contact dialog, one instance shared by the person and organisation
// editors: a phone table and an e-mail table. A row stored with an empty
// number (address) is dropped and the rows are numbered again.
class TfrmContact : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmContact(QWidget *parent = nullptr);
    ~TfrmContact() override;

    MemoryTable mdtPhoneType;
    MemoryTable mdtPhone;
    MemoryTable mdtEMail;

    void SetContact(const TContactType &contact);
    // Appends the rows to result (callers pass an empty contact).
    void GetContact(TContactType &result);
    void ContactClear();
    // Shows the dialog for an owner: on OK its rows replace contact; on
    // Cancel the dialog gets back what it showed before, for the next owner.
    bool EditForOwner(TContactType &contact);

    bool OkPressed = false;

public slots:
    void sbtnPhoneAddClick();
    void sbtnPhoneDelClick();
    void sbtnEMailAddClick();
    void sbtnEMailDelClick();
    void sdbgPhoneExit();
    void sdbgEMailExit();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Watches where the focus goes, to store a row left in a grid; ended before the members go,
    // since destroying the children moves the focus.
    QMetaObject::Connection m_focusWatch;

    // One of the two tables with its grid and the row not yet stored.
    struct Table
    {
        MemoryTable *table;
        MemoryGrid *grid;
        QString valueColumn;
        int pending = -1;
    };

    MemoryGrid *addGroup(const QString &caption, const QString &name, Table &table, const QString &addName,
                         const QString &delName, void (TfrmContact::*add)(), void (TfrmContact::*del)());
    void addRow(Table &t, const QVariantMap &values);
    void deleteRow(Table &t);
    void storePending(Table &t);
    void watchRows(Table &t);
    void storeLeftGrids(QWidget *now);

    Table m_phones;
    Table m_emails;
    bool m_filling = false;
};
