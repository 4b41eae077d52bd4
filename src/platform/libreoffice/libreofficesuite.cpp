#include "libreofficesuite.h"

#include "unocaller.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <csignal>
#include <algorithm>
#include <mutex>

#include <signal.h>

using namespace com::sun::star;
using uno::Reference;
using uno::UNO_QUERY;
using uno::UNO_QUERY_THROW;

namespace {

const QString OfficeProgram = QStringLiteral(GEOLREP_OFFICE_PROGRAM);

QString toQString(const rtl::OUString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getStr()), text.getLength());
}

rtl::OUString toOUString(const QString &text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), sal_Int32(text.size()));
}

QString localPath(const rtl::OUString &url)
{
    return url.isEmpty() ? QString() : QUrl(toQString(url)).toLocalFile();
}

bool samePath(const rtl::OUString &url, const QString &path)
{
    const QString local = localPath(url);
    return !local.isEmpty() && QFileInfo(local).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
}

// "A", ..., "Z", "AA", ...
QString columnName(sal_Int32 column)
{
    QString name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

QString absoluteAddress(const table::CellRangeAddress &range)
{
    const auto cell = [](sal_Int32 column, sal_Int32 row) {
        return QStringLiteral("$%1$%2").arg(columnName(column)).arg(row + 1);
    };
    const QString first = cell(range.StartColumn, range.StartRow);
    if (range.StartColumn == range.EndColumn && range.StartRow == range.EndRow)
        return first;
    return first + QLatin1Char(':') + cell(range.EndColumn, range.EndRow);
}

// Office exceptions become the one error the core knows.
template<class Task>
auto guarded(Task task)
{
    return [task] {
        try {
            return task();
        } catch (const uno::Exception &error) {
            throw OfficeCallError(rtl::OUStringToOString(error.Message, RTL_TEXTENCODING_UTF8).getStr());
        }
    };
}

}

// The UNO side; used on the office thread only, except the bridge, which the caller's
// thread may dispose to end a call that hangs.
struct LibreOfficeSuite::Uno
{
    Reference<uno::XComponentContext> local;
    Reference<frame::XDesktop2> desktop;
    std::mutex bridgeGuard;
    Reference<lang::XComponent> bridge;

    void dropConnection()
    {
        desktop.clear();
        std::lock_guard lock(bridgeGuard);
        if (bridge.is()) {
            try {
                bridge->dispose();
            } catch (const uno::Exception &) {
            }
        }
        bridge.clear();
    }

    Reference<frame::XModel> frontModel()
    {
        if (!desktop.is())
            throw OfficeCallError("no connection to the office");
        Reference<frame::XModel> model(desktop->getCurrentComponent(), UNO_QUERY);
        if (!model.is())
            throw OfficeCallError("the office shows no document");
        return model;
    }

    Reference<frame::XModel> model(const QString &path)
    {
        if (!desktop.is())
            throw OfficeCallError("no connection to the office");
        Reference<container::XEnumeration> documents = desktop->getComponents()->createEnumeration();
        while (documents->hasMoreElements()) {
            Reference<frame::XModel> candidate(documents->nextElement(), UNO_QUERY);
            if (candidate.is() && samePath(candidate->getURL(), path))
                return candidate;
        }
        throw OfficeCallError("the document is not open in the office");
    }

    static Reference<text::XText> body(const Reference<frame::XModel> &model)
    {
        return Reference<text::XTextDocument>(model, UNO_QUERY_THROW)->getText();
    }

    // Offset of a place in the body text. A place in a table or frame counts at its anchor;
    // in a header or footnote it has none.
    static qint64 offsetOf(const Reference<frame::XModel> &model, Reference<text::XTextRange> place)
    {
        // A table in a frame in a table is three steps out; deeper nesting has no place.
        for (int step = 0; step < 4; ++step) {
            Reference<text::XTextCursor> cursor = body(model)->createTextCursor();
            cursor->gotoStart(false);
            try {
                cursor->gotoRange(place, true);
                return cursor->getString().getLength();
            } catch (const uno::RuntimeException &) {
                place = anchorOf(place);
                if (!place.is())
                    throw OfficeCallError("the place lies outside the body text (a header, footer or footnote)");
            }
        }
        throw OfficeCallError("the place lies too deep in tables and frames");
    }

