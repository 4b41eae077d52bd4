// FreeImage behind one class: formats, pages decoded one at a time, conversion for the
// screen, rotation, and files it cannot read. The images are made by the test.
#include "viewer/freeimageloader.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

void put16(QByteArray &bytes, quint16 value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void put32(QByteArray &bytes, quint32 value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void entry(QByteArray &bytes, quint16 tag, quint16 type, quint32 value)
{
    put16(bytes, tag);
    put16(bytes, type);
    put32(bytes, 1);
    if (type == 3) { // SHORT, left-justified in the value field
        put16(bytes, quint16(value));
        put16(bytes, 0);
    } else {
        put32(bytes, value);
    }
}

// An uncompressed greyscale TIFF whose page i is (10 + i) x 4 pixels of grey 40 * (i + 1).
QByteArray multiPageTiff(int pages)
{
    QByteArray bytes("II*\0", 4);
    put32(bytes, 8);
    for (int page = 0; page < pages; ++page) {
        const quint32 width = 10 + quint32(page);
        const quint32 height = 4;
        const quint32 ifdSize = 2 + 9 * 12 + 4;
        const quint32 pixels = quint32(bytes.size()) + ifdSize;
        const bool last = page == pages - 1;
        put16(bytes, 9);
        entry(bytes, 256, 4, width);
        entry(bytes, 257, 4, height);
        entry(bytes, 258, 3, 8);
        entry(bytes, 259, 3, 1);
        entry(bytes, 262, 3, 1);
        entry(bytes, 273, 4, pixels);
        entry(bytes, 277, 3, 1);
        entry(bytes, 278, 4, height);
        entry(bytes, 279, 4, width * height);
        put32(bytes, last ? 0 : pixels + width * height);
        bytes.append(QByteArray(int(width * height), char(40 * (page + 1))));
    }
    return bytes;
}

// A 1 x 1 GIF whose one pixel is transparent.
const QByteArray TransparentGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

class FreeImageLoaderTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    FreeImageLoader loader;
};

}

TEST_F(FreeImageLoaderTest, PagesOfATiffAreDecodedOneByOne)
{
    const QString tiff = write(QStringLiteral("скан.tif"), multiPageTiff(4));
    EXPECT_TRUE(FreeImageLoader::recognises(tiff));
    ASSERT_TRUE(loader.open(tiff)) << loader.message().toStdString();
    EXPECT_EQ(loader.pageCount(), 4);
    for (int page : {0, 3, 1}) {
        ASSERT_TRUE(loader.showPage(page)) << page;
        EXPECT_EQ(loader.currentPage(), page);
        EXPECT_EQ(loader.image().size(), QSize(10 + page, 4));
        EXPECT_EQ(qGray(loader.image().pixel(0, 0)), 40 * (page + 1)) << page;
    }
    EXPECT_FALSE(loader.showPage(4));
    EXPECT_EQ(loader.currentPage(), 1);
}

TEST_F(FreeImageLoaderTest, SingleImagesOfQtFormatsAndTransparencyOverTheBackground)
{
    QImage picture(6, 3, QImage::Format_ARGB32);
    picture.fill(QColor(200, 30, 30));
    picture.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    const QString png = dir.filePath(QStringLiteral("карта.png"));
    ASSERT_TRUE(picture.save(png));
    const QString jpeg = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(picture.convertToFormat(QImage::Format_RGB32).save(jpeg));

    loader.setBackground(QColor(10, 200, 10));
    ASSERT_TRUE(loader.open(png)) << loader.message().toStdString();
    EXPECT_EQ(loader.pageCount(), 1);
    ASSERT_TRUE(loader.showPage(0));
    EXPECT_EQ(loader.image().size(), QSize(6, 3));
    EXPECT_EQ(loader.image().pixelColor(0, 0), QColor(10, 200, 10));
    EXPECT_EQ(loader.image().pixelColor(5, 2), QColor(200, 30, 30));

    ASSERT_TRUE(loader.open(jpeg)) << loader.message().toStdString();
    ASSERT_TRUE(loader.showPage(0));
    EXPECT_EQ(loader.image().size(), QSize(6, 3));

    const QString gif = write(QStringLiteral("знак.gif"), TransparentGif);
    ASSERT_TRUE(loader.open(gif)) << loader.message().toStdString();
    EXPECT_EQ(loader.pageCount(), 1);
    ASSERT_TRUE(loader.showPage(0));
    EXPECT_EQ(loader.image().pixelColor(0, 0), QColor(10, 200, 10));
}

TEST_F(FreeImageLoaderTest, RotationTurnsThePageBothWays)
{
    ASSERT_TRUE(loader.open(write(QStringLiteral("a.tif"), multiPageTiff(1))));
    ASSERT_TRUE(loader.showPage(0));
    loader.rotate(90);
    EXPECT_EQ(loader.image().size(), QSize(4, 10));
    loader.rotate(-90);
    loader.rotate(-90);
    EXPECT_EQ(loader.image().size(), QSize(4, 10));
    loader.rotate(90);
    EXPECT_EQ(loader.image().size(), QSize(10, 4));
}

// Nothing FreeImage cannot read crashes or hangs: each says why in Russian.
TEST_F(FreeImageLoaderTest, FilesItCannotReadSayWhy)
{
    const QString text = write(QStringLiteral("notes.txt"), "не изображение");
    EXPECT_FALSE(FreeImageLoader::recognises(text));
    EXPECT_FALSE(loader.open(text));
    EXPECT_TRUE(loader.message().contains(QStringLiteral("не является изображением"))) << loader.message().toStdString();
    EXPECT_FALSE(loader.isOpen());

    EXPECT_FALSE(loader.open(dir.filePath(QStringLiteral("missing.tif"))));
    EXPECT_TRUE(loader.message().contains(QStringLiteral("не удаётся прочитать")));

    // Cut inside the third page, and a TIFF header over nothing but noise: whatever cannot be
    // shown says so, and every page that shows has its size.
    const QByteArray whole = multiPageTiff(4);
    const QString cut = write(QStringLiteral("cut.tif"), whole.left(whole.size() * 5 / 8));
    const QString noise = write(QStringLiteral("noise.tif"), QByteArray("II*\0", 4) + QByteArray(64, '\xff'));
    for (const QString &damaged : {cut, noise}) {
        if (!loader.open(damaged)) {
            EXPECT_FALSE(loader.message().isEmpty());
            continue;
        }
        for (int page = 0; page < loader.pageCount(); ++page) {
            if (loader.showPage(page))
                EXPECT_FALSE(loader.image().isNull());
            else
                EXPECT_FALSE(loader.message().isEmpty());
        }
    }
    ASSERT_TRUE(loader.open(cut));
    EXPECT_TRUE(loader.showPage(0)) << "the first page lies whole before the cut";
}
