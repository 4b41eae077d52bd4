#pragma once

#include "xml/descriptiondocument.h"

#include <QString>

struct ValidationResult
{
    // SchemaNotWellFormed: the schema file is no XML; SchemaUnusable: it does not compile.
    enum class Status { Valid, Invalid, SchemaNotWellFormed, SchemaUnusable };
    Status status = Status::Valid;
    QString message; // the whole text shown to the user; empty when valid
    int line = 0;
    int column = 0;
};

// Checks a loaded description against a schema file. The loader calls it
// between loading the schema and reading the lists.
class DescriptionValidator
{
public:
    virtual ~DescriptionValidator() = default;
    virtual ValidationResult validate(const DescriptionDocument &description, const QString &schemaPath) = 0;
    // The schema compiled, for a load that validates as it reads; null when the validator
    // has none to give (the load then validates the whole tree, which says what is wrong).
    // It stays the validator's, valid until its next call.
    virtual struct _xmlSchema *compiledSchema(const QString &schemaPath)
    {
        Q_UNUSED(schemaPath);
        return nullptr;
    }
};
