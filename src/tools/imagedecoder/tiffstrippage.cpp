/*
 * Decodes one page of a strip-organised TIFF through libtiff and shrinks it row by row into 8-bit
 * grey or RGB888, so the page is never held whole in memory. shown() opens the file, clamps the
 * page to the last one, reads the page's layout and sizes the target with PageScaler::shownSize.
 * It then closes that handle and lets two threads each reopen the file and average half of the
 * target's rows through makeRows, with RowReader turning each scanline into grey or RGB bytes.
 * Tiled, planar, reoriented, oversized or other-depth pages give a Result with shown false, and
 * main then falls back to FreeImage.
 */
#include "tiffstrippage.h"

#include "areaaverager.h"
#include "freeimageloader.h"
#include "pagescaler.h"

#include <QFile>

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Lets the unique_ptr close the libtiff handle on every return path, including exceptions.
struct TiffCloser
{
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};
using Tiff = std::unique_ptr<TIFF, TiffCloser>;

// Bilevel is one 1-bit grey sample, Grey one 8-bit sample, Rgb three 8-bit samples; Other means
// this path is not taken.
enum class Kind { Other, Bilevel, Grey, Rgb };

struct Layout
{
    Kind kind = Kind::Other;
    bool minIsWhite = false;
    QSize size;
    int rowsPerStrip = 1;

    // Defaulted equality lets makeRows check that a reopened page still has the layout that sized
    // the picture.
    bool operator==(const Layout &) const = default;
};

// What the page's tags say, for the kinds read here; Other for everything else.
Layout layoutOf(TIFF *tiff)
{
    uint32_t width = 0, height = 0;
    uint32_t rowsPerStrip = 0;
    uint16_t bits = 1, samples = 1, planar = PLANARCONFIG_CONTIG, orientation = ORIENTATION_TOPLEFT, photometric = 0,
             compression = COMPRESSION_NONE;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height)
        || !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) || TIFFIsTiled(tiff))
        return {};
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    // This uses the same pixel limit as FreeImageLoader: a 20000 x 20000 page (400 million pixels)
    // is Other.
    if (width < 1 || height < 1 || qint64(width) * height > FreeImageLoader::MaxPixels || planar != PLANARCONFIG_CONTIG
        || orientation != ORIENTATION_TOPLEFT)
        return {};
    Layout layout;
    layout.size = QSize(int(width), int(height));
    // This keeps strip arithmetic in int range: 0 becomes 1, and a value past the page, e.g.
    // 4294967295 on a 1000-row page, becomes 1000.
    layout.rowsPerStrip = int(std::clamp<uint32_t>(rowsPerStrip, 1, height));
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    layout.minIsWhite = photometric == PHOTOMETRIC_MINISWHITE;
    if (samples == 1 && grey && bits == 1)
        layout.kind = Kind::Bilevel;
    else if (samples == 1 && grey && bits == 8)
        layout.kind = Kind::Grey;
    else if (samples == 3 && bits == 8 && photometric == PHOTOMETRIC_RGB)
        layout.kind = Kind::Rgb;
    else if (samples == 3 && bits == 8 && photometric == PHOTOMETRIC_YCBCR && compression == COMPRESSION_JPEG)
        layout.kind = TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB) ? Kind::Rgb : Kind::Other;
    return layout;
}

Tiff openPage(const QByteArray &name, int page)
{
    Tiff tiff(TIFFOpen(name.constData(), "r"));
    // Fails for a page index past the last directory, as well as for an unreadable file.
    if (!tiff || !TIFFSetDirectory(tiff.get(), tdir_t(page)))
        return {};
    return tiff;
}

// The eight grey pixels of each byte of a bilevel row, black at 0.
const std::array<std::array<uchar, 8>, 256> &bilevelBytes()
{
    // Built once on first use; C++ makes this static's initialisation safe across the two threads.
    // Byte 0xA0 gives 255,0,255,0,0,0,0,0.
    static const auto bytes = [] {
        std::array<std::array<uchar, 8>, 256> table;
        for (int byte = 0; byte < 256; ++byte)
            for (int bit = 0; bit < 8; ++bit)
                table[size_t(byte)][size_t(bit)] = (byte >> (7 - bit)) & 1 ? 255 : 0;
        return table;
    }();
    return bytes;
}

// A row as the averager takes it: 8-bit grey with black at 0, or RGB as it lies.
class RowReader
{
public:
    RowReader(TIFF *tiff, const Layout &layout)
        : m_tiff(tiff), m_layout(layout), m_raw(size_t(std::max<tmsize_t>(TIFFScanlineSize(tiff), 0))),
          m_grey(layout.kind == Kind::Rgb ? 0 : size_t(layout.size.width() + 7) / 8 * 8)
    {
    }

