#pragma once

#include "model/termodeltype.h"
#include "xml/descriptionvalidator.h"
#include "xml/terrormessage.h"
#include "xml/tvxmlparser.h"
#include "xml/usermessages.h"

#include <QString>

#include <memory>
#include <optional>

// What a load produced: on success the whole description with its three lists.
struct LoadedDescription
{
    TErrorMessage result;            // reader code and text
    QString conversionError;         // a field value that could not be converted
    std::optional<ValidationResult> validation;
    TERModelType model;
    std::unique_ptr<TVXMLParser> parser; // keeps DescriptionDoc and SchemaDoc

    bool ok() const { return result.ECode == 0 && conversionError.isEmpty(); }
};

// Loads a description without a window: the reader, then the fields.
class DescriptionLoader
{
public:
    struct Options
    {
        UserMessages *messages = nullptr;
        DescriptionValidator *validator = nullptr;
        bool skipValidation = false;
        QString programDirectory; // empty: the executable's directory
    };

    static LoadedDescription load(const QString &path, const Options &options);
};
