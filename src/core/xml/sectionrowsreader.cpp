#include "xml/sectionrowsreader.h"

#include "xml/nodevalues.h"
#include "xml/valueconversion.h"

#include <cstddef>
#include <utility>

namespace {

int readLevel(XmlNode element)
{
    const QString text = NodeValueOrZero(element.attributeNode("level"));
    const std::optional<int> level = ValueConversion::toInteger(text);
    if (!level) {
        throw SectionLevelError{QStringLiteral("Уровень раздела \"%1\" в элементе %2 (строка %3) не является целым числом")
                                    .arg(text, element.name()).arg(element.line())};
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
void readValues(XmlNode element, TSectType &row, const SectionRowsReader::Reading &reading)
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

TSectType readEntry(XmlNode element, const SectionRowsReader::Reading &reading)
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
void keep(QList<TSectType> &rows, TSectType row, const SectionRowsReader::Reading &reading)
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

void moveAll(QList<TSectType> &from, QList<TSectType> &to)
{
    if (to.isEmpty()) {
        to = std::move(from);
        return;
    }
    for (TSectType &row : from)
        to.append(std::move(row));
}

}

SectionRowsReader::SectionRowsReader(Reading reading) : m_reading(reading), m_entries(ServiceCatalogue().size()) {}

SectionRowsReader::Entries &SectionRowsReader::entriesOf(const ServiceSection &section)
{
    // Sections come as rows of the catalogue itself: their place in it is their index.
    const std::ptrdiff_t index = &section - ServiceCatalogue().constData();
    Q_ASSERT(index >= 0 && std::size_t(index) < m_entries.size());
    return m_entries[std::size_t(index)];
}

void SectionRowsReader::addTopSection(XmlNode section)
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
                readValues(child, values, m_reading);
                if (!added)
                    row = values;
            }
            if (!added) {
                keep(m_sections, listRow(row, false), m_reading);
                added = true;
            }
            if (child.name() == QLatin1String("Section"))
                nested.append(child);
        }
        for (auto it = nested.crbegin(); it != nested.crend(); ++it)
            pending.append(*it);
    }
}

void SectionRowsReader::addEntry(const ServiceSection &section, XmlNode element)
{
    Entries &entries = entriesOf(section);
    TSectType row = readEntry(element, m_reading);
    if (section.heading) {
        keep(entries.rows, listRow(std::move(row), false), m_reading);
        return;
    }
    if (!entries.hasService) {
        entries.hasService = true;
        entries.service = listRow(std::move(row), true);
        return;
    }
    keep(entries.rows, listRow(std::move(row), false), m_reading);
}

SectionRows SectionRowsReader::takeRows()
{
    SectionRows rows;
    const QList<ServiceSection> &catalogue = ServiceCatalogue();
    if (!m_reading.levelsOnly) {
        qsizetype mainRows = catalogue.size() + m_sections.size();
        for (const ServiceSection &section : catalogue) {
            if (section.list == ServiceList::Main)
                mainRows += entriesOf(section).rows.size();
        }
        rows.main.reserve(mainRows);
    }
    for (const ServiceSection &section : catalogue) {
        if (section.rule == ServiceWriteRule::Sections) {
            rows.main.append(titleRow(section.caption));
            moveAll(m_sections, rows.main);
            continue;
        }
        Entries entries = std::move(entriesOf(section));
        if (section.heading) {
            rows.main.append(titleRow(section.caption));
            moveAll(entries.rows, rows.main);
            continue;
        }
        // A section without elements still has its service row.
        TSectType service = entries.hasService ? std::move(entries.service) : listRow(TSectType(), true);
        service.vText = section.caption;
        rows.main.append(std::move(service));
        if (section.list == ServiceList::Illustrations)
            moveAll(entries.rows, rows.ills);
        else if (section.list == ServiceList::Tables)
            moveAll(entries.rows, rows.tabls);
        else
            moveAll(entries.rows, rows.main);
    }
    return rows;
}
