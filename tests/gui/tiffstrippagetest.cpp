// The common TIFF scans read row by row straight into the size shown: the same picture
// FreeImage's whole page averaged gives, for every kind and compression read this way;
// every other TIFF, and a broken one, is left to FreeImage. The averaging itself against
// exact averages of the areas covered.
#include "areaaverager.h"
#include "freeimageloader.h"
#include "pagescaler.h"
#include "testimages.h"
#include "tiffstrippage.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// A scan-like page: slow gradients, sharp strokes and noise, so that a row or column out of
// place, a wrong weight or channels swapped show.
uchar sample(int x, int y, int channel)
{
    // A band of 120 darker pixels falls wherever (x / 7 + y / 5) is a multiple of 9, for example
    // at x = 0, y = 0, where the value 40 - 120 is clamped to 0.
    const int stroke = (x / 7 + y / 5) % 9 == 0 ? 120 : 0;
    // The slopes differ per channel, so swapped channels differ. At x = 10, y = 3, channel 1: no
    // stroke, (20 + 6) % 200 = 26, noise 362 % 13 = 11, giving 40 + 26 + 11 = 77. Before clamping
    // values run from -80 to 251, so only the lower clamp ever acts.
    return uchar(std::clamp(40 + (x * (channel + 1) + y * (3 - channel)) % 200 - stroke + (x * 31 + y * 17 + channel) % 13, 0, 255));
}

// One way of storing a page: samples per pixel, bits per sample, photometric interpretation,
// compression and strip height.
struct TiffKind
{
    const char *name;
    uint16_t samples;
    uint16_t bits;
    uint16_t photometric;
    uint16_t compression;
    uint32_t rowsPerStrip; // 0: the whole page one strip
};

// Writes a page of the kind with libtiff, pages times; page p is shifted by p pixels.
QString writeTiff(const QString &path, const TiffKind &kind, QSize size, int pages = 1)
{
    // encodeName gives the file system the Cyrillic name the test uses. On failure an empty path
    // is returned, which callers assert against.
    TIFF *tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return {};
    // Each page becomes its own directory; TIFFWriteDirectory at the end of the loop closes one
    // and starts the next.
    for (int page = 0; page < pages; ++page) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(size.width()));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(size.height()));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, kind.samples);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, kind.bits);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, kind.compression);
        // For JPEG the kind's photometric is overridden: the RGB rows given are turned into YCbCr
        // by libtiff itself at quality 95.
        if (kind.compression == COMPRESSION_JPEG) {
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
            TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
            TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 95);
        } else {
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, kind.photometric);
        }
        // With LZW the rows are stored as horizontal differences, which a reader must undo.
        if (kind.compression == COMPRESSION_LZW)
            TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        // rowsPerStrip 0 puts the whole page in one strip.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kind.rowsPerStrip ? kind.rowsPerStrip : uint32_t(size.height()));
        if (pages > 1) {
            TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            TIFFSetField(tiff, TIFFTAG_PAGENUMBER, uint16_t(page), uint16_t(pages));
        }
        // The buffer holds one row as libtiff sizes it: for a 1-bit page of width 301 that is 38
        // bytes.
        std::vector<uchar> row(size_t(TIFFScanlineSize(tiff)));
        for (int y = 0; y < size.height(); ++y) {
            // Bilevel pixels are ORed in, so each row starts from zero.
            std::fill(row.begin(), row.end(), 0);
            for (int x = 0; x < size.width(); ++x) {
                for (int c = 0; c < kind.samples; ++c) {
                    const uchar value = sample(x + page, y, c);
                    // A bilevel pixel is set when the value exceeds 128, most significant bit
                    // first: x = 10 sets bit 5 of byte 1.
                    if (kind.bits == 1)
                        row[size_t(x / 8)] |= uchar((value > 128 ? 1 : 0) << (7 - x % 8));
                    else
                        row[size_t(x * kind.samples + c)] = value;
                }
            }
            // A failed row closes the file and returns an empty path.
            if (TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) < 0) {
                TIFFClose(tiff);
                return {};
            }
        }
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    return path;
}

// The largest difference of one channel of one pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    // Runs over a's size; the callers compare images of the same size. Only red, green and blue
    // are compared, which also covers grey images.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Each test gets its own temporary directory, removed with the fixture.
class TiffStripPageTest : public testing::Test
{
protected:
    // Stops the test when the directory could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // What the FreeImage way shows of the page: the whole page decoded, then averaged.
    QImage freeImageShows(const QString &path, int page, QSize box)
    {
        // The reference: FreeImage decodes the whole page, which PageScaler then averages under
        // the same 40'000'000 limit. An empty image means FreeImage failed to open the file or the
        // page.
        FreeImageLoader loader;
        if (!loader.open(path) || !loader.showPage(page))
            return {};
        return PageScaler::scaled(loader.image(), box, 40'000'000);
    }

    QTemporaryDir dir;
};

}