    // Guards read(): the decoded scanline must hold at least the bytes the conversion indexes,
    // e.g. 2 bytes for a bilevel width of 10.
    bool fits() const
    {
        const size_t wanted = m_layout.kind == Kind::Bilevel ? size_t(m_layout.size.width() + 7) / 8
                              : m_layout.kind == Kind::Grey  ? size_t(m_layout.size.width())
                                                             : size_t(m_layout.size.width()) * 3;
        return m_raw.size() >= wanted;
    }

    const uchar *read(int row)
    {
        if (TIFFReadScanline(m_tiff, m_raw.data(), uint32_t(row), 0) < 0)
            return nullptr;
        switch (m_layout.kind) {
        case Kind::Bilevel:
            for (size_t byte = 0; byte < m_grey.size() / 8; ++byte)
                std::memcpy(&m_grey[byte * 8], bilevelBytes()[m_raw[byte] ^ (m_layout.minIsWhite ? 0xff : 0)].data(), 8);
            return m_grey.data();
        case Kind::Grey:
            // MinIsBlack grey is already what the averager takes, and is returned without a copy.
            if (!m_layout.minIsWhite)
                return m_raw.data();
            for (size_t x = 0; x < size_t(m_layout.size.width()); ++x)
                m_grey[x] = uchar(255 - m_raw[x]);
            return m_grey.data();
        default:
            return m_raw.data();
        }
    }

private:
    TIFF *m_tiff;
    Layout m_layout;
    std::vector<uchar> m_raw;
    std::vector<uchar> m_grey;
};

bool averageRows(RowReader &rows, const Layout &layout, QImage &picture, int first, int last)
{
    AreaAverager averager(layout.size, layout.kind == Kind::Rgb ? 3 : 1, picture, first, last);
    // Rows are read on from the start of a strip: not every codec can start inside one.
    for (int y = averager.firstPageRow() / layout.rowsPerStrip * layout.rowsPerStrip; y < averager.endPageRow(); ++y) {
        const uchar *row = rows.read(y);
        if (!row)
            return false;
        if (y >= averager.firstPageRow())
            averager.addRow(row);
    }
    return true;
}

// The picture's rows [first, last), from a handle of their own: libtiff's are not shared
// between threads. The file is opened anew: a file changed since its layout was read is
// given up, as is one that takes more memory than there is.
bool makeRows(const QByteArray &name, int page, const Layout &expected, QImage &picture, int first, int last) noexcept
{
    try {
        const Tiff tiff = openPage(name, page);
        if (!tiff)
            return false;
        const Layout layout = layoutOf(tiff.get());
        // A mismatch would make the averager read rows of a different width or kind than the
        // picture was made for.
        if (layout != expected)
            return false;
        RowReader rows(tiff.get(), layout);
        return rows.fits() && averageRows(rows, layout, picture, first, last);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

}

TiffStripPage::Result TiffStripPage::shown(const QString &path, int page, QSize box, qint64 maxPixels)
{
    const QByteArray name = QFile::encodeName(path);
    Tiff tiff(TIFFOpen(name.constData(), "r"));
    if (!tiff)
        return {};
    Result result;
    // A file with no directories gives page -1 here, which is refused below.
    result.pageCount = TIFFNumberOfDirectories(tiff.get());
    result.page = std::min(page, result.pageCount - 1);
    if (result.page < 0 || !TIFFSetDirectory(tiff.get(), tdir_t(result.page)))
        return {};
    const Layout layout = layoutOf(tiff.get());
    if (layout.kind == Kind::Other)
        return {};
    result.pageSize = layout.size;
    QImage picture(PageScaler::shownSize(layout.size, box, maxPixels), layout.kind == Kind::Rgb ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
    if (picture.isNull())
        return {};
    picture.bits(); // its own memory before the halves write their rows
    // Each half decodes its own rows; a page in one strip would be decoded twice.
    const bool halves = TIFFNumberOfStrips(tiff.get()) > 1 && picture.height() > 1;
    // The first handle is closed before the halves open their own.
    tiff.reset();
    // For 5 target rows the upper half makes rows 0 to 1 and the lower 2 to 4; without halves the
    // upper call makes all rows.
    const int half = halves ? picture.height() / 2 : picture.height();
    // Starts true so a page made in one call counts as read.
    std::atomic<bool> lowerRead = true;
    std::thread lower;
    if (halves) {
        try {
            lower = std::thread([&] { lowerRead = makeRows(name, result.page, layout, picture, half, picture.height()); });
        } catch (const std::system_error &) {
            // When no thread can be started, the lower half runs here first, one half after the
            // other.
            lowerRead = makeRows(name, result.page, layout, picture, half, picture.height());
        }
    }
    const bool upperRead = makeRows(name, result.page, layout, picture, 0, half);
    if (lower.joinable())
        lower.join();
    // A failure in either half discards the partly written picture.
    if (!upperRead || !lowerRead)
        return {};
    result.image = picture;
    result.shown = true;
    return result;
}
