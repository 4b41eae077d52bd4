#pragma once

#include "model/memorytable.h"
#include "model/torgtype.h"

#include <QList>

// The working table of the co-executing organisations: one row per element of
// the description's list, numbered 1..n. Every change is made in that list as well.
class OrgsTable
{
public:
    OrgsTable();

    MemoryTable mdtOrgs;

    // Rebuilds the table from the description's list and works on that list from then on.
    void SetOrgs(QList<TOrgType> &orgs);
    int rowCount() const { return mdtOrgs.rowCount(); }
    const TOrgType &OrgAt(int index) const { return m_orgs->at(index); }
    bool hasOrg(int index) const { return index >= 0 && index < m_orgs->size(); }

    // The "+" command: the organisation goes to the end of the list and the table.
    void AppendOrg(const TOrgType &org);
    void ReplaceOrg(int index, const TOrgType &org);
    // The "-" command: the row and the list element go, the rest are numbered on.
    void DeleteOrg(int index);

private:
    QList<TOrgType> m_ownList;
    QList<TOrgType> *m_orgs = &m_ownList;
};
