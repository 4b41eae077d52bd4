#include "freeimageloader.h"

#include "model/reportfilekinds.h"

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

FREE_IMAGE_FORMAT formatOfKind(ReportFileKinds::PictureKind kind)
{
    switch (kind) {
    case ReportFileKinds::PictureKind::Tiff:
        return FIF_TIFF;
    case ReportFileKinds::PictureKind::Jpeg:
        return FIF_JPEG;
    case ReportFileKinds::PictureKind::Png:
        return FIF_PNG;
    case ReportFileKinds::PictureKind::Bmp:
        return FIF_BMP;
    case ReportFileKinds::PictureKind::Gif:
        return FIF_GIF;
    case ReportFileKinds::PictureKind::Ico:
        return FIF_ICO;
    case ReportFileKinds::PictureKind::None:
        break;
    }
    return FIF_UNKNOWN;
}

// Every other decoder of FreeImage stays off: their readers of rare formats are where
// hostile files find their way in. Recognition by content asks the enabled ones only.
void enableScanFormatsOnly()
{
    static const bool done = [] {
        for (int format = 0; format < FreeImage_GetFIFCount(); ++format)
            FreeImage_SetPluginEnabled(FREE_IMAGE_FORMAT(format), FALSE);
        for (FREE_IMAGE_FORMAT format : {FIF_TIFF, FIF_JPEG, FIF_PNG, FIF_BMP, FIF_GIF, FIF_ICO})
            FreeImage_SetPluginEnabled(format, TRUE);
        return true;
    }();
    Q_UNUSED(done);
}