TEST_F(TiffStripPageTest, ShowsWhatTheWholePageAveragedShows)
{
    // Strips of 16, 7, 10 and 9 rows do not divide 419, so each of those pages ends in a partial
    // strip.
    const TiffKind kinds[] = {
        {"uncompressed RGB in strips", 3, 8, PHOTOMETRIC_RGB, COMPRESSION_NONE, 16},
        {"LZW RGB in one strip", 3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, 0},
        {"LZW RGB in strips", 3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, 7},
        {"JPEG YCbCr", 3, 8, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG, 16},
        {"grey, black at 0", 1, 8, PHOTOMETRIC_MINISBLACK, COMPRESSION_DEFLATE, 10},
        {"grey, white at 0", 1, 8, PHOTOMETRIC_MINISWHITE, COMPRESSION_NONE, 0},
        {"bilevel G4, white at 0", 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, 0},
        {"bilevel packbits, black at 0", 1, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_PACKBITS, 9},
    };
    const QSize page(301, 419);
    for (const TiffKind &kind : kinds) {
        // The name has non-ASCII letters and spaces, so the path must reach libtiff, the strip
        // reader and FreeImage intact.
        const QString path = writeTiff(dir.filePath(QStringLiteral("скан %1.tif").arg(QLatin1String(kind.name))), kind, page);
        ASSERT_FALSE(path.isEmpty()) << kind.name;
        // Boxes that are tall, square, empty and larger than the page; whatever the scaler does
        // with the last two, both ways must give the same size.
        for (const QSize box : {QSize(97, 200), QSize(120, 120), QSize(), QSize(1000, 1000)}) {
            const TiffStripPage::Result shown = TiffStripPage::shown(path, 0, box, 40'000'000);
            ASSERT_TRUE(shown.shown) << kind.name;
            EXPECT_EQ(shown.pageSize, page) << kind.name;
            EXPECT_EQ(shown.pageCount, 1) << kind.name;
            const QImage expected = freeImageShows(path, 0, box);
            ASSERT_EQ(shown.image.size(), expected.size()) << kind.name;
            // Three samples give RGB888; one sample, bilevel included, gives Grayscale8.
            EXPECT_EQ(shown.image.format(), kind.samples == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8) << kind.name;
            // JPEG's colours are made by two different conversions.
            EXPECT_LE(largestDifference(shown.image, expected), kind.compression == COMPRESSION_JPEG ? 4 : 1)
                << kind.name << " in " << box.width() << "x" << box.height();
        }
    }
}

TEST_F(TiffStripPageTest, APageBeyondTheFileShowsItsLast)
{
    const TiffKind kind{"LZW RGB", 3, 8, PHOTOMETRIC_RGB, COMPRESSION_LZW, 8};
    // Three pages, each shifted by its index, so comparing with the right page shows the right
    // page was read.
    const QString path = writeTiff(dir.filePath(QStringLiteral("pages.tif")), kind, QSize(40, 30), 3);
    // Asked page 1 shows page 1; asked page 7 of three shows page 2, and Result.page reports the
    // page shown.
    for (const auto &[asked, page] : {std::pair{1, 1}, std::pair{7, 2}}) {
        const TiffStripPage::Result shown = TiffStripPage::shown(path, asked, QSize(20, 20), 40'000'000);
        ASSERT_TRUE(shown.shown);
        EXPECT_EQ(shown.page, page);
        EXPECT_EQ(shown.pageCount, 3);
        EXPECT_LE(largestDifference(shown.image, freeImageShows(path, page, QSize(20, 20))), 1) << asked;
    }
}

TEST_F(TiffStripPageTest, OtherKindsAndBrokenFilesAreLeftToFreeImage)
{
    const QSize page(64, 48);
    // Kinds read elsewhere: 16-bit, a palette, tiles, a page stored bottom-up.
    const QString sixteen = writeTiff(dir.filePath(QStringLiteral("16.tif")), {"16-bit", 1, 16, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 8}, page);
    // Writes one 8-bit grey page of value 90 without compression, with tags added by the caller;
    // the path is returned.
    const auto retagged = [&](const QString &name, const std::function<void(TIFF *)> &tag) {
        TIFF *tiff = TIFFOpen(QFile::encodeName(dir.filePath(name)).constData(), "w");
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(page.width()));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(page.height()));
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        // The extra tags go in before any pixels, because the writes below follow the layout the
        // tags set.
        tag(tiff);
        std::vector<uchar> pixels(size_t(page.width() * page.height()), 90);
        // Tile width and length make the page tiled; otherwise the whole page goes out as strip 0.
        if (TIFFIsTiled(tiff))
            for (uint32_t t = 0; t < TIFFNumberOfTiles(tiff); ++t)
                TIFFWriteEncodedTile(tiff, t, pixels.data(), TIFFTileSize(tiff));
        else
            TIFFWriteEncodedStrip(tiff, 0, pixels.data(), tmsize_t(pixels.size()));
        TIFFClose(tiff);
        return dir.filePath(name);
    };
    const QString tiled = retagged(QStringLiteral("tiled.tif"), [](TIFF *tiff) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, uint32_t(16));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, uint32_t(16));
    });
    const QString bottomUp = retagged(QStringLiteral("bottom-up.tif"), [&page](TIFF *tiff) {
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_BOTLEFT);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(page.height()));
    });
    // Strips that end before the rows do; more pixels than may be decoded; no TIFF at all.
    const auto written = [&](const QString &name, const QByteArray &bytes) {
        // The file is closed when the QFile leaves the lambda, after its name has been returned.
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // 3 * 64 * 20 bytes hold 20 rows of 64 three-byte pixels, against a page of 48 rows.
    const QString cut = written(QStringLiteral("cut.tif"), TestImages::singleTiff(64, 48, 8, 3, QByteArray(3 * 64 * 20, '\x50')));
    // 100000 by 100000 pixels are 10 billion, far above the 40'000'000 limit.
    const QString huge = written(QStringLiteral("huge.tif"), TestImages::singleTiff(100000, 100000, 8, 1, QByteArray(16, '\x80')));
    const QString empty = written(QStringLiteral("empty.tif"), {});

    // Each must report nothing shown, so that the caller falls back to FreeImage.
    for (const QString &path : {sixteen, tiled, bottomUp, cut, huge, empty})
        EXPECT_FALSE(TiffStripPage::shown(path, 0, QSize(30, 30), 40'000'000).shown) << path.toStdString();
}

