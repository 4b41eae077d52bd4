#include "pagescaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Grey pages stay grey; colour becomes three bytes a pixel in the order it had in memory.
QImage eightBitLayout(const QImage &page)
{
    switch (page.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_BGR888:
    case QImage::Format_RGB888:
    case QImage::Format_RGB32:
        return page;
    default:
        return page.convertToFormat(page.isGrayscale() ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    }
}

// RGB32 lies in memory as blue, green, red, unused: its first three bytes are BGR888.
QImage::Format targetFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 ? QImage::Format_BGR888 : format;
}

// Each target pixel the average of factor x factor source pixels, for the target rows
// [first, last). Rows are summed straight down first, which vectorises; the sums across are
// made once per target row.
template <int InBytes, int Channels>
void average(const QImage &source, int factor, bool bottomUp, QImage &target, int first, int last)
{
    const int width = target.width();
    const size_t rowBytes = size_t(width) * factor * InBytes;
    std::vector<quint16> column(rowBytes);
    const quint32 area = quint32(factor) * quint32(factor);
    for (int y = first; y < last; ++y) {
        std::fill(column.begin(), column.end(), quint16(0));
        for (int k = 0; k < factor; ++k) {
            const int line = y * factor + k;
            const uchar *row = source.constScanLine(bottomUp ? source.height() - 1 - line : line);
            for (size_t i = 0; i < rowBytes; ++i)
                column[i] = quint16(column[i] + row[i]);
        }
        uchar *out = target.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const quint16 *block = column.data() + size_t(x) * factor * InBytes;
            for (int c = 0; c < Channels; ++c) {
                quint32 sum = 0;
                for (int k = 0; k < factor; ++k)
                    sum += block[k * InBytes + c];
                out[x * Channels + c] = uchar((sum + area / 2) / area);
            }
        }
    }
}

// The decoder has nothing else to do by now: both halves of the page at once.
template <int InBytes, int Channels>
QImage averaged(const QImage &source, int factor, QImage::Format format, bool bottomUp)
{
    QImage target(source.width() / factor, source.height() / factor, format);
    if (target.isNull())
        return {};
    const int half = target.height() / 2;
    std::thread lower([&] { average<InBytes, Channels>(source, factor, bottomUp, target, half, target.height()); });
    average<InBytes, Channels>(source, factor, bottomUp, target, 0, half);
    lower.join();
    return target;
}

QImage averaged(const QImage &source, int factor, bool bottomUp)
{
    const QImage::Format format = targetFormat(source.format());
    switch (source.format()) {
    case QImage::Format_Grayscale8:
        return averaged<1, 1>(source, factor, format, bottomUp);
    case QImage::Format_RGB32:
        return averaged<4, 3>(source, factor, format, bottomUp);
    default:
        return averaged<3, 3>(source, factor, format, bottomUp);
    }
}

}

QSize PageScaler::shownSize(QSize page, QSize box, qint64 maxPixels)
{
    if (page.isEmpty())
        return {};
    if (box.isEmpty()) {
        const qint64 pixels = qint64(page.width()) * page.height();
        if (pixels <= maxPixels)
            return page;
        const double scale = std::sqrt(double(maxPixels) / double(pixels));
        box = QSize(std::max(1, int(page.width() * scale)), std::max(1, int(page.height() * scale)));
    }
    if (page.width() <= box.width() && page.height() <= box.height())
        return page;
    return page.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage PageScaler::scaled(const QImage &page, QSize box, qint64 maxPixels, bool bottomUp)
{
    const QImage source = eightBitLayout(page);
    if (source.isNull())
        return {};
    const QSize size = shownSize(source.size(), box, maxPixels);
    const int factor = std::max(1, std::min(source.width() / size.width(), source.height() / size.height()));
    QImage reduced = factor > 1 || source.format() == QImage::Format_RGB32 || bottomUp ? averaged(source, factor, bottomUp) : source;
    if (reduced.isNull() || reduced.size() == size)
        return reduced;
    return reduced.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(targetFormat(reduced.format()));
}
