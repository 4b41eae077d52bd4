#pragma once

#include <QString>

// A notice (vIsIzv) or a quality remark.
struct TIzvType
{
    bool vIsIzv = false;
    QString vText;

    bool operator==(const TIzvType &) const = default;
};
