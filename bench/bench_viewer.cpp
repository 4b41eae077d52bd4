// The viewer on A4 scans at 300 dpi (2480 x 3508 pixels a page): a 20-page grey scan stored
// three ways (uncompressed grey, LZW grey, CCITT G4 bilevel, the archives' usual scan) and a
// one-page colour scan stored three ways (uncompressed, LZW, JPEG in TIFF). Pages are
// decoded by geolrep-imagedecoder in a process of its own. The first page shown, a page
// turn and a zoom step, each beside its limit measured in the same run: FreeImage alone
// decoding the page in this process, and one scaled draw of the visible area.
// bench/viewer_decoder_ratio.py prints the ratio of the first page to FreeImage alone.
// Peak resident memory above the window's own is printed first, in decoded grey pages.
#include "imagedecoderpagesource.h"
#include "imagedecoderprocess.h"
#include "viewer/imagepaintbox.h"
#include "viewer/tfrmimgshow.h"

#include <FreeImage.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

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

QTemporaryDir &scanDirectory()
{
    static QTemporaryDir dir;
    return dir;
}

// Lines of "words" on paper of uneven grey, different on every page, so that compression
// and decoding cost what they cost on a typed page.
void typePage(QByteArray &pixels, int page)
{
    quint32 noise = 2463534242u + quint32(page);
    const auto next = [&noise] {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return noise;
    };
    for (quint32 i = 0; i < Width * Height; ++i)
        pixels[i] = char(0xe8 + (next() & 0x0f));
    for (quint32 line = 300; line + 30 < Height - 300; line += 50) {
        for (quint32 x = 250; x < Width - 250;) {
            const quint32 word = 20 + next() % 120;
            for (quint32 y = line; y < line + 30; ++y)
                for (quint32 column = x; column < std::min(x + word, Width - 250); ++column)
                    if (next() % 3 == 0)
                        pixels[y * Width + column] = char(next() & 0x3f);
            x += word + 15 + next() % 20;
        }
    }
}

// An uncompressed greyscale TIFF, one strip a page.
QString uncompressedScan()
{
    QTemporaryDir &dir = scanDirectory();
    static const QString path = [&dir] {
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
            typePage(pixels, page);
            out.write(pixels);
        }
        return file;
    }();
    return path;
}

// The same pages written again by FreeImage with the given compression.
QString recompressed(const char *name, int flags, bool bilevel)
{
    const QByteArray source = QFile::encodeName(uncompressedScan());
    const QByteArray target = QFile::encodeName(scanDirectory().filePath(QString::fromLatin1(name)));
    FIMULTIBITMAP *in = FreeImage_OpenMultiBitmap(FIF_TIFF, source.constData(), FALSE, TRUE, FALSE, 0);
    FIMULTIBITMAP *out = FreeImage_OpenMultiBitmap(FIF_TIFF, target.constData(), TRUE, FALSE, TRUE, 0);
    for (int page = 0; page < Pages; ++page) {
        FIBITMAP *locked = FreeImage_LockPage(in, page);
        FIBITMAP *stored = bilevel ? FreeImage_Threshold(locked, 128) : locked;
        FreeImage_AppendPage(out, stored);
        if (stored != locked)
            FreeImage_Unload(stored);
        FreeImage_UnlockPage(in, locked, FALSE);
    }
    FreeImage_CloseMultiBitmap(in, 0);
    FreeImage_CloseMultiBitmap(out, flags);
    return QFile::decodeName(target);
}

// A colour page: typed grey lines on slightly yellow paper, with a blue stamp and a red
// signature, saved by FreeImage as a one-page TIFF with the given compression.
QString colourScan(const char *name, int flags)
{
    QByteArray grey(int(Width * Height), '\0');
    typePage(grey, 7);
    FIBITMAP *page = FreeImage_Allocate(int(Width), int(Height), 24);
    for (quint32 y = 0; y < Height; ++y) {
        BYTE *row = FreeImage_GetScanLine(page, int(Height - 1 - y));
        for (quint32 x = 0; x < Width; ++x) {
            const int g = uchar(grey[int(y * Width + x)]);
            const bool stamp = (x - 1800) * (x - 1800) + (y - 3000) * (y - 3000) < 250 * 250 && g < 200;
            const bool signature = y > 3100 && y < 3300 && x > 600 && x < 1200 && g < 100;
            row[FI_RGBA_RED] = BYTE(stamp ? g / 3 : signature ? 200 : g);
            row[FI_RGBA_GREEN] = BYTE(stamp ? g / 2 : signature ? g / 3 : g * 97 / 100);
            row[FI_RGBA_BLUE] = BYTE(stamp ? 220 : signature ? g / 3 : g * 88 / 100);
            row += 3;
        }
    }
    const QByteArray target = QFile::encodeName(scanDirectory().filePath(QString::fromLatin1(name)));
    FreeImage_Save(FIF_TIFF, page, target.constData(), flags);
    FreeImage_Unload(page);
    return QFile::decodeName(target);
}

