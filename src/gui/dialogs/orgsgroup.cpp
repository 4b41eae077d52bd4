/*
 * Connects the organisation boxes and buttons built by createBox to the description's single roles
 * vOrgIsp, vPOrgIsp and vOrgZ and to its co-executor list vOrgs. Each role button opens the
 * organisation dialog on its role, writes the role back on acceptance and shows the dialog's text
 * in the box. The co-executor button opens the list dialog and updates its count. ShowOrgs refills
 * all of it from the description.
 */
#include "dialogs/orgsgroup.h"

#include "dialogs/placemap.h"
#include "dialogs/tfrmorg.h"
#include "dialogs/tfrmorgs.h"
#include "model/partytexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

OrgsGroup::OrgsGroup(QWidget *window, const PlaceMap &places, TfrmOrgs *orgs, TfrmOrg *org, PartyContext context)
    : QObject(window), m_orgs(orgs), m_org(org), m_context(std::move(context))
{
    auto box = [&places](const char *name) { return places.find<QLineEdit>(name); };
    auto button = [&places](const char *name) { return places.find<QAbstractButton>(name); };
    edtOrgIsp = box("edtOrgIsp");
    edtPOrgIsp = box("edtPOrgIsp");
    edtOrgZ = box("edtOrgZ");
    btnOrgS = button("btnOrgS");
    // The three role buttons are only connected, not kept as members.
    connect(button("btnOrgIsp"), &QAbstractButton::clicked, this, &OrgsGroup::btnOrgIspClick);
    connect(button("btnPOrgIsp"), &QAbstractButton::clicked, this, &OrgsGroup::btnPOrgIspClick);
    connect(button("btnOrgZ"), &QAbstractButton::clicked, this, &OrgsGroup::btnOrgZClick);
    connect(btnOrgS, &QAbstractButton::clicked, this, &OrgsGroup::btnOrgSClick);
}

QGroupBox *OrgsGroup::createBox(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("Организации"), parent);
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4); // the header is at most 244 pixels high
    grid->setVerticalSpacing(3);
    // Each row gives the box name, the button name and the label, in grid row order.
    const std::tuple<const char *, const char *, QString> roles[] = {
        {"edtOrgIsp", "btnOrgIsp", QStringLiteral("Орг.испол.*")},
        {"edtPOrgIsp", "btnPOrgIsp", QStringLiteral("Подр.исп.")},
        {"edtOrgZ", "btnOrgZ", QStringLiteral("Орг.заказ.*")},
    };
    int row = 0;
    for (const auto &[boxName, buttonName, caption] : roles) {
        grid->addWidget(new QLabel(caption, group), row, 0);
        auto *edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(boxName));
        edit->setReadOnly(true);
        grid->addWidget(edit, row, 1);
        auto *button = new QPushButton(QStringLiteral("..."), group);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setFixedWidth(28);
        grid->addWidget(button, row++, 2);
    }
    auto *coexecutors = new QPushButton(QStringLiteral("Орг. соисполнители (0)"), group);
    coexecutors->setObjectName(QStringLiteral("btnOrgS"));
    // Beside the customer rather than below, so that the header shows it within its height.
    grid->addWidget(coexecutors, row - 1, 3);
    return group;
}

// The role and the box change only on acceptance; Cancel leaves both as they were.
void OrgsGroup::editRole(TOrgType &role, QLineEdit *box)
{
    m_org->SetOrg(role);
    if (m_org->exec() != QDialog::Accepted)
        return;
    m_org->GetOrg(role);
    box->setText(m_org->OrgAsText());
    m_context.markUnsaved();
}

void OrgsGroup::btnOrgIspClick()
{
    editRole(m_context.model->vOrgIsp, edtOrgIsp);
}

void OrgsGroup::btnPOrgIspClick()
{
    editRole(m_context.model->vPOrgIsp, edtPOrgIsp);
}

void OrgsGroup::btnOrgZClick()
{
    editRole(m_context.model->vOrgZ, edtOrgZ);
}

void OrgsGroup::btnOrgSClick()
{
    QList<TOrgType> &list = m_context.model->vOrgs;
    // The copy is taken before the dialog gets the list, so any change it makes in place is seen
    // below.
    const QList<TOrgType> before = list;
    m_orgs->SetOrgs(list);
    const bool accepted = m_orgs->exec() == QDialog::Accepted;
    // "+", "..." and "-" have changed the list already; Cancel does not take
    // them back, so the count and the unsaved mark follow them as well.
    showCount(m_orgs->rowCount());
    if (accepted || list != before)
        m_context.markUnsaved();
}

void OrgsGroup::ShowOrgs()
{
    const TERModelType &m = *m_context.model;
    edtOrgIsp->setText(OrgToText(m.vOrgIsp));
    edtPOrgIsp->setText(OrgToText(m.vPOrgIsp));
    edtOrgZ->setText(OrgToText(m.vOrgZ));
    // Here the count comes from vOrgs itself, as the list dialog may not hold this description
    // yet.
    showCount(int(m.vOrgs.size()));
}

void OrgsGroup::showCount(int count)
{
    btnOrgS->setText(QStringLiteral("Орг. соисполнители (%1)").arg(count));
}
