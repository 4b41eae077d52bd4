#pragma once

#include <QString>

// Where the user is taken when a missing required value stops a write:
// an editor by its object name, or a row of the main list.
struct MissingValueTarget
{
    QString editor;   // object name of the editor, empty for a row
    int mainRow = -1; // row of the main summary-content list, or -1

    bool operator==(const MissingValueTarget &) const = default;
};

// Asks whether to go on although a required value is missing.
// The editor shows the missing-value window; the tool and the tests answer themselves.
class MissingValuePrompt
{
public:
    virtual ~MissingValuePrompt() = default;
    // true for "Да" (go on), false for "Нет" (stop and show the value).
    virtual bool continueWithout(const QString &fieldName, const MissingValueTarget &target) = 0;
    // The same for a date box whose complete text names no real day ("30-02-2024"):
    // going on drops what was typed, so the user is asked first.
    virtual bool continueWithImpossibleDate(const QString &typed, const MissingValueTarget &target) = 0;
};
