/*
 * Keeps an author list as three in-memory tables: one row per author with a generated autor_id
 * key, plus phone and e-mail rows that point back to it by that key. The column layout and the
 * copying of values between a TPersonType and its row both come from PersonCatalogue fields and
 * AddressFields, so the two directions stay matched. Each write also goes into a TPersonType list,
 * by default an internal one and after SetAutors the caller's, stored with its keys zeroed. A row
 * must exist before SetAutorByIndex fills it, so every append runs AppendRow first.
 */
#include "model/autorstable.h"

#include "model/modelhelpers.h"
#include "model/partycatalogue.h"
#include "model/partytexts.h"

#include <type_traits>

namespace {

// Each field becomes a column named by field.column; a field with an empty title still gets a
// column, marked hidden.
template<typename Record>
void appendColumns(QList<MemoryColumn> &columns, const QList<PartyField<Record>> &fields)
{
    for (const PartyField<Record> &field : fields)
        columns.append({QString::fromLatin1(field.column), field.columnTitle, !field.columnTitle.isEmpty()});
}

QList<MemoryColumn> autorColumns()
{
    // ID holds the 1-based row number; autor_id holds the key and is hidden.
    QList<MemoryColumn> columns = {
        {QStringLiteral("ID"), QStringLiteral(" № п/п")},
        {QStringLiteral("autor_id"), {}, false},
    };
    appendColumns(columns, PersonCatalogue().fields);
    appendColumns(columns, AddressFields());
    return columns;
}

template<typename Record>
void putColumns(MemoryTable &table, int row, const Record &record, const QList<PartyField<Record>> &fields)
{
    for (const PartyField<Record> &field : fields) {
        // field.member is a variant of pointers to members; visit picks the live one, so
        // record.*member reads the right member whatever its type.
        std::visit([&](auto member) { table.setValue(row, QString::fromLatin1(field.column), record.*member); },
                   field.member);
    }
}

template<typename Record>
void takeColumns(const MemoryTable &table, int row, Record &record, const QList<PartyField<Record>> &fields)
{
    for (const PartyField<Record> &field : fields) {
        std::visit([&](auto member) {
            using Value = std::remove_cvref_t<decltype(record.*member)>;
            // record is non-const here, so record.*member is an lvalue reference; remove_cvref_t
            // strips it to the plain member type that QVariant::value converts to.
            record.*member = table.value(row, QString::fromLatin1(field.column)).template value<Value>();
        }, field.member);
    }
}

// The keys belong to the working tables; the description keeps the person
// without them, so that an empty address still counts as no address.
TPersonType withoutKeys(TPersonType autor)
{
    autor.vAutorID = 0;
    autor.vAddress.vAutorID = 0;
    return autor;
}

}

AutorsTable::AutorsTable()
    : mdtAutors(autorColumns()),
      mdtPhones({{QStringLiteral("autor_id")}, {QStringLiteral("num_id")}, {QStringLiteral("kind")},
                 {QStringLiteral("number")}}),
      mdtEMails({{QStringLiteral("autor_id")}, {QStringLiteral("email_id")}, {QStringLiteral("email")}})
{
}

// Only a pointer to autors is kept, so that list must outlive this table or be replaced by another
// SetAutors call.
void AutorsTable::SetAutors(QList<TPersonType> &autors)
{
    m_autors = &autors;
    mdtAutors.clear();
    mdtPhones.clear();
    mdtEMails.clear();
    // The loop reads a copy, because each SetAutorByIndex call overwrites the element at the same
    // index of this same list.
    const QList<TPersonType> source = autors;
    // The tables were just cleared, so AppendRow hands out keys 1, 2, 3 in list order.
    for (int i = 0; i < source.size(); ++i)
        SetAutorByIndex(AppendRow(), source[i]);
}

