// FreeImage behind one class: formats, pages decoded one at a time, conversion for the
// screen, rotation, and files it cannot read. The images are made by the test.
#include "testimages.h"
#include "viewer/freeimageloader.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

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

TEST_F(FreeImageLoaderTest, RotationTurnsThePageBothWays)
{
    ASSERT_TRUE(loader.open(write(QStringLiteral("a.tif"), TestImages::multiPageTiff(1))));
    ASSERT_TRUE(loader.showPage(0));
    loader.rotate(90);
    EXPECT_EQ(loader.image().size(), QSize(4, 10));
    EXPECT_EQ(qGray(loader.image().pixel(3, 0)), 255) << "counter-clockwise: the bottom-right corner goes up";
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
