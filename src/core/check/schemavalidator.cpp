/*
 * Validates a loaded description against an XML Schema with libxml2 and reports the first error in
 * Russian. prepareSchema compiles the schema and keeps it, with a second parse of the same file
 * for captions, until the file's absolute path, modification time or size changes; its reason for
 * failing is left in m_schemaError and m_schemaNotWellFormed for validate to read. validateRaw
 * runs libxml2 with a handler that keeps only the first error, and validate hands that error to
 * ValidatorErrorAdapter and ValidatorReasonTranslator, which share one SourceTagLocator over the
 * description's source bytes.
 */
#include "check/schemavalidator.h"

#include "check/schemacaptions.h"
#include "check/validatorreasontranslator.h"
#include "xml/xmlerrorscope.h"

#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

// Owns the compiled schema and frees it on destruction; path, modification time and size identify
// the file version it was compiled from.
struct SchemaValidator::CompiledSchema
{
    QString path;
    QDateTime modified;
    qint64 size = 0;
    xmlSchemaPtr schema = nullptr;
    XmlDocument captions; // a separate parse: compiling alters the document it reads

    ~CompiledSchema()
    {
        if (schema)
            xmlSchemaFree(schema);
    }
};

namespace {

void ignoreError(void *, xmlErrorPtr) {}

// The first error that stops a schema from compiling, with its line, so that the user learns why.
void keepFirstSchemaError(void *userData, xmlErrorPtr error)
{
    auto *first = static_cast<QString *>(userData);
    // Warnings are dropped and, once a message is kept, every later error is ignored, so the user
    // sees the first one only.
    if (!first->isEmpty() || error->level < XML_ERR_ERROR)
        return;
    *first = QString::fromUtf8(error->message).trimmed();
    if (error->line > 0)
        *first += QStringLiteral(" (строка %1)").arg(error->line);
}

void keepFirstValidationError(void *userData, xmlErrorPtr error)
{
    auto *first = static_cast<std::optional<LibxmlValidationError> *>(userData);
    if (first->has_value() || error->level < XML_ERR_ERROR)
        return;
    // An attribute error is moved to its owning element, since only elements have start tags the
    // locator can find.
    auto *node = static_cast<xmlNodePtr>(error->node);
    if (node && node->type == XML_ATTRIBUTE_NODE)
        node = node->parent;
    LibxmlValidationError kept;
    kept.code = error->code;
    kept.message = QString::fromUtf8(error->message).trimmed();
    kept.node = node;
    kept.line = error->line;
    *first = kept;
}

// Schema parsing reports through the thread's handlers as well: quiet for the duration.

xmlSchemaPtr compileSchema(const QString &path, QString &error)
{
    // Imports and includes of a schema are fetched without the parse options
    // of the description; refuse the network for them.
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    const XmlErrorScope quiet(ignoreError, nullptr);
    const QByteArray localPath = QFile::encodeName(path);
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(localPath.constData());
    if (!parser)
        return nullptr;
    // The first schema error is written straight into the caller's string, which prepareSchema
    // passes as m_schemaError.
    xmlSchemaSetParserStructuredErrors(parser, keepFirstSchemaError, &error);
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    return schema;
}

ValidationResult unusableSchema(ValidationResult::Status status, const QString &reason)
{
    ValidationResult result;
    result.status = status;
    result.message = reason;
    return result;
}

}

SchemaValidator::SchemaValidator() = default;
SchemaValidator::~SchemaValidator() = default;

