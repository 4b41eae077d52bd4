#pragma once

#include "model/tsecttype.h"

#include <QList>

// The rows of the three summary-content lists as a load produced them.
struct SectionRows
{
    QList<TSectType> main;
    QList<TSectType> ills;
    QList<TSectType> tabls;
};
