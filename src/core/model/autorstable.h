#pragma once

#include "model/memorytable.h"
#include "model/tpersontype.h"

#include <QList>

// The working tables of the authors list: one row per author, keyed by
// autor_id, with the phones and e-mails of each author in their own tables.
// Every change is made in the description's list as well.
class AutorsTable
{
public:
    AutorsTable();

    MemoryTable mdtAutors;
    MemoryTable mdtPhones;
    MemoryTable mdtEMails;

    // Rebuilds the tables from the description's list and works on that list
    // from then on. A list without authors empties the tables.
    void SetAutors(QList<TPersonType> &autors);

    int rowCount() const { return mdtAutors.rowCount(); }
    bool GetAutorByIndex(int index, TPersonType &result) const;
    void SetAutorByIndex(int index, const TPersonType &autor);
    int GetMaxAutorID() const;
    QString GetShortNameByIndex(int index) const;

    // A new row numbered after the last with the next free key; returns its index.
    int AppendRow();
    // The "+" command: the person goes to the end of the list and the tables.
    void AppendAutor(const TPersonType &autor);
    // The "-" command: the row, its phones and e-mails and the list element go.
    void DeleteAutor(int index);

private:
    void removeOwned(MemoryTable &table, const QVariant &key);

    QList<TPersonType> m_ownList;
    QList<TPersonType> *m_autors = &m_ownList;
};
