/*
 * Reads named members from a zip archive on a seekable device, checking every number it finds. The
 * first contains or read call runs loadDirectory, which finds and parses the central directory
 * once and keeps the entries or an error message for all later calls. read checks an entry's flags
 * and sizes, finds its data through the local header, then copies or inflates it and compares the
 * CRC-32. Every device read goes through readAt, which refuses any range outside the device.
 */
#include "office/ziparchive.h"

#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace {

// Fixed sizes of the end record, a directory entry and a local header; the comment after the end
// record has a 16-bit length.
constexpr qint64 EndRecordSize = 22;
constexpr qint64 MaxCommentSize = 0xFFFF;
constexpr qint64 EntryHeaderSize = 46;
constexpr qint64 LocalHeaderSize = 30;
// A document's directory lists some dozens of parts; this is far beyond any.
constexpr qint64 MaxDirectorySize = qint64(64) << 20;
constexpr qint64 ChunkSize = 64 * 1024;

constexpr quint32 EndRecordSignature = 0x06054b50;
constexpr quint32 EntrySignature = 0x02014b50;
constexpr quint32 LocalSignature = 0x04034b50;
// A 32-bit size or offset of all ones means the real value lies in ZIP64 data, so such values are
// refused rather than used.
constexpr quint32 Zip64Marker = 0xFFFFFFFF;

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

QString damaged(const QString &detail)
{
    return QStringLiteral("архив повреждён (%1)").arg(detail);
}

QString zip64Refused()
{
    return QStringLiteral("архивы формата ZIP64 (более 4 ГиБ или 65535 частей) не поддерживаются");
}

}

ZipArchive::ZipArchive(QIODevice &device) : m_device(device) {}

