#pragma once

#include <QString>

struct TEMailType
{
    int vID = 0; // row in the contacts dialog; not stored
    QString vEMail;

    bool operator==(const TEMailType &) const = default;
};
