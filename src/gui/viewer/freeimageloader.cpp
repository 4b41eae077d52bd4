#include "viewer/freeimageloader.h"

#include <QFile>
#include <QFileInfo>

#include <FreeImage.h>

#include <cstring>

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

// FreeImage keeps its rows bottom-up, its colours in the blue-green-red order that
// QImage's RGB32 and BGR888 have in memory.
// Into the previous page's image when nobody else holds it and it has the size and format:
// a fresh buffer of a scan's size costs more in page faults than the copy itself.
QImage copyRows(FIBITMAP *bitmap, QImage::Format format, int bytesPerPixel, QImage &&previous = {})
{
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    QImage image = previous.size() == QSize(width, height) && previous.format() == format ? std::move(previous)
                                                                                           : QImage(width, height, format);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), FreeImage_GetScanLine(bitmap, height - 1 - y), size_t(width) * bytesPerPixel);
    return image;
}

// The common scans go to Qt as they are, without a converted copy.
QImage directCopy(FIBITMAP *source, QImage &&previous)
{
    if (FreeImage_GetImageType(source) != FIT_BITMAP || FreeImage_IsTransparent(source))
        return {};
    switch (FreeImage_GetBPP(source)) {
    case 8:
        return FreeImage_GetColorType(source) == FIC_MINISBLACK
            ? copyRows(source, QImage::Format_Grayscale8, 1, std::move(previous))
            : QImage();
    case 24:
        return copyRows(source, QImage::Format_BGR888, 3, std::move(previous));
    case 32:
        return copyRows(source, QImage::Format_RGB32, 4, std::move(previous));
    default:
        return {};
    }
}

QImage toQImage(FIBITMAP *source, const QColor &background, QImage &&previous = {})
{
    if (QImage direct = directCopy(source, std::move(previous)); !direct.isNull())
        return direct;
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
    return rgb ? copyRows(rgb.get(), QImage::Format_RGB32, 4) : QImage();
}

}

struct FreeImageLoader::Handles
{
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    FIMULTIBITMAP *multi = nullptr;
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
        h.multi = FreeImage_OpenMultiBitmap(format, name.constData(), FALSE, TRUE, FALSE, 0);
        h.pages = h.multi ? FreeImage_GetPageCount(h.multi) : 0;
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
    h.current.reset();
    h.single.reset();
    if (h.multi)
        FreeImage_CloseMultiBitmap(h.multi, 0);
    h.multi = nullptr;
    h.pages = 0;
    h.format = FIF_UNKNOWN;
    m_page = -1;
    m_image = QImage();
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
    if (h.multi) {
        FIBITMAP *locked = FreeImage_LockPage(h.multi, page);
        if (!locked)
            return fail(QStringLiteral("Страницу %1 не удаётся прочитать").arg(page + 1));
        m_image = toQImage(locked, m_background, std::move(m_image));
        FreeImage_UnlockPage(h.multi, locked, FALSE);
    } else {
        m_image = toQImage(h.single.get(), m_background, std::move(m_image));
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
    if (!h.current && h.multi) {
        FIBITMAP *locked = FreeImage_LockPage(h.multi, m_page);
        h.current.reset(locked ? FreeImage_Clone(locked) : nullptr);
        if (locked)
            FreeImage_UnlockPage(h.multi, locked, FALSE);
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
}
