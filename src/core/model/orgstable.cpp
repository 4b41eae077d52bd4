/*
 * Keeps the table mdtOrgs and a list of organisations in step: SetOrgs points the object at an
 * outside list, and each later append, replace or delete changes that list and the matching table
 * row together.
 */
#include "model/orgstable.h"

#include "model/modelhelpers.h"
#include "model/partytexts.h"

OrgsTable::OrgsTable()
    : mdtOrgs({{QStringLiteral("ID"), QStringLiteral(" № п/п")},
               {QStringLiteral("name"), QStringLiteral("                                          Наименование")}})
{
}

void OrgsTable::SetOrgs(QList<TOrgType> &orgs)
{
    // The copy is needed because orgs and *m_orgs are the same list, which the next lines clear
    // before refilling it.
    const QList<TOrgType> source = orgs;
    m_orgs = &orgs;
    mdtOrgs.clear();
    m_orgs->clear();
    for (const TOrgType &org : source)
        AppendOrg(org);
}

void OrgsTable::AppendOrg(const TOrgType &org)
{
    m_orgs->append(org);
    // The ID is the list size after the append, so the new row continues the 1..n numbering.
    mdtOrgs.appendRow({{QStringLiteral("ID"), int(m_orgs->size())}, {QStringLiteral("name"), OrgToText(org)}});
}

void OrgsTable::ReplaceOrg(int index, const TOrgType &org)
{
    if (!hasOrg(index))
        return;
    (*m_orgs)[index] = org;
    mdtOrgs.setValue(index, QStringLiteral("name"), OrgToText(org));
}

void OrgsTable::DeleteOrg(int index)
{
    if (index < 0 || index >= mdtOrgs.rowCount())
        return;
    if (hasOrg(index))
        m_orgs->removeAt(index);
    mdtOrgs.removeRowAt(index);
    RenumberIDs(mdtOrgs);
}
