#pragma once

#include "dialogs/partycontext.h"

#include <QObject>

class QAbstractButton;
class PlaceMap;
class QGroupBox;
class QLineEdit;
class TfrmOrg;
class TfrmOrgs;

// The organisations group of the main window: the three single roles and
// the co-executors button "Орг. соисполнители (n)".
class OrgsGroup : public QObject
{
    Q_OBJECT

public:
    // Finds edtOrgIsp, edtPOrgIsp, edtOrgZ, their buttons and btnOrgS among the places.
    OrgsGroup(QWidget *window, const PlaceMap &places, TfrmOrgs *orgs, TfrmOrg *org, PartyContext context);

    // The group "Организации" with its named boxes and buttons.
    static QGroupBox *createBox(QWidget *parent);

    void btnOrgIspClick();
    void btnPOrgIspClick();
    void btnOrgZClick();
    void btnOrgSClick();
    // After a load or a new description: the boxes and the count follow the description.
    void ShowOrgs();

private:
    void editRole(TOrgType &role, QLineEdit *box);
    void showCount(int count);

    QLineEdit *edtOrgIsp, *edtPOrgIsp, *edtOrgZ;
    QAbstractButton *btnOrgS;
    TfrmOrgs *m_orgs;
    TfrmOrg *m_org;
    PartyContext m_context;
};
