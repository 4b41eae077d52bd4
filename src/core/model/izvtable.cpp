/*
 * Mirrors the description's notice list, held by reference, in the mdtIzv table so that row k
 * shows element k: a 1-based ID, a hidden typeed (0 when vIsIzv is set, 1 otherwise), the kind's
 * name and the text. Append and Remove change the list and the table together and return the
 * IzvUndo that reverses them.
 */
#include "model/izvtable.h"

#include "model/modelhelpers.h"
#include "model/partytexts.h"

IzvTable::IzvTable(QList<TIzvType> &izvs)
    : mdtIzv({{QStringLiteral("ID"), QStringLiteral(" № п/п ")},
              {QStringLiteral("typeed"), {}, false},
              {QStringLiteral("type"), QStringLiteral("  Тип извещения")},
              {QStringLiteral("name"), QStringLiteral("                                                        Замечание")}}),
      m_izvs(izvs)
{
}

QVariantMap IzvTable::rowValues(const TIzvType &izv) const
{
    return {{QStringLiteral("typeed"), izv.vIsIzv ? 0 : 1},
            {QStringLiteral("type"), IzvKindName(izv.vIsIzv)},
            {QStringLiteral("name"), izv.vText}};
}

void IzvTable::RefreshIzvGrid(const QList<TIzvType> &list)
{
    const QList<TIzvType> notices = list; // the list may be the description's own
    m_izvs.clear();
    mdtIzv.clear();
    for (int i = 0; i < notices.size(); ++i) {
        QVariantMap values = rowValues(notices[i]);
        values.insert(QStringLiteral("ID"), i + 1);
        mdtIzv.appendRow(values);
    }
    m_izvs = notices;
}

IzvUndo IzvTable::Append(const TIzvType &izv)
{
    m_izvs.append(izv);
    QVariantMap values = rowValues(izv);
    // After the append the list size equals the new row's 1-based number: a third notice gets ID
    // 3.
    values.insert(QStringLiteral("ID"), int(m_izvs.size()));
    mdtIzv.appendRow(values);
    return IzvUndo::dropLast();
}

TIzvType IzvTable::IzvAt(int row) const
{
    return {mdtIzv.value(row, QStringLiteral("typeed")).toInt() == 0,
            mdtIzv.value(row, QStringLiteral("name")).toString()};
}

void IzvTable::Replace(int row, const TIzvType &izv)
{
    // The bound comes from the list, whose element k matches table row k.
    if (row < 0 || row >= m_izvs.size())
        return;
    m_izvs[row] = izv;
    const QVariantMap values = rowValues(izv);
    for (auto it = values.begin(); it != values.end(); ++it)
        mdtIzv.setValue(row, it.key(), it.value());
}

std::optional<IzvUndo> IzvTable::Remove(int row)
{
    if (row < 0 || row >= m_izvs.size())
        return std::nullopt;
    // The snapshot is taken before the removal, so taking it back restores the deleted notice in
    // its place.
    IzvUndo undo = IzvUndo::restoreList(m_izvs);
    m_izvs.removeAt(row);
    mdtIzv.removeRowAt(row);
    RenumberIDs(mdtIzv);
    return undo;
}
