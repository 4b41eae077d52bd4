#pragma once

#include "check/validatorerroradapter.h"
#include "xml/descriptionvalidator.h"
#include "xml/xmldocument.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

struct _xmlSchema;

// The description's validator: libxml2's XML Schema validation, reporting the
// first error in Russian. The compiled schema and the parsed one its captions
// come from are kept and reused for as long as the schema file stays the same.
class SchemaValidator : public DescriptionValidator
{
public:
    SchemaValidator();
    ~SchemaValidator() override;

    ValidationResult validate(const DescriptionDocument &description, const QString &schemaPath) override;
    _xmlSchema *compiledSchema(const QString &schemaPath) override;

    // Runs libxml2 alone and keeps its first error; no translation. Empty when
    // the description is valid; SchemaUnusable is reported through ok.
    struct RawResult
    {
        bool schemaUsable = false;
        std::optional<LibxmlValidationError> firstError;
    };
    RawResult validateRaw(const DescriptionDocument &description, const QString &schemaPath);

private:
    struct CompiledSchema;
    bool prepareSchema(const QString &schemaPath);

    std::unique_ptr<CompiledSchema> m_schema;
    QString m_schemaError; // why the schema last asked for could not be used
    bool m_schemaNotWellFormed = false;
};
