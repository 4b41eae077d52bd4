#include "xml/descriptionstreamreader.h"

#include "model/servicecatalogue.h"
#include "xml/descriptionreader.h"
#include "xml/filekind.h"
#include "xml/tvxmlparser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <libxml/tree.h>
#include <libxml/dict.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>

#include <algorithm>

namespace {

// As the full load parses: no network, large line numbers, small texts stored compactly.
constexpr int ParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
// Progress is told every so many elements read.
constexpr int ProgressStep = 256;

// Any word from the parser or the validator sends the file to the full load.
void noteError(void *failed, xmlErrorPtr)
{
    *static_cast<bool *>(failed) = true;
}

bool named(xmlNodePtr node, const char *name)
{
    return xmlStrEqual(node->name, reinterpret_cast<const xmlChar *>(name));
}

const ServiceSection *sectionNamed(xmlNodePtr node)
{
    for (const ServiceSection &section : ServiceCatalogue()) {
        if (section.element == QLatin1String(reinterpret_cast<const char *>(node->name)))
            return &section;
    }
    return nullptr;
}

// Whether every element below top (top not included) passes `allowed`; the insides of a
// link are not looked at, as the full load does not index them.
template<typename Allowed>
bool everyElementBelow(xmlNodePtr top, Allowed allowed)
{
    xmlNodePtr node = top->children;
    while (node && node != top) {
        const bool element = node->type == XML_ELEMENT_NODE;
        if (element && !allowed(node))
            return false;
        if (element && node->children && !named(node, "ArticleLink")) {
            node = node->children;
            continue;
        }
        while (node != top && !node->next)
            node = node->parent;
        if (node != top)
            node = node->next;
    }
    return true;
}

// Unvalidated, a file may hold elements where the schema has none. The full load looks the
// lists' entries up by name anywhere, and the fields by name anywhere: the stream is exact only
// when entries lie in the blocks alone and hold no field.
bool isNoEntry(xmlNodePtr node)
{
    return !sectionNamed(node);
}

bool isNoEntryNorField(xmlNodePtr node)
{
    return isNoEntry(node)
        && !DescriptionReader::elementsLookedUp().contains(QByteArray::fromRawData(
            reinterpret_cast<const char *>(node->name), qstrlen(reinterpret_cast<const char *>(node->name))));
}

// A reader over an open file, which reports to `failed` whatever it has to say.
class FileReader
{
public:
    explicit FileReader(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return;
        const QByteArray url = path.toUtf8();
        m_reader = xmlReaderForFd(m_file.handle(), url.constData(), nullptr, ParseOptions);
        if (m_reader)
            xmlTextReaderSetStructuredErrorHandler(m_reader, noteError, &m_failed);
    }
    ~FileReader()
    {
        if (m_reader)
            xmlFreeTextReader(m_reader);
    }
    FileReader(const FileReader &) = delete;
    FileReader &operator=(const FileReader &) = delete;

    xmlTextReaderPtr get() const { return m_reader; }
    bool failed() const { return m_failed; }
    qint64 size() const { return m_file.size(); }

    // Moves to the root element; null when the file has a document type or is no XML.
    xmlNodePtr root()
    {
        while (m_reader && xmlTextReaderRead(m_reader) == 1) {
            const int type = xmlTextReaderNodeType(m_reader);
            if (type == XML_READER_TYPE_DOCUMENT_TYPE)
                return nullptr;
            if (type == XML_READER_TYPE_ELEMENT)
                return xmlTextReaderCurrentNode(m_reader);
        }
        return nullptr;
    }

private:
    QFile m_file;
    xmlTextReaderPtr m_reader = nullptr;
    bool m_failed = false;
};

// The load's bar as the full load moves it: 5 at the start, 20 once the illustrations are
// read, 40 once the tables are, up to 79 over the sections. Within a stage it follows the
// bytes read, since the stream does not know how many entries are still to come.
class StageProgress
{
public:
    StageProgress(const std::function<void(int)> &progress, xmlTextReaderPtr reader, qint64 size)
        : m_progress(progress), m_reader(reader), m_size(size)
    {
        tell(m_floor);
    }

    // The entries of a section arrive: the stages of the lists before it are over.
    void entry(const ServiceSection &section)
    {
        if (m_last == ServiceList::Illustrations && section.list != ServiceList::Illustrations)
            enter(IllustrationsRead);
        if (m_last == ServiceList::Tables && section.list != ServiceList::Tables)
            enter(TablesRead);
        m_last = section.list;
    }
    void sections()
    {
        enter(IllustrationsRead);
        enter(TablesRead);
    }
    void end() { sections(); }

