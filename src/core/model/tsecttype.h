#pragma once

#include <QString>

// One row of a summary-content list.
struct TSectType
{
    bool vTitle = false;
    bool vServ = false;
    int vLevel = 0;
    QString vSectNum;
    QString vText;
    QString vPageNum;
    QString vFilePath;
    QString vFilePage;
    QString vAddress;

    bool operator==(const TSectType &) const = default;
};
// Only values that move as bytes: a list of many rows grows by reallocating, not by moving each row.
Q_DECLARE_TYPEINFO(TSectType, Q_RELOCATABLE_TYPE);
