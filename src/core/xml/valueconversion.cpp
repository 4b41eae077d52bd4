/*
 * Parses trimmed description texts into a boolean, an integer or a date; a blank text gives the
 * empty value and any other text that fails gives nullopt.
 */
#include "xml/valueconversion.h"

namespace ValueConversion {

std::optional<bool> toBoolean(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    // Any whole number counts: " 2 " and "-1" give true, "0" gives false, and "yes" gives nullopt.
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

std::optional<int> toInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    // Base 10 only. A number outside the int range, such as "3000000000", fails and gives nullopt.
    const int number = trimmed.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<QDate> toDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDate();
    // The ISO form is tried first. A text in neither form, or one naming a day that does not
    // exist, yields an invalid date from fromString and so nullopt.
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy")}) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

}
