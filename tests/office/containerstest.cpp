// The two containers of Word documents: zip archives and OLE2 compound files, whole and
// damaged in the ways that would make a careless reader crash, loop or allocate at will.
#include "compoundfilebuilder.h"
#include "zipbuilder.h"

#include "office/compoundfile.h"
#include "office/ziparchive.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Deterministic noise: the same size and seed always give the same bytes, each from 0 to 255.
QByteArray randomBytes(qint64 size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// A part read from a container held in memory.
template<class Container>
ContainerPart readPart(const QByteArray &bytes, const QString &name)
{
    // QBuffer needs a modifiable QByteArray, so the input is copied; the copy, the buffer and the
    // container last only for this one read.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    Container container(buffer);
    return container.read(name);
}

ContainerPart readMember(const QByteArray &archive, const QString &name)
{
    return readPart<ZipArchive>(archive, name);
}

ContainerPart readStream(const QByteArray &file, const QString &name)
{
    return readPart<CompoundFile>(file, name);
}

void put32(QByteArray &bytes, qint64 at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

}

// Round trip through the zip builder: a stored member, members added without a method, a
// 70000-byte random member and an empty one, plus a name never added, which must read as missing
// and not ok.
TEST(ZipArchiveTest, StoredAndDeflatedMembersReadBack)
{
    const QByteArray text = QStringLiteral("<w:document>текст</w:document>").repeated(200).toUtf8();
    const QByteArray noise = randomBytes(70000, 1); // deflate leaves it larger than it was
    ZipBuilder zip;
    zip.add("stored.xml", text, ZipBuilder::Method::Stored);
    zip.add("word/document.xml", text);
    zip.add("media/noise.bin", noise);
    zip.add("empty", QByteArray());
    const QByteArray bytes = zip.bytes();
    EXPECT_EQ(readMember(bytes, QStringLiteral("stored.xml")).data, text);
    EXPECT_EQ(readMember(bytes, QStringLiteral("word/document.xml")).data, text);
    EXPECT_EQ(readMember(bytes, QStringLiteral("media/noise.bin")).data, noise);
    const ContainerPart empty = readMember(bytes, QStringLiteral("empty"));
    EXPECT_TRUE(empty.ok()) << empty.message.toStdString();
    EXPECT_TRUE(empty.data.isEmpty());
    const ContainerPart missing = readMember(bytes, QStringLiteral("word/styles.xml"));
    EXPECT_TRUE(missing.missing);
    EXPECT_FALSE(missing.ok());
}

TEST(ZipArchiveTest, DamagedArchivesAreRefusedWithAReason)
{
    const QByteArray text = QByteArray("<w:body/>").repeated(500);
    ZipBuilder zip;
    zip.add("word/document.xml", text);
    const QByteArray whole = zip.bytes();
    // Offsets of the member's central directory entry and local header, which the cases below use
    // to place their damage.
    const qint64 entry = zip.directoryEntryOffset(0);
    const qint64 local = zip.localHeaderOffset(0);
    struct Case
    {
        const char *what;
        std::function<void(QByteArray &)> damage;
        const char *reason;
    };
    // Central directory entry fields: +8 flags (bit 0 is encryption), +10 method, +16 CRC-32, +20
    // compressed size, +24 uncompressed size, +42 local header offset. The cases take the end
    // record as the last 22 bytes, so size - 6 is the directory offset and size - 18 the disk
    // number. In "changed data", 30 header bytes and the 17-byte name precede the data, so the
    // sixth data byte is flipped; 30 << 20 claims 30 MiB.
    const Case cases[] = {
        {"cut in the data", [](QByteArray &b) { b.remove(40, 20); }, "архив повреждён"},
        {"cut before the end record", [](QByteArray &b) { b.chop(30); }, "не найдена запись о конце архива"},
        {"directory beyond the file", [](QByteArray &b) { put32(b, b.size() - 6, 0x7FFFFFF0); }, "каталог архива выходит за пределы файла"},
        {"ZIP64 markers", [](QByteArray &b) { put32(b, b.size() - 6, 0xFFFFFFFF); }, "ZIP64"},
        {"smaller stated size", [entry](QByteArray &b) { put32(b, entry + 24, 100); }, "не совпадают с размером"},
        {"larger stated size", [entry](QByteArray &b) { put32(b, entry + 24, 10000); }, "не совпадают с размером"},
        {"more than deflate can make of its bytes, never allocated", [entry](QByteArray &b) { put32(b, entry + 24, 30 << 20); }, "сжатых"},
        {"a size over the limit, never allocated", [entry](QByteArray &b) { put32(b, entry + 24, 0xF0000000); }, "слишком велика"},
        {"compressed size beyond the directory", [entry](QByteArray &b) { put32(b, entry + 20, 0x00FFFFFF); }, "за пределы файла"},
        {"local header elsewhere", [entry](QByteArray &b) { put32(b, entry + 42, 7); }, "заголовок части не найден"},
        {"changed data", [local](QByteArray &b) { b[local + 30 + 17 + 5] = char(b[local + 30 + 17 + 5] ^ 0x01); }, "архив повреждён"},
        {"changed checksum", [entry](QByteArray &b) { put32(b, entry + 16, 1234); }, "контрольная сумма"},
        {"encrypted member", [entry](QByteArray &b) { b[entry + 8] = char(b[entry + 8] | 0x01); }, "зашифрована"},
        {"unknown method", [entry](QByteArray &b) { b[entry + 10] = 14; }, "неизвестным способом"},
        {"split archive", [](QByteArray &b) { b[b.size() - 18] = 1; }, "многотомные"},
    };
    // Each case damages its own copy of the whole archive; the part must fail, must not be
    // reported missing, and must carry the expected words in its message.
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        QByteArray damaged = whole;
        each.damage(damaged);
        const ContainerPart member = readMember(damaged, QStringLiteral("word/document.xml"));
        EXPECT_FALSE(member.ok());
        EXPECT_FALSE(member.missing);
        EXPECT_TRUE(member.message.contains(QString::fromUtf8(each.reason))) << member.message.toStdString();
    }
    // Every shorter file either fails with a message or, at full length, reads.
    for (qint64 size = 0; size < whole.size(); size += 7)
        EXPECT_FALSE(readMember(whole.left(size), QStringLiteral("word/document.xml")).ok()) << size;
}

