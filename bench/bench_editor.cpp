// The main window with a 10,000-row description: opening it through the file menu until
// the window is usable, and scrolling the main list from top to bottom.
//   QT_QPA_PLATFORM=offscreen bench_editor
#include "app/filedialogs.h"
#include "editorservices.h"
#include "app/tfrmmain.h"
#include "benchfixture.h"
#include "content/tvsection.h"
#include "contentview/tvcontent.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The open dialog always answers with the fixed path, so mnuOpenClick opens that file without user
// input. The save and report names come back empty.
class FixedFileDialogs : public FileDialogs
{
public:
    explicit FixedFileDialogs(QString file) : m_file(std::move(file)) {}
    QString openFileName(QWidget *) override { return m_file; }
    QString saveFileName(QWidget *) override { return {}; }
    QString reportDocumentName(QWidget *, const QString &) override { return {}; }

private:
    QString m_file;
};

// Every message is printed with qWarning and its title is dropped, so the open never waits on a
// message box.
class Silent : public UserMessages
{
public:
    void showError(const QString &, const QString &text) override { qWarning("%s", qPrintable(text)); }
    void showInformation(const QString &, const QString &text) override { qWarning("%s", qPrintable(text)); }
};

// The file is written once per process into a static temporary directory that lives until exit.
// Both benchmarks open this same 10,000-row description.
const QString &largeDescription()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("large.xml"));
        BenchFixture::writeLargeDescription(file, 10000);
        return file;
    }();
    return path;
}

void openInWindow(TfrmMain &window, EditorServices &real, FileDialogs &dialogs, Silent &messages)
{
    // Starts from the real services and replaces only the dialogs and the messages. The services
    // are set before show, FormActivate and the menu open, which all use them.
    TfrmMain::Services services = real.services();
    services.fileDialogs = &dialogs;
    services.messages = &messages;
    window.setServices(services);
    window.show();
    window.FormActivate();
    window.mnuOpenClick();
    QApplication::processEvents();
}

void BM_OpenLargeDescription(benchmark::State &state)
{
    FixedFileDialogs dialogs(largeDescription());
    Silent messages;
    for (auto _ : state) {
        TfrmMain window;
        EditorServices real(window);
        openInWindow(window, real, dialogs, messages);
        benchmark::DoNotOptimize(window.page(0)->Section()->FSects().size());
        // Clearing the modified flag lets close proceed without unsaved changes. The close itself
        // is excluded from the timing.
        window.session().setModified(false);
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}
// A fixed three iterations, because each iteration builds a window and opens the whole
// description.
BENCHMARK(BM_OpenLargeDescription)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScrollMainList(benchmark::State &state)
{
    FixedFileDialogs dialogs(largeDescription());
    Silent messages;
    TfrmMain window;
    EditorServices real(window);
    openInWindow(window, real, dialogs, messages);
    window.findChild<QTabWidget *>(QStringLiteral("spcMain"))->setCurrentIndex(TfrmMain::MainTab);
    QApplication::processEvents();
    // Keeps the last vertical scroll bar under the content that has a range. Without one there is
    // nothing to scroll, so the benchmark is skipped.
    QScrollBar *bar = nullptr;
    for (QScrollBar *candidate : window.page(0)->Content()->findChildren<QScrollBar *>()) {
        if (candidate->orientation() == Qt::Vertical && candidate->maximum() > 0)
            bar = candidate;
    }
    if (!bar) {
        state.SkipWithError("the main list has no scroll bar");
        return;
    }
    int pages = 0;
    for (auto _ : state) {
        // The loop moves one page step at a time while the value stays below the maximum. For
        // example, maximum 1000 and page step 300 draw at 0, 300, 600 and 900, which is four
        // pages. repaint draws synchronously.
        for (int value = 0; value < bar->maximum(); value += bar->pageStep()) {
            bar->setValue(value);
            window.page(0)->Content()->repaint();
            ++pages;
        }
        bar->setValue(0);
    }
    // The pages counter is a rate scaled by the iteration count. The inverted rate in per_page_ms
    // gives the time per page.
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["per_page_ms"] = benchmark::Counter(pages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    window.session().setModified(false);
}
BENCHMARK(BM_ScrollMainList)->Unit(benchmark::kMillisecond)->Iterations(1);

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
