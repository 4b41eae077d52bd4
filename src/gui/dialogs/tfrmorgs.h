#pragma once

#include "model/orgstable.h"

#include <QDialog>

class MemoryGrid;
class QPushButton;
class TfrmOrg;

// The co-executing organisations. "+", "..." and "-" change the
// description's list at once; OK or Cancel only tells how the list closed.
class TfrmOrgs : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmOrgs(TfrmOrg *org, QWidget *parent = nullptr);

    // The table the dialog shows and changes: the session's; until given one, its own.
    void setTable(OrgsTable &table);
    OrgsTable &table() const { return *m_table; }

    // Rebuilds the table from the description's list and works on it.
    void SetOrgs(QList<TOrgType> &orgs);
    int rowCount() const { return m_table->rowCount(); }
    MemoryGrid *grid() const { return sdbgOrgs; }

public slots:
    void sbtnAddClick();
    void sbtEditClick();
    void sbtDelClick();

private:
    void enableRowButtons(bool enabled);

    TfrmOrg *m_org;
    OrgsTable m_ownTable;
    OrgsTable *m_table = &m_ownTable;
    MemoryGrid *sdbgOrgs;
    QPushButton *sbtnAdd, *sbtEdit, *sbtDel;
};