// Four builds: 512- and 4096-byte sectors, each with the smallest FAT or 120 FAT sectors; 120
// exceeds the 109 the header lists, so both sizes need one DIFAT sector.
TEST(CompoundFileTest, StreamsReadBackFromEveryKindOfStorage)
{
    const QByteArray small = QByteArray("мини-поток ").repeated(40);   // under 4096: the mini stream
    const QByteArray large = randomBytes(300000, 2);                  // regular sectors
    const QByteArray edge = randomBytes(4096, 3);                     // the first size kept in regular sectors
    for (int shift : {9, 12}) {
        for (int fatSectors : {0, 120}) {
            SCOPED_TRACE(shift);
            SCOPED_TRACE(fatSectors);
            CompoundFileBuilder builder(shift);
            builder.setMinimumFatSectors(fatSectors);
            builder.addStream(QStringLiteral("WordDocument"), large);
            builder.addStream(QStringLiteral("1Table"), small);
            builder.addStream(QStringLiteral("Data"), edge);
            builder.addStream(QStringLiteral("Пусто"), QByteArray());
            const QByteArray file = builder.bytes();
            if (fatSectors > 109) {
                EXPECT_GT(builder.difatSectorCount(), 0);
            }
            // The 300000-byte stream spans 586 sectors of 512 bytes or 74 of 4096, so its chain
            // crosses many FAT entries.
            EXPECT_EQ(readStream(file, QStringLiteral("WordDocument")).data, large);
            EXPECT_EQ(readStream(file, QStringLiteral("1table")).data, small); // names compare without case
            EXPECT_EQ(readStream(file, QStringLiteral("Data")).data, edge);
            const ContainerPart empty = readStream(file, QStringLiteral("Пусто"));
            EXPECT_TRUE(empty.ok()) << empty.message.toStdString();
            // A name never added must read as missing.
            EXPECT_TRUE(readStream(file, QStringLiteral("0Table")).missing);
        }
    }
}

