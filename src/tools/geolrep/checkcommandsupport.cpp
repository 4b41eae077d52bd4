/*
 * Turns what a load leaves into text for a report: printableText evens out line breaks,
 * statementOf runs the error statement on the loaded model against the description's own folder,
 * and the two message sinks pass on or keep every box except the validation one.
 */
#include "checkcommands.h"

#include <QFileInfo>

namespace {

const QString kValidationCaption = QStringLiteral("Ошибка проверки на валидность");

}

QString printableText(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF pairs must become newlines first; any lone CR left after that is a line break too,
    // whereas the reverse order would turn each CR LF into two newlines.
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

ErrorStatementResult statementOf(const LoadedDescription &loaded, const QString &path, bool acceptanceMode,
                                 ErrorStatement::FileAnswers *answers)
{
    ErrorStatement::Input input;
    input.acceptanceMode = acceptanceMode;
    input.descriptionDirectory = QFileInfo(path).absolutePath();
    input.fileAnswers = answers;
    return ErrorStatement::run(loaded.model, input);
}

void ToolMessages::showInformation(const QString &caption, const QString &text)
{
    if (caption != kValidationCaption)
        ConsoleMessages::showInformation(caption, printableText(text));
}

void RecordingMessages::showError(const QString &, const QString &text)
{
    errors.append(printableText(text));
}

void RecordingMessages::showInformation(const QString &caption, const QString &text)
{
    // checkFile keeps the validation message in a field of its own, so recording it here too would
    // list it twice in the load details.
    if (caption != kValidationCaption)
        errors.append(printableText(text));
}