TEST(AreaAveragerTest, EachPixelIsTheAverageOfTheAreaItCovers)
{
    struct Case
    {
        // The page's pixel format; the picture is Grayscale8 for grey and RGB888 otherwise.
        QImage::Format format;
        QSize page;
        QSize picture;
    };
    const Case cases[] = {
        {QImage::Format_Grayscale8, {37, 23}, {10, 7}},  // uneven in both directions
        {QImage::Format_BGR888, {100, 50}, {33, 50}},    // across only
        {QImage::Format_RGB32, {64, 64}, {16, 16}},      // whole factor, fourth byte dropped
        {QImage::Format_RGB888, {9, 301}, {1, 2}},       // a column, two rows
        {QImage::Format_Grayscale8, {25, 25}, {25, 25}}, // the same size
    };
    // A fixed seed makes any failure repeat.
    QRandomGenerator random(7);
    for (const Case &c : cases) {
        QImage page(c.page, c.format);
        // Every byte of each line is random, the fourth byte of RGB32 included, so a dropped byte
        // that is used would show.
        for (int y = 0; y < page.height(); ++y)
            for (int i = 0; i < page.bytesPerLine(); ++i)
                page.scanLine(y)[i] = uchar(random.bounded(256));
        // Bytes per page pixel: 1 for grey, 4 for RGB32, 3 for the three-byte formats.
        const int in = c.format == QImage::Format_Grayscale8 ? 1 : c.format == QImage::Format_RGB32 ? 4 : 3;
        const int channels = std::min(in, 3);
        QImage picture(c.picture, channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        // In two halves, each fed only the rows it asks for.
        for (const auto &[first, last] : {std::pair{0, c.picture.height() / 2}, std::pair{c.picture.height() / 2, c.picture.height()}}) {
            // Each averager fills only its band of picture rows and names the page rows it needs;
            // they are fed once each, in order.
            AreaAverager averager(c.page, in, picture, first, last);
            for (int y = averager.firstPageRow(); y < averager.endPageRow(); ++y)
                averager.addRow(page.constScanLine(y));
        }
        // Page pixels per picture pixel: 37 / 10 = 3.7 across and 23 / 7 ≈ 3.29 down.
        const double sx = double(c.page.width()) / c.picture.width(), sy = double(c.page.height()) / c.picture.height();
        int largest = 0;
        for (int ty = 0; ty < c.picture.height(); ++ty)
            for (int tx = 0; tx < c.picture.width(); ++tx)
                for (int ch = 0; ch < channels; ++ch) {
                    double sum = 0;
                    // Every page row the area touches, from floor(ty * sy) up to ceil((ty + 1) *
                    // sy), kept within the page.
                    for (int y = int(ty * sy); y < std::min(c.page.height(), int(std::ceil((ty + 1) * sy))); ++y)
                        for (int x = int(tx * sx); x < std::min(c.page.width(), int(std::ceil((tx + 1) * sx))); ++x) {
                            // The overlap of page pixel (x, y) with the area. With sx = 3.7,
                            // picture column 1 covers 3.7 to 7.4: x = 3 covers 0.3, x = 4 to 6
                            // cover 1 each and x = 7 covers 0.4, 3.7 in all.
                            const double cover = (std::min((tx + 1) * sx, x + 1.0) - std::max(tx * sx, double(x)))
                                * (std::min((ty + 1) * sy, y + 1.0) - std::max(ty * sy, double(y)));
                            sum += cover * page.constScanLine(y)[x * in + ch];
                        }
                    // Dividing by the area's size sx * sy turns the weighted sum into the average.
                    const int exact = int(std::lround(sum / (sx * sy)));
                    largest = std::max(largest, std::abs(exact - picture.constScanLine(ty)[tx * channels + ch]));
                }
        // One step of rounding is allowed.
        EXPECT_LE(largest, 1) << c.page.width() << "x" << c.page.height() << " to " << c.picture.width() << "x" << c.picture.height();
    }
}
