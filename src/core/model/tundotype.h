#pragma once

#include "model/tedtype.h"
#include "model/tizvtype.h"
#include "model/tsecttype.h"

#include <QList>

// The single undo step.
struct TUndoType
{
    int vDataType = 0;
    int vInt = 0;
    QList<TIzvType> vIzvs;
    TEdType vEd;
    TSectType vSect;

    bool operator==(const TUndoType &) const = default;
};