QString formatName(FREE_IMAGE_FORMAT format)
{
    return QString::fromLatin1(FreeImage_GetFormatFromFIF(format));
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

// A standard 8-bit-per-channel bitmap: 16-bit grey and colour keep their high bytes,
// complex images show their magnitude.
Bitmap standardCopy(FIBITMAP *source)
{
    switch (FreeImage_GetImageType(source)) {
    case FIT_UINT16:
        return Bitmap(FreeImage_ConvertTo8Bits(source));
    case FIT_RGB16:
        return Bitmap(FreeImage_ConvertTo24Bits(source));
    case FIT_RGBA16:
        return Bitmap(FreeImage_ConvertTo32Bits(source));
    default:
        break;
    }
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
QImage copyRows(FIBITMAP *bitmap, QImage::Format format, bool bottomUp)
{
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    QImage image(width, height, format);
    if (image.isNull())
        return {};
    const size_t rowBytes = std::min<size_t>(FreeImage_GetLine(bitmap), size_t(image.bytesPerLine()));
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), FreeImage_GetScanLine(bitmap, bottomUp ? y : height - 1 - y), rowBytes);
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


QImage toQImage(FIBITMAP *source, const QColor &background, bool bottomUp)
{
    if (const auto format = sameLayoutFormat(source))
        return copyRows(source, *format, bottomUp);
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
    return rgb ? copyRows(rgb.get(), QImage::Format_RGB32, bottomUp) : QImage();
}

using MultiBitmap = std::shared_ptr<FIMULTIBITMAP>;

// A locked page lent to Qt: images show the page's own memory, turned top-down in place
// unless its rows are wanted as they lie, and the page is unlocked when the last of them
// goes. The file stays open until then, even when the loader has moved on.
class LentPage
{
public:
    LentPage(MultiBitmap multi, FIBITMAP *page, QImage::Format format, bool bottomUp)
        : m_multi(std::move(multi)), m_page(page), m_format(format)
    {
        if (!bottomUp)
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
    MultiBitmap headers;                               // the same file read without pixels
    Bitmap single;   // a single image, whole
    QByteArray name; // the file's native name
    int pages = 0;
};

FreeImageLoader::FreeImageLoader() : m_handles(std::make_unique<Handles>())
{
    FreeImage_SetOutputMessage(keepFreeImageError);
    enableScanFormatsOnly();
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
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return fail(QStringLiteral("Файл \"%1\" не удаётся прочитать").arg(path));
    const FREE_IMAGE_FORMAT format = formatOfKind(ReportFileKinds::pictureKind(path));
    m_unknownFormat = format == FIF_UNKNOWN;
    if (m_unknownFormat)
        return fail(QStringLiteral("Файл \"%1\" не является изображением известного вида").arg(path));
    if (file.size() == 0)
        return fail(QStringLiteral("Файл \"%1\" пуст").arg(path));
    Handles &h = *m_handles;
    h.name = nativePath(path);
    // The decoder is chosen by the name; the content must agree with it.
    const FREE_IMAGE_FORMAT content = FreeImage_GetFileType(h.name.constData(), 0);
    if (content == FIF_UNKNOWN)
        return fail(QStringLiteral("Содержимое файла \"%1\" не является изображением %2").arg(path, formatName(format)));
    if (content != format)
        return fail(QStringLiteral("Файл \"%1\" назван как изображение %2, а содержит изображение %3").arg(path, formatName(format), formatName(content)));
    h.format = format;
    if (isMultiPage(format)) {
        const auto openMulti = [&h, format](int flags) {
            FIMULTIBITMAP *multi = FreeImage_OpenMultiBitmap(format, h.name.constData(), FALSE, TRUE, FALSE, flags);
            return multi ? MultiBitmap(multi, [](FIMULTIBITMAP *file) { FreeImage_CloseMultiBitmap(file, 0); }) : MultiBitmap();
        };
        h.multi = openMulti(0);
        if (FreeImage_FIFSupportsNoPixels(format))
            h.headers = openMulti(FIF_LOAD_NOPIXELS);
        h.pages = h.multi ? FreeImage_GetPageCount(h.multi.get()) : 0;
        if (h.pages <= 0) {
            close();
            return fail(QStringLiteral("Изображение \"%1\" не удаётся прочитать").arg(path));
        }
        return true;
    }
    h.pages = 1;
    return true;
}

// The page's size from its header alone, where the format has one to read; a page too
// large for the decoder's memory is refused before a byte of it is decoded.
bool FreeImageLoader::headerFits(int page)
{
    Handles &h = *m_handles;
    Bitmap single;
    FIBITMAP *header = nullptr;
    if (h.headers) {
        header = FreeImage_LockPage(h.headers.get(), page);
    } else if (!h.multi && FreeImage_FIFSupportsNoPixels(h.format)) {
        single.reset(FreeImage_Load(h.format, h.name.constData(), FIF_LOAD_NOPIXELS));
        header = single.get();
    } else {
        return true; // no header of its own: the decoder's memory limit stands for it
    }
    if (!header)
        return fail(QStringLiteral("Заголовок страницы %1 не удаётся прочитать").arg(page + 1));
    const qint64 width = FreeImage_GetWidth(header);
    const qint64 height = FreeImage_GetHeight(header);
    const qint64 bytes = width * height * qint64(FreeImage_GetBPP(header)) / 8;
    if (h.headers)
        FreeImage_UnlockPage(h.headers.get(), header, FALSE);
    if (width * height > MaxPixels)
        return fail(QStringLiteral("Страница %1 размером %2 × %3 пикселей больше предела в %4 мегапикселей")
                        .arg(page + 1).arg(width).arg(height).arg(MaxPixels / 1'000'000));
    if (bytes > MaxDecodedBytes)
        return fail(QStringLiteral("Страница %1 размером %2 × %3 пикселей заняла бы больше %4 МБ памяти")
                        .arg(page + 1).arg(width).arg(height).arg(MaxDecodedBytes >> 20));
    return true;
}

void FreeImageLoader::close()
{
    Handles &h = *m_handles;
    m_image = QImage();
    h.lent.reset();
    h.lentPages.clear();
    h.single.reset();
    h.multi.reset();
    h.headers.reset();
    h.name.clear();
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
    m_image = QImage();
    h.lent.reset();
    if (!h.multi && !h.single) {
        if (!headerFits(page))
            return false;
        h.single.reset(FreeImage_Load(h.format, h.name.constData(), 0));
        if (!h.single)
            return fail(QStringLiteral("Изображение \"%1\" не удаётся прочитать").arg(QFile::decodeName(h.name)));
    }
    if (h.multi) {
        // A page some image still shows is shown again from the same memory.
        if (auto stillLent = h.lentPages[page].lock()) {
            h.lent = std::move(stillLent);
            m_image = LentPage::image(h.lent);
            m_page = page;
            return true;
        }
        if (!headerFits(page))
            return false;
        FIBITMAP *locked = FreeImage_LockPage(h.multi.get(), page);
        if (!locked)
            return fail(QStringLiteral("Страницу %1 не удаётся прочитать").arg(page + 1));
        // The common scans are shown from the decoded page itself: no second copy of a page.
        if (const auto format = sameLayoutFormat(locked)) {
            h.lent = std::make_shared<LentPage>(h.multi, locked, *format, m_bottomUp);
            h.lentPages[page] = h.lent;
            m_image = LentPage::image(h.lent);
        } else {
            m_image = toQImage(locked, m_background, m_bottomUp);
            FreeImage_UnlockPage(h.multi.get(), locked, FALSE);
        }
    } else {
        m_image = toQImage(h.single.get(), m_background, m_bottomUp);
    }
    m_page = page;
    if (m_image.isNull())
        return fail(QStringLiteral("Страницу %1 не удаётся показать").arg(page + 1));
    return true;
}
