#pragma once

#include "office/containerpart.h"

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

// Reads the streams at the top of an OLE2 compound file (the container of .doc files):
// header, DIFAT, FAT, directory, mini stream and mini FAT, with 512- or 4096-byte
// sectors. Every sector number, chain and size is checked against the file, so a
// damaged file gives a message, never a crash or an endless walk.
class CompoundFile
{
public:
    // The device must be open and allow seeking; it is read, never written.
    explicit CompoundFile(QIODevice &device);

    static bool hasSignature(const QByteArray &head);

    bool contains(const QString &name);
    ContainerPart read(const QString &name);

private:
    struct DirectoryEntry
    {
        QString name;
        quint8 type = 0;
        quint32 left = 0;
        quint32 right = 0;
        quint32 child = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    bool load();
    QString readHeader(const QByteArray &header);
    QString readFat(const QByteArray &header);
    QString readDirectory();
    QString readMiniStream();
    QString chain(quint32 start, const std::vector<quint32> &table, quint64 limit, qint64 sectors,
                  std::vector<quint32> *result) const;
    QString readSectors(const std::vector<quint32> &sectors, qint64 size, QByteArray *data);
    QString readMiniSectors(const std::vector<quint32> &sectors, qint64 size, QByteArray *data) const;
    const DirectoryEntry *findTopLevel(const QString &name) const;
    bool readAt(qint64 offset, qint64 size, QByteArray *bytes);

    QIODevice &m_device;
    bool m_loaded = false;
    QString m_error;
    int m_sectorShift = 9;
    quint16 m_majorVersion = 3;
    qint64 m_sectorCount = 0;
    quint32 m_firstDirectorySector = 0;
    quint32 m_firstMiniFatSector = 0;
    quint32 m_miniFatSectors = 0;
    quint32 m_miniStreamCutoff = 4096;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    std::vector<DirectoryEntry> m_entries;
    bool m_miniStreamLoaded = false;
    QString m_miniStreamError;
    QByteArray m_miniStream;
};
