#pragma once

#include "model/dateentry.h"

#include <QDate>
#include <QLineEdit>

// A date typed as dd.mm.yyyy under a mask; displayText() is the box text with its blanks. Text that still holds a blank is no date;
// a complete text that names no real day is shown in red (DateTextLook).
class MaskedDateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit MaskedDateBox(QWidget *parent = nullptr);

    // The separator shown between day, month and year; the writer and the loaders switch it to "-".
    void setSeparator(QChar separator);
    QChar separator() const { return m_separator; }

    // What the box holds: no date while incomplete, the text when it names no day.
    DateEntry entry() const;
    // A null date for incomplete or impossible text.
    QDate date() const;
    bool isImpossible() const;
    void setDate(const QDate &date);
    // Shows a day that does not exist as it was typed, with this box's separator.
    void setEntry(const DateEntry &entry);
    QString emptyText() const;

private:
    QChar m_separator = QLatin1Char('.');
};