    // The anchor of the table or frame that holds the place; none in a header or footnote.
    static Reference<text::XTextRange> anchorOf(const Reference<text::XTextRange> &place)
    {
        Reference<beans::XPropertySet> properties(place->getText()->createTextCursorByRange(place), UNO_QUERY_THROW);
        for (const char *holder : {"TextTable", "TextFrame"}) {
            uno::Any value;
            try {
                value = properties->getPropertyValue(rtl::OUString::createFromAscii(holder));
            } catch (const beans::UnknownPropertyException &) {
                continue;
            }
            Reference<text::XTextContent> content(value, UNO_QUERY);
            if (content.is())
                return content->getAnchor();
        }
        return {};
    }
};

LibreOfficeSuite::LibreOfficeSuite(const Options &options)
    : m_uno(std::make_shared<Uno>()), m_caller(std::make_unique<UnoCaller>()), m_options(options)
{
    // The bridge writes to the office's pipe: an office that died must give an error,
    // not end the editor with SIGPIPE.
    struct sigaction current = {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
    m_caller->setInterrupt([this] {
        std::lock_guard lock(m_uno->bridgeGuard);
        if (m_uno->bridge.is())
            m_uno->bridge->dispose(); // the pending call fails at once
    });
    // A thread left in a call that never returned keeps its connection; the next calls
    // start from a new one.
    m_caller->setAbandoned([this] { m_uno = std::make_shared<Uno>(); });
}

LibreOfficeSuite::~LibreOfficeSuite()
{
    // Every reference goes before the bridge and the local context, on the office thread.
    std::shared_ptr<Uno> uno = m_uno;
    try {
        m_caller->run(guarded([uno] {
            uno->dropConnection();
            Reference<lang::XComponent> local(uno->local, UNO_QUERY);
            uno->local.clear();
            if (local.is())
                local->dispose();
        }), m_options.callLimit);
    } catch (...) {
        // An office that does not answer now is left as it is.
    }
}

bool LibreOfficeSuite::available() const
{
    return QFileInfo(OfficeProgram + QStringLiteral("/soffice")).isExecutable();
}

QString LibreOfficeSuite::unavailableReason() const
{
    return QStringLiteral("LibreOffice не установлен: для работы с документами отчёта установите LibreOffice Writer и Calc.");
}

QString LibreOfficeSuite::defaultPipeName()
{
    return QStringLiteral("geolrep-%1").arg(QString::fromLocal8Bit(qgetenv("USER")).isEmpty()
                                                ? QString::number(QDir::homePath().size())
                                                : QString::fromLocal8Bit(qgetenv("USER")));
}

void LibreOfficeSuite::run(const std::function<void()> &task)
{
    m_caller->run(task, m_options.callLimit);
}

template<class Result>
Result LibreOfficeSuite::call(const std::function<Result()> &task, int limit)
{
    return m_caller->call<Result>(task, limit > 0 ? limit : m_options.callLimit);
}

bool LibreOfficeSuite::tryConnect()
{
    std::shared_ptr<Uno> uno = m_uno;
    const rtl::OUString pipe = toOUString(QStringLiteral("pipe,name=") + m_options.pipeName);
    return call<bool>(guarded([uno, pipe] {
        if (!uno->local.is()) {
            rtl::Bootstrap::set(rtl::OUString("URE_BOOTSTRAP"), rtl::OUString("vnd.sun.star.pathname:" GEOLREP_OFFICE_PROGRAM "/fundamentalrc"));
            uno->local = cppu::defaultBootstrap_InitialComponentContext();
        }
        if (uno->desktop.is()) {
            try {
                uno->desktop->getCurrentComponent(); // still there?
                return true;
            } catch (const uno::RuntimeException &) {
                uno->dropConnection();
            }
        }
        Reference<connection::XConnection> link;
        try {
            link = connection::Connector::create(uno->local)->connect(pipe);
        } catch (const connection::NoConnectException &) {
            return false;
        }
        Reference<bridge::XBridge> bridge = bridge::BridgeFactory::create(uno->local)->createBridge(
            rtl::OUString(), rtl::OUString("urp"), link, Reference<bridge::XInstanceProvider>());
        {
            std::lock_guard lock(uno->bridgeGuard);
            uno->bridge.set(bridge, UNO_QUERY);
        }
        Reference<uno::XComponentContext> remote(bridge->getInstance(rtl::OUString("StarOffice.ComponentContext")), UNO_QUERY_THROW);
        uno->desktop = frame::Desktop::create(remote);
        return true;
    }));
}

// The running office starts accepting on the pipe (the command is handed to it); with
// no office running, this starts one.
void LibreOfficeSuite::askOfficeToAccept()
{
    if (m_askedToAccept.isValid() && m_askedToAccept.elapsed() < AskAgainAfter)
        return;
    m_askedToAccept.start();
    QStringList arguments = {QStringLiteral("--accept=pipe,name=%1;urp;").arg(m_options.pipeName), QStringLiteral("--nologo"),
                             QStringLiteral("--norestore")};
    if (!m_options.userInstallation.isEmpty())
        arguments.prepend(QStringLiteral("-env:UserInstallation=") + m_options.userInstallation);
    QProcess::startDetached(OfficeProgram + QStringLiteral("/soffice"), arguments);
}

bool LibreOfficeSuite::connectWithin(int patience)
{
    if (!available())
        return false;
    QElapsedTimer waited;
    waited.start();
    try {
        if (tryConnect())
            return true;
        askOfficeToAccept();
        // A running office accepts a moment after it was asked; one being started takes longer.
        do {
            m_caller->run([] { QThread::msleep(100); }, m_options.callLimit);
            if (tryConnect())
                return true;
        } while (waited.elapsed() < patience);
    } catch (const OfficeCallError &) {
        // The next attempt finds the dead connection and drops it on the office thread.
    }
    return false;
}

bool LibreOfficeSuite::connect()
{
    return connectWithin(ConnectPatience);
}

void LibreOfficeSuite::disableAlerts()
{
    // The office asks nothing while it is driven from outside; the call only checks that
    // the front document is still there.
    std::shared_ptr<Uno> uno = m_uno;
    run(guarded([uno] { uno->frontModel(); }));
}

WriterSelection LibreOfficeSuite::writerSelection()
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<WriterSelection>(guarded([uno] {
        Reference<frame::XModel> model = uno->frontModel();
        Reference<text::XTextViewCursor> view =
            Reference<text::XTextViewCursorSupplier>(model->getCurrentController(), UNO_QUERY_THROW)->getViewCursor();
        WriterSelection selection;
        selection.start = Uno::offsetOf(model, view->getStart());
        selection.end = Uno::offsetOf(model, view->getEnd());
        selection.page = Reference<text::XPageCursor>(view, UNO_QUERY_THROW)->getPage();
        return selection;
    }));
}

