#include "dialogs/tfrmorgs.h"

#include "dialogs/memorygrid.h"
#include "dialogs/partyform.h"
#include "dialogs/tfrmorg.h"
#include "model/modelhelpers.h"
#include "model/partytexts.h"

#include <QGridLayout>
#include <QPushButton>

TfrmOrgs::TfrmOrgs(TfrmOrg *org, QWidget *parent)
    : QDialog(parent),
      mdtOrgs({{QStringLiteral("ID"), QStringLiteral(" № п/п")},
               {QStringLiteral("name"), QStringLiteral("                                          Наименование")}}),
      m_org(org)
{
    setObjectName(QStringLiteral("TfrmOrgs"));
    setWindowTitle(QStringLiteral("Р Е Д А К Т О Р - Организации соисполнители"));
    auto *grid = new QGridLayout(this);
    const PartyForm::ListButtons buttons = PartyForm::addListButtons(this, grid);
    sbtnAdd = buttons.add;
    sbtEdit = buttons.edit;
    sbtDel = buttons.remove;
    sdbgOrgs = new MemoryGrid(this);
    sdbgOrgs->setObjectName(QStringLiteral("sdbgOrgs"));
    sdbgOrgs->setTable(&mdtOrgs);
    sdbgOrgs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sdbgOrgs->setColumnWidth(0, 60);
    grid->addWidget(sdbgOrgs, 1, 0);
    QPushButton *ok = PartyForm::addButtons(this, grid, 2, QStringLiteral("sBitBtn1"), QStringLiteral("sBitBtn2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sbtnAdd, &QPushButton::clicked, this, &TfrmOrgs::sbtnAddClick);
    connect(sbtEdit, &QPushButton::clicked, this, &TfrmOrgs::sbtEditClick);
    connect(sbtDel, &QPushButton::clicked, this, &TfrmOrgs::sbtDelClick);
    connect(sdbgOrgs, &QAbstractItemView::doubleClicked, this, &TfrmOrgs::sbtEditClick);
    enableRowButtons(false);
    resize(560, 360);
}

void TfrmOrgs::SetOrgs(QList<TOrgType> &orgs)
{
    const QList<TOrgType> source = orgs;
    m_orgs = &orgs;
    OrgsClear();
    for (int k = 0; k < source.size(); ++k) {
        m_orgs->append(source[k]);
        mdtOrgs.appendRow({{QStringLiteral("ID"), k + 1}, {QStringLiteral("name"), OrgToText(source[k])}});
    }
    sdbgOrgs->setCurrentRow(0);
    enableRowButtons(!source.isEmpty());
}

void TfrmOrgs::OrgsClear()
{
    mdtOrgs.clear();
    m_orgs->clear();
}

void TfrmOrgs::RefreshOrgsNum()
{
    RenumberIDs(mdtOrgs);
}

void TfrmOrgs::sbtnAddClick()
{
    m_org->OrgClear();
    if (m_org->exec() != Accepted)
        return;
    TOrgType org;
    m_org->GetOrg(org);
    m_orgs->append(org);
    mdtOrgs.appendRow({{QStringLiteral("ID"), int(m_orgs->size())}, {QStringLiteral("name"), OrgToText(org)}});
    sdbgOrgs->setCurrentRow(mdtOrgs.rowCount() - 1);
    enableRowButtons(true);
}

void TfrmOrgs::sbtEditClick()
{
    const int index = sdbgOrgs->currentRow();
    if (index < 0 || index >= m_orgs->size())
        return;
    m_org->SetOrg(m_orgs->at(index));
    if (m_org->exec() != Accepted)
        return;
    m_org->GetOrg((*m_orgs)[index]);
    mdtOrgs.setValue(index, QStringLiteral("name"), m_org->OrgAsText());
}

void TfrmOrgs::sbtDelClick()
{
    const int index = sdbgOrgs->currentRow();
    if (index < 0)
        return;
    if (index < m_orgs->size())
        m_orgs->removeAt(index);
    mdtOrgs.removeRowAt(index);
    if (mdtOrgs.rowCount() > 0) {
        RefreshOrgsNum();
        sdbgOrgs->setCurrentRow(std::min(index, mdtOrgs.rowCount() - 1));
    } else {
        enableRowButtons(false);
    }
}

void TfrmOrgs::enableRowButtons(bool enabled)
{
    sbtEdit->setEnabled(enabled);
    sbtDel->setEnabled(enabled);
}