bool AutorsTable::GetAutorByIndex(int index, TPersonType &result) const
{
    if (index < 0 || index >= rowCount())
        return false;
    const QVariant key = mdtAutors.value(index, QStringLiteral("autor_id"));
    // Phones and e-mails are appended to what result already holds, so callers pass a fresh
    // record, as GetShortNameByIndex does.
    for (int row = 0; row < mdtPhones.rowCount(); ++row) {
        if (mdtPhones.value(row, QStringLiteral("autor_id")) == key)
            result.vContact.vPhones.append({mdtPhones.value(row, QStringLiteral("num_id")).toInt(),
                                            mdtPhones.value(row, QStringLiteral("kind")).toInt(),
                                            mdtPhones.value(row, QStringLiteral("number")).toString()});
    }
    for (int row = 0; row < mdtEMails.rowCount(); ++row) {
        if (mdtEMails.value(row, QStringLiteral("autor_id")) == key)
            result.vContact.vEMails.append({mdtEMails.value(row, QStringLiteral("email_id")).toInt(),
                                            mdtEMails.value(row, QStringLiteral("email")).toString()});
    }
    // The key goes into both the person and its address.
    result.vAutorID = key.toInt();
    result.vAddress.vAutorID = key.toInt();
    takeColumns(mdtAutors, index, result.vAddress, AddressFields());
    takeColumns(mdtAutors, index, result, PersonCatalogue().fields);
    return true;
}

void AutorsTable::SetAutorByIndex(int index, const TPersonType &autor)
{
    if (index < 0 || index >= rowCount())
        return;
    // A shorter list is padded with default records: a list of 2 and index 4 grow it to 5.
    if (m_autors->size() < index + 1)
        m_autors->resize(index + 1);
    (*m_autors)[index] = withoutKeys(autor);

    putColumns(mdtAutors, index, autor, PersonCatalogue().fields);
    putColumns(mdtAutors, index, autor.vAddress, AddressFields());

    // The key is read back from the row rather than taken from autor, so it stays what AppendRow
    // gave.
    const QVariant key = mdtAutors.value(index, QStringLiteral("autor_id"));
    // Old phones and e-mails of this key go before the new ones are added, so rewriting a row
    // never doubles them.
    removeOwned(mdtPhones, key);
    removeOwned(mdtEMails, key);
    for (const TPhoneType &phone : autor.vContact.vPhones)
        mdtPhones.appendRow({{QStringLiteral("autor_id"), key}, {QStringLiteral("num_id"), phone.vID},
                             {QStringLiteral("kind"), phone.vKind}, {QStringLiteral("number"), phone.vNumber}});
    for (const TEMailType &email : autor.vContact.vEMails)
        mdtEMails.appendRow({{QStringLiteral("autor_id"), key}, {QStringLiteral("email_id"), email.vID},
                             {QStringLiteral("email"), email.vEMail}});
}

int AutorsTable::GetMaxAutorID() const
{
    if (rowCount() == 0)
        return 0;
    int result = 0;
    // Phone rows are scanned too, so no key still used by a phone row is handed out again; with no
    // author rows the result is 0 regardless. Example: keys 1 and 3 give 3.
    for (int row = 0; row < mdtAutors.rowCount(); ++row)
        result = std::max(result, mdtAutors.value(row, QStringLiteral("autor_id")).toInt());
    for (int row = 0; row < mdtPhones.rowCount(); ++row)
        result = std::max(result, mdtPhones.value(row, QStringLiteral("autor_id")).toInt());
    return result;
}

QString AutorsTable::GetShortNameByIndex(int index) const
{
    TPersonType autor;
    if (!GetAutorByIndex(index, autor))
        return {};
    return AutorToShortStr(autor);
}

int AutorsTable::AppendRow()
{
    // ID is the row number and the key the next free one, so they part after a delete: with keys 1
    // and 2, deleting the first row and then appending gives ID 2 with key 3.
    const int key = GetMaxAutorID() + 1;
    return mdtAutors.appendRow({{QStringLiteral("ID"), rowCount() + 1}, {QStringLiteral("autor_id"), key}});
}

void AutorsTable::AppendAutor(const TPersonType &autor)
{
    SetAutorByIndex(AppendRow(), autor);
}

void AutorsTable::DeleteAutor(int index)
{
    if (index < 0 || index >= rowCount())
        return;
    const QVariant key = mdtAutors.value(index, QStringLiteral("autor_id"));
    removeOwned(mdtPhones, key);
    removeOwned(mdtEMails, key);
    mdtAutors.removeRowAt(index);
    RenumberIDs(mdtAutors);
    // The list may be shorter than the table, so its element is removed only when present.
    if (index < m_autors->size())
        m_autors->removeAt(index);
}

void AutorsTable::removeOwned(MemoryTable &table, const QVariant &key)
{
    // Walking from the end keeps each removal from shifting rows not yet checked.
    for (int row = table.rowCount() - 1; row >= 0; --row) {
        if (table.value(row, QStringLiteral("autor_id")) == key)
            table.removeRowAt(row);
    }
}
