// The office layer against LibreOffice itself, each beside the office's own time for the
// same work called directly over UNO on one thread (the limit): connecting to a running
// office, reading the position of the front text document (a capture), and moving an
// open document to an offset and bringing it forward. Run under an X server with a
// window manager (bench_office.sh does both); the office is started with its own profile.
#include "libreofficesuite.h"
#include "office/documentopener.h"
#include "office/positionreader.h"
#include "office/tgetdocmessage.h"
#include "services/usermessages.h"
#include "testoffice.h"
#include "x11desktopservices.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QUrl>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <benchmark/benchmark.h>

using namespace com::sun::star;
using uno::Reference;
using uno::UNO_QUERY_THROW;

namespace {

// These globals are created in main before any benchmark runs and released after all of them have
// finished.
TestOffice *office = nullptr;
LibreOfficeSuite *suite = nullptr;
Reference<uno::XComponentContext> local;

// The process id makes the pipe name differ between concurrent runs.
QString pipeName()
{
    return QStringLiteral("geolrep-bench-%1").arg(QCoreApplication::applicationPid());
}

// The suite connects over the same pipe as the direct connection and uses the test office's own
// profile.
LibreOfficeSuite::Options options()
{
    LibreOfficeSuite::Options chosen;
    chosen.pipeName = pipeName();
    chosen.userInstallation = office->profileUrl();
    return chosen;
}

// Reinterprets the QString's UTF-16 buffer as sal_Unicode, since both are 16-bit units, and passes
// the length explicitly with no conversion.
rtl::OUString toOUString(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), sal_Int32(text.size()));
}

// A direct connection: bridge and desktop, as the office's own examples make them.
struct DirectConnection
{
    Reference<bridge::XBridge> bridge;
    Reference<frame::XDesktop2> desktop;

    // Connects to the pipe, builds a urp bridge, gets the remote component context through the
    // bridge's named instance and creates the desktop from it. Any failure throws a
    // uno::Exception, which BM_DirectConnects catches.
    DirectConnection()
    {
        Reference<connection::XConnection> link = connection::Connector::create(local)->connect(toOUString(QStringLiteral("pipe,name=") + pipeName()));
        bridge = bridge::BridgeFactory::create(local)->createBridge(rtl::OUString(), rtl::OUString("urp"), link, {});
        Reference<uno::XComponentContext> remote(bridge->getInstance(rtl::OUString("StarOffice.ComponentContext")), UNO_QUERY_THROW);
        desktop = frame::Desktop::create(remote);
    }
    // The desktop proxy is released before the bridge is disposed, so no remote reference is held
    // past its bridge.
    ~DirectConnection()
    {
        desktop.clear();
        Reference<lang::XComponent>(bridge, UNO_QUERY_THROW)->dispose();
    }
};

// One shared connection for the direct benchmarks. It is made in main after the office answers.
DirectConnection *direct = nullptr;

void BM_SuiteConnects(benchmark::State &state)
{
    for (auto _ : state) {
        // Each iteration builds a fresh suite and connects, and the suite is destroyed at the end
        // of that iteration.
        LibreOfficeSuite fresh(options());
        if (!fresh.connect())
            state.SkipWithError("no connection");
    }
}

void BM_DirectConnects(benchmark::State &state)
{
    for (auto _ : state) {
        try {
            DirectConnection connection;
        } catch (const uno::Exception &error) {
            state.SkipWithError(("direct connect: " + rtl::OUStringToOString(error.Message, RTL_TEXTENCODING_UTF8)).getStr());
            // The first failure stops the loop instead of retrying the connection.
            break;
        }
    }
}

void BM_CaptureInTheTextDocument(benchmark::State &state)
{
    X11DesktopServices desktop;
    PositionReader reader(desktop, *suite);
    for (auto _ : state) {
        TGetDocMessage message;
        reader.ReadDocPosition(message, false);
        // A nonzero DError marks the capture as failed, and the benchmark is skipped with the log
        // text.
        if (message.DError != 0)
            state.SkipWithError(message.DLog.toStdString().c_str());
    }
}

void BM_DirectPositionRead(benchmark::State &state)
{
    for (auto _ : state) {
        // The office's own calls for the same reading as PositionReader. For both the start and
        // the end of the view cursor, a text cursor spans from the body's start to that place, and
        // its string length is the character offset. Then come the page, the length of the
        // selected text and the URL.
        Reference<frame::XModel> model(direct->desktop->getCurrentComponent(), UNO_QUERY_THROW);
        Reference<text::XTextViewCursor> view = Reference<text::XTextViewCursorSupplier>(model->getCurrentController(), UNO_QUERY_THROW)->getViewCursor();
        Reference<text::XText> body = Reference<text::XTextDocument>(model, UNO_QUERY_THROW)->getText();
        for (const Reference<text::XTextRange> &place : {view->getStart(), view->getEnd()}) {
            Reference<text::XTextCursor> cursor = body->createTextCursor();
            cursor->gotoStart(false);
            cursor->gotoRange(place, true);
            benchmark::DoNotOptimize(cursor->getString().getLength());
        }
        benchmark::DoNotOptimize(Reference<text::XPageCursor>(view, UNO_QUERY_THROW)->getPage());
        benchmark::DoNotOptimize(view->getString().getLength());
        benchmark::DoNotOptimize(model->getURL().getLength());
    }
}

