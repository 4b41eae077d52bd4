/*
 * Implements resave: loads one description and writes it to a second path, passing the
 * --acceptance flag to the writer and answering yes to every missing-value question on the way.
 */
#include "checkcommands.h"
#include "commandarguments.h"
#include "commands.h"
#include "consolemessages.h"

#include "xml/descriptionloader.h"
#include "xml/descriptionwriter.h"

int runResave(const QStringList &arguments)
{
    const std::optional<CommandArguments> parsed = CommandArguments::parse(arguments, {QStringLiteral("acceptance")}, 2, 2);
    if (!parsed) {
        standardError() << "Использование: geolrep resave ВХОД ВЫХОД [--acceptance]" << Qt::endl;
        return 2;
    }
    ConsoleMessages messages;
    DescriptionLoader::Options options;
    options.messages = &messages;
    // Validation is skipped, so a description that fails the schema can still be loaded and
    // rewritten.
    options.skipValidation = true;
    const QStringList &paths = parsed->positional;
    const bool acceptance = parsed->isSet(QStringLiteral("acceptance"));
    LoadedDescription loaded = DescriptionLoader::load(paths.at(0), options);
    if (!loaded.ok())
        return 2;
    // The loaded tree, like the model, is left to the process's end: freeing it costs as much as writing.
    ConsoleYesPrompt prompt;
    const WriteResult result = DescriptionWriter(loaded.model, acceptance, &prompt).write(paths.at(1));
    // Handed over only after the write, since the writer works from loaded.model.
    LeaveToProcessEnd(std::move(loaded));
    if (!result.written()) {
        standardError() << result.message << Qt::endl;
        return 2;
    }
    return 0;
}
