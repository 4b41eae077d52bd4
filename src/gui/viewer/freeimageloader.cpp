#include "viewer/freeimageloader.h"

#include <QFile>
#include <QFileInfo>

#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace {

// FreeImage reports its errors through one global function; the last one is kept for the message.
thread_local QString lastFreeImageError;

void keepFreeImageError(FREE_IMAGE_FORMAT, const char *message)
{
    lastFreeImageError = QString::fromLocal8Bit(message);
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

FREE_IMAGE_FORMAT formatOf(const QString &path)
{
    const QByteArray name = nativePath(path);
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        format = FreeImage_GetFIFFromFilename(name.constData());
    return format != FIF_UNKNOWN && FreeImage_FIFSupportsReading(format) ? format : FIF_UNKNOWN;
}

bool isMultiPage(FREE_IMAGE_FORMAT format)
{
    return format == FIF_TIFF || format == FIF_GIF || format == FIF_ICO;
}

// Owns a FIBITMAP.
struct BitmapDeleter
{
    void operator()(FIBITMAP *bitmap) const
    {
        if (bitmap)
            FreeImage_Unload(bitmap);
    }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// A standard 8-bit-per-channel bitmap; complex images show their magnitude.
Bitmap standardCopy(FIBITMAP *source)
{
    if (FreeImage_GetImageType(source) == FIT_COMPLEX) {
        Bitmap magnitude(FreeImage_GetComplexChannel(source, FICC_MAG));
        return magnitude ? Bitmap(FreeImage_ConvertToStandardType(magnitude.get(), TRUE)) : Bitmap();
    }
    if (FreeImage_GetImageType(source) != FIT_BITMAP)
        return Bitmap(FreeImage_ConvertToStandardType(source, TRUE));
    return Bitmap(FreeImage_Clone(source));
}

QList<QRgb> colourTable(FIBITMAP *source)
{
    QList<QRgb> colours;
    const RGBQUAD *palette = FreeImage_GetPalette(source);
    for (unsigned i = 0; palette && i < FreeImage_GetColorsUsed(source); ++i)
        colours.append(qRgb(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue));
    return colours;
}

// FreeImage keeps its rows bottom-up, its colours in the blue-green-red order that
// QImage's RGB32 and BGR888 have in memory.
QImage copyRows(FIBITMAP *bitmap, QImage::Format format)
{
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    QImage image(width, height, format);
    if (image.isNull())
        return {};
    const size_t rowBytes = std::min<size_t>(FreeImage_GetLine(bitmap), size_t(image.bytesPerLine()));
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), FreeImage_GetScanLine(bitmap, height - 1 - y), rowBytes);
    if (format == QImage::Format_Mono || format == QImage::Format_Indexed8)
        image.setColorTable(colourTable(bitmap));
    return image;
}

// The QImage format whose memory matches the bitmap's rows, for the common scans:
// bilevel, grey, palette and true-colour pages without transparency.
std::optional<QImage::Format> sameLayoutFormat(FIBITMAP *source)
{
    if (FreeImage_GetImageType(source) != FIT_BITMAP || FreeImage_IsTransparent(source))
        return std::nullopt;
    switch (FreeImage_GetBPP(source)) {
    case 1:
        return QImage::Format_Mono;
    case 8:
        return FreeImage_GetColorType(source) == FIC_MINISBLACK ? QImage::Format_Grayscale8 : QImage::Format_Indexed8;
    case 24:
        return QImage::Format_BGR888;
    case 32:
        return QImage::Format_RGB32;
    default:
        return std::nullopt;
    }
}


QImage toQImage(FIBITMAP *source, const QColor &background)
{
    if (const auto format = sameLayoutFormat(source))
        return copyRows(source, *format);
    Bitmap standard = standardCopy(source);
    if (!standard)
        return {};
    if (FreeImage_IsTransparent(standard.get())) {
        Bitmap rgba(FreeImage_ConvertTo32Bits(standard.get()));
        RGBQUAD colour{BYTE(background.blue()), BYTE(background.green()), BYTE(background.red()), 0};
        standard.reset(rgba ? FreeImage_Composite(rgba.get(), FALSE, &colour) : nullptr);
        if (!standard)
            return {};
    }
    Bitmap rgb(FreeImage_ConvertTo32Bits(standard.get()));
    return rgb ? copyRows(rgb.get(), QImage::Format_RGB32) : QImage();
}

using MultiBitmap = std::shared_ptr<FIMULTIBITMAP>;

// A locked page lent to Qt: images show the page's own memory, turned top-down in place,
// and the page is unlocked when the last of them goes. The file stays open until then,
// even when the loader has moved on.
class LentPage
{
public:
    LentPage(MultiBitmap multi, FIBITMAP *page, QImage::Format format)
        : m_multi(std::move(multi)), m_page(page), m_format(format)
    {
        FreeImage_FlipVertical(m_page);
    }
    ~LentPage() { FreeImage_UnlockPage(m_multi.get(), m_page, FALSE); }
    LentPage(const LentPage &) = delete;
    LentPage &operator=(const LentPage &) = delete;

    FIBITMAP *bitmap() const { return m_page; }

    // One more image over the page's memory; each keeps the page locked.
    static QImage image(const std::shared_ptr<LentPage> &lent)
    {
        FIBITMAP *page = lent->m_page;
        QImage image(FreeImage_GetBits(page), int(FreeImage_GetWidth(page)), int(FreeImage_GetHeight(page)),
                     qsizetype(FreeImage_GetPitch(page)), lent->m_format, &release, new std::shared_ptr<LentPage>(lent));
        if (lent->m_format == QImage::Format_Mono || lent->m_format == QImage::Format_Indexed8)
            image.setColorTable(colourTable(page));
        return image;
    }

private:
    static void release(void *holder) { delete static_cast<std::shared_ptr<LentPage> *>(holder); }

