#pragma once

#include "model/memorytable.h"
#include "model/torgtype.h"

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

    MemoryTable mdtOrgs;

    // Rebuilds the table from the description's list and works on it.
    void SetOrgs(QList<TOrgType> &orgs);
    void OrgsClear();
    void RefreshOrgsNum();
    int rowCount() const { return mdtOrgs.rowCount(); }
    MemoryGrid *grid() const { return sdbgOrgs; }

public slots:
    void sbtnAddClick();
    void sbtEditClick();
    void sbtDelClick();

private:
    void enableRowButtons(bool enabled);

    TfrmOrg *m_org;
    QList<TOrgType> m_ownList;
    QList<TOrgType> *m_orgs = &m_ownList;
    MemoryGrid *sdbgOrgs;
    QPushButton *sbtnAdd, *sbtEdit, *sbtDel;
};
