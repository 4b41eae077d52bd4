/*
 * Builds a compound file image in memory from named streams. Streams under 4096 bytes are packed
 * into 64-byte mini sectors of one mini stream, and larger ones get runs of whole sectors. bytes()
 * first sizes every region, then grows the FAT (and the DIFAT, past 109 FAT sectors) until it
 * covers every sector. It then lays the regions out in a fixed order: FAT, DIFAT, directory, mini
 * FAT, mini stream, large streams, each as consecutive sectors chained in the FAT. It records the
 * FAT sectors, DIFAT sectors, directory start and each large stream's first sector, which
 * firstSector, fatEntryOffset and directorySector read, so those need bytes() to have run.
 */
#include "compoundfilebuilder.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Special FAT values of the compound file format; Cutoff is the size from which a stream leaves
// the mini stream, and MiniSize is the mini sector size.
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 Free = 0xFFFFFFFF;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr qint64 Cutoff = 4096;
constexpr qint64 MiniSize = 64;

void put16(QByteArray &out, qint64 at, quint16 value)
{
    qToLittleEndian(value, out.data() + at);
}

void put32(QByteArray &out, qint64 at, quint32 value)
{
    qToLittleEndian(value, out.data() + at);
}

// Returns how many units are needed to hold value, not a rounded value: (value + unit - 1) / unit,
// so 300 bytes in 64-byte units gives 5, and 0 gives 0.
qint64 roundUp(qint64 value, qint64 unit)
{
    return (value + unit - 1) / unit;
}

// Appends a chain of count consecutive entries starting at first to a table.
void chain(QList<quint32> &table, quint32 first, qint64 count)
{
    // Overwrites entries already present, so the table must be sized beforehand; each entry points
    // to the next and the last to EndOfChain, e.g. first 4, count 3 gives 5, 6, EndOfChain. A
    // count of 0 writes nothing.
    for (qint64 i = 0; i < count; ++i)
        table[first + i] = i + 1 < count ? quint32(first + i + 1) : EndOfChain;
}

}

// The header fills the first sector-sized slot, so sector n starts at (n + 1) sectors: with
// 512-byte sectors, sector 0 is at 512 and sector 242 at 124416.
qint64 CompoundFileBuilder::sectorOffset(quint32 sector) const
{
    return (qint64(sector) + 1) << m_sectorShift;
}

// Finds the FAT entry through the FAT sectors recorded by bytes(): with 512-byte sectors each
// holds 128 entries, so sector 300 is entry 44 of the third FAT sector, 176 bytes into it.
qint64 CompoundFileBuilder::fatEntryOffset(quint32 sector) const
{
    const qint64 perSector = (qint64(1) << m_sectorShift) / 4;
    return sectorOffset(m_fatSectors[sector / perSector]) + 4 * (sector % perSector);
}

// Gives the first match by exact name. Only bytes() sets start, and only for streams of 4096 bytes
// or more, so a short stream yields its initial 0 and an unknown name yields EndOfChain.
quint32 CompoundFileBuilder::firstSector(const QString &name) const
{
    for (const Stream &stream : m_streams) {
        if (stream.name == name)
            return stream.start;
    }
    return EndOfChain;
}

