#pragma once

#include "model/descriptionplace.h"

#include <QString>

// Asks whether to go on although a required value is missing.
// The editor shows the missing-value window; the tool and the tests answer themselves.
class MissingValuePrompt
{
public:
    virtual ~MissingValuePrompt() = default;
    // true for "Да" (go on), false for "Нет" (stop and show the value at place).
    virtual bool continueWithout(const QString &fieldName, const DescriptionPlace &place) = 0;
    // The same for a date box whose complete text names no real day ("30-02-2024"):
    // going on drops what was typed, so the user is asked first.
    virtual bool continueWithImpossibleDate(const QString &typed, const DescriptionPlace &place) = 0;
};
