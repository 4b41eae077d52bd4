/*
 * Reads named top-level streams out of an OLE2 compound file, and does so lazily. The first
 * contains or read call runs load, which parses the header, gathers the FAT through the DIFAT,
 * reads the directory, and caches either the tables or the first error. Streams at least as large
 * as the mini stream cutoff are read by following their FAT chain in full sectors. Smaller streams
 * follow the mini FAT in 64-byte units inside the mini stream, and the mini stream itself is read
 * once, on first need, through the root entry's chain. Each helper returns an empty string on
 * success or a Russian message, and callers stop at the first non-empty one.
 */
#include "office/compoundfile.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <limits>

namespace {

// These are the byte sizes of the fixed header and of one directory entry.
constexpr qint64 HeaderSize = 512;
constexpr qint64 EntrySize = 128;
// Mini sectors are 1 << 6 = 64 bytes, and the header must state this shift.
constexpr int MiniSectorShift = 6;
constexpr int HeaderDifatEntries = 109;
// EndOfChain ends a sector chain in a FAT. NoStream marks an absent sibling or child link in the
// directory.
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 NoStream = 0xFFFFFFFF;
// Used as a chain limit, this value never stops a walk before the end marker.
constexpr quint64 Unlimited = std::numeric_limits<quint64>::max();
// These are the type bytes of directory entries for a stream and for the root.
constexpr quint8 StreamType = 2;
constexpr quint8 RootType = 5;

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint64 u64(const char *p)
{
    return qFromLittleEndian<quint64>(p);
}

QString damaged(const QString &detail)
{
    return QStringLiteral("файл повреждён (%1)").arg(detail);
}

// Rounds a byte size up to whole sectors. For example, 4097 bytes with shift 12 need 2 sectors,
// and 0 bytes need 0.
quint64 sectorsFor(quint64 size, int shift)
{
    return (size + (quint64(1) << shift) - 1) >> shift;
}

}

CompoundFile::CompoundFile(QIODevice &device) : m_device(device) {}