void BM_OpenAnOpenDocumentAtAnOffset(benchmark::State &state)
{
    X11DesktopServices desktop;
    SilentMessages messages;
    DocumentOpener opener(desktop, *suite, messages);
    opener.setDescriptionDirectory(office->report());
    qint64 offset = 0;
    for (auto _ : state) {
        // The offset advances by 407 modulo 1300, so the calls go to 408, 815, 1222, 329 and so
        // on, never the same place twice in a row.
        offset = (offset + 37 * 11) % 1300;
        opener.OpenWordDocumentAt(QStringLiteral("text/a.odt"), offset + 1);
    }
}

void BM_DirectSelectAndFront(benchmark::State &state)
{
    const QString path = office->path(QStringLiteral("text/a.odt"));
    qint64 offset = 0;
    for (auto _ : state) {
        offset = (offset + 37 * 11) % 1300;
        // Searches the open components for the model whose URL, as a local file, equals a.odt's
        // path. main opened that document beforehand; without it, model stays empty and the query
        // below throws.
        Reference<container::XEnumeration> documents = direct->desktop->getComponents()->createEnumeration();
        Reference<frame::XModel> model;
        while (documents->hasMoreElements() && !model.is()) {
            Reference<frame::XModel> candidate(documents->nextElement(), uno::UNO_QUERY);
            if (candidate.is() && QUrl(QString::fromUtf16(reinterpret_cast<const char16_t *>(candidate->getURL().getStr()))).toLocalFile() == path)
                model = candidate;
        }
        Reference<text::XTextCursor> cursor = Reference<text::XTextDocument>(model, UNO_QUERY_THROW)->getText()->createTextCursor();
        cursor->gotoStart(false);
        // goRight takes a sal_Int16; offset + 1 is at most 1300, which fits.
        cursor->goRight(sal_Int16(offset + 1), false);
        Reference<view::XSelectionSupplier>(model->getCurrentController(), UNO_QUERY_THROW)->select(uno::Any(cursor));
        Reference<frame::XFrame> frame = model->getCurrentController()->getFrame();
        // Selecting the cursor in the controller and then activating the frame and raising its
        // container window together bring the document forward.
        frame->activate();
        Reference<awt::XTopWindow>(frame->getContainerWindow(), UNO_QUERY_THROW)->toFront();
    }
}

}

// A bounded number of connections: an office flooded with thousands of them drops bridges.
BENCHMARK(BM_SuiteConnects)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DirectConnects)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CaptureInTheTextDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectPositionRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAnOpenDocumentAtAnOffset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectSelectAndFront)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Starts the test office, then tries to connect every 200 ms for up to 60 s. If time runs out,
    // the run continues without a connection.
    office = new TestOffice(pipeName());
    suite = new LibreOfficeSuite(options());
    const QDeadlineTimer limit(60000);
    while (!suite->connect() && !limit.hasExpired())
        QThread::msleep(200);
    // URE_BOOTSTRAP points to fundamentalrc in the office program directory before the local
    // context is bootstrapped, so the local UNO runtime uses that office's installation.
    rtl::Bootstrap::set(rtl::OUString("URE_BOOTSTRAP"), rtl::OUString("vnd.sun.star.pathname:" GEOLREP_OFFICE_PROGRAM "/fundamentalrc"));
    local = cppu::defaultBootstrap_InitialComponentContext();
    direct = new DirectConnection;
    // The text document in front, its view cursor at a line of the first page.
    X11DesktopServices desktop;
    SilentMessages messages;
    DocumentOpener opener(desktop, *suite, messages);
    opener.setDescriptionDirectory(office->report());
    // Opens a.odt at offset 58 so a text document is in front for the capture benchmark. The 500
    // ms pause follows the opening request before the benchmarks start.
    opener.OpenWordDocumentAt(QStringLiteral("text/a.odt"), 5 * 11 + 3);
    QThread::msleep(500);

    benchmark::RunSpecifiedBenchmarks();

    // Teardown runs in reverse of setup: the direct bridge is disposed before the local context,
    // and the suite is deleted before the office it talks to.
    delete direct;
    Reference<lang::XComponent>(local, UNO_QUERY_THROW)->dispose();
    local.clear();
    delete suite;
    delete office;
    return 0;
}
