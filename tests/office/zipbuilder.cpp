/*
 * Builds zip archives in memory. add keeps each member's name, its original bytes, the bytes to
 * store (the data itself or raw deflate output) and the CRC-32 of the original. bytes() writes
 * every member in insertion order as a local header followed by its data, then one central
 * directory entry per member, then the end record. The offset helpers work out the same layout
 * from sizes alone. They therefore match bytes() only while it writes fixed 30- and 46-byte
 * headers with no extra fields or comments.
 */
#include "zipbuilder.h"

#include <QtEndian>

#include <zlib.h>

namespace {

// Zip fields are little-endian on every host; put32 does the same for four bytes.
void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray rawDeflate(const QByteArray &data)
{
    z_stream stream{};
    // A negative window size makes zlib write a bare deflate stream with no zlib header or
    // checksum, which is the form zip member data takes. Memory level 8 is the zlib default.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is the largest output possible for this input size. One Z_FINISH call therefore
    // completes the stream, and total_out then trims the buffer to the real length.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Fixed parts of a local header and of a central directory entry, not counting the name. They add
// up to the fields written in bytes().
constexpr qint64 LocalHeaderSize = 30;
constexpr qint64 EntrySize = 46;

}

void ZipBuilder::add(const QByteArray &name, const QByteArray &data, Method method)
{
    // The checksum covers the uncompressed data, because readers verify it after inflating.
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
    m_members.append({name, data, method == Method::Stored ? data : rawDeflate(data), method, crc});
}

qint64 ZipBuilder::localHeaderOffset(int member) const
{
    qint64 offset = 0;
    for (int i = 0; i < member; ++i)
        offset += LocalHeaderSize + m_members[i].name.size() + m_members[i].stored.size();
    return offset;
}

qint64 ZipBuilder::directoryEntryOffset(int member) const
{
    // The central directory starts right after the last member's data, which is the local offset
    // one past the last index.
    qint64 offset = localHeaderOffset(int(m_members.size()));
    for (int i = 0; i < member; ++i)
        offset += EntrySize + m_members[i].name.size();
    return offset;
}

QByteArray ZipBuilder::bytes() const
{
    QByteArray out;
    QByteArray directory;
    for (const Member &member : m_members) {
        // In the zip format, method 0 means stored and method 8 means deflate.
        const quint16 method = member.method == Method::Stored ? 0 : 8;
        const quint32 offset = quint32(out.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        // General purpose flag bit 11 marks the name as UTF-8.
        put16(out, 0x0800);
        put16(out, method);
        // Modification time and date are both left zero.
        put32(out, 0);
        put32(out, member.crc);
        // Compressed size comes first, then uncompressed size; for stored members the two are
        // equal.
        put32(out, quint32(member.stored.size()));
        put32(out, quint32(member.data.size()));
        put16(out, quint16(member.name.size()));
        put16(out, 0);
        out.append(member.name);
        out.append(member.stored);

        // The central entry repeats the local fields and adds version made by, comment, disk and
        // attribute fields left zero, and the local header offset captured before that header was
        // written.
        put32(directory, 0x02014b50);
        put16(directory, 20);
        put16(directory, 20);
        put16(directory, 0x0800);
        put16(directory, method);
        put32(directory, 0);
        put32(directory, member.crc);
        put32(directory, quint32(member.stored.size()));
        put32(directory, quint32(member.data.size()));
        put16(directory, quint16(member.name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, offset);
        directory.append(member.name);
    }
    const quint32 directoryOffset = quint32(out.size());
    out.append(directory);
    // End record: both disk numbers are zero, the member count is written twice (this disk and
    // total), then the directory size and start, and an empty archive comment.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(m_members.size()));
    put16(out, quint16(m_members.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}