QString LibreOfficeSuite::writerSelectedText()
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<QString>(guarded([uno] {
        Reference<frame::XModel> model = uno->frontModel();
        return toQString(Reference<text::XTextViewCursorSupplier>(model->getCurrentController(), UNO_QUERY_THROW)->getViewCursor()->getString());
    }));
}

QString LibreOfficeSuite::writerDocumentPath()
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<QString>(guarded([uno] { return localPath(uno->frontModel()->getURL()); }));
}

QString LibreOfficeSuite::calcTopLeftCellText()
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<QString>(guarded([uno] {
        Reference<frame::XModel> model = uno->frontModel();
        Reference<sheet::XSpreadsheetView> view(model->getCurrentController(), UNO_QUERY_THROW);
        const uno::Any selection = Reference<view::XSelectionSupplier>(view, UNO_QUERY_THROW)->getSelection();
        Reference<sheet::XCellRangeAddressable> range(selection, UNO_QUERY);
        table::CellRangeAddress address;
        if (range.is()) {
            address = range->getRangeAddress();
        } else {
            const auto ranges = Reference<sheet::XSheetCellRanges>(selection, UNO_QUERY_THROW)->getRangeAddresses();
            if (ranges.getLength() == 0)
                return QString();
            address = ranges[0];
        }
        Reference<table::XCellRange> cells(view->getActiveSheet(), UNO_QUERY_THROW);
        Reference<text::XTextRange> cell(cells->getCellByPosition(address.StartColumn, address.StartRow), UNO_QUERY_THROW);
        return toQString(cell->getString());
    }));
}

CalcSelection LibreOfficeSuite::calcSelection()
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<CalcSelection>(guarded([uno] {
        Reference<frame::XModel> model = uno->frontModel();
        Reference<sheet::XSpreadsheetView> view(model->getCurrentController(), UNO_QUERY_THROW);
        CalcSelection place;
        const QString path = localPath(model->getURL());
        if (path.isEmpty()) {
            Reference<frame::XTitle> title(model, UNO_QUERY);
            place.bookName = title.is() ? toQString(title->getTitle()) : QString();
        } else {
            place.bookName = QFileInfo(path).fileName();
            place.bookDirectory = QFileInfo(path).absolutePath();
        }
        place.sheet = toQString(Reference<container::XNamed>(view->getActiveSheet(), UNO_QUERY_THROW)->getName());
        const uno::Any selection = Reference<view::XSelectionSupplier>(view, UNO_QUERY_THROW)->getSelection();
        Reference<sheet::XCellRangeAddressable> range(selection, UNO_QUERY);
        if (range.is()) {
            place.address = absoluteAddress(range->getRangeAddress());
        } else {
            // Several ranges: listed as the spreadsheet lists them, comma-separated.
            QStringList addresses;
            for (const table::CellRangeAddress &each : Reference<sheet::XSheetCellRanges>(selection, UNO_QUERY_THROW)->getRangeAddresses())
                addresses << absoluteAddress(each);
            place.address = addresses.join(QLatin1Char(','));
        }
        return place;
    }));
}