enum ScanKind { Uncompressed, LzwGrey, G4Bilevel, ColourUncompressed, ColourLzw, ColourJpeg };

QString scan(int kind)
{
    static const QString lzw = recompressed("lzw.tif", TIFF_LZW, false);
    static const QString g4 = recompressed("g4.tif", TIFF_CCITTFAX4, true);
    switch (kind) {
    case LzwGrey:
        return lzw;
    case G4Bilevel:
        return g4;
    case ColourUncompressed: {
        static const QString colour = colourScan("colour.tif", TIFF_NONE);
        return colour;
    }
    case ColourLzw: {
        static const QString colour = colourScan("colour-lzw.tif", TIFF_LZW);
        return colour;
    }
    case ColourJpeg: {
        static const QString colour = colourScan("colour-jpeg.tif", TIFF_JPEG);
        return colour;
    }
    default:
        return uncompressedScan();
    }
}

const char *kindName(int kind)
{
    static const char *const names[] = {"uncompressed grey", "LZW grey", "G4 bilevel", "uncompressed colour", "LZW colour", "JPEG colour"};
    return names[kind];
}

// A window over the real decoder, as the editor makes it.
ImageDecoderPageSource *useDecoder(TfrmImgShow &window)
{
    auto source = std::make_unique<ImageDecoderPageSource>(ImageDecoderProcess::besideThisProgram());
    ImageDecoderPageSource *used = source.get();
    window.setPageSource(std::move(source));
    return used;
}

// The processor time a process has used so far, in clock ticks; -1 once it is gone.
long long processorTicks(qint64 process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
    return fields.size() > 13 ? fields.at(12).toLongLong() + fields.at(13).toLongLong() : -1;
}

