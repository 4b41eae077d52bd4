#include "xml/tvxmlparser.h"

#include "model/servicecatalogue.h"
#include "xml/elementindex.h"
#include "xml/filekind.h"
#include "xml/nodevalues.h"
#include "xml/valueconversion.h"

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

// A level that is not a whole number cannot be shown or written back.
struct LevelError
{
    QString message;
};

int readLevel(XmlNode element)
{
    const QString text = NodeValueOrZero(element.attributeNode("level"));
    const std::optional<int> level = ValueConversion::toInteger(text);
    if (!level) {
        throw LevelError{QStringLiteral("Уровень раздела %1 в элементе %2 (строка %3) не является целым числом")
                             .arg(quoted(text), element.name()).arg(element.line())};
    }
    return *level;
}

// Link values are looked up by name inside the ArticleLink child; whatever is
// missing or out of place reads as empty, so a malformed link invents nothing.
void readLink(XmlNode owner, TSectType &row)
{
    const XmlNode link = owner.firstChildElement("ArticleLink");
    const XmlNode filePath = link.firstChildElement("FilePath");
    if (filePath.hasChildNodes())
        row.vFilePath = filePath.text();
    const XmlNode beginPage = link.firstChildElement("BeginPage");
    row.vFilePage = NodeValueOrEmpty(beginPage.attributeNode("pagenum"));
    row.vAddress = NodeValueOrEmpty(beginPage.attributeNode("line"));
}

// The values of a row's element (SectionLink or a list's entry) that the reading wants.
void readValues(XmlNode element, TSectType &row, const TVXMLParser::RowReading &reading)
{
    row.vLevel = readLevel(element);
    if (reading.levelsOnly) {
        if (row.vLevel > reading.textsDeeperThan)
            row.vText = NodeValueOrEmpty(element.attributeNode("description"));
        return;
    }
    row.vText = NodeValueOrEmpty(element.attributeNode("description"));
    row.vSectNum = NodeValueOrEmpty(element.attributeNode("ordinalnumber"));
    row.vPageNum = NodeValueOrEmpty(element.attributeNode("pagenum"));
    readLink(element, row);
}

TSectType readEntry(XmlNode element, const TVXMLParser::RowReading &reading)
{
    TSectType row;
    // Only element children count: white space inside the element carries no meaning.
    if (!element.firstChildElement())
        return row;
    readValues(element, row, reading);
    return row;
}

// A check of the file keeps the rows too deep for the lists alone: the others it reads
// only for their levels to be whole numbers.
void keep(QList<TSectType> &rows, TSectType row, const TVXMLParser::RowReading &reading)
{
    if (!reading.levelsOnly || row.vLevel > reading.textsDeeperThan)
        rows.append(std::move(row));
}

// As the list's Add does: a negative level makes a title row.
TSectType listRow(TSectType row, bool service)
{
    row.vTitle = row.vLevel < 0;
    row.vServ = service;
    return row;
}

TSectType titleRow(const QString &caption)
{
    TSectType row;
    row.vTitle = true;
    row.vServ = true;
    row.vLevel = -1;
    row.vText = caption;
    return row;
}

}

TVXMLParser::TVXMLParser() = default;

QString TVXMLParser::defaultProgramDirectory()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

void TVXMLParser::setVFileName(const QString &fileName)
{
    if (fileName == m_xmlFileName)
        return;
    m_active = false;
    m_xmlFileName = fileName;
}

