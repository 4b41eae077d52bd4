// FreeImage behind one class: formats, pages decoded one at a time, conversion for the
// screen, 16-bit scans, names whose content is of another kind, headers claiming too many
// pixels, and files it cannot read. The images are made by the test.
#include "testimages.h"
#include "freeimageloader.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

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

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header says width x height pixels of RGB, over two bytes of data.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    const auto chunk = [](const QByteArray &type, const QByteArray &data) {
        char raw[4];
        qToBigEndian(quint32(data.size()), raw);
        QByteArray bytes(raw, 4);
        bytes += type + data;
        qToBigEndian(crc32(type + data), raw);
        return bytes + QByteArray(raw, 4);
    };
    QByteArray header;
    for (quint32 value : {width, height}) {
        char raw[4];
        qToBigEndian(value, raw);
        header.append(raw, 4);
    }
    header.append("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray("\x78\x9c", 2))
        + chunk("IEND", {});
}

}

TEST_F(FreeImageLoaderTest, PagesOfATiffAreDecodedOneByOne)
{
    const QString tiff = write(QStringLiteral("скан.tif"), TestImages::multiPageTiff(4));
    ASSERT_TRUE(loader.open(tiff)) << loader.message().toStdString();
    EXPECT_FALSE(loader.unknownFormat());
    EXPECT_EQ(loader.pageCount(), 4);
    for (int page : {0, 3, 1}) {
        ASSERT_TRUE(loader.showPage(page)) << page;
        EXPECT_EQ(loader.currentPage(), page);
        EXPECT_EQ(loader.image().size(), QSize(10 + page, 4));
        EXPECT_EQ(qGray(loader.image().pixel(0, 0)), 40 * (page + 1)) << page;
        EXPECT_EQ(qGray(loader.image().pixel(9 + page, 3)), 255) << "the page is the right way up";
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

    const QString gif = write(QStringLiteral("знак.gif"), TestImages::TransparentGif);
    ASSERT_TRUE(loader.open(gif)) << loader.message().toStdString();
    EXPECT_EQ(loader.pageCount(), 1);
    ASSERT_TRUE(loader.showPage(0));
    EXPECT_EQ(loader.image().pixelColor(0, 0), QColor(10, 200, 10));
}

// A page is shown from FreeImage's own memory; a copy of the image taken by a caller
// stays whole while the loader turns pages, opens another file or goes.
TEST_F(FreeImageLoaderTest, AnImageOutlivesItsPageTheFileAndTheLoader)
{
    QImage kept;
    {
        FreeImageLoader own;
        ASSERT_TRUE(own.open(write(QStringLiteral("b.tif"), TestImages::multiPageTiff(3))));
        ASSERT_TRUE(own.showPage(1));
        kept = own.image();
        ASSERT_TRUE(own.showPage(1)) << "the page on show is shown again";
        ASSERT_TRUE(own.showPage(2));
        ASSERT_TRUE(own.showPage(1)) << "a page can come back while a caller still holds it";
        EXPECT_EQ(qGray(own.image().pixel(10, 3)), 255);
        own.close();
        ASSERT_TRUE(own.open(write(QStringLiteral("c.tif"), TestImages::multiPageTiff(1))));
        ASSERT_TRUE(own.showPage(0));
    }
    ASSERT_EQ(kept.size(), QSize(11, 4));
    EXPECT_EQ(qGray(kept.pixel(0, 0)), 80);
    EXPECT_EQ(qGray(kept.pixel(10, 3)), 255);
}

// Nothing FreeImage cannot read crashes or hangs: each says why in Russian.
TEST_F(FreeImageLoaderTest, FilesItCannotReadSayWhy)
{
    const QString text = write(QStringLiteral("notes.txt"), "не изображение");
    EXPECT_FALSE(loader.open(text));
    EXPECT_TRUE(loader.unknownFormat());
    EXPECT_TRUE(loader.message().contains(QStringLiteral("не является изображением"))) << loader.message().toStdString();
    EXPECT_FALSE(loader.isOpen());

    EXPECT_FALSE(loader.open(dir.filePath(QStringLiteral("missing.tif"))));
    EXPECT_TRUE(loader.message().contains(QStringLiteral("не удаётся прочитать")));
    EXPECT_FALSE(loader.unknownFormat());

    // Cut inside the third page, and a TIFF header over nothing but noise: whatever cannot be
    // shown says so, and every page that shows has its size.
    const QByteArray whole = TestImages::multiPageTiff(4);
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

// The decoder is chosen by the name; content of another kind is refused and says what it is.
TEST_F(FreeImageLoaderTest, ContentMustBeOfTheKindTheNameSays)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString png = dir.filePath(QStringLiteral("real.png"));
    ASSERT_TRUE(picture.save(png));
    QFile pngFile(png);
    ASSERT_TRUE(pngFile.open(QIODevice::ReadOnly));
    const QByteArray pngBytes = pngFile.readAll();
    // A QuickDraw picture: 512 empty bytes, a size, a frame and the version 2 opcode.
    const QByteArray pict = QByteArray(512, '\0') + QByteArray::fromHex("0000000000000a000a0011 02ff0c00").replace(' ', "")
        + QByteArray(64, '\0');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *reason; // empty: it opens
    };
    const Case cases[] = {
        {"scans.tif", pict, "не является изображением TIFF"},
        {"layers.tif", QByteArray("8BPS\x00\x01", 6) + QByteArray(40, '\0'), "не является изображением TIFF"},
        {"photo.tif", pngBytes, "назван как изображение TIFF, а содержит изображение PNG"},
        {"page.png", TestImages::multiPageTiff(1), "назван как изображение PNG, а содержит изображение TIFF"},
        {"empty.tif", QByteArray(), "пуст"},
        {"drawing.pct", pict, "не является изображением известного вида"},
        {"СКАН.TIF", TestImages::multiPageTiff(2), ""},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        const bool opened = loader.open(write(name, c.bytes));
        EXPECT_EQ(opened, *c.reason == '\0') << c.name << ": " << loader.message().toStdString();
        EXPECT_TRUE(loader.message().contains(QString::fromUtf8(c.reason))) << c.name << ": " << loader.message().toStdString();
    }
    EXPECT_EQ(loader.pageCount(), 2);
}

