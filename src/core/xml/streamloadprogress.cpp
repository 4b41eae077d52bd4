/*
 * Turns a libxml2 text reader's byte position into a progress value that only ever rises, in three
 * stages with floors 5, 20 and 40 and tops 19, 39 and 79. entry() and sections() raise the floor
 * when a list's entries are over, and each raise restarts the byte count at the reader's position.
 * element() places the value between floor and top by the share of the remaining bytes read.
 * tell() drops any value not above the one last shown.
 */
#include "xml/streamloadprogress.h"

#include <algorithm>

namespace {

constexpr int Start = 5;
constexpr int IllustrationsRead = 20;
constexpr int TablesRead = 40;
constexpr int SectionsEnd = 79;
// Progress is told every so many elements read.
constexpr int ProgressStep = 256;

}

StreamLoadProgress::StreamLoadProgress(const std::function<void(int)> &progress, xmlTextReaderPtr reader, qint64 size)
    : m_progress(progress), m_reader(reader), m_size(size), m_floor(Start)
{
    tell(m_floor);
}

void StreamLoadProgress::entry(const ServiceSection &section)
{
    if (m_last == ServiceList::Illustrations && section.list != ServiceList::Illustrations)
        enter(IllustrationsRead);
    if (m_last == ServiceList::Tables && section.list != ServiceList::Tables)
        enter(TablesRead);
    m_last = section.list;
}

void StreamLoadProgress::sections()
{
    enter(IllustrationsRead);
    enter(TablesRead);
}

void StreamLoadProgress::element()
{
    // The callback is reached at most once per 256 elements, so a large file does not flood it
    // with calls.
    if (!m_progress || ++m_elements % ProgressStep != 0)
        return;
    // Example: floor 20 (top 39), stage started at byte 1000, size 11000, 6000 consumed: 20 + 19 *
    // 5000 / 10000 = 29. The max with 1 avoids a division by zero when a stage starts at the
    // file's end.
    const qint64 stageBytes = std::max<qint64>(1, m_size - m_stageStart);
    const qint64 read = std::max<qint64>(0, xmlTextReaderByteConsumed(m_reader) - m_stageStart);
    tell(m_floor + int((ceiling() - m_floor) * std::min(read, stageBytes) / stageBytes));
}

int StreamLoadProgress::ceiling() const
{
    return m_floor < IllustrationsRead ? IllustrationsRead - 1 : m_floor < TablesRead ? TablesRead - 1 : SectionsEnd;
}

void StreamLoadProgress::enter(int floor)
{
    // A floor at or below the current one is ignored, so the bar never goes back and a stage is
    // not restarted twice.
    if (m_floor >= floor)
        return;
    m_floor = floor;
    m_stageStart = xmlTextReaderByteConsumed(m_reader);
    tell(floor);
}

void StreamLoadProgress::tell(int value)
{
    if (m_progress && value > m_shown)
        m_progress(m_shown = value);
}