bool SchemaValidator::prepareSchema(const QString &schemaPath)
{
    const QFileInfo info(schemaPath);
    // Cleared on each call so that a reason left by an earlier schema never reaches validate.
    m_schemaError.clear();
    m_schemaNotWellFormed = false;
    if (!info.isFile() || !info.isReadable()) {
        m_schema.reset();
        m_schemaError = QStringLiteral("файл схемы не найден или не читается: ") + schemaPath;
        return false;
    }
    const QString path = info.absoluteFilePath();
    // Reused only when path, modification time and size all match; a change in any one of them
    // recompiles.
    if (m_schema && m_schema->path == path && m_schema->modified == info.lastModified() && m_schema->size == info.size())
        return true;
    // The old schema is released before compiling, so after any failure m_schema is empty and
    // compiledSchema returns null.
    m_schema.reset();
    auto compiled = std::make_unique<CompiledSchema>();
    compiled->path = path;
    compiled->modified = info.lastModified();
    compiled->size = info.size();
    XmlParseResult captions = XmlDocument::parseFile(path);
    // A schema that does not parse as XML is flagged apart, so validate reports
    // SchemaNotWellFormed rather than SchemaUnusable.
    if (!captions.ok()) {
        m_schemaError = captions.message;
        m_schemaNotWellFormed = true;
        return false;
    }
    compiled->captions = std::move(captions.document);
    compiled->schema = compileSchema(path, m_schemaError);
    if (!compiled->schema) {
        if (m_schemaError.isEmpty())
            m_schemaError = QStringLiteral("схема не может быть скомпилирована");
        return false;
    }
    m_schema = std::move(compiled);
    return true;
}

_xmlSchema *SchemaValidator::compiledSchema(const QString &schemaPath)
{
    return prepareSchema(schemaPath) ? m_schema->schema : nullptr;
}

SchemaValidator::RawResult SchemaValidator::validateRaw(const DescriptionDocument &description,
                                                        const QString &schemaPath)
{
    RawResult result;
    if (!prepareSchema(schemaPath))
        return result;
    result.schemaUsable = true;
    if (!description.isLoaded())
        return result;
    xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(m_schema->schema);
    if (!context) {
        // A validation context that cannot be made is reported like an unusable schema.
        result.schemaUsable = false;
        return result;
    }
    xmlSchemaSetValidStructuredErrors(context, keepFirstValidationError, &result.firstError);
    const int status = xmlSchemaValidateDoc(context, description.dom.raw());
    xmlSchemaFreeValidCtxt(context);
    if (status != 0 && !result.firstError) {
        // libxml2 stopped without reporting why (an internal failure): only its status is known.
        LibxmlValidationError failure;
        failure.code = status;
        result.firstError = failure;
    }
    return result;
}

ValidationResult SchemaValidator::validate(const DescriptionDocument &description, const QString &schemaPath)
{
    const RawResult raw = validateRaw(description, schemaPath);
    // The schema is checked before the description, so an unusable schema is reported even when no
    // description is loaded.
    if (!raw.schemaUsable)
        return unusableSchema(m_schemaNotWellFormed ? ValidationResult::Status::SchemaNotWellFormed
                                                    : ValidationResult::Status::SchemaUnusable,
                              m_schemaError);
    ValidationResult result;
    if (!description.isLoaded()) {
        result.status = ValidationResult::Status::Invalid;
        result.message = ValidationMessageText(QStringLiteral("Описание не загружено"), 0, 0);
        return result;
    }
    if (!raw.firstError)
        return result;
    // The locator only views these bytes, so the copy is kept in a local that outlives the
    // locator, the adapter call and the translator.
    const QByteArray source = description.sourceBytes();
    const SourceTagLocator locator(source);
    const ValidatorParseError error = ValidatorErrorAdapter::adapt(*raw.firstError, locator);
    const SchemaCaptions captions(m_schema->captions);
    const ValidatorReasonTranslator translator(captions, locator);
    result.status = ValidationResult::Status::Invalid;
    result.line = error.line;
    // Line and column are those of the offending start tag when it was found; otherwise the line
    // is libxml2's and the column 0.
    result.column = error.linepos;
    result.message = ValidationMessageText(translator.TranslateValidatorReason(error), error.line, error.linepos);
    return result;
}