bool CompoundFile::hasSignature(const QByteArray &head)
{
    return head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

bool CompoundFile::readAt(qint64 offset, qint64 size, QByteArray *bytes)
{
    // The size is compared with the space left after offset rather than with offset + size, so the
    // sum can never overflow. A short read also fails.
    if (offset < 0 || size < 0 || offset > m_device.size() || size > m_device.size() - offset)
        return false;
    if (!m_device.seek(offset))
        return false;
    *bytes = m_device.read(size);
    return bytes->size() == size;
}

bool CompoundFile::load()
{
    // Loading runs only once, and later calls repeat its outcome from the cached error.
    if (m_loaded)
        return m_error.isEmpty();
    m_loaded = true;
    QByteArray header;
    if (!readAt(0, HeaderSize, &header)) {
        m_error = damaged(QStringLiteral("файл короче заголовка"));
        return false;
    }
    m_error = readHeader(header);
    if (m_error.isEmpty())
        m_error = readFat(header);
    if (m_error.isEmpty())
        m_error = readDirectory();
    return m_error.isEmpty();
}

QString CompoundFile::readHeader(const QByteArray &header)
{
    const char *h = header.constData();
    if (!hasSignature(header))
        return QStringLiteral("файл не является составным документом OLE2");
    m_majorVersion = u16(h + 0x1A);
    m_sectorShift = u16(h + 0x1E);
    // Only 512- or 4096-byte sectors are accepted, and the mini sector shift must be 6.
    if (u16(h + 0x1C) != 0xFFFE || (m_sectorShift != 9 && m_sectorShift != 12) || u16(h + 0x20) != MiniSectorShift)
        return damaged(QStringLiteral("заголовок составного документа испорчен"));
    m_miniStreamCutoff = u32(h + 0x38);
    // The cutoff decides which streams live in the mini stream, and any value other than 4096 is
    // treated as damage.
    if (m_miniStreamCutoff != 4096)
        return damaged(QStringLiteral("заголовок составного документа испорчен"));
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    // Sector n lies at (n + 1) * sector size; the header takes the place of sector -1.
    m_sectorCount = std::max<qint64>(0, (m_device.size() - sectorSize + sectorSize - 1) / sectorSize);
    m_firstDirectorySector = u32(h + 0x30);
    m_firstMiniFatSector = u32(h + 0x3C);
    m_miniFatSectors = u32(h + 0x40);
    return {};
}

// The FAT's own sectors are listed by the header's 109 DIFAT entries and then by a chain
// of DIFAT sectors, each ending with the number of the next.
QString CompoundFile::readFat(const QByteArray &header)
{
    const char *h = header.constData();
    const quint32 fatSectors = u32(h + 0x2C);
    const quint32 difatSectors = u32(h + 0x48);
    // Neither count may exceed the number of sectors in the file, which bounds the loops and the
    // reservation below.
    if (fatSectors > quint64(m_sectorCount) || difatSectors > quint64(m_sectorCount))
        return damaged(QStringLiteral("таблица размещения больше файла"));
    std::vector<quint32> fatList;
    // Only as many header entries are taken as the FAT has sectors, at most 109.
    for (int i = 0; i < HeaderDifatEntries && fatList.size() < fatSectors; ++i)
        fatList.push_back(u32(h + 0x4C + 4 * i));
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    // The last four bytes of a DIFAT sector hold the number of the next DIFAT sector, so a
    // 512-byte sector lists 127 FAT sectors.
    const qint64 perDifat = sectorSize / 4 - 1;
    std::vector<bool> seen(size_t(m_sectorCount), false);
    quint32 next = u32(h + 0x44);
    for (quint32 i = 0; i < difatSectors && fatList.size() < fatSectors; ++i) {
        // seen stops a DIFAT chain that loops back on itself.
        if (next >= quint64(m_sectorCount) || seen[next])
            return damaged(QStringLiteral("цепочка DIFAT испорчена"));
        seen[next] = true;
        QByteArray sector;
        if (!readAt((qint64(next) + 1) << m_sectorShift, sectorSize, &sector))
            return damaged(QStringLiteral("сектор DIFAT за пределами файла"));
        for (qint64 j = 0; j < perDifat && fatList.size() < fatSectors; ++j)
            fatList.push_back(u32(sector.constData() + 4 * j));
        next = u32(sector.constData() + 4 * perDifat);
    }
    if (fatList.size() < fatSectors)
        return damaged(QStringLiteral("таблица размещения перечислена не полностью"));
    // Each FAT sector holds sectorSize / 4 entries, which is 128 for 512-byte sectors, and there
    // is one entry per sector of the file.
    m_fat.reserve(size_t(fatSectors) * size_t(sectorSize / 4));
    for (quint32 sectorNumber : fatList) {
        QByteArray sector;
        if (sectorNumber >= quint64(m_sectorCount) || !readAt((qint64(sectorNumber) + 1) << m_sectorShift, sectorSize, &sector))
            return damaged(QStringLiteral("сектор таблицы размещения за пределами файла"));
        for (qint64 j = 0; j < sectorSize / 4; ++j)
            m_fat.push_back(u32(sector.constData() + 4 * j));
    }
    return {};
}

// Follows a chain to its end or until limit sectors are collected. A sector outside the
// table or the file, or one met twice, ends the walk with a message.
QString CompoundFile::chain(quint32 start, const std::vector<quint32> &table, quint64 limit, qint64 sectors,
                            std::vector<quint32> *result) const
{
    std::vector<bool> seen(table.size(), false);
    // With a finite limit, a chain that is longer than the stream needs simply stops early; it
    // does not fail.
    for (quint32 at = start; at != EndOfChain && result->size() < limit; at = table[at]) {
        // The range check comes before seen or table is indexed, so a number past either one is
        // reported instead of looked up.
        if (at >= table.size() || at >= quint64(sectors))
            return damaged(QStringLiteral("цепочка секторов указывает за пределы файла"));
        if (seen[at])
            return damaged(QStringLiteral("цепочка секторов замкнута в кольцо"));
        seen[at] = true;
        result->push_back(at);
    }
    return {};
}

QString CompoundFile::readSectors(const std::vector<quint32> &sectors, qint64 size, QByteArray *data)
{
    const qint64 sectorSize = qint64(1) << m_sectorShift;
    // The chain must cover the size rounded up to whole sectors, and any extra sectors are
    // ignored.
    if (qint64(sectors.size()) < (size + sectorSize - 1) / sectorSize)
        return damaged(QStringLiteral("поток короче заявленного размера"));
    data->resize(size);
    // Runs of consecutive sectors are read at once: streams are mostly stored in order.
    for (qint64 i = 0; i * sectorSize < size;) {
        qint64 run = 1;
        // For example, sectors 7, 8, 9, 12 are read as one run of three and then a run of one. The
        // last run is cut to the bytes left in size.
        while ((i + run) * sectorSize < size && sectors[size_t(i + run)] == sectors[size_t(i + run - 1)] + 1)
            ++run;
        const qint64 take = std::min(run * sectorSize, size - i * sectorSize);
        QByteArray bytes;
        if (!readAt((qint64(sectors[size_t(i)]) + 1) << m_sectorShift, take, &bytes))
            return damaged(QStringLiteral("данные потока за пределами файла"));
        // The run's bytes are placed at the offset of its first sector within the stream.
        std::copy(bytes.cbegin(), bytes.cend(), data->begin() + i * sectorSize);
        i += run;
    }
    return {};
}

QString CompoundFile::readMiniSectors(const std::vector<quint32> &sectors, qint64 size, QByteArray *data) const
{
    constexpr qint64 miniSize = qint64(1) << MiniSectorShift;
    if (qint64(sectors.size()) < (size + miniSize - 1) / miniSize)
        return damaged(QStringLiteral("поток короче заявленного размера"));
    data->resize(size);
    for (qint64 i = 0; i * miniSize < size; ++i) {
        // Mini sector n lies n * 64 bytes into the mini stream, and no header sector comes before
        // it.
        const qint64 from = qint64(sectors[size_t(i)]) * miniSize;
        const qint64 take = std::min(miniSize, size - i * miniSize);
        // The bound is the mini stream already read, so a mini FAT entry that points past it gives
        // a message.
        if (from + take > m_miniStream.size())
            return damaged(QStringLiteral("данные потока за пределами мини-потока"));
        std::copy_n(m_miniStream.constData() + from, take, data->begin() + i * miniSize);
    }
    return {};
}

QString CompoundFile::readDirectory()
{
    std::vector<quint32> sectors;
    QString error = chain(m_firstDirectorySector, m_fat, Unlimited, m_sectorCount, &sectors);
    if (!error.isEmpty())
        return error;
    QByteArray directory;
    // The directory is read whole, every sector of its chain, and is then cut into 128-byte
    // entries. Any trailing bytes that are short of an entry are dropped.
    error = readSectors(sectors, qint64(sectors.size()) << m_sectorShift, &directory);
    if (!error.isEmpty())
        return error;
    for (qint64 at = 0; at + EntrySize <= directory.size(); at += EntrySize) {
        const char *e = directory.constData() + at;
        DirectoryEntry entry;
        const int nameBytes = u16(e + 64);
        // The name length counts bytes and includes the terminating null, so 10 gives 4 UTF-16
        // characters. A length outside 2 to 64 leaves the name empty.
        if (nameBytes >= 2 && nameBytes <= 64)
            entry.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(e), nameBytes / 2 - 1);
        entry.type = quint8(e[66]);
        entry.left = u32(e + 68);
        entry.right = u32(e + 72);
        entry.child = u32(e + 76);
        entry.start = u32(e + 116);
        // Version 3 files may leave garbage in the high half of the size.
        entry.size = m_majorVersion == 3 ? u32(e + 120) : u64(e + 120);
        m_entries.push_back(entry);
    }
    // The first entry must be the root, because readMiniStream and findTopLevel use
    // m_entries.front().
    if (m_entries.empty() || m_entries.front().type != RootType)
        return damaged(QStringLiteral("корневой каталог не найден"));
    return {};
}

