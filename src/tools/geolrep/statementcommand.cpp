/*
 * Implements statement: loads one description, builds its error statement with the --acceptance
 * flag passed through, prints the text, and exits 0 when the statement is clean, 1 otherwise, and
 * 2 on bad arguments or a failed load.
 */
#include "checkcommands.h"
#include "commandarguments.h"

int runStatement(const QStringList &arguments)
{
    const std::optional<CommandArguments> parsed = CommandArguments::parse(arguments, {QStringLiteral("acceptance")}, 1, 1);
    if (!parsed) {
        standardError() << "Использование: geolrep statement ФАЙЛ [--acceptance]" << Qt::endl;
        return 2;
    }
    ToolMessages messages;
    DescriptionLoader::Options options;
    options.messages = &messages;
    options.skipValidation = true; // the statement is the system's own check, independent of the schema
    const QString path = parsed->positional.first();
    LoadedDescription loaded = DescriptionLoader::load(path, options);
    if (!loaded.ok())
        return 2;
    const ErrorStatementResult statement = statementOf(loaded, path, parsed->isSet(QStringLiteral("acceptance")));
    standardOutput() << printableText(statement.text) << Qt::endl;
    // The statement is printed before the loaded data is handed over to the process's end.
    LeaveToProcessEnd(std::move(loaded));
    return statement.clean() ? 0 : 1;
}