bool LibreOfficeSuite::isDocumentOpen(const QString &path)
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<bool>(guarded([uno, path] {
        try {
            uno->model(path);
            return true;
        } catch (const OfficeCallError &) {
            return false;
        }
    }));
}

bool LibreOfficeSuite::loadDocument(const QString &path)
{
    if (!connectWithin(StartPatience))
        throw OfficeCallError("no office to load the document into");
    std::shared_ptr<Uno> uno = m_uno;
    const rtl::OUString url = toOUString(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
    return call<bool>(guarded([uno, url] {
        Reference<frame::XComponentLoader> loader(uno->desktop, UNO_QUERY_THROW);
        return loader->loadComponentFromURL(url, rtl::OUString("_default"), 0, uno::Sequence<beans::PropertyValue>()).is();
    }), LoadLimit);
}

qint64 LibreOfficeSuite::writerCharacterCount(const QString &path)
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<qint64>(guarded([uno, path] {
        Reference<text::XTextCursor> cursor = Uno::body(uno->model(path))->createTextCursor();
        cursor->gotoStart(false);
        cursor->gotoEnd(true);
        return qint64(cursor->getString().getLength());
    }));
}

void LibreOfficeSuite::writerSelectOffset(const QString &path, qint64 offset)
{
    std::shared_ptr<Uno> uno = m_uno;
    run(guarded([uno, path, offset] {
        Reference<frame::XModel> model = uno->model(path);
        Reference<text::XTextCursor> cursor = Uno::body(model)->createTextCursor();
        cursor->gotoStart(false);
        // Offsets are read as lengths of the body text; a cursor step over a field or a
        // table covers more or less of it, so the place is measured and corrected.
        qint64 remaining = offset;
        for (int round = 0; round < 8 && remaining != 0; ++round) {
            while (remaining != 0) {
                const qint64 step = std::clamp<qint64>(remaining, -32767, 32767); // the office moves at most this far at once
                const bool moved = step > 0 ? cursor->goRight(sal_Int16(step), false) : cursor->goLeft(sal_Int16(-step), false);
                if (!moved)
                    throw OfficeCallError("the offset lies beyond the end of the document");
                remaining -= step;
            }
            remaining = offset - Uno::offsetOf(model, cursor->getStart());
        }
        Reference<view::XSelectionSupplier>(model->getCurrentController(), UNO_QUERY_THROW)->select(uno::Any(cursor));
    }));
}

void LibreOfficeSuite::calcSelect(const QString &path, const QString &sheetName, const QString &address)
{
    std::shared_ptr<Uno> uno = m_uno;
    run(guarded([uno, path, sheetName, address] {
        Reference<frame::XModel> model = uno->model(path);
        Reference<sheet::XSpreadsheetDocument> book(model, UNO_QUERY_THROW);
        Reference<sheet::XSpreadsheet> sheet(book->getSheets()->getByName(toOUString(sheetName)), UNO_QUERY_THROW);
        Reference<sheet::XSpreadsheetView> view(model->getCurrentController(), UNO_QUERY_THROW);
        view->setActiveSheet(sheet);
        if (address.isEmpty())
            return;
        // Several ranges were read as "$A$1,$C$3": the first of them is selected.
        const QString first = address.section(QLatin1Char(','), 0, 0);
        Reference<table::XCellRange> range = Reference<table::XCellRange>(sheet, UNO_QUERY_THROW)->getCellRangeByName(toOUString(first));
        Reference<view::XSelectionSupplier>(view, UNO_QUERY_THROW)->select(uno::Any(range));
    }));
}

void LibreOfficeSuite::bringToFront(const QString &path)
{
    std::shared_ptr<Uno> uno = m_uno;
    run(guarded([uno, path] {
        Reference<frame::XFrame> frame = uno->model(path)->getCurrentController()->getFrame();
        Reference<awt::XWindow> window = frame->getContainerWindow();
        window->setVisible(true);
        frame->activate();
        Reference<awt::XTopWindow> top(window, UNO_QUERY);
        if (top.is())
            top->toFront();
    }));
}