// With 512-byte sectors, the layout here is FAT sectors 0-239, DIFAT 240-241, directory 242, mini
// FAT 243, mini stream 244, and WordDocument's 40 sectors from 245; the 240 * 128 FAT entries
// cover all 285 sectors at once.
TEST(CompoundFileTest, DamagedChainsAndSizesGiveAMessage)
{
    const QByteArray large = randomBytes(20000, 4);
    CompoundFileBuilder builder;
    builder.setMinimumFatSectors(240); // two DIFAT sectors
    builder.addStream(QStringLiteral("WordDocument"), large);
    builder.addStream(QStringLiteral("1Table"), QByteArray(300, 't'));
    const QByteArray whole = builder.bytes();
    const quint32 first = builder.firstSector(QStringLiteral("WordDocument"));
    // Byte offset of the directory, (242 + 1) * 512 = 124416; entry 1 is WordDocument and entry 2
    // is 1Table.
    const qint64 directory = builder.sectorOffset(builder.directorySector());
    struct Case
    {
        const char *what;
        std::function<void(QByteArray &)> damage;
        const char *reason;
    };
    // In a directory entry, +120 is a stream's size, +116 its start and +66 the entry type. In the
    // header, 0x30 is the first directory sector, 0x2C the FAT sector count, 0x44 the first DIFAT
    // sector, 0x4C + 4 * 7 the eighth FAT sector listed and 0x1E the sector shift. Byte 508 holds
    // the link in a 512-byte DIFAT sector, here pointed back at itself. 1Table has five mini
    // sectors, so 4000 lies past the mini stream.
    const Case cases[] = {
        {"a chain that loops", [&](QByteArray &b) { put32(b, builder.fatEntryOffset(first + 5), first + 2); }, "замкнута в кольцо"},
        {"a chain onto itself", [&](QByteArray &b) { put32(b, builder.fatEntryOffset(first), first); }, "замкнута в кольцо"},
        {"a sector beyond the file", [&](QByteArray &b) { put32(b, builder.fatEntryOffset(first + 3), 0x00100000); }, "за пределы файла"},
        {"a chain ending early", [&](QByteArray &b) { put32(b, builder.fatEntryOffset(first + 3), 0xFFFFFFFE); }, "короче заявленного"},
        {"a size beyond the file", [&](QByteArray &b) { put32(b, directory + 128 + 120, 0x7FFFFFFF); }, "больше файла"},
        {"a directory that loops", [&](QByteArray &b) { put32(b, builder.fatEntryOffset(builder.directorySector()), builder.directorySector()); }, "замкнута в кольцо"},
        {"a directory beyond the file", [&](QByteArray &b) { put32(b, 0x30, 0x00FFFFFF); }, "за пределы файла"},
        {"a DIFAT chain that loops", [&](QByteArray &b) {
             const quint32 difat = qFromLittleEndian<quint32>(b.constData() + 0x44);
             put32(b, builder.sectorOffset(difat) + 508, difat);
         }, "DIFAT"},
        {"more FAT sectors than the file has", [&](QByteArray &b) { put32(b, 0x2C, 0x00FFFFFF); }, "больше файла"},
        {"a FAT sector beyond the file", [&](QByteArray &b) { put32(b, 0x4C + 4 * 7, 0x00FFFFFF); }, "за пределами файла"},
        {"a bad sector size", [&](QByteArray &b) { b[0x1E] = 20; }, "заголовок составного документа испорчен"},
        {"a mini stream chain beyond the mini stream", [&](QByteArray &b) { put32(b, directory + 2 * 128 + 116, 4000); }, "за пределы файла"},
        {"a root that is no root", [&](QByteArray &b) { b[directory + 66] = 2; }, "корневой каталог"},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        QByteArray damaged = whole;
        each.damage(damaged);
        // Only the mini stream case damages 1Table's entry, so that case alone reads 1Table; every
        // other case reads WordDocument.
        const QString name = QString::fromLatin1(qstrcmp(each.what, "a mini stream chain beyond the mini stream") == 0 ? "1Table" : "WordDocument");
        const ContainerPart stream = readStream(damaged, name);
        EXPECT_FALSE(stream.ok());
        EXPECT_TRUE(stream.message.contains(QString::fromUtf8(each.reason))) << stream.message.toStdString();
    }
    // A cut file (by more than the last sector's padding) never reads past its end.
    for (qint64 size = 0; size + 512 < whole.size(); size += 509)
        EXPECT_FALSE(readStream(whole.left(size), QStringLiteral("WordDocument")).ok()) << size;
}