// The mini stream is the root entry's stream; the mini FAT chains its 64-byte sectors.
QString CompoundFile::readMiniStream()
{
    if (m_miniStreamLoaded)
        return m_miniStreamError;
    m_miniStreamLoaded = true;
    const DirectoryEntry &root = m_entries.front();
    // The size is checked against the file before sectorsFor turns it into a chain limit.
    if (root.size > quint64(m_device.size()))
        return m_miniStreamError = damaged(QStringLiteral("мини-поток больше файла"));
    std::vector<quint32> sectors;
    // The root's chain runs through the main FAT, in full-size sectors.
    QString error = chain(root.start, m_fat, sectorsFor(root.size, m_sectorShift), m_sectorCount, &sectors);
    if (error.isEmpty())
        error = readSectors(sectors, qint64(root.size), &m_miniStream);
    std::vector<quint32> fatSectors;
    if (error.isEmpty())
        error = chain(m_firstMiniFatSector, m_fat, m_miniFatSectors, m_sectorCount, &fatSectors);
    QByteArray table;
    if (error.isEmpty())
        error = readSectors(fatSectors, qint64(fatSectors.size()) << m_sectorShift, &table);
    for (qint64 at = 0; error.isEmpty() && at + 4 <= table.size(); at += 4)
        m_miniFat.push_back(u32(table.constData() + at));
    // The outcome, success or error, is cached, so later small streams reuse it without reading
    // again.
    return m_miniStreamError = error;
}