// As in the editor, the next picture is asked for after a quiet moment, in which the source
// has started its spare decoder, and the decoder has loaded and waits for its request: its
// processor time has stopped growing.
void awaitSpareDecoder(ImageDecoderPageSource &source)
{
    const QDeadlineTimer limit(10000);
    while (source.spareProcessId() == 0 && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    long long previous = -2;
    for (long long ticks = processorTicks(source.spareProcessId()); ticks != previous && !limit.hasExpired();
         ticks = processorTicks(source.spareProcessId())) {
        previous = ticks;
        QThread::msleep(20);
    }
}

// The page asked for has come: the event loop runs until then, as in the editor.
void awaitPage(TfrmImgShow &window)
{
    while (window.isDecoding())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
    state.SetLabel(kindName(int(state.range(0))));
    const QByteArray name = QFile::encodeName(scan(int(state.range(0))));
    FIMULTIBITMAP *multi = FreeImage_OpenMultiBitmap(FIF_TIFF, name.constData(), FALSE, TRUE, FALSE, 0);
    const int pages = FreeImage_GetPageCount(multi);
    int page = 0;
    for (auto _ : state) {
        FIBITMAP *locked = FreeImage_LockPage(multi, page);
        benchmark::DoNotOptimize(FreeImage_GetBits(locked));
        FreeImage_UnlockPage(multi, locked, FALSE);
        page = (page + 1) % pages;
    }
    FreeImage_CloseMultiBitmap(multi, 0);
}

// The limit of the first page: FreeImage alone opening the file and decoding its first page.
void BM_FreeImageAloneOpensTheFirstPage(benchmark::State &state)
{
    state.SetLabel(kindName(int(state.range(0))));
    const QByteArray name = QFile::encodeName(scan(int(state.range(0))));
    for (auto _ : state) {
        FIMULTIBITMAP *multi = FreeImage_OpenMultiBitmap(FIF_TIFF, name.constData(), FALSE, TRUE, FALSE, 0);
        FIBITMAP *locked = FreeImage_LockPage(multi, 0);
        benchmark::DoNotOptimize(FreeImage_GetBits(locked));
        FreeImage_UnlockPage(multi, locked, FALSE);
        FreeImage_CloseMultiBitmap(multi, 0);
    }
}

// From the window's showing to its first page painted: the request, the decoder's work
// (its process started ahead, as the editor has it) and the answer read.
void BM_ViewerShowsTheFirstPage(benchmark::State &state)
{
    state.SetLabel(kindName(int(state.range(0))));
    TfrmImgShow window;
    ImageDecoderPageSource *source = useDecoder(window);
    window.ViewerFromRow = true;
    window.ViewerFilePath = scan(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        awaitSpareDecoder(*source);
        state.ResumeTiming();
        window.show();
        awaitPage(window);
        paintVisible(window);
        window.hide();
    }
}

// The same with a decoder started for the request alone: the first picture after the
// editor starts.
void BM_ViewerShowsTheFirstPageColdDecoder(benchmark::State &state)
{
    state.SetLabel(kindName(int(state.range(0))));
    TfrmImgShow window;
    window.ViewerFromRow = true;
    window.ViewerFilePath = scan(int(state.range(0)));
    for (auto _ : state) {
        useDecoder(window);
        window.show();
        awaitPage(window);
        paintVisible(window);
        window.hide();
    }
}

void turnPage(TfrmImgShow &window, bool &forward)
{
    if (window.currentPage() == Pages - 1)
        forward = false;
    else if (window.currentPage() == 0)
        forward = true;
    const QString button = forward ? QStringLiteral("tbtnNextPage") : QStringLiteral("tbtnPrevPage");
    window.findChild<QToolButton *>(button)->click();
    awaitPage(window);
    paintVisible(window);
}

void BM_ViewerTurnsAPage(benchmark::State &state)
{
    state.SetLabel(kindName(int(state.range(0))));
    TfrmImgShow window;
    useDecoder(window);
    window.ViewerFromRow = true;
    window.ViewerFilePath = scan(int(state.range(0)));
    window.show();
    awaitPage(window);
    bool forward = true;
    for (auto _ : state)
        turnPage(window, forward);
}

// Resident memory of the window showing nothing, then its highest while it shows the
// scan and turns through every page and back, in decoded grey pages (one byte a pixel).
void reportPeakMemory(const QString &path, const char *kind)
{
    TfrmImgShow window;
    useDecoder(window);
    window.ViewerFromRow = true;
    window.show();
    paintVisible(window);
    const double own = residentMegabytes();
    window.hide();
    window.ViewerFilePath = path;
    window.show();
    awaitPage(window);
    paintVisible(window);
    double highest = residentMegabytes();
    bool forward = true;
    for (int turn = 0; turn < 2 * Pages; ++turn) {
        turnPage(window, forward);
        highest = std::max(highest, residentMegabytes());
    }
    const double page = Width * Height / (1024.0 * 1024.0);
    std::printf("peak memory above the window's own, %s: %.1f MB = %.2f decoded pages (target under 3)\n",
                kind, highest - own, (highest - own) / page);
}

void BM_ViewerZoomStep(benchmark::State &state)
{
    TfrmImgShow window;
    useDecoder(window);
    window.ViewerFromRow = true;
    window.ViewerFilePath = scan(Uncompressed);
    window.show();
    awaitPage(window);
    auto *track = window.findChild<QSlider *>(QStringLiteral("sTrackBar"));
    int position = 1;
    for (auto _ : state) {
        position = position % 20 + 1;
        track->setValue(position);
        awaitPage(window); // the whole page, asked for once at the first step in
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

BENCHMARK(BM_FreeImageAloneDecodesOnePage)->DenseRange(Uncompressed, G4Bilevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeImageAloneOpensTheFirstPage)->DenseRange(Uncompressed, ColourJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewerShowsTheFirstPage)->DenseRange(Uncompressed, ColourJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewerShowsTheFirstPageColdDecoder)->DenseRange(ColourUncompressed, ColourJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewerTurnsAPage)->DenseRange(Uncompressed, G4Bilevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewerZoomStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneScaledDrawOfTheVisibleArea)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Each memory probe runs in a process of its own: one probe's heap would hide the next.
    if (argc == 4 && qstrcmp(argv[1], "--peak-memory") == 0) {
        reportPeakMemory(QFile::decodeName(argv[2]), argv[3]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    for (int kind : {Uncompressed, LzwGrey, G4Bilevel}) {
        if (qEnvironmentVariableIsSet("GEOLREP_BENCH_NO_MEMORY"))
            break;
        QProcess probe;
        probe.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-memory"), scan(kind), QString::fromLatin1(kindName(kind))});
        probe.waitForFinished(-1);
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
