#include "imagepageanswer.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr char Magic[8] = {'G', 'R', 'P', 'A', 'G', 'E', '1', '\n'};

enum Kind : qint32 { PageKind = 1, RefusalKind = 2 };

// The numbers after the magic, in order.
enum Field { KindField, PageCountField, PageField, PageWidthField, PageHeightField, WidthField, HeightField,
             BytesPerLineField, FormatField, ReasonBytesField, FieldCount };
static_assert(sizeof Magic + FieldCount * 4 <= ImagePageAnswer::HeaderSize);

QByteArray header(const qint32 (&fields)[FieldCount])
{
    QByteArray bytes(ImagePageAnswer::HeaderSize, '\0');
    std::memcpy(bytes.data(), Magic, sizeof Magic);
    for (int i = 0; i < FieldCount; ++i)
        qToLittleEndian(fields[i], bytes.data() + sizeof Magic + 4 * i);
    return bytes;
}

ImagePageSource::Page malformed(const QString &what)
{
    ImagePageSource::Page page;
    page.message = QStringLiteral("программа разбора дала неверный ответ (%1)").arg(what);
    return page;
}

int bytesPerPixel(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 ? 1 : 3;
}

}

bool ImagePageAnswer::carries(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 || format == QImage::Format_BGR888 || format == QImage::Format_RGB888;
}

QByteArray ImagePageAnswer::pageHeader(const QImage &image, QSize pageSize, int page, int pageCount)
{
    qint32 fields[FieldCount] = {};
    fields[KindField] = PageKind;
    fields[PageCountField] = pageCount;
    fields[PageField] = page;
    fields[PageWidthField] = pageSize.width();
    fields[PageHeightField] = pageSize.height();
    fields[WidthField] = image.width();
    fields[HeightField] = image.height();
    fields[BytesPerLineField] = qint32(image.bytesPerLine());
    fields[FormatField] = image.format();
    return header(fields);
}

QByteArray ImagePageAnswer::refusal(const QString &reason)
{
    // At most four bytes a character: a thousand of them always fit.
    const QByteArray text = reason.left(MaxReasonBytes / 4).toUtf8();
    qint32 fields[FieldCount] = {};
    fields[KindField] = RefusalKind;
    fields[ReasonBytesField] = qint32(text.size());
    return header(fields) + text;
}

qint64 ImagePageAnswer::announcedBytes(const QByteArray &start)
{
    if (start.size() < HeaderSize || std::memcmp(start.constData(), Magic, sizeof Magic) != 0)
        return -1;
    const auto field = [&start](Field which) { return qint64(qFromLittleEndian<qint32>(start.constData() + sizeof Magic + 4 * which)); };
    if (field(KindField) == RefusalKind)
        return field(ReasonBytesField) >= 1 && field(ReasonBytesField) <= MaxReasonBytes ? HeaderSize + field(ReasonBytesField) : -1;
    const qint64 body = field(BytesPerLineField) * field(HeightField);
    if (field(KindField) != PageKind || field(BytesPerLineField) < 1 || field(HeightField) < 1 || body > MaxPixels * 4)
        return -1;
    return HeaderSize + body;
}

ImagePageSource::Page ImagePageAnswer::read(const QByteArray &answer)
{
    if (answer.isEmpty())
        return malformed(QStringLiteral("пустой ответ"));
    if (answer.size() < HeaderSize || std::memcmp(answer.constData(), Magic, sizeof Magic) != 0)
        return malformed(QStringLiteral("нет заголовка"));
    qint64 f[FieldCount];
    for (int i = 0; i < FieldCount; ++i)
        f[i] = qFromLittleEndian<qint32>(answer.constData() + sizeof Magic + 4 * i);
    const qint64 body = answer.size() - HeaderSize;

    if (f[KindField] == RefusalKind) {
        if (f[ReasonBytesField] < 1 || f[ReasonBytesField] > MaxReasonBytes || f[ReasonBytesField] != body)
            return malformed(QStringLiteral("длина причины"));
        ImagePageSource::Page page;
        page.message = QString::fromUtf8(answer.constData() + HeaderSize, qsizetype(body)).trimmed();
        if (page.message.isEmpty())
            return malformed(QStringLiteral("пустая причина"));
        return page;
    }
    if (f[KindField] != PageKind)
        return malformed(QStringLiteral("вид ответа"));

    const qint64 width = f[WidthField], height = f[HeightField];
    const qint64 pageWidth = f[PageWidthField], pageHeight = f[PageHeightField];
    if (f[PageCountField] < 1 || f[PageCountField] > MaxPages || f[PageField] < 0 || f[PageField] >= f[PageCountField])
        return malformed(QStringLiteral("номер страницы"));
    if (width < 1 || height < 1 || width > pageWidth || height > pageHeight || width * height > MaxPixels)
        return malformed(QStringLiteral("размер"));
    const auto format = QImage::Format(f[FormatField]);
    if (f[FormatField] < 0 || f[FormatField] >= QImage::NImageFormats || !carries(format))
        return malformed(QStringLiteral("формат"));
    // Rows as QImage lays them out: whole 32-bit words.
    const qint64 bytesPerLine = (width * bytesPerPixel(format) + 3) / 4 * 4;
    if (f[BytesPerLineField] != bytesPerLine || body != bytesPerLine * height)
        return malformed(QStringLiteral("длина строк"));

    ImagePageSource::Page page;
    page.pageCount = int(f[PageCountField]);
    page.page = int(f[PageField]);
    page.pageSize = QSize(int(pageWidth), int(pageHeight));
    // The image reads the answer's own memory, which it keeps alive.
    auto *kept = new QByteArray(answer);
    page.image = QImage(reinterpret_cast<const uchar *>(kept->constData()) + HeaderSize, int(width), int(height),
                        qsizetype(bytesPerLine), format, [](void *held) { delete static_cast<QByteArray *>(held); }, kept);
    if (page.image.isNull())
        return malformed(QStringLiteral("изображение"));
    return page;
}
