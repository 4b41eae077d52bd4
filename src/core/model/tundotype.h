#pragma once

#include "model/tedtype.h"
#include "model/tizvtype.h"
#include "model/tsecttype.h"

#include <QList>
#include <QString>

// The single undo step.
struct TUndoType
{
    int vDataType = 0;
    int vInt = 0;
    QList<TIzvType> vIzvs;
    TEdType vEd;
    TSectType vSect;
    // The section list a row step belongs to (its letter C, I or T); it is taken back on that list only.
    QString vList;

    bool operator==(const TUndoType &) const = default;
};
