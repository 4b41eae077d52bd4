#include "model/autorstable.h"

#include "model/modelhelpers.h"
#include "model/partytexts.h"

namespace {

QList<MemoryColumn> autorColumns()
{
    QList<MemoryColumn> columns = {
        {QStringLiteral("ID"), QStringLiteral(" № п/п")},
        {QStringLiteral("autor_id"), {}, false},
        {QStringLiteral("LastName"), QStringLiteral("           Фамилия")},
        {QStringLiteral("FirstName"), QStringLiteral("               Имя")},
        {QStringLiteral("FathersName"), QStringLiteral("             Отчество")},
    };
    for (const char *hidden : {"INN", "doc_kind", "doc_num", "doc_org", "doc_date", "rank", "country",
                               "district", "region", "settlement", "street", "house", "building", "flat",
                               "postcode", "postbox", "nontipical"})
        columns.append({QString::fromLatin1(hidden), {}, false});
    return columns;
}

QVariantMap personColumns(const TPersonType &p)
{
    const TAddressType &a = p.vAddress;
    return {
        {QStringLiteral("LastName"), p.vLastName}, {QStringLiteral("FirstName"), p.vFirstName},
        {QStringLiteral("FathersName"), p.vFathersName}, {QStringLiteral("INN"), p.vINN},
        {QStringLiteral("doc_kind"), p.vDocKind}, {QStringLiteral("doc_num"), p.vDocNum},
        {QStringLiteral("doc_org"), p.vDocOrg}, {QStringLiteral("doc_date"), p.vDocDate},
        {QStringLiteral("rank"), p.vRank}, {QStringLiteral("country"), a.vCountry},
        {QStringLiteral("district"), a.vDistrict}, {QStringLiteral("region"), a.vRegion},
        {QStringLiteral("settlement"), a.vSettlement}, {QStringLiteral("street"), a.vStreet},
        {QStringLiteral("house"), a.vHouse}, {QStringLiteral("building"), a.vBuilding},
        {QStringLiteral("flat"), a.vFlat}, {QStringLiteral("postcode"), a.vPostCode},
        {QStringLiteral("postbox"), a.vPostBox}, {QStringLiteral("nontipical"), a.vNontypical},
    };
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

void AutorsTable::SetAutors(QList<TPersonType> &autors)
{
    m_autors = &autors;
    mdtAutors.clear();
    mdtPhones.clear();
    mdtEMails.clear();
    const QList<TPersonType> source = autors;
    for (int i = 0; i < source.size(); ++i)
        SetAutorByIndex(AppendRow(), source[i]);
}

bool AutorsTable::GetAutorByIndex(int index, TPersonType &result) const
{
    if (index < 0 || index >= rowCount())
        return false;
    const QVariant key = mdtAutors.value(index, QStringLiteral("autor_id"));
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
    result.vAutorID = key.toInt();
    result.vAddress.vAutorID = key.toInt();
    auto text = [&](const char *name) { return mdtAutors.value(index, QString::fromLatin1(name)).toString(); };
    TAddressType &a = result.vAddress;
    a.vCountry = text("country");
    a.vDistrict = text("district");
    a.vRegion = text("region");
    a.vSettlement = text("settlement");
    a.vStreet = text("street");
    a.vHouse = text("house");
    a.vBuilding = text("building");
    a.vFlat = text("flat");
    a.vPostCode = text("postcode");
    a.vPostBox = text("postbox");
    a.vNontypical = text("nontipical");
    result.vLastName = text("LastName");
    result.vFirstName = text("FirstName");
    result.vFathersName = text("FathersName");
    result.vINN = text("INN");
    result.vDocKind = text("doc_kind");
    result.vDocNum = text("doc_num");
    result.vDocOrg = text("doc_org");
    result.vDocDate = mdtAutors.value(index, QStringLiteral("doc_date")).toDate();
    result.vRank = text("rank");
    return true;
}

void AutorsTable::SetAutorByIndex(int index, const TPersonType &autor)
{
    if (index < 0 || index >= rowCount())
        return;
    if (m_autors->size() < index + 1)
        m_autors->resize(index + 1);
    (*m_autors)[index] = withoutKeys(autor);

    const QVariantMap values = personColumns(autor);
    for (auto it = values.begin(); it != values.end(); ++it)
        mdtAutors.setValue(index, it.key(), it.value());

    const QVariant key = mdtAutors.value(index, QStringLiteral("autor_id"));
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
    if (index < m_autors->size())
        m_autors->removeAt(index);
}

void AutorsTable::removeOwned(MemoryTable &table, const QVariant &key)
{
    for (int row = table.rowCount() - 1; row >= 0; --row) {
        if (table.value(row, QStringLiteral("autor_id")) == key)
            table.removeRowAt(row);
    }
}