// Top-level names form a tree under the root's child; the walk visits each entry once.
const CompoundFile::DirectoryEntry *CompoundFile::findTopLevel(const QString &name) const
{
    std::vector<bool> seen(m_entries.size(), false);
    // An explicit stack takes the place of recursion. Only the left and right links are followed,
    // never an entry's child, so streams inside storages are not found.
    std::vector<quint32> pending{m_entries.front().child};
    while (!pending.empty()) {
        const quint32 id = pending.back();
        pending.pop_back();
        if (id == NoStream || id >= m_entries.size() || seen[id])
            continue;
        seen[id] = true;
        const DirectoryEntry &entry = m_entries[id];
        // Names are compared without regard to case, and a storage with a matching name is passed
        // over.
        if (entry.type == StreamType && entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
        pending.push_back(entry.left);
        pending.push_back(entry.right);
    }
    return nullptr;
}

bool CompoundFile::contains(const QString &name)
{
    return load() && findTopLevel(name) != nullptr;
}

ContainerPart CompoundFile::read(const QString &name)
{
    if (!load())
        return {{}, m_error};
    const DirectoryEntry *entry = findTopLevel(name);
    if (!entry)
        return {{}, QStringLiteral("в файле нет потока %1").arg(name), true};
    if (entry->size > quint64(m_device.size()))
        return {{}, damaged(QStringLiteral("поток %1 больше файла").arg(name))};
    ContainerPart stream;
    const qint64 size = qint64(entry->size);
    // An empty stream returns no data and no message, and no chain is followed.
    if (size == 0)
        return stream;
    std::vector<quint32> sectors;
    QString error;
    // For example, a 100-byte stream takes 2 mini sectors through the mini FAT. A 5000-byte stream
    // takes 10 sectors of 512 bytes through the FAT.
    if (entry->size < m_miniStreamCutoff) {
        error = readMiniStream();
        // Mini sector numbers are bounded by the number of whole 64-byte units the mini stream
        // holds.
        const qint64 miniSectors = m_miniStream.size() >> MiniSectorShift;
        if (error.isEmpty())
            error = chain(entry->start, m_miniFat, sectorsFor(entry->size, MiniSectorShift), miniSectors, &sectors);
        if (error.isEmpty())
            error = readMiniSectors(sectors, size, &stream.data);
    } else {
        error = chain(entry->start, m_fat, sectorsFor(entry->size, m_sectorShift), m_sectorCount, &sectors);
        if (error.isEmpty())
            error = readSectors(sectors, size, &stream.data);
    }
    if (!error.isEmpty())
        return {{}, error};
    return stream;
}
