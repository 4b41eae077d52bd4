#include "checkcommands.h"

#include "check/schemavalidator.h"

int runValidate(const QStringList &arguments)
{
    if (arguments.size() != 1) {
        standardError() << "Использование: geolrep validate ФАЙЛ" << Qt::endl;
        return 2;
    }
    ToolMessages messages;
    SchemaValidator validator;
    DescriptionLoader::Options options;
    options.messages = &messages;
    options.validator = &validator;
    const LoadedDescription loaded = DescriptionLoader::load(arguments.first(), options);
    if (!loaded.ok())
        return 2;
    if (loaded.validation && loaded.validation->status == ValidationResult::Status::Invalid) {
        standardOutput() << printableText(loaded.validation->message) << Qt::endl;
        return 1;
    }
    return 0;
}