// An archive with members starts with a local header; an empty one holds only its end record.
bool ZipArchive::hasSignature(const QByteArray &head)
{
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

bool ZipArchive::readAt(qint64 offset, qint64 size, QByteArray *bytes)
{
    // The size is compared with the room left after offset, so no sum can overflow; a short read
    // also fails, so callers never get fewer bytes than asked.
    if (offset < 0 || size < 0 || offset > m_device.size() || size > m_device.size() - offset)
        return false;
    if (!m_device.seek(offset))
        return false;
    *bytes = m_device.read(size);
    return bytes->size() == size;
}

bool ZipArchive::contains(const QString &name)
{
    return loadDirectory() && m_entries.contains(name.toUtf8());
}

bool ZipArchive::loadDirectory()
{
    // Later calls repeat the first outcome; an empty m_error marks success.
    if (m_loaded)
        return m_error.isEmpty();
    m_loaded = true;
    qint64 offset = 0;
    qint64 size = 0;
    m_error = findDirectory(&offset, &size);
    if (!m_error.isEmpty())
        return false;
    QByteArray directory;
    if (!readAt(offset, size, &directory)) {
        m_error = damaged(QStringLiteral("каталог архива не удалось прочитать"));
        return false;
    }
    // Kept so that locateData can require each member's data to end before the directory.
    m_directoryOffset = offset;
    m_error = readEntries(directory);
    return m_error.isEmpty();
}

// The end record is the last thing in the file, followed only by its comment.
QString ZipArchive::findDirectory(qint64 *offset, qint64 *size)
{
    const qint64 fileSize = m_device.size();
    if (fileSize < EndRecordSize)
        return damaged(QStringLiteral("файл короче записи о конце архива"));
    // The end record lies within the last 22 + 65535 bytes; the search runs backwards, so a file
    // with no comment finds it on the first step, at tailSize - 22.
    const qint64 tailSize = std::min(fileSize, EndRecordSize + MaxCommentSize);
    QByteArray tail;
    if (!readAt(fileSize - tailSize, tailSize, &tail))
        return damaged(QStringLiteral("конец файла не удалось прочитать"));
    for (qint64 at = tailSize - EndRecordSize; at >= 0; --at) {
        const char *record = tail.constData() + at;
        // A match counts only if the comment length at +20 fits in the bytes left after the
        // record.
        if (u32(record) != EndRecordSignature || at + EndRecordSize + u16(record + 20) > tailSize)
            continue;
        // Offsets +4 and +6 hold this disk's number and the disk where the directory starts; both
        // are zero in a single-file archive.
        if (u16(record + 4) != 0 || u16(record + 6) != 0)
            return QStringLiteral("многотомные архивы не поддерживаются");
        const quint32 directorySize = u32(record + 12);
        const quint32 directoryOffset = u32(record + 16);
        if (u16(record + 10) == 0xFFFF || directorySize == Zip64Marker || directoryOffset == Zip64Marker)
            return zip64Refused();
        const qint64 recordOffset = fileSize - tailSize + at;
        // The directory must end before the end record that describes it; the sum is taken in
        // qint64, so two 32-bit values cannot wrap.
        if (qint64(directoryOffset) + directorySize > recordOffset || directorySize > MaxDirectorySize)
            return damaged(QStringLiteral("каталог архива выходит за пределы файла"));
        *offset = directoryOffset;
        *size = directorySize;
        return {};
    }
    return damaged(QStringLiteral("не найдена запись о конце архива"));
}

QString ZipArchive::readEntries(const QByteArray &directory)
{
    const qint64 size = directory.size();
    // Each entry is a 46-byte header plus name, extra field and comment, whose lengths sit at +28,
    // +30 and +32, e.g. 46 + 19 + 0 + 0 = 65 bytes for a 19-byte name.
    for (qint64 at = 0; at < size;) {
        const char *header = directory.constData() + at;
        if (size - at < EntryHeaderSize || u32(header) != EntrySignature)
            return damaged(QStringLiteral("запись каталога архива испорчена"));
        const qint64 nameSize = u16(header + 28);
        const qint64 recordSize = EntryHeaderSize + nameSize + u16(header + 30) + u16(header + 32);
        if (recordSize > size - at)
            return damaged(QStringLiteral("запись каталога архива оборвана"));
        Entry entry;
        entry.flags = u16(header + 8);
        entry.method = u16(header + 10);
        entry.crc = u32(header + 16);
        entry.compressedSize = u32(header + 20);
        entry.size = u32(header + 24);
        entry.localOffset = u32(header + 42);
        // Names are stored as raw bytes, and lookups convert the asked name to UTF-8.
        const QByteArray name(header + EntryHeaderSize, nameSize);
        // The first of two entries of one name is the one a reader of the package takes.
        if (!m_entries.contains(name))
            m_entries.insert(name, entry);
        at += recordSize;
    }
    return {};
}

ContainerPart ZipArchive::read(const QString &name)
{
    if (!loadDirectory())
        return {{}, m_error};
    const auto found = m_entries.constFind(name.toUtf8());
    if (found == m_entries.constEnd())
        return {{}, QStringLiteral("в архиве нет части %1").arg(name), true};
    const Entry &entry = *found;
    if (entry.compressedSize == Zip64Marker || entry.size == Zip64Marker || entry.localOffset == Zip64Marker)
        return {{}, zip64Refused()};
    if (entry.flags & 0x0001)
        return {{}, QStringLiteral("часть %1 архива зашифрована").arg(name)};
    if (entry.size > MaxMemberSize)
        return {{}, QStringLiteral("часть %1 архива слишком велика (%2 байт)").arg(name).arg(entry.size)};
    // With 1000 compressed bytes, any stated size above 1032 * 1000 + 64 = 1032064 is refused
    // before reading; the 64 lets an empty compressed member state a few bytes.
    if (qint64(entry.size) > MaxInflation * qint64(entry.compressedSize) + 64)
        return {{}, QStringLiteral("часть %1 архива повреждена: %2 байт из %3 сжатых").arg(name).arg(entry.size).arg(entry.compressedSize)};
    qint64 dataOffset = 0;
    const QString located = locateData(entry, &dataOffset);
    if (!located.isEmpty())
        return {{}, located};
    ContainerPart member;
    if (entry.method == 0)
        member = copyStored(entry, dataOffset);
    else if (entry.method == 8)
        member = inflate(entry, dataOffset);
    else
        return {{}, QStringLiteral("часть %1 сжата неизвестным способом (%2)").arg(name).arg(entry.method)};
    // Only a successful read is checked, so an earlier error message passes through unchanged.
    if (member.ok() && crc32(0, reinterpret_cast<const Bytef *>(member.data.constData()), uInt(member.data.size())) != entry.crc)
        return {{}, damaged(QStringLiteral("контрольная сумма части %1 не сходится").arg(name))};
    return member;
}

// The local header repeats the name and may carry its own extra field; the data follow it
// and must end before the central directory begins.
QString ZipArchive::locateData(const Entry &entry, qint64 *dataOffset)
{
    QByteArray header;
    if (!readAt(entry.localOffset, LocalHeaderSize, &header) || u32(header.constData()) != LocalSignature)
        return damaged(QStringLiteral("заголовок части не найден"));
    // The data start follows the local header's own name and extra lengths at +26 and +28, which
    // may differ from the directory entry's.
    const qint64 start = qint64(entry.localOffset) + LocalHeaderSize + u16(header.constData() + 26) + u16(header.constData() + 28);
    if (start + qint64(entry.compressedSize) > m_directoryOffset)
        return damaged(QStringLiteral("данные части выходят за пределы файла"));
    *dataOffset = start;
    return {};
}

ContainerPart ZipArchive::copyStored(const Entry &entry, qint64 dataOffset)
{
    if (entry.compressedSize != entry.size)
        return {{}, damaged(QStringLiteral("размеры несжатой части не совпадают"))};
    ContainerPart member;
    if (!readAt(dataOffset, entry.size, &member.data))
        return {{}, damaged(QStringLiteral("данные части не удалось прочитать"))};
    return member;
}

// Raw deflate, read in chunks; the output may not exceed the size the directory states,
// so a lying header costs no more memory than an honest one of that size.
ContainerPart ZipArchive::inflate(const Entry &entry, qint64 dataOffset)
{
    z_stream stream{};
    // Negative window bits select raw deflate with no zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {{}, QStringLiteral("не удалось начать распаковку")};
    // One byte beyond the stated size tells an overlong stream from one that fits.
    QByteArray output(qsizetype(entry.size) + 1, Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef *>(output.data());
    stream.avail_out = uInt(output.size());
    qint64 remaining = entry.compressedSize;
    qint64 at = dataOffset;
    int status = Z_OK;
    QByteArray chunk;
    // Ends on any status but Z_OK, or with Z_OK when the compressed bytes run out first, which the
    // check below counts as damage.
    while (status == Z_OK) {
        if (stream.avail_in == 0) {
            if (remaining == 0)
                break;
            const qint64 take = std::min(remaining, ChunkSize);
            if (!readAt(at, take, &chunk)) {
                inflateEnd(&stream);
                return {{}, damaged(QStringLiteral("данные части не удалось прочитать"))};
            }
            at += take;
            remaining -= take;
            stream.next_in = reinterpret_cast<Bytef *>(chunk.data());
            stream.avail_in = uInt(chunk.size());
        }
        status = ::inflate(&stream, Z_NO_FLUSH);
    }
    const qint64 produced = qint64(stream.total_out);
    inflateEnd(&stream);
    // Stated 100 bytes gives 101 bytes of room; 101 produced, or a stream that never reached its
    // end, fails.
    if (status != Z_STREAM_END || produced != qint64(entry.size))
        return {{}, damaged(QStringLiteral("сжатые данные испорчены или не совпадают с размером части"))};
    output.truncate(produced);
    return {output, {}};
}
