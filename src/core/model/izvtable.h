#pragma once

#include "model/memorytable.h"
#include "model/tizvtype.h"
#include "model/tundotype.h"

#include <QList>

// The notice table of the main window over the description's notice list;
// row k stands for element k. Records the undo steps of the notice commands.
class IzvTable
{
public:
    IzvTable(QList<TIzvType> &izvs, TUndoType &undo);

    MemoryTable mdtIzv;

    int rowCount() const { return mdtIzv.rowCount(); }
    const QList<TIzvType> &izvs() const { return m_izvs; }

    // Replaces the list and the table with the given notices.
    void RefreshIzvGrid(const QList<TIzvType> &list);
    // A new notice at the end; records the undo step that drops it.
    void Append(const TIzvType &izv);
    // Notice of a row as the table holds it.
    TIzvType IzvAt(int row) const;
    void Replace(int row, const TIzvType &izv);
    // Deletes a notice; records the undo step that brings the list back.
    void Remove(int row);
    // Undo of the notice steps (kinds 4 and 5); false for any other kind.
    bool Undo();

private:
    QVariantMap rowValues(const TIzvType &izv) const;

    QList<TIzvType> &m_izvs;
    TUndoType &m_undo;
};

// Undo kinds of the notice commands.
enum IzvUndoKind { UndoIzvRestoreList = 4, UndoIzvDropLast = 5 };