QByteArray CompoundFileBuilder::bytes()
{
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    const qint64 perFat = sectorSize / 4;
    // The mini stream: short streams, each in whole 64-byte mini sectors.
    QByteArray mini;
    QList<quint32> miniFat;
    QList<qint64> miniStarts;
    // miniStarts keeps one slot per stream in m_streams order: -1 for streams in regular sectors,
    // -2 for empty ones, else the first mini sector. Each short stream is padded to whole mini
    // sectors, so 300 bytes take 5 mini sectors followed by 20 zero bytes.
    for (const Stream &stream : std::as_const(m_streams)) {
        if (stream.data.size() >= Cutoff) {
            miniStarts.append(-1);
            continue;
        }
        const qint64 sectors = roundUp(stream.data.size(), MiniSize);
        const quint32 first = quint32(miniFat.size());
        miniStarts.append(stream.data.isEmpty() ? -2 : first);
        miniFat.resize(miniFat.size() + sectors);
        chain(miniFat, first, sectors);
        mini.append(stream.data);
        mini.append(QByteArray(sectors * MiniSize - stream.data.size(), '\0'));
    }
    // Sector counts per region; the directory holds a 128-byte entry for the root and one for each
    // stream, so two streams need 384 bytes, one 512-byte sector.
    const qint64 miniStreamSectors = roundUp(mini.size(), sectorSize);
    const qint64 miniFatSectors = roundUp(miniFat.size() * 4, sectorSize);
    const qint64 directorySectors = roundUp((m_streams.size() + 1) * 128, sectorSize);
    qint64 dataSectors = 0;
    for (const Stream &stream : std::as_const(m_streams)) {
        if (stream.data.size() >= Cutoff)
            dataSectors += roundUp(stream.data.size(), sectorSize);
    }
    // FAT and DIFAT sectors describe themselves too: grow them until they fit.
    qint64 fatSectors = std::max<qint64>(1, m_minimumFatSectors);
    qint64 difatSectors = 0;
    for (;;) {
        // The header lists 109 FAT sectors; each DIFAT sector lists perFat - 1 more and links to
        // the next. Adding FAT sectors can add DIFAT sectors, hence the loop. With 512-byte
        // sectors and 240 asked, difatSectors is roundUp(131, 127) = 2, and 240 * 128 entries
        // already cover everything.
        difatSectors = fatSectors > 109 ? roundUp(fatSectors - 109, perFat - 1) : 0;
        const qint64 total = fatSectors + difatSectors + directorySectors + miniFatSectors + miniStreamSectors + dataSectors;
        if (fatSectors * perFat >= total)
            break;
        ++fatSectors;
    }
    // Every entry not claimed below stays Free; sectors are handed out in order from 0, which
    // makes every region's chain consecutive.
    QList<quint32> fat(fatSectors * perFat, Free);
    quint32 next = 0;
    m_fatSectors.clear();
    m_difatSectors.clear();
    for (qint64 i = 0; i < fatSectors; ++i) {
        m_fatSectors.append(next);
        fat[next++] = FatSector;
    }
    for (qint64 i = 0; i < difatSectors; ++i) {
        m_difatSectors.append(next);
        fat[next++] = DifatSector;
    }
    m_directoryStart = next;
    chain(fat, next, directorySectors);
    next += directorySectors;
    const quint32 miniFatStart = miniFatSectors > 0 ? next : EndOfChain;
    chain(fat, next, miniFatSectors);
    next += miniFatSectors;
    const quint32 miniStreamStart = miniStreamSectors > 0 ? next : EndOfChain;
    chain(fat, next, miniStreamSectors);
    next += miniStreamSectors;
    // The non-const loop stores each large stream's first sector for its directory entry and for
    // firstSector().
    for (Stream &stream : m_streams) {
        if (stream.data.size() < Cutoff)
            continue;
        const qint64 sectors = roundUp(stream.data.size(), sectorSize);
        stream.start = next;
        chain(fat, next, sectors);
        next += sectors;
    }

    // One header slot plus every allocated sector, zero-filled, so padding and unset directory
    // fields read as zeros.
    QByteArray out((qint64(next) + 1) * sectorSize, '\0');
    const auto sector = [&](quint32 number) { return sectorOffset(number); };
    // Header.
    out.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    // Version 4 goes with 4096-byte sectors and version 3 with 512-byte ones; the directory sector
    // count is written only for version 4, mini sectors are 2^6 bytes, and unused header DIFAT
    // slots are Free.
    put16(out, 0x18, 0x003E);
    put16(out, 0x1A, m_sectorShift == 12 ? 4 : 3);
    put16(out, 0x1C, 0xFFFE);
    put16(out, 0x1E, quint16(m_sectorShift));
    put16(out, 0x20, 6);
    put32(out, 0x28, m_sectorShift == 12 ? quint32(directorySectors) : 0);
    put32(out, 0x2C, quint32(fatSectors));
    put32(out, 0x30, m_directoryStart);
    put32(out, 0x38, quint32(Cutoff));
    put32(out, 0x3C, miniFatStart);
    put32(out, 0x40, quint32(miniFatSectors));
    put32(out, 0x44, difatSectors > 0 ? m_difatSectors.first() : EndOfChain);
    put32(out, 0x48, quint32(difatSectors));
    for (int i = 0; i < 109; ++i)
        put32(out, 0x4C + 4 * i, i < fatSectors ? m_fatSectors[i] : Free);
    // DIFAT sectors: the FAT sectors after the first 109, then the next DIFAT sector.
    for (qint64 d = 0; d < difatSectors; ++d) {
        // DIFAT sector d continues the FAT sector list at index 109 + d * 127 for 512-byte
        // sectors; slots past the last FAT sector are Free, and the final four bytes link to the
        // next DIFAT sector or EndOfChain.
        const qint64 base = sector(m_difatSectors[d]);
        for (qint64 j = 0; j < perFat - 1; ++j) {
            const qint64 index = 109 + d * (perFat - 1) + j;
            put32(out, base + 4 * j, index < fatSectors ? m_fatSectors[index] : Free);
        }
        put32(out, base + 4 * (perFat - 1), d + 1 < difatSectors ? m_difatSectors[d + 1] : EndOfChain);
    }
    // Writes the FAT through the same sector-and-index mapping that fatEntryOffset uses.
    for (qint64 i = 0; i < fat.size(); ++i)
        put32(out, sector(m_fatSectors[i / perFat]) + 4 * (i % perFat), fat[i]);
    // Directory: the root, then each stream as the right sibling of the one before.
    const auto entry = [&](int index, const QString &name, quint8 type, quint32 start, qint64 size, quint32 child, quint32 right) {
        // Entries follow one another across the consecutive directory sectors, four per 512-byte
        // sector, so entry 5 lands in the second directory sector at byte 128.
        const qint64 base = sector(m_directoryStart + index * 128 / sectorSize) + (index * 128) % sectorSize;
        for (int i = 0; i < name.size(); ++i)
            put16(out, base + 2 * i, name[i].unicode());
        // The name length in bytes counts the terminating null, so the root's 10 characters give
        // 22; byte 67 marks the entry black, and left siblings are always Free.
        put16(out, base + 64, quint16((name.size() + 1) * 2));
        out[base + 66] = char(type);
        out[base + 67] = 1;
        put32(out, base + 68, Free);
        put32(out, base + 72, right);
        put32(out, base + 76, child);
        put32(out, base + 116, start);
        put32(out, base + 120, quint32(size));
    };
    // Slots left over in the last directory sector get Free links and otherwise stay zero; with
    // two streams and 512-byte sectors, slot 3 is the only such slot.
    for (qint64 i = m_streams.size() + 1; i < directorySectors * sectorSize / 128; ++i) {
        const qint64 base = sector(m_directoryStart + i * 128 / sectorSize) + (i * 128) % sectorSize;
        put32(out, base + 68, Free);
        put32(out, base + 72, Free);
        put32(out, base + 76, Free);
    }
    // The root's start and size describe the mini stream, padding included; the streams hang off
    // it as a chain of right siblings, with entry 1 as the root's child.
    entry(0, QStringLiteral("Root Entry"), 5, miniStreamStart, mini.size(), m_streams.isEmpty() ? Free : 1, Free);
    for (int i = 0; i < m_streams.size(); ++i) {
        const Stream &stream = m_streams[i];
        // Short non-empty streams give their first mini sector, and empty ones give EndOfChain.
        const quint32 start = stream.data.size() >= Cutoff ? stream.start
            : miniStarts[i] >= 0 ? quint32(miniStarts[i]) : EndOfChain;
        entry(i + 1, stream.name, 2, start, stream.data.size(), Free, i + 1 < m_streams.size() ? quint32(i + 2) : Free);
    }
    for (qint64 i = 0; i < miniFat.size(); ++i)
        put32(out, sector(miniFatStart + quint32(i * 4 / sectorSize)) + (i * 4) % sectorSize, miniFat[i]);
    // Fills the rest of the last mini FAT sector with Free, e.g. entries 5 to 127 when five mini
    // sectors are used.
    for (qint64 i = 0; i < miniFatSectors * sectorSize / 4; ++i) {
        if (i >= miniFat.size())
            put32(out, sector(miniFatStart + quint32(i * 4 / sectorSize)) + (i * 4) % sectorSize, Free);
    }
    // Copies the mini stream a sector at a time; the replaced length equals the copied length, so
    // the last, partial sector keeps the image size unchanged.
    for (qint64 i = 0; i < miniStreamSectors; ++i)
        out.replace(sector(miniStreamStart + i), std::min(sectorSize, mini.size() - i * sectorSize), mini.mid(i * sectorSize, sectorSize));
    for (const Stream &stream : std::as_const(m_streams)) {
        // A large stream's sectors are consecutive, so it is copied in one piece; the tail of its
        // last sector stays zero.
        if (stream.data.size() >= Cutoff)
            out.replace(sector(stream.start), stream.data.size(), stream.data);
    }
    return out;
}
