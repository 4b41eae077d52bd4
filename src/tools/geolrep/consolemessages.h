#pragma once

#include "services/missingvalueprompt.h"
#include "services/usermessages.h"

#include <QTextStream>

// Message boxes of the engine, printed to standard error.
class ConsoleMessages : public UserMessages
{
public:
    void showError(const QString &caption, const QString &text) override;
    void showInformation(const QString &caption, const QString &text) override;
};

// Answers "Да" to every missing-value question and prints the field it named.
class ConsoleYesPrompt : public MissingValuePrompt
{
public:
    bool continueWithout(const QString &fieldName, const DescriptionPlace &place) override;
    bool continueWithImpossibleDate(const QString &typed, const DescriptionPlace &place) override;
};

QTextStream &standardOutput();
QTextStream &standardError();