    void element()
    {
        if (!m_progress || ++m_elements % ProgressStep != 0)
            return;
        const qint64 stageBytes = std::max<qint64>(1, m_size - m_stageStart);
        const qint64 read = std::max<qint64>(0, xmlTextReaderByteConsumed(m_reader) - m_stageStart);
        tell(m_floor + int((ceiling() - m_floor) * std::min(read, stageBytes) / stageBytes));
    }

private:
    static constexpr int Start = 5;
    static constexpr int IllustrationsRead = 20;
    static constexpr int TablesRead = 40;
    static constexpr int SectionsEnd = 79;

    int ceiling() const
    {
        return m_floor < IllustrationsRead ? IllustrationsRead - 1 : m_floor < TablesRead ? TablesRead - 1 : SectionsEnd;
    }
    void enter(int floor)
    {
        if (m_floor >= floor)
            return;
        m_floor = floor;
        m_stageStart = xmlTextReaderByteConsumed(m_reader);
        tell(floor);
    }
    void tell(int value)
    {
        if (m_progress && value > m_shown)
            m_progress(m_shown = value);
    }

    const std::function<void(int)> &m_progress;
    xmlTextReaderPtr m_reader;
    qint64 m_size;
    int m_floor = Start;
    int m_shown = -1;
    qint64 m_stageStart = 0;
    qint64 m_elements = 0;
    ServiceList m_last = ServiceList::Main;
};

// One pass over the elements: the root's children are copied for the fields, except the
// two blocks of the lists, whose entries go to the rows one by one; the first Sections
// element is read one top section at a time.
class Walk
{
public:
    Walk(FileReader &file, SectionRowsReader &rows, xmlDocPtr fields, const std::function<void(int)> &progress,
         bool validated)
        : m_file(file), m_reader(file.get()), m_rows(rows), m_fields(fields), m_progress(progress, file.get(), file.size()),
          m_validated(validated)
    {
    }

    // False with the reason when the stream cannot give the whole description.
    bool run(xmlNodePtr root, QString &reason)
    {
        if (!named(root, "Header")) {
            reason = QStringLiteral("корневой элемент не Header");
            return false;
        }
        m_root = xmlDocCopyNode(root, m_fields, 2);
        xmlDocSetRootElement(m_fields, m_root);
        int status = xmlTextReaderRead(m_reader);
        while (status == 1) {
            const int type = xmlTextReaderNodeType(m_reader);
            if (type == XML_READER_TYPE_DOCUMENT_TYPE) {
                reason = QStringLiteral("тип документа");
                return false;
            }
            status = type == XML_READER_TYPE_ELEMENT ? element() : xmlTextReaderRead(m_reader);
            if (m_file.failed())
                break;
        }
        m_progress.end();
        if (status != 0 || m_file.failed()) {
            reason = QStringLiteral("ошибка разбора или проверки");
            return false;
        }
        if (m_misplaced) {
            reason = QStringLiteral("элементы не на своих местах");
            return false;
        }
        return true;
    }

private:
    // Handles the element the reader is on and moves on; the reader's status.
    int element()
    {
        m_progress.element();
        xmlNodePtr node = xmlTextReaderCurrentNode(m_reader);
        const int depth = xmlTextReaderDepth(m_reader);
        if (depth <= 2)
            m_inSections = false;
        if (depth == 1) {
            if (!named(node, "BlockServiceElements") && !named(node, "BlockMainElements"))
                return copyInto(m_root);
            m_block = xmlAddChild(m_root, xmlDocCopyNode(node, m_fields, 2));
            return xmlTextReaderRead(m_reader);
        }
        if (depth == 2) {
            const ServiceSection *section = sectionNamed(node);
            if (!section)
                return copyInto(m_block);
            if (section->rule == ServiceWriteRule::Sections) {
                m_progress.sections();
                // Only the first Sections element is read, as the full load reads it.
                m_inSections = !m_sectionsSeen;
                m_sectionsSeen = true;
                return m_inSections ? xmlTextReaderRead(m_reader) : xmlTextReaderNext(m_reader);
            }
            m_progress.entry(*section);
            xmlNodePtr entry = xmlTextReaderExpand(m_reader);
            if (!entry)
                return -1;
            if (!m_validated && !everyElementBelow(entry, isNoEntryNorField))
                return misplaced();
            m_rows.addEntry(*section, XmlNode(entry));
            return xmlTextReaderNext(m_reader);
        }
        if (depth == 3 && m_inSections) {
            xmlNodePtr section = xmlTextReaderExpand(m_reader);
            if (!section)
                return -1;
            if (!m_validated && (sectionNamed(section) || !everyElementBelow(section, isNoEntryNorField)))
                return misplaced();
            m_rows.addTopSection(XmlNode(section));
        }
        return xmlTextReaderNext(m_reader);
    }

