#include "checkcommands.h"

int runStatement(const QStringList &arguments)
{
    QStringList paths = arguments;
    const bool acceptance = paths.removeAll(QStringLiteral("--acceptance")) > 0;
    if (paths.size() != 1) {
        standardError() << "Использование: geolrep statement ФАЙЛ [--acceptance]" << Qt::endl;
        return 2;
    }
    ToolMessages messages;
    DescriptionLoader::Options options;
    options.messages = &messages;
    options.skipValidation = true; // the statement is the system's own check, independent of the schema
    LoadedDescription loaded = DescriptionLoader::load(paths.first(), options);
    if (!loaded.ok())
        return 2;
    const ErrorStatementResult statement = statementOf(loaded, paths.first(), acceptance);
    standardOutput() << printableText(statement.text) << Qt::endl;
    return statement.clean() ? 0 : 1;
}
