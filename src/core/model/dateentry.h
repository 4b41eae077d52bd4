#pragma once

#include <QDate>
#include <QString>

// A date as the user gave it: the day, or, when the typed text names no day
// ("31-02-2013"), that text, so that a save and the error statement can tell
// such a date from one never typed.
class DateEntry
{
public:
    DateEntry() = default;
    // Implicit: a date read from a file or set in code leaves nothing typed.
    DateEntry(const QDate &date);

    // A box's text as it shows it, blanks and separators included (dd?mm?yyyy).
    // Incomplete text is no date and keeps nothing; complete text that names no
    // day keeps the text.
    static DateEntry fromTyped(const QString &shown);

    QDate date() const { return m_date; }
    // The typed text when it names no day; empty otherwise.
    QString typed() const { return m_typed; }
    bool isImpossible() const { return !m_typed.isEmpty(); }
    // No date, whether nothing or a day that does not exist was typed.
    bool isNull() const { return m_date.isNull(); }

    bool operator==(const DateEntry &) const = default;

private:
    QDate m_date;
    QString m_typed;
};
