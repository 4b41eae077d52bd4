#pragma once

#include <QDate>
#include <QString>

class QLineEdit;

// How a date box shows a complete text that names no real day ("30-02-2024"):
// a red frame and a hint that says why, from the moment the text is complete.
class DateTextLook
{
public:
    // The date of a box's text as it shows it, with its blanks and separators
    // (dd?mm?yyyy); null while incomplete or when it names no real day.
    static QDate dateOf(const QString &shown);
    // Complete, but no real day.
    static bool isImpossible(const QString &shown);
    // Shows or clears the look for the box's current text.
    static void update(QLineEdit *box);
};
