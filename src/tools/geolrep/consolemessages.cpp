/*
 * Sends the engine's message boxes and missing-value questions to standard error, and provides the
 * two shared text streams every command prints through.
 */
#include "consolemessages.h"

#include <cstdio>

QTextStream &standardOutput()
{
    // A function-local static: one stream per process, built on first use, so every caller writes
    // through the same buffer in order.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &standardError()
{
    static QTextStream stream(stderr);
    return stream;
}

void ConsoleMessages::showError(const QString &caption, const QString &text)
{
    standardError() << caption << ": " << text << Qt::endl;
}

void ConsoleMessages::showInformation(const QString &caption, const QString &text)
{
    if (caption.isEmpty())
        standardError() << text << Qt::endl;
    else
        standardError() << caption << ": " << text << Qt::endl;
}

bool ConsoleYesPrompt::continueWithout(const QString &fieldName, const DescriptionPlace &)
{
    standardError() << fieldName << Qt::endl;
    return true;
}

bool ConsoleYesPrompt::continueWithImpossibleDate(const QString &typed, const DescriptionPlace &)
{
    standardError() << typed << Qt::endl;
    return true;
}