    MultiBitmap m_multi;
    FIBITMAP *m_page;
    QImage::Format m_format;
};

}

struct FreeImageLoader::Handles
{
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    MultiBitmap multi;
    std::shared_ptr<LentPage> lent;                    // the page the current image shows in place
    std::map<int, std::weak_ptr<LentPage>> lentPages; // FreeImage locks a page only once
    Bitmap single;   // a single image, whole
    Bitmap current;  // a copy of the page shown, made when the user first turns it
    int pages = 0;
};

FreeImageLoader::FreeImageLoader() : m_handles(std::make_unique<Handles>())
{
    FreeImage_SetOutputMessage(keepFreeImageError);
}

FreeImageLoader::~FreeImageLoader()
{
    close();
}

bool FreeImageLoader::fail(const QString &text)
{
    m_message = lastFreeImageError.isEmpty() ? text : text + QStringLiteral(" (") + lastFreeImageError + QLatin1Char(')');
    return false;
}

bool FreeImageLoader::open(const QString &path)
{
    close();
    m_message.clear();
    m_unknownFormat = false;
    lastFreeImageError.clear();
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
        return fail(QStringLiteral("Файл \"%1\" не удаётся прочитать").arg(path));
    const FREE_IMAGE_FORMAT format = formatOf(path);
    m_unknownFormat = format == FIF_UNKNOWN;
    if (m_unknownFormat)
        return fail(QStringLiteral("Файл \"%1\" не является изображением известного вида").arg(path));
    const QByteArray name = nativePath(path);
    Handles &h = *m_handles;
    h.format = format;
    if (isMultiPage(format)) {
        FIMULTIBITMAP *multi = FreeImage_OpenMultiBitmap(format, name.constData(), FALSE, TRUE, FALSE, 0);
        if (multi)
            h.multi.reset(multi, [](FIMULTIBITMAP *file) { FreeImage_CloseMultiBitmap(file, 0); });
        h.pages = h.multi ? FreeImage_GetPageCount(h.multi.get()) : 0;
        if (h.pages <= 0) {
            close();
            return fail(QStringLiteral("Изображение \"%1\" не удаётся прочитать").arg(path));
        }
        return true;
    }
    h.single.reset(FreeImage_Load(format, name.constData(), 0));
    if (!h.single) {
        close();
        return fail(QStringLiteral("Изображение \"%1\" не удаётся прочитать").arg(path));
    }
    h.pages = 1;
    return true;
}

void FreeImageLoader::close()
{
    Handles &h = *m_handles;
    m_image = QImage();
    h.lent.reset();
    h.lentPages.clear();
    h.current.reset();
    h.single.reset();
    h.multi.reset();
    h.pages = 0;
    h.format = FIF_UNKNOWN;
    m_page = -1;
}

bool FreeImageLoader::isOpen() const
{
    return m_handles->pages > 0;
}

int FreeImageLoader::pageCount() const
{
    return m_handles->pages;
}

bool FreeImageLoader::showPage(int page)
{
    Handles &h = *m_handles;
    if (page < 0 || page >= h.pages)
        return false;
    lastFreeImageError.clear();
    h.current.reset(); // a turned copy belongs to the page it was made of
    m_image = QImage();
    h.lent.reset();
    if (h.multi) {
        // A page some image still shows is shown again from the same memory.
        if (auto stillLent = h.lentPages[page].lock()) {
            h.lent = std::move(stillLent);
            m_image = LentPage::image(h.lent);
            m_page = page;
            return true;
        }
        FIBITMAP *locked = FreeImage_LockPage(h.multi.get(), page);
        if (!locked)
            return fail(QStringLiteral("Страницу %1 не удаётся прочитать").arg(page + 1));
        // The common scans are shown from the decoded page itself: no second copy of a page.
        if (const auto format = sameLayoutFormat(locked)) {
            h.lent = std::make_shared<LentPage>(h.multi, locked, *format);
            h.lentPages[page] = h.lent;
            m_image = LentPage::image(h.lent);
        } else {
            m_image = toQImage(locked, m_background);
            FreeImage_UnlockPage(h.multi.get(), locked, FALSE);
        }
    } else {
        m_image = toQImage(h.single.get(), m_background);
    }
    m_page = page;
    if (m_image.isNull())
        return fail(QStringLiteral("Страницу %1 не удаётся показать").arg(page + 1));
    return true;
}

void FreeImageLoader::rotate(int degrees)
{
    Handles &h = *m_handles;
    if (m_page < 0)
        return;
    // The first turn of a page makes the copy that is turned from then on.
    if (!h.current && h.lent) {
        h.current.reset(FreeImage_Clone(h.lent->bitmap()));
        if (h.current)
            FreeImage_FlipVertical(h.current.get()); // back to FreeImage's own bottom-up rows
    } else if (!h.current && h.multi) {
        FIBITMAP *locked = FreeImage_LockPage(h.multi.get(), m_page);
        h.current.reset(locked ? FreeImage_Clone(locked) : nullptr);
        if (locked)
            FreeImage_UnlockPage(h.multi.get(), locked, FALSE);
    } else if (!h.current) {
        h.current.reset(FreeImage_Clone(h.single.get()));
    }
    if (!h.current)
        return;
    Bitmap turned(FreeImage_Rotate(h.current.get(), double(degrees), nullptr));
    if (!turned)
        return;
    h.current = std::move(turned);
    convertCurrent();
}

void FreeImageLoader::convertCurrent()
{
    m_image = toQImage(m_handles->current.get(), m_background);
    m_handles->lent.reset();
}