void TVXMLParser::setVActive(bool active)
{
    if (active == m_active)
        return;
    if (!active) {
        m_active = false;
        return;
    }
    m_lastLoadResult = runLoad();
    m_active = true;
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

        // Only a plain name of a schema file can lie in the program's directory: no
        // path, and nothing but an .xsd (the program's own executable is no schema).
        const QString schema = schemaPath();
        const bool plainName = !m_schemaFileName.contains(QLatin1Char('/')) && !m_schemaFileName.contains(QLatin1Char('\\'))
            && m_schemaFileName.endsWith(QLatin1String(".xsd"), Qt::CaseInsensitive);
        const FileKind::Kind kind = plainName ? FileKind::of(schema) : FileKind::Kind::Missing;
        if (kind == FileKind::Kind::Missing)
            return {2, QStringLiteral("Файл ") + quoted(schema) + QStringLiteral(" не найден")};
        if (kind != FileKind::Kind::Regular)
            return {2, FileKind::notRegularText(schema)};

        if (m_skipValidation || !m_validator) {
            // Nothing reads the schema then; it must still be XML, as when it is used.
            const XmlParseResult schemaParse = XmlDocument::parseFile(schema, XmlDocument::Use::ReadOnly);
            if (!schemaParse.ok())
                return schemaError(QStringLiteral("XmlParseError"), schemaParse.message);
        } else {
            m_validation = m_validator->validate(m_descriptionDoc, schema);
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
            readSections();
        } catch (const LevelError &error) {
            m_rows = {};
            m_index.reset();
            if (m_messages)
                m_messages->showError(XmlErrorText, detailText(QStringLiteral("ConversionError"), error.message));
            return {3, XmlErrorText};
        }
        return {};
    }();

    if (result.ECode != 0 && m_messages)
        m_messages->showError(LoadErrorCaption, QStringLiteral("При загрузке файла выявлена ошибка:\n") + result.EStr);
    return result;
}

void TVXMLParser::readSections()
{
    reportProgress(5);
    m_index = std::make_unique<ElementIndex>(m_descriptionDoc.dom);
    const ElementIndex &index = *m_index;
    for (const ServiceSection &section : ServiceCatalogue()) {
        const QByteArray name = section.element.toUtf8();
        const QList<XmlNode> elements = index.all(name.constData());
        if (section.rule == ServiceWriteRule::Sections) {
            // Room for every row of the text at once: a large description has most of its rows here.
            if (!m_rowReading.levelsOnly)
                m_rows.main.reserve(m_rows.main.size() + 1 + index.all("SectionLink").size());
            m_rows.main.append(titleRow(section.caption));
            const XmlNode sections = elements.value(0);
            const QList<XmlNode> top = sections.childElements();
            for (int i = 0; i < top.size(); ++i) {
                ReadNestedSections(top.at(i), m_rows.main, m_rowReading);
                reportProgress(40 + i / (top.size() / 39 + 1));
            }
            continue;
        }
        if (section.heading) {
            m_rows.main.append(titleRow(section.caption));
            for (const XmlNode &element : elements)
                keep(m_rows.main, listRow(readEntry(element, m_rowReading), false), m_rowReading);
            continue;
        }
        TSectType service = listRow(readEntry(elements.value(0), m_rowReading), true);
        service.vText = section.caption;
        m_rows.main.append(service);
        QList<TSectType> *target = &m_rows.main;
        int progressBase = -1;
        if (section.list == ServiceList::Illustrations) {
            target = &m_rows.ills;
            progressBase = 0;
        } else if (section.list == ServiceList::Tables) {
            target = &m_rows.tabls;
            progressBase = 20;
        }
        const qsizetype n = elements.size();
        // The illustrations and the tables come in one block each: their lists are sized once.
        // The main list is not, here: reserving exactly for each small group would copy it each time.
        if (target != &m_rows.main && !m_rowReading.levelsOnly)
            target->reserve(target->size() + n);
        for (qsizetype i = 1; i < n; ++i) {
            keep(*target, listRow(readEntry(elements.at(i), m_rowReading), false), m_rowReading);
            if (progressBase >= 0)
                reportProgress(progressBase + int(i / (n / 19 + 1)));
        }
        if (progressBase >= 0)
            reportProgress(progressBase + 20);
    }
}

void TVXMLParser::ReadNestedSections(XmlNode section, QList<TSectType> &rows, const RowReading &reading)
{
    // Pre-order walk with an explicit stack: nesting depth must not exhaust the call stack.
    QList<XmlNode> pending{section};
    while (!pending.isEmpty()) {
        const XmlNode current = pending.takeLast();
        TSectType row;
        bool added = false;
        QList<XmlNode> nested;
        // Only elements count: white space between them carries no meaning.
        for (XmlNode child = current.firstChildElement(); child; child = child.nextSiblingElement()) {
            if (child.name() == QLatin1String("SectionLink") && child.firstChildElement()) {
                TSectType values;
                readValues(child, values, reading);
                if (!added)
                    row = values;
            }
            if (!added) {
                keep(rows, listRow(row, false), reading);
                added = true;
            }
            if (child.name() == QLatin1String("Section"))
                nested.append(child);
        }
        for (auto it = nested.crbegin(); it != nested.crend(); ++it)
            pending.append(*it);
    }
}
