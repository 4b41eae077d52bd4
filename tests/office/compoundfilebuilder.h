#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes small OLE2 compound files for tests: streams under the root, the short ones in
// the mini stream, 512- or 4096-byte sectors, and as many FAT sectors as asked (more than
// 109 puts the rest into DIFAT sectors). It reports where things went, so that a test can
// damage one chain or one entry.
class CompoundFileBuilder
{
public:
    explicit CompoundFileBuilder(int sectorShift = 9) : m_sectorShift(sectorShift) {}

    void addStream(const QString &name, const QByteArray &data) { m_streams.append({name, data}); }
    void setMinimumFatSectors(int count) { m_minimumFatSectors = count; }

    QByteArray bytes();

    // After bytes(): the first sector of a stream stored in regular sectors, the file offset
    // of a sector and of the FAT entry that follows a sector, and the directory's first sector.
    quint32 firstSector(const QString &name) const;
    qint64 sectorOffset(quint32 sector) const;
    qint64 fatEntryOffset(quint32 sector) const;
    quint32 directorySector() const { return m_directoryStart; }
    int fatSectorCount() const { return int(m_fatSectors.size()); }
    int difatSectorCount() const { return int(m_difatSectors.size()); }

private:
    struct Stream
    {
        QString name;
        QByteArray data;
        quint32 start = 0;
    };

    int m_sectorShift;
    int m_minimumFatSectors = 0;
    QList<Stream> m_streams;
    QList<quint32> m_fatSectors;
    QList<quint32> m_difatSectors;
    quint32 m_directoryStart = 0;
};
