#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Conversions of the description's value texts. An empty text is "no value":
// false, 0 or no date; anything else that does not convert gives nullopt.
namespace ValueConversion {
std::optional<bool> toBoolean(const QString &text);  // "true"/"false" in any case, or a whole number
std::optional<int> toInteger(const QString &text);   // decimal, 32-bit
std::optional<QDate> toDate(const QString &text);    // yyyy-mm-dd, also dd.mm.yyyy; null date when empty
}
