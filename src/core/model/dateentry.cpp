/*
 * Turns a date box's dd?mm?yyyy text into a DateEntry: incomplete text gives an empty entry, text
 * naming a real day gives that date, and complete text naming no day keeps the text.
 */
#include "model/dateentry.h"

namespace {

bool isComplete(const QString &shown)
{
    return shown.size() == 10 && !shown.contains(QLatin1Char(' '));
}

// ASCII digits where the day, month and year stand; the separators may be any character.
bool digitsInPlace(const QString &shown)
{
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (i != 2 && i != 5 && (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

QDate namedDay(const QString &shown)
{
    if (!digitsInPlace(shown))
        return {};
    // Example: "31-02-2013" gives QDate(2013, 2, 31), which is invalid; the constructor turns that
    // into a null date and fromTyped keeps the text.
    return QDate(shown.mid(6, 4).toInt(), shown.mid(3, 2).toInt(), shown.left(2).toInt());
}

}

DateEntry::DateEntry(const QDate &date)
    : m_date(date.isValid() ? date : QDate())
{
}

DateEntry DateEntry::fromTyped(const QString &shown)
{
    if (!isComplete(shown))
        return {};
    DateEntry entry(namedDay(shown));
    if (entry.isNull())
        entry.m_typed = shown;
    return entry;
}
