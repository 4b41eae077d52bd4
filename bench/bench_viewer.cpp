// The viewer on a 20-page A4 scan at 300 dpi (2480 x 3508 grey pixels a page): the first
// page shown, a page turn and a zoom step, each beside its limit measured in the same run:
// FreeImage alone decoding one page, and one scaled draw of the visible area.
// Peak memory above the window's own is reported as a counter (MB and pages' worth).
#include "viewer/imagepaintbox.h"
#include "viewer/tfrmimgshow.h"

#include <FreeImage.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr quint32 Width = 2480;
constexpr quint32 Height = 3508;
constexpr int Pages = 20;

void put(QFile &file, quint32 value, int bytes)
{
    char raw[4];
    qToLittleEndian(value, raw);
    file.write(raw, bytes);
}

// An uncompressed greyscale TIFF, one strip a page, each page with its own stripes.
QString scan()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("scan.tif"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write("II*\0", 4);
        put(out, 8, 4);
        QByteArray pixels(int(Width * Height), '\xf0');
        for (int page = 0; page < Pages; ++page) {
            const quint32 ifd = quint32(out.pos());
            const quint32 data = ifd + 2 + 9 * 12 + 4;
            put(out, 9, 2);
            const quint32 entries[][3] = {{256, 4, Width}, {257, 4, Height}, {258, 3, 8},     {259, 3, 1}, {262, 3, 1},
                                          {273, 4, data},  {277, 3, 1},      {278, 4, Height}, {279, 4, Width * Height}};
            for (const auto &entry : entries) {
                put(out, entry[0], 2);
                put(out, entry[1], 2);
                put(out, 1, 4);
                put(out, entry[2], 4);
            }
            put(out, page == Pages - 1 ? 0 : data + Width * Height, 4);
            for (quint32 y = 0; y < Height; y += 200)
                std::fill_n(pixels.data() + y * Width, Width * 40, char(page * 10));
            out.write(pixels);
        }
        return file;
    }();
    return path;
}

// What the picture shows of itself in the viewer's area, painted now.
void paintVisible(TfrmImgShow &window)
{
    auto *picture = window.findChild<ImagePaintBox *>();
    const QRect visible = picture->visibleRegion().boundingRect();
    benchmark::DoNotOptimize(picture->grab(visible.isEmpty() ? picture->rect() : visible));
}

// Resident memory now; the high-water mark would still hold the scan's making.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * 4096 / (1024.0 * 1024.0);
}

void BM_FreeImageAloneDecodesOnePage(benchmark::State &state)
{
    const QByteArray name = QFile::encodeName(scan());
    FIMULTIBITMAP *multi = FreeImage_OpenMultiBitmap(FIF_TIFF, name.constData(), FALSE, TRUE, FALSE, 0);
    int page = 0;
    for (auto _ : state) {
        FIBITMAP *locked = FreeImage_LockPage(multi, page);
        benchmark::DoNotOptimize(FreeImage_GetBits(locked));
        FreeImage_UnlockPage(multi, locked, FALSE);
        page = (page + 1) % Pages;
    }
    FreeImage_CloseMultiBitmap(multi, 0);
}

// The limit of the first page: FreeImage alone opening the file and decoding its first page.
void BM_FreeImageAloneOpensTheFirstPage(benchmark::State &state)
{
    const QByteArray name = QFile::encodeName(scan());
    for (auto _ : state) {
        FIMULTIBITMAP *multi = FreeImage_OpenMultiBitmap(FIF_TIFF, name.constData(), FALSE, TRUE, FALSE, 0);
        FIBITMAP *locked = FreeImage_LockPage(multi, 0);
        benchmark::DoNotOptimize(FreeImage_GetBits(locked));
        FreeImage_UnlockPage(multi, locked, FALSE);
        FreeImage_CloseMultiBitmap(multi, 0);
    }
}

void BM_ViewerShowsTheFirstPage(benchmark::State &state)
{
    TfrmImgShow window;
    window.ViewerFromRow = true;
    window.ViewerFilePath = scan();
    for (auto _ : state) {
        window.show();
        paintVisible(window);
        window.hide();
    }
}

void BM_ViewerTurnsAPage(benchmark::State &state)
{
    scan();
    const double before = residentMegabytes(); // the process before the window and any page
    double highest = before;
    TfrmImgShow window;
    window.ViewerFromRow = true;
    window.ViewerFilePath = scan();
    window.show();
    auto *next = window.findChild<QToolButton *>(QStringLiteral("tbtnNextPage"));
    auto *previous = window.findChild<QToolButton *>(QStringLiteral("tbtnPrevPage"));
    bool forward = true;
    for (auto _ : state) {
        if (window.currentPage() == Pages - 1)
            forward = false;
        else if (window.currentPage() == 0)
            forward = true;
        (forward ? next : previous)->click();
        paintVisible(window);
        highest = std::max(highest, residentMegabytes());
    }
    const double page = Width * Height / (1024.0 * 1024.0); // one decoded grey page as Qt holds it
    state.counters["highest_MB_above_start"] = highest - before;
    state.counters["decoded_page_MB"] = page;
}

void BM_ViewerZoomStep(benchmark::State &state)
{
    TfrmImgShow window;
    window.ViewerFromRow = true;
    window.ViewerFilePath = scan();
    window.show();
    auto *track = window.findChild<QSlider *>(QStringLiteral("sTrackBar"));
    int position = 1;
    for (auto _ : state) {
        position = position % 20 + 1;
        track->setValue(position);
        paintVisible(window);
    }
}

// The limit of a zoom step: one scaled draw of an area the size of the viewer's picture area.
void BM_OneScaledDrawOfTheVisibleArea(benchmark::State &state)
{
    QImage page(int(Width), int(Height), QImage::Format_Grayscale8);
    page.fill(200);
    QImage target(540, 480, QImage::Format_ARGB32_Premultiplied);
    const double scale = 3.0;
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(QRectF(target.rect()), page, QRectF(0, 0, target.width() / scale, target.height() / scale));
    }
}

}

BENCHMARK(BM_FreeImageAloneDecodesOnePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeImageAloneOpensTheFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerShowsTheFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerTurnsAPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerZoomStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneScaledDrawOfTheVisibleArea)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
