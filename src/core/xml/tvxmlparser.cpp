/*
 * Loads a description file in one pass when VActive is set to true. runLoad() checks that the file
 * is a regular file and parses it read-only. It finds Header and takes its schema name, resolves
 * the schema in the program directory, and validates the document against it or at least parses
 * the schema. readSections() then fills the section rows through SectionRowsReader while reporting
 * progress. The codes returned are 1 (not a regular file), 2 (schema missing or not a regular
 * file), 3 (XML or level error), 4 (schema error) and 6 (no Header).
 */
#include "xml/tvxmlparser.h"

#include "model/servicecatalogue.h"
#include "xml/elementindex.h"
#include "xml/filekind.h"
#include "xml/sectionrowsreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString LoadErrorCaption = QStringLiteral("Ошибка при загрузке");
const QString XmlErrorText = QStringLiteral("Ошибка при загрузке XML");
const QString XsdErrorText = QStringLiteral("Ошибка при загрузке XSD");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString detailText(const QString &className, const QString &message)
{
    return QStringLiteral("При загрузке файла выявлена ошибка:\n") + className + QStringLiteral(": ") + message;
}

}

TVXMLParser::TVXMLParser() = default;

QString TVXMLParser::defaultProgramDirectory()
{
    // Worked out once: the check's threads all ask at their start, and Qt's own cache
    // of the application's path is not safe to fill from several threads at once.
    static const QString directory = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath()
        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return directory;
}

void TVXMLParser::setVFileName(const QString &fileName)
{
    // Setting the same name keeps the loaded state; a new name clears VActive, so the next
    // setVActive(true) loads again.
    if (fileName == m_xmlFileName)
        return;
    m_active = false;
    m_xmlFileName = fileName;
}

void TVXMLParser::setVActive(bool active)
{
    if (active == m_active)
        return;
    // Deactivating only clears the flag; the document, rows and result of the last load stay
    // readable.
    if (!active) {
        m_active = false;
        return;
    }
    m_lastLoadResult = runLoad();
    m_active = true;
}

bool TVXMLParser::isPlainSchemaName(const QString &name)
{
    // Examples: "desc.xsd" and "Desc.XSD" pass, but "../desc.xsd", "a\b.xsd" and "desc.xml" do
    // not.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name.endsWith(QLatin1String(".xsd"), Qt::CaseInsensitive);
}

QString TVXMLParser::schemaPath() const
{
    const QString directory = m_programDirectory.isEmpty() ? defaultProgramDirectory() : m_programDirectory;
    return QDir(directory).filePath(m_schemaFileName);
}

TErrorMessage TVXMLParser::schemaError(const QString &className, const QString &message) const
{
    if (m_messages)
        m_messages->showError(XsdErrorText, detailText(className, message));
    return {4, XsdErrorText};
}

void TVXMLParser::reportProgress(int value) const
{
    if (m_progress)
        m_progress(value);
}

