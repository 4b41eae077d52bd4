#pragma once

#include <QString>

struct TPhoneType
{
    int vID = 0;      // row in the contacts dialog; not stored
    int vKind = 0;    // phone kind code
    QString vNumber;

    bool operator==(const TPhoneType &) const = default;
};
