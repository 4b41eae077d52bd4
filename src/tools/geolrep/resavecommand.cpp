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
    options.skipValidation = true;
    const QStringList &paths = parsed->positional;
    const bool acceptance = parsed->isSet(QStringLiteral("acceptance"));
    LoadedDescription loaded = DescriptionLoader::load(paths.at(0), options);
    if (!loaded.ok())
        return 2;
    loaded.parser.reset(); // the loaded tree is not needed for writing; large files need the memory
    ConsoleYesPrompt prompt;
    DescriptionWriter writer(loaded.model, acceptance, &prompt);
    auto *document = new XmlDocument(writer.build()); // left, like the model, to the process's end
    const WriteResult result = writer.save(*document, paths.at(1));
    LeaveToProcessEnd(std::move(loaded));
    if (!result.written()) {
        standardError() << result.message << Qt::endl;
        return 2;
    }
    return 0;
}