TErrorMessage TVXMLParser::runLoad()
{
    // Everything a previous load left is cleared first, so a load that fails part way exposes
    // nothing from an earlier file.
    m_lastLoadResult = {};
    m_descriptionDoc = {};
    m_schemaFileName.clear();
    m_rows = {};
    m_validation.reset();
    m_index.reset();

    const TErrorMessage result = [this]() -> TErrorMessage {
        // Only a regular file is opened: reading a FIFO would never end.
        if (const QString problem = FileKind::notRegularText(m_xmlFileName); !problem.isEmpty())
            return {1, problem};

        XmlParseResult parsed = XmlDocument::parseFile(m_xmlFileName, XmlDocument::Use::ReadOnly);
        if (!parsed.ok()) {
            m_descriptionDoc = {};
            if (m_messages)
                m_messages->showError(XmlErrorText, detailText(QStringLiteral("XmlParseError"), parsed.message));
            return {3, XmlErrorText};
        }
        m_descriptionDoc.dom = std::move(parsed.document);
        m_descriptionDoc.path = m_xmlFileName;

        const XmlNode header = m_descriptionDoc.dom.firstElementByTagName("Header");
        if (!header)
            return {6, QStringLiteral("Не найден заголовок XML ") + quoted(QStringLiteral("Header"))};
        m_schemaFileName = header.attribute("noNamespaceSchemaLocation");

        const QString schema = schemaPath();
        // A schema name that is not plain is reported as missing, with the message naming the path
        // joined from the directory and that name.
        const FileKind::Kind kind = isPlainSchemaName(m_schemaFileName) ? FileKind::of(schema) : FileKind::Kind::Missing;
        if (kind == FileKind::Kind::Missing)
            return {2, QStringLiteral("Файл ") + quoted(schema) + QStringLiteral(" не найден")};
        if (kind != FileKind::Kind::Regular)
            return {2, FileKind::notRegularText(schema)};

        // The schema is parsed even when nothing validates against it, so a broken schema fails
        // the same way with or without a validator.
        if (m_skipValidation || !m_validator) {
            // Nothing reads the schema then; it must still be XML, as when it is used.
            const XmlParseResult schemaParse = XmlDocument::parseFile(schema, XmlDocument::Use::ReadOnly);
            if (!schemaParse.ok())
                return schemaError(QStringLiteral("XmlParseError"), schemaParse.message);
        } else {
            m_validation = m_validator->validate(m_descriptionDoc, schema);
            // An ill-formed or unusable schema stops the load with code 4. A document that fails
            // validation is only shown as information, and its sections are still read.
            switch (m_validation->status) {
            case ValidationResult::Status::SchemaNotWellFormed:
                return schemaError(QStringLiteral("XmlParseError"), m_validation->message);
            case ValidationResult::Status::SchemaUnusable:
                return schemaError(QStringLiteral("XmlSchemaError"), m_validation->message);
            case ValidationResult::Status::Invalid:
                if (m_messages)
                    m_messages->showInformation(QStringLiteral("Ошибка проверки на валидность"), m_validation->message);
                break;
            case ValidationResult::Status::Valid:
                break;
            }
        }

        try {
            // readSections() may throw part way through; the rows and index built so far are
            // dropped, so rows() and elementIndex() never show a half-read file.
            readSections();
        } catch (const SectionLevelError &error) {
            m_rows = {};
            m_index.reset();
            if (m_messages)
                m_messages->showError(XmlErrorText, detailText(QStringLiteral("ConversionError"), error.message));
            return {3, XmlErrorText};
        }
        return {};
    }();

    // Any failure also gets a general error message wrapping EStr, shown after a more specific one
    // that may already have appeared.
    if (result.ECode != 0 && m_messages)
        m_messages->showError(LoadErrorCaption, QStringLiteral("При загрузке файла выявлена ошибка:\n") + result.EStr);
    return result;
}

void TVXMLParser::readSections()
{
    // Progress runs 0 to 20 over illustration entries, 20 to 40 over tables and 40 to 79 over the
    // Sections children; the opening 5 is told before the index is built.
    reportProgress(5);
    m_index = std::make_unique<ElementIndex>(m_descriptionDoc.dom);
    const ElementIndex &index = *m_index;
    SectionRowsReader reader(m_rowReading);
    for (const ServiceSection &section : ServiceCatalogue()) {
        const QByteArray name = section.element.toUtf8();
        const QList<XmlNode> elements = index.all(name.constData());
        if (section.rule == ServiceWriteRule::Sections) {
            // Only the children of the first Sections element are read, and each child becomes a
            // top section.
            const QList<XmlNode> top = elements.value(0).childElements();
            for (int i = 0; i < top.size(); ++i) {
                reader.addTopSection(top.at(i));
                // The divisor keeps the value below 79. For 100 children it is 100 / 39 + 1 = 3,
                // so the last child (i = 99) gives 40 + 33 = 73; with fewer than 39 children each
                // one adds 1.
                reportProgress(40 + i / (top.size() / 39 + 1));
            }
            continue;
        }
        int progressBase = -1;
        if (section.list == ServiceList::Illustrations)
            progressBase = 0;
        else if (section.list == ServiceList::Tables)
            progressBase = 20;
        const qsizetype n = elements.size();
        for (qsizetype i = 0; i < n; ++i) {
            reader.addEntry(section, elements.at(i));
            if (progressBase >= 0)
                reportProgress(progressBase + int(i / (n / 19 + 1)));
        }
        if (progressBase >= 0)
            reportProgress(progressBase + 20);
    }
    m_rows = reader.takeRows();
}
