/*
 * Accepts only plain decimal digits whose value fits a signed 32-bit int; a sign, space or any
 * other character is refused at once.
 */
#include "app/int32digitsvalidator.h"

#include <limits>

QValidator::State Int32DigitsValidator::validate(QString &input, int &) const
{
    for (const QChar c : input) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    }
    if (input.isEmpty())
        return Acceptable;
    bool ok = false;
    const qlonglong value = input.toLongLong(&ok);
    // toLongLong fails only beyond the 64-bit range, so the int limit is checked separately:
    // "2147483647" is Acceptable, while "2147483648" parses but is Invalid.
    return ok && value <= std::numeric_limits<int>::max() ? Acceptable : Invalid;
}
