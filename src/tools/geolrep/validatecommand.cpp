#include "checkcommands.h"

#include "check/schemavalidator.h"
#include "commandarguments.h"

int runValidate(const QStringList &arguments)
{
    const std::optional<CommandArguments> parsed = CommandArguments::parse(arguments, {}, 1, 1);
    if (!parsed) {
        standardError() << "Использование: geolrep validate ФАЙЛ" << Qt::endl;
        return 2;
    }
    ToolMessages messages;
    SchemaValidator validator;
    DescriptionLoader::Options options;
    options.messages = &messages;
    options.validator = &validator;
    options.levelsOnly = true; // whether the file loads is all validate tells
    LoadedDescription loaded = DescriptionLoader::load(parsed->positional.first(), options);
    // As in the editor, the validation message comes first, even when a later step of the load fails.
    const bool invalid = loaded.validation && loaded.validation->status == ValidationResult::Status::Invalid;
    if (invalid)
        standardOutput() << printableText(loaded.validation->message) << Qt::endl;
    if (!loaded.ok())
        return 2;
    LeaveToProcessEnd(std::move(loaded));
    return invalid ? 1 : 0;
}
