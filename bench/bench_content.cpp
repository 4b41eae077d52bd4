// The summary-content list with 10,000 rows: filling, switching modes, scrolling, clearing.
#include "contentview/sectionpage.h"
#include "contentview/tvcontent.h"
#include "contentview/tvcontentbox.h"
#include "content/tvsection.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

constexpr int RowCount = 10000;

// Levels cycle through 0..4, and the file path changes every 500 rows. Every seventh row (i % 7 ==
// 0) gets the long title that wraps. For example, i = 14 gives level 4, number "2.5", a long title
// numbered 15, page "17", file page "15" and address "238".
QList<TSectType> manyRows()
{
    QList<TSectType> rows;
    rows.reserve(RowCount);
    for (int i = 0; i < RowCount; ++i) {
        TSectType sect;
        sect.vLevel = i % 5;
        sect.vSectNum = QStringLiteral("%1.%2").arg(i / 10 + 1).arg(i % 10 + 1);
        sect.vText = i % 7 ? QStringLiteral("Раздел %1 отчета о геологическом строении района").arg(i + 1)
                           : QStringLiteral("Раздел %1 с длинным названием, которое не помещается в одну строку "
                                            "и переносится на следующую строку списка")
                                 .arg(i + 1);
        sect.vPageNum = QString::number(i + 3);
        sect.vFilePath = QStringLiteral("Текст/Книга %1.docx").arg(i / 500 + 1);
        sect.vFilePage = QString::number(i % 300 + 1);
        sect.vAddress = QString::number(i * 17);
        rows << sect;
    }
    return rows;
}

// Peak resident memory of the process in kilobytes.
double peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

// A list and the page that shows it; the page goes first.
struct ShownList
{
    TVSection section;
    // The page is constructed with a reference to section, so section must be declared above it in
    // order to be initialized first.
    std::unique_ptr<SectionPage> page = std::make_unique<SectionPage>(SectionPage::ListKind::Main, section);
    ~ShownList() { page.reset(); }
};

std::unique_ptr<ShownList> shownPage(const QList<TSectType> &rows)
{
    // The list is kept on the heap, so the section that the page refers to keeps its address while
    // the unique_ptr is moved out.
    auto shown = std::make_unique<ShownList>();
    SectionPage *page = shown->page.get();
    page->resize(844, 600);
    page->show();
    page->Section()->AddRows(rows);
    // The content box's height is requested before the events are processed, just as BM_FillInBulk
    // does inside its loop.
    page->Content()->FCB()->contentHeight();
    QApplication::processEvents();
    return shown;
}

void BM_FillInBulk(benchmark::State &state)
{
    const QList<TSectType> rows = manyRows();
    for (auto _ : state) {
        TVSection section;
        SectionPage page(SectionPage::ListKind::Main, section);
        page.resize(844, 600);
        page.show();
        section.AddRows(rows);
        // The content height is wrapped so the call that depends on the added rows cannot be
        // dropped from the timed part.
        benchmark::DoNotOptimize(page.Content()->FCB()->contentHeight());
        QApplication::processEvents();
    }
    state.counters["peak_kB"] = peakKilobytes();
}
BENCHMARK(BM_FillInBulk)->Unit(benchmark::kMillisecond);

void BM_FillByRepeatedAdd(benchmark::State &state)
{
    const QList<TSectType> rows = manyRows();
    for (auto _ : state) {
        TVSection section;
        SectionPage page(SectionPage::ListKind::Main, section);
        page.resize(844, 600);
        page.show();
        // Rows are added one at a time through Add with false as the last argument. This is
        // compared with the single AddRows call in BM_FillInBulk.
        for (const TSectType &s : rows)
            page.Section()->Add(s.vLevel, s.vSectNum, s.vText, s.vPageNum, s.vFilePath, s.vFilePage, s.vAddress, false);
        QApplication::processEvents();
    }
    state.counters["peak_kB"] = peakKilobytes();
}
BENCHMARK(BM_FillByRepeatedAdd)->Unit(benchmark::kMillisecond);

void BM_SwitchModes(benchmark::State &state)
{
    auto shown = shownPage(manyRows());
    SectionPage *page = shown->page.get();
    // Selects row 5000, the middle of the list, so each mode switch has a current row that lies
    // far from both ends.
    page->Section()->setItemIndex(5000);
    for (auto _ : state) {
        page->PressEditModeButton(); // to view mode
        QApplication::processEvents();
        page->PressEditModeButton(); // back to edit mode
        QApplication::processEvents();
    }
    state.counters["peak_kB"] = peakKilobytes();
}
BENCHMARK(BM_SwitchModes)->Unit(benchmark::kMillisecond);

// One screen drawn at each of 100 positions from the top to the bottom of the list.
void BM_ScrollThrough(benchmark::State &state)
{
    auto shown = shownPage(manyRows());
    SectionPage *page = shown->page.get();
    TVContentBox *box = page->Content()->FCB();
    // The target image matches the viewport size and is reused in every iteration, so allocating
    // it is not timed.
    QImage screen(box->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QScrollBar *bar = box->verticalScrollBar();
        // Steps 0..100 inclusive make 101 draws per iteration, the first at the top and the last
        // at the scroll bar's maximum. For example, with a maximum of 50000, step 37 sets 18500.
        for (int step = 0; step <= 100; ++step) {
            bar->setValue(bar->maximum() * step / 100);
            QPainter painter(&screen);
            box->viewport()->render(&painter);
        }
    }
    state.counters["peak_kB"] = peakKilobytes();
}
BENCHMARK(BM_ScrollThrough)->Unit(benchmark::kMillisecond);

void BM_FilterAndClearFilter(benchmark::State &state)
{
    auto shown = shownPage(manyRows());
    SectionPage *page = shown->page.get();
    for (auto _ : state) {
        // The word appears only in the long titles, which are the 1429 rows where i % 7 == 0. The
        // empty filter that follows restores the full list.
        page->Section()->SetFilter(QStringLiteral("длинным"));
        page->Section()->SetFilter({});
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FilterAndClearFilter)->Unit(benchmark::kMillisecond);

void BM_ClearInEditMode(benchmark::State &state)
{
    const QList<TSectType> rows = manyRows();
    for (auto _ : state) {
        // Building, showing and selecting the last row are excluded from the timing, so what is
        // timed is Clear and the events it causes.
        state.PauseTiming();
        auto shown = shownPage(rows);
        SectionPage *page = shown->page.get();
        page->Section()->setItemIndex(RowCount - 1);
        state.ResumeTiming();
        page->Section()->Clear();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ClearInEditMode)->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    // An offscreen platform is chosen only when none is set, so the benchmarks run without a
    // display while an explicit setting still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
