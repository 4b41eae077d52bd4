#pragma once

#include "model/izvundo.h"
#include "model/memorytable.h"
#include "model/tizvtype.h"

#include <QList>

#include <optional>

// The notice table of the main window over the description's notice list;
// row k stands for element k. Its commands give the undo steps that take them back.
class IzvTable
{
public:
    explicit IzvTable(QList<TIzvType> &izvs);

    MemoryTable mdtIzv;

    int rowCount() const { return mdtIzv.rowCount(); }
    const QList<TIzvType> &izvs() const { return m_izvs; }

    // Replaces the list and the table with the given notices.
    void RefreshIzvGrid(const QList<TIzvType> &list);
    // A new notice at the end.
    IzvUndo Append(const TIzvType &izv);
    // Notice of a row as the table holds it.
    TIzvType IzvAt(int row) const;
    void Replace(int row, const TIzvType &izv);
    // Deletes a notice; none for a row that is not there.
    std::optional<IzvUndo> Remove(int row);

private:
    QVariantMap rowValues(const TIzvType &izv) const;

    QList<TIzvType> &m_izvs;
};
