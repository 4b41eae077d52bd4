#pragma once

#include "office/containerpart.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class QIODevice;

// Reads members of a zip archive (stored or deflated) through its central directory.
// Every size and offset is checked against the file before it is trusted: a damaged or
// hostile archive gives a message, never a crash or an allocation it asks for.
class ZipArchive
{
public:
    // Office documents are far smaller; larger members are refused unread, so that a
    // document part never costs the program more memory than it can spare.
    static constexpr qint64 MaxMemberSize = qint64(64) << 20;
    // Deflate makes at most this many bytes of one: a member that claims more is a bomb.
    static constexpr qint64 MaxInflation = 1032;

    // The device must be open and allow seeking; it is read, never written.
    explicit ZipArchive(QIODevice &device);

    static bool hasSignature(const QByteArray &head);

    bool contains(const QString &name);
    ContainerPart read(const QString &name);

private:
    struct Entry
    {
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint32 compressedSize = 0;
        quint32 size = 0;
        quint32 localOffset = 0;
    };

    bool loadDirectory();
    QString findDirectory(qint64 *offset, qint64 *size);
    QString readEntries(const QByteArray &directory);
    QString locateData(const Entry &entry, qint64 *dataOffset);
    ContainerPart inflate(const Entry &entry, qint64 dataOffset);
    ContainerPart copyStored(const Entry &entry, qint64 dataOffset);
    bool readAt(qint64 offset, qint64 size, QByteArray *bytes);

    QIODevice &m_device;
    bool m_loaded = false;
    QString m_error;
    qint64 m_directoryOffset = 0;
    QHash<QByteArray, Entry> m_entries;
};