// A page is measured from its header: too many pixels, or too many bytes for the decoder's
// memory, are refused at once, before anything is allocated for them.
TEST_F(FreeImageLoaderTest, HeadersClaimingTooMuchAreRefusedBeforeDecoding)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    };
    const Case cases[] = {
        {"huge.tif", TestImages::singleTiff(100000, 100000, 8, 1, QByteArray(16, '\x80')), "100000 × 100000 пикселей больше предела в 300 мегапикселей"},
        {"huge.png", pngClaiming(100000, 100000), "100000 × 100000 пикселей больше предела"},
        {"deep.tif", TestImages::singleTiff(17000, 17000, 16, 3, QByteArray(16, '\x80')), "заняла бы больше 1024 МБ памяти"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(loader.open(write(QString::fromUtf8(c.name), c.bytes))) << c.name << ": " << loader.message().toStdString();
        EXPECT_FALSE(loader.showPage(0)) << c.name;
        EXPECT_TRUE(loader.message().contains(QString::fromUtf8(c.reason))) << c.name << ": " << loader.message().toStdString();
    }
}

// Scans of 16 bits a channel, grey and colour, TIFF and PNG, show their high bytes.
TEST_F(FreeImageLoaderTest, SixteenBitScansShowInEightBits)
{
    QImage deep(3, 2, QImage::Format_RGBA64);
    deep.fill(QColor::fromRgba64(0xffff, 0x8000, 0x0000, 0xffff));
    deep.setPixelColor(0, 0, QColor::fromRgba64(0, 0, 0, 0));
    const QString png = dir.filePath(QStringLiteral("deep.png"));
    ASSERT_TRUE(deep.save(png));
    struct Case
    {
        QString path;
        QColor colour; // of the pixel at (1, 1)
    };
    const Case cases[] = {
        {write(QStringLiteral("rgb48.tif"), TestImages::sixteenBitTiff(3, 2, {0xffff, 0x8000, 0x0000})), QColor(255, 128, 0)},
        {write(QStringLiteral("grey16.tif"), TestImages::sixteenBitTiff(3, 2, {0x4000})), QColor(64, 64, 64)},
        {png, QColor(255, 128, 0)},
    };
    loader.setBackground(QColor(10, 200, 10));
    for (const Case &c : cases) {
        ASSERT_TRUE(loader.open(c.path)) << c.path.toStdString() << ": " << loader.message().toStdString();
        ASSERT_TRUE(loader.showPage(0)) << c.path.toStdString() << ": " << loader.message().toStdString();
        EXPECT_EQ(loader.image().size(), QSize(3, 2));
        EXPECT_EQ(loader.image().pixelColor(1, 1), c.colour) << c.path.toStdString();
    }
    EXPECT_EQ(loader.image().pixelColor(0, 0), QColor(10, 200, 10)) << "a transparent 64-bit pixel shows the background";
}
