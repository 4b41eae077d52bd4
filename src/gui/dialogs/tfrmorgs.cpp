/*
 * Lists the co-executing organisations in a grid over an OrgsTable and edits them through the one
 * shared TfrmOrg dialog. "+", "..." and "-" (and a double-click, which edits) change the table at
 * once; OK only accepts the dialog. Edit and delete are enabled only while the table has rows.
 */
#include "dialogs/tfrmorgs.h"

#include "dialogs/memorygrid.h"
#include "dialogs/partyform.h"
#include "dialogs/tfrmorg.h"

#include <QGridLayout>
#include <QPushButton>

TfrmOrgs::TfrmOrgs(TfrmOrg *org, QWidget *parent)
    : QDialog(parent),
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
    sdbgOrgs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid is given a table before anything else, so there is a model for setColumnWidth to
    // act on.
    setTable(m_ownTable);
    grid->addWidget(sdbgOrgs, 1, 0);
    QPushButton *ok = PartyForm::addButtons(this, grid, 2, QStringLiteral("sBitBtn1"), QStringLiteral("sBitBtn2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(sbtnAdd, &QPushButton::clicked, this, &TfrmOrgs::sbtnAddClick);
    connect(sbtEdit, &QPushButton::clicked, this, &TfrmOrgs::sbtEditClick);
    connect(sbtDel, &QPushButton::clicked, this, &TfrmOrgs::sbtDelClick);
    connect(sdbgOrgs, &QAbstractItemView::doubleClicked, this, &TfrmOrgs::sbtEditClick);
    // Edit and delete stay off until SetOrgs finds rows or an add appends one.
    enableRowButtons(false);
    resize(560, 360);
}

void TfrmOrgs::setTable(OrgsTable &table)
{
    m_table = &table;
    sdbgOrgs->setTable(&table.mdtOrgs);
    sdbgOrgs->setColumnWidth(0, 60);
}

void TfrmOrgs::SetOrgs(QList<TOrgType> &orgs)
{
    m_table->SetOrgs(orgs);
    sdbgOrgs->setCurrentRow(0);
    enableRowButtons(m_table->rowCount() > 0);
}

void TfrmOrgs::sbtnAddClick()
{
    // The shared editor is cleared first, or it would still show the organisation edited last.
    m_org->OrgClear();
    if (m_org->exec() != Accepted)
        return;
    TOrgType org;
    m_org->GetOrg(org);
    m_table->AppendOrg(org);
    // The new row is the last one: with three rows before the append, row 2 is selected.
    sdbgOrgs->setCurrentRow(m_table->rowCount() - 1);
    enableRowButtons(true);
}

void TfrmOrgs::sbtEditClick()
{
    const int index = sdbgOrgs->currentRow();
    // No current row, or one the table does not have, leaves everything unchanged.
    if (!m_table->hasOrg(index))
        return;
    m_org->SetOrg(m_table->OrgAt(index));
    if (m_org->exec() != Accepted)
        return;
    // The stored organisation is the base, so the fields GetOrg does not write keep their values.
    TOrgType org = m_table->OrgAt(index);
    m_org->GetOrg(org);
    m_table->ReplaceOrg(index, org);
}

void TfrmOrgs::sbtDelClick()
{
    const int index = sdbgOrgs->currentRow();
    // Only a negative row is rejected here; any other index goes to DeleteOrg.
    if (index < 0)
        return;
    m_table->DeleteOrg(index);
    if (m_table->rowCount() > 0)
        sdbgOrgs->setCurrentRow(std::min(index, m_table->rowCount() - 1));
    else
        enableRowButtons(false);
}

void TfrmOrgs::enableRowButtons(bool enabled)
{
    sbtEdit->setEnabled(enabled);
    sbtDel->setEnabled(enabled);
}
