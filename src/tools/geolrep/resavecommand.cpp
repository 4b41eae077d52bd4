#include "commands.h"
#include "consolemessages.h"

#include "xml/descriptionloader.h"
#include "xml/descriptionwriter.h"

int runResave(const QStringList &arguments)
{
    QStringList paths = arguments;
    const bool acceptance = paths.removeAll(QStringLiteral("--acceptance")) > 0;
    if (paths.size() != 2) {
        standardError() << "Использование: geolrep resave ВХОД ВЫХОД [--acceptance]" << Qt::endl;
        return 2;
    }
    ConsoleMessages messages;
    DescriptionLoader::Options options;
    options.messages = &messages;
    options.skipValidation = true;
    const LoadedDescription loaded = DescriptionLoader::load(paths.at(0), options);
    if (!loaded.ok())
        return 2;
    ConsoleYesPrompt prompt;
    const WriteResult result = DescriptionWriter(loaded.model, acceptance, &prompt).write(paths.at(1));
    if (!result.written()) {
        standardError() << result.message << Qt::endl;
        return 2;
    }
    return 0;
}
