#pragma once

#include "model/servicecatalogue.h"

#include <libxml/xmlreader.h>

#include <functional>

// The load's bar as the whole tree's load moves it: 5 at the start, 20 once the
// illustrations are read, 40 once the tables are, up to 79 over the sections. Within a stage
// it follows the bytes read, since a stream does not know how many entries are to come.
class StreamLoadProgress
{
public:
    StreamLoadProgress(const std::function<void(int)> &progress, xmlTextReaderPtr reader, qint64 size);

    // The entries of a section arrive: the stages of the lists before it are over.
    void entry(const ServiceSection &section);
    void sections();
    void end() { sections(); }
    void element();

private:
    int ceiling() const;
    void enter(int floor);
    void tell(int value);

    const std::function<void(int)> &m_progress;
    xmlTextReaderPtr m_reader;
    qint64 m_size;
    int m_floor;
    int m_shown = -1;
    qint64 m_stageStart = 0;
    qint64 m_elements = 0;
    ServiceList m_last = ServiceList::Main;
};
