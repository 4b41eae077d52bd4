#include "xml/descriptionstreamwalk.h"

#include "xml/descriptionreader.h"

namespace {

bool named(xmlNodePtr node, const char *name)
{
    return xmlStrEqual(node->name, reinterpret_cast<const xmlChar *>(name));
}

const ServiceSection *sectionNamed(xmlNodePtr node)
{
    return ServiceSectionByElement(QByteArrayView(reinterpret_cast<const char *>(node->name)));
}

// Unvalidated, a file may hold elements where the schema has none. The whole tree's load
// looks the lists' entries and the fields up by name wherever they lie: the stream is exact
// only when entries lie in the blocks alone and hold no field.
bool mayLieAmongFields(xmlNodePtr node)
{
    return !sectionNamed(node);
}

bool mayLieInAnEntry(xmlNodePtr node)
{
    const auto *name = reinterpret_cast<const char *>(node->name);
    return mayLieAmongFields(node) && !DescriptionReader::elementsLookedUp().contains(QByteArray::fromRawData(name, qstrlen(name)));
}

// Whether every element below top passes `allowed`; the insides of a link are not looked
// at, as the whole tree's load does not index them.
bool everyElementBelow(xmlNodePtr top, bool (*allowed)(xmlNodePtr))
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

}

DescriptionStreamWalk::DescriptionStreamWalk(XmlFileStream &stream, SectionRowsReader &rows, xmlDocPtr fields,
                                             const std::function<void(int)> &progress, bool validated)
    : m_stream(stream),
      m_reader(stream.reader()),
      m_rows(rows),
      m_fields(fields),
      m_progress(progress, stream.reader(), stream.size()),
      m_validated(validated)
{
}

bool DescriptionStreamWalk::run(xmlNodePtr root)
{
    if (!named(root, "Header"))
        return false;
    m_root = xmlDocCopyNode(root, m_fields, 2);
    xmlDocSetRootElement(m_fields, m_root);
    int status = xmlTextReaderRead(m_reader);
    while (status == 1 && !m_stream.failed()) {
        const int type = xmlTextReaderNodeType(m_reader);
        if (type == XML_READER_TYPE_DOCUMENT_TYPE)
            return false;
        status = type == XML_READER_TYPE_ELEMENT ? element() : xmlTextReaderRead(m_reader);
    }
    m_progress.end();
    return status == 0 && !m_stream.failed() && !m_misplaced;
}

int DescriptionStreamWalk::element()
{
    m_progress.element();
    xmlNodePtr node = xmlTextReaderCurrentNode(m_reader);
    const int depth = xmlTextReaderDepth(m_reader);
    if (depth <= 2)
        m_inSections = false;
    if (depth == 1) {
        if (!named(node, "BlockServiceElements") && !named(node, "BlockMainElements"))
            return copyInto(m_root, mayLieAmongFields);
        m_block = xmlAddChild(m_root, xmlDocCopyNode(node, m_fields, 2));
        return xmlTextReaderRead(m_reader);
    }
    if (depth == 2)
        return blockChild(node);
    if (depth == 3 && m_inSections)
        return topSection();
    return xmlTextReaderNext(m_reader);
}

int DescriptionStreamWalk::blockChild(xmlNodePtr node)
{
    const ServiceSection *section = sectionNamed(node);
    if (!section)
        return copyInto(m_block, mayLieAmongFields);
    if (section->rule == ServiceWriteRule::Sections)
        return sections();
    return entry(*section);
}

int DescriptionStreamWalk::sections()
{
    // The whole tree's load reads the first Sections alone, yet finds entries and fields
    // in any other by name.
    if (m_sectionsSeen)
        return misplaced();
    m_sectionsSeen = true;
    m_inSections = true;
    m_progress.sections();
    return xmlTextReaderRead(m_reader);
}

int DescriptionStreamWalk::entry(const ServiceSection &section)
{
    m_progress.entry(section);
    xmlNodePtr entry = xmlTextReaderExpand(m_reader);
    if (!entry)
        return -1;
    if (!m_validated && !everyElementBelow(entry, mayLieInAnEntry))
        return misplaced();
    m_rows.addEntry(section, XmlNode(entry));
    return xmlTextReaderNext(m_reader);
}

int DescriptionStreamWalk::topSection()
{
    xmlNodePtr section = xmlTextReaderExpand(m_reader);
    if (!section)
        return -1;
    if (!m_validated && !(mayLieInAnEntry(section) && everyElementBelow(section, mayLieInAnEntry)))
        return misplaced();
    m_rows.addTopSection(XmlNode(section));
    return xmlTextReaderNext(m_reader);
}

// The element and all it holds, copied under parent.
int DescriptionStreamWalk::copyInto(xmlNodePtr parent, bool (*allowed)(xmlNodePtr))
{
    xmlNodePtr node = xmlTextReaderExpand(m_reader);
    if (!node)
        return -1;
    if (!m_validated && !(allowed(node) && everyElementBelow(node, allowed)))
        return misplaced();
    xmlAddChild(parent, xmlDocCopyNode(node, m_fields, 1));
    return xmlTextReaderNext(m_reader);
}

// Ends the walk: the whole tree's load must read this file.
int DescriptionStreamWalk::misplaced()
{
    m_misplaced = true;
    return 0;
}
