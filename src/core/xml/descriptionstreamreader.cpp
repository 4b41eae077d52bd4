#include "xml/descriptionstreamreader.h"

#include "xml/descriptionstreamwalk.h"
#include "xml/filekind.h"
#include "xml/tvxmlparser.h"
#include "xml/xmlfilestream.h"

#include <QDir>
#include <QFileInfo>

#include <libxml/dict.h>

namespace {

struct RootSchema
{
    QString name; // as the root names it
    QString path; // empty: not one the whole tree's load would take
};

// The schema the root names. Validation must be set before a stream starts, so the root
// is read once beforehand.
RootSchema rootSchema(const QString &path, const QString &programDirectory)
{
    XmlFileStream stream(path);
    xmlNodePtr root = stream.root();
    RootSchema schema;
    if (!root || stream.failed())
        return schema;
    schema.name = XmlNode(root).attribute("noNamespaceSchemaLocation");
    const QString file = QDir(programDirectory).filePath(schema.name);
    if (TVXMLParser::isPlainSchemaName(schema.name) && FileKind::of(file) == FileKind::Kind::Regular)
        schema.path = file;
    return schema;
}

// Unvalidated, the whole tree's load still wants the schema to be XML.
bool isXml(const QString &path)
{
    return XmlDocument::parseFile(path, XmlDocument::Use::ReadOnly).ok();
}

class ValidationContext
{
public:
    explicit ValidationContext(xmlSchemaPtr schema) : m_context(schema ? xmlSchemaNewValidCtxt(schema) : nullptr) {}
    ~ValidationContext()
    {
        if (m_context)
            xmlSchemaFreeValidCtxt(m_context);
    }
    ValidationContext(const ValidationContext &) = delete;
    ValidationContext &operator=(const ValidationContext &) = delete;

    xmlSchemaValidCtxtPtr get() const { return m_context; }

private:
    xmlSchemaValidCtxtPtr m_context;
};

XmlDocument emptyFields()
{
    XmlDocument fields(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")));
    // Names interned as a parsed document's are: the element index looks them up so.
    fields.raw()->dict = xmlDictCreate();
    return fields;
}

// The stream itself: true when it gave the whole description. The validation context, when
// there is one, outlives the stream that uses it.
bool readStream(const QString &path, const QString &schemaName, xmlSchemaValidCtxtPtr validation,
                const DescriptionStreamReader::Options &options, SectionRowsReader &rows, XmlDocument &fields)
{
    XmlFileStream stream(path);
    if (!stream.reader() || (validation && !stream.validateWith(validation)))
        return false;
    DescriptionStreamWalk walk(stream, rows, fields.raw(), options.progress, validation);
    xmlNodePtr root = stream.root();
    // The file may have been replaced since its root was read for the schema.
    if (!root || XmlNode(root).attribute("noNamespaceSchemaLocation") != schemaName)
        return false;
    try {
        return walk.run(root) && (!validation || xmlTextReaderIsValid(stream.reader()) == 1);
    } catch (const SectionLevelError &) {
        return false;
    }
}

}

StreamedDescription DescriptionStreamReader::read(const QString &path, const Options &options)
{
    StreamedDescription result;
    if (!FileKind::notRegularText(path).isEmpty() || QFileInfo(path).size() > XmlDocument::MaxSourceSize)
        return result;
    const RootSchema schema = rootSchema(path, options.programDirectory);
    if (schema.path.isEmpty())
        return result;
    const ValidationContext validation(options.validator ? options.validator->compiledSchema(schema.path) : nullptr);
    if (options.validator ? !validation.get() : !isXml(schema.path))
        return result;
    SectionRowsReader rows(options.rows);
    XmlDocument fields = emptyFields();
    if (!readStream(path, schema.name, validation.get(), options, rows, fields))
        return result;
    result.complete = true;
    result.schemaFileName = schema.name;
    result.rows = rows.takeRows();
    result.fields = std::move(fields);
    return result;
}
