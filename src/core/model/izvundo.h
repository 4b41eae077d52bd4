#pragma once

#include "model/tizvtype.h"

#include <QList>

class IzvTable;

// An undo step of the notice table: the whole list before a deletion comes back, or the
// notice just added at the end goes again.
class IzvUndo
{
public:
    enum Kind { RestoreList, DropLast };

    static IzvUndo restoreList(const QList<TIzvType> &izvs) { return {RestoreList, izvs}; }
    static IzvUndo dropLast() { return {DropLast, {}}; }

    Kind kind() const { return m_kind; }

    // Always done; the table is rebuilt from the list it gives back.
    bool takeBack(IzvTable &table) const;

    bool operator==(const IzvUndo &) const = default;

private:
    IzvUndo(Kind kind, const QList<TIzvType> &izvs) : m_kind(kind), m_izvs(izvs) {}

    Kind m_kind;
    QList<TIzvType> m_izvs;
};
