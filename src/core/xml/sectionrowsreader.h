#pragma once

#include "model/servicecatalogue.h"
#include "xml/sectionrows.h"
#include "xml/xmlnode.h"

#include <QList>
#include <QString>

#include <vector>

// A row level that is not a whole number: the row cannot be shown or written back.
struct SectionLevelError
{
    QString message;
};

// The three lists read from the elements of a description's service block. The elements
// may come in any order; takeRows() puts them in the lists' order, the order of the catalogue,
// and within a section in the order they came. Reading a level that is no whole number
// throws SectionLevelError.
class SectionRowsReader
{
public:
    // Which rows are read: all, or only what decides whether the file loads and what its
    // load says: each row's level is read, and only the rows whose level is deeper than
    // `textsDeeperThan` are kept, with their texts (a warning names them).
    struct Reading
    {
        bool levelsOnly = false;
        int textsDeeperThan = 0;
    };

    explicit SectionRowsReader(Reading reading);

    // A child of the (first) Sections element: one row and the rows of its nested sections.
    void addTopSection(XmlNode section);
    // An element named after a service section other than Sections (a row of
    // ServiceCatalogue() itself). The first one of its section is the section's service row.
    void addEntry(const ServiceSection &section, XmlNode element);

    // Moves the rows out: the reader is empty afterwards.
    SectionRows takeRows();

private:
    struct Entries
    {
        bool hasService = false;
        TSectType service;
        QList<TSectType> rows;
    };

    Entries &entriesOf(const ServiceSection &section);

    Reading m_reading;
    QList<TSectType> m_sections;
    std::vector<Entries> m_entries; // one a section of the catalogue, in its order
};