    // The element and all it holds, copied under parent.
    int copyInto(xmlNodePtr parent)
    {
        xmlNodePtr node = xmlTextReaderExpand(m_reader);
        if (!node)
            return -1;
        if (!m_validated && (sectionNamed(node) || !everyElementBelow(node, isNoEntry)))
            return misplaced();
        xmlAddChild(parent, xmlDocCopyNode(node, m_fields, 1));
        return xmlTextReaderNext(m_reader);
    }

    // Ends the walk: the full load must read this file.
    int misplaced()
    {
        m_misplaced = true;
        return 0;
    }

    FileReader &m_file;
    xmlTextReaderPtr m_reader;
    SectionRowsReader &m_rows;
    xmlDocPtr m_fields;
    StageProgress m_progress;
    xmlNodePtr m_root = nullptr;
    xmlNodePtr m_block = nullptr; // the copy of the block being read
    bool m_validated;
    bool m_sectionsSeen = false;
    bool m_inSections = false;
    bool m_misplaced = false;
};

// The schema file the root names, when it is one the full load would use: validation
// must be set before the stream starts, so the root is read once beforehand.
QString usableSchema(const QString &path, const QString &programDirectory, StreamedDescription &result)
{
    FileReader file(path);
    xmlNodePtr root = file.root();
    if (!root || !named(root, "Header"))
        return {};
    result.schemaFileName = XmlNode(root).attribute("noNamespaceSchemaLocation");
    if (!TVXMLParser::isPlainSchemaName(result.schemaFileName))
        return {};
    const QString schema = QDir(programDirectory).filePath(result.schemaFileName);
    return FileKind::of(schema) == FileKind::Kind::Regular ? schema : QString();
}

StreamedDescription incomplete(const QString &reason)
{
    StreamedDescription result;
    result.reason = reason;
    return result;
}

// Whether the schema is one the full load goes on with: compiled, when the file is validated;
// otherwise XML at least. Null validation when the file is not validated.
bool takeSchema(const QString &schemaPath, DescriptionValidator *validator, xmlSchemaValidCtxtPtr &validation)
{
    if (!validator)
        return XmlDocument::parseFile(schemaPath, XmlDocument::Use::ReadOnly).ok();
    xmlSchemaPtr schema = validator->compiledSchema(schemaPath);
    validation = schema ? xmlSchemaNewValidCtxt(schema) : nullptr;
    return validation;
}

}

StreamedDescription DescriptionStreamReader::read(const QString &path, const Options &options)
{
    if (!FileKind::notRegularText(path).isEmpty() || QFileInfo(path).size() > XmlDocument::MaxSourceSize)
        return incomplete(QStringLiteral("не обычный файл или слишком велик"));
    StreamedDescription result;
    const QString schemaPath = usableSchema(path, options.programDirectory, result);
    if (schemaPath.isEmpty())
        return incomplete(QStringLiteral("схема не найдена"));
    xmlSchemaValidCtxtPtr validation = nullptr;
    if (!takeSchema(schemaPath, options.validator, validation))
        return incomplete(QStringLiteral("схема не годится"));

    SectionRowsReader rows(options.rows);
    XmlDocument fields(xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0")));
    fields.raw()->dict = xmlDictCreate();
    QString reason;
    bool read = false;
    {
        FileReader file(path);
        bool invalid = false;
        if (validation)
            xmlSchemaSetValidStructuredErrors(validation, noteError, &invalid);
        if (file.get() && (!validation || xmlTextReaderSchemaValidateCtxt(file.get(), validation, 0) == 0)) {
            try {
                Walk walk(file, rows, fields.raw(), options.progress, validation);
                xmlNodePtr root = file.root();
                read = root && walk.run(root, reason) && !invalid
                    && (!validation || xmlTextReaderIsValid(file.get()) == 1);
            } catch (const SectionLevelError &) {
                reason = QStringLiteral("уровень строки не целое число");
            }
        }
        if (!read && reason.isEmpty())
            reason = QStringLiteral("описание не прошло проверку");
    }
    if (validation)
        xmlSchemaFreeValidCtxt(validation);
    if (!read)
        return incomplete(reason);
    result.complete = true;
    result.rows = rows.rows();
    result.fields = std::move(fields);
    return result;
}
