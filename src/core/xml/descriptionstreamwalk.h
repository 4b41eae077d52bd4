#pragma once

#include "xml/sectionrowsreader.h"
#include "xml/streamloadprogress.h"
#include "xml/xmlfilestream.h"

#include <functional>

// One pass over a description's elements: the root's children are copied into `fields`,
// except the two blocks of the lists, whose entries go to the rows one subtree at a time;
// the Sections element is read one top section at a time.
class DescriptionStreamWalk
{
public:
    DescriptionStreamWalk(XmlFileStream &stream, SectionRowsReader &rows, xmlDocPtr fields,
                          const std::function<void(int)> &progress, bool validated);

    // Reads on from the root; false when the stream cannot give exactly what the whole
    // tree's load would.
    bool run(xmlNodePtr root);

private:
    // Each handles the element the reader is on and moves on: the reader's status.
    int element();
    int blockChild(xmlNodePtr node);
    int sections();
    int entry(const ServiceSection &section);
    int topSection();
    int copyInto(xmlNodePtr parent, bool (*allowed)(xmlNodePtr));
    int misplaced();

    XmlFileStream &m_stream;
    xmlTextReaderPtr m_reader;
    SectionRowsReader &m_rows;
    xmlDocPtr m_fields;
    StreamLoadProgress m_progress;
    bool m_validated;
    xmlNodePtr m_root = nullptr;
    xmlNodePtr m_block = nullptr; // the copy of the block being read
    bool m_sectionsSeen = false;
    bool m_inSections = false;
    bool m_misplaced = false;
};
