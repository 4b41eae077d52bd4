#include "pagescaler.h"

#include "areaaverager.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <new>
#include <system_error>
#include <thread>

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

int bytesPerPixel(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Grayscale8:
        return 1;
    case QImage::Format_RGB32:
        return 4;
    default:
        return 3;
    }
}

// The decoder has nothing else to do by now: both halves of the page at once.
QImage averaged(const QImage &source, QSize size, bool bottomUp)
{
    QImage target(size, targetFormat(source.format()));
    if (target.isNull())
        return {};
    target.bits(); // its own memory before the halves write their rows
    std::atomic<bool> failed = false;
    const auto makeRows = [&](int first, int last) noexcept {
        try {
            AreaAverager averager(source.size(), bytesPerPixel(source.format()), target, first, last);
            for (int y = averager.firstPageRow(); y < averager.endPageRow(); ++y)
                averager.addRow(source.constScanLine(bottomUp ? source.height() - 1 - y : y));
        } catch (const std::bad_alloc &) {
            failed = true;
        }
    };
    const int half = size.height() / 2;
    std::thread lower;
    try {
        lower = std::thread(makeRows, half, size.height());
    } catch (const std::system_error &) {
        makeRows(half, size.height());
    }
    makeRows(0, half);
    if (lower.joinable())
        lower.join();
    return failed ? QImage() : target;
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
    if (size == source.size() && source.format() != QImage::Format_RGB32 && !bottomUp)
        return source;
    return averaged(source, size, bottomUp);
}
