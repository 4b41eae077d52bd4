#pragma once

#include <QString>

// Result of a description load: 0 and empty text on success.
struct TErrorMessage
{
    int ECode = 0;
    QString EStr;

    bool operator==(const TErrorMessage &) const = default;
};
