#include "commands.h"
#include "consolemessages.h"

#include "xml/descriptionloader.h"
#include "xml/descriptionreader.h"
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
    LoadedDescription loaded = DescriptionLoader::load(paths.at(0), options);
    if (!loaded.ok())
        return 2;
    // The editor's loader leaves the two version values to their boxes; a rewrite keeps the file's.
    const FieldReadResult versions = DescriptionReader::readVersions(*loaded.parser->elementIndex(), loaded.model);
    if (!versions.ok) {
        standardError() << versions.message << Qt::endl;
        return 2;
    }
    loaded.parser.reset(); // the loaded tree is not needed for writing; large files need the memory
    ConsoleYesPrompt prompt;
    const WriteResult result = DescriptionWriter(loaded.model, acceptance, &prompt).write(paths.at(1));
    if (!result.written()) {
        standardError() << result.message << Qt::endl;
        return 2;
    }
    return 0;
}
