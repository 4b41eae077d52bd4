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
    static qint64 offsetOf(const Reference<frame::XModel> &model, const Reference<text::XTextRange> &place,
                           const Reference<beans::XPropertySet> &cursorProperties)
    {
        Reference<text::XTextCursor> cursor = body(model)->createTextCursor();
        cursor->gotoStart(false);
        try {
            cursor->gotoRange(place, true);
            return cursor->getString().getLength();
        } catch (const uno::RuntimeException &) {
            for (const char *holder : {"TextTable", "TextFrame"}) {
                Reference<text::XTextContent> content(cursorProperties->getPropertyValue(rtl::OUString::createFromAscii(holder)), UNO_QUERY);
                if (content.is())
                    return offsetOf(model, content->getAnchor(), cursorProperties);
            }
            throw;
        }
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
    std::weak_ptr<Uno> uno = m_uno;
    m_caller->setInterrupt([uno] {
        if (auto held = uno.lock()) {
            std::lock_guard lock(held->bridgeGuard);
            if (held->bridge.is())
                held->bridge->dispose(); // the pending call fails at once
        }
    });
}

LibreOfficeSuite::~LibreOfficeSuite()
{
    // Every reference goes before the bridge and the local context, on the office thread.
    std::shared_ptr<Uno> uno = m_uno;
    try {
        m_caller->run([uno] {
            uno->dropConnection();
            Reference<lang::XComponent> local(uno->local, UNO_QUERY);
            uno->local.clear();
            if (local.is())
                local->dispose();
        }, m_options.callLimit);
    } catch (const std::exception &) {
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
    if (m_askedToAccept.isValid() && m_askedToAccept.elapsed() < ConnectPatience)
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
    try {
        if (tryConnect())
            return true;
        askOfficeToAccept();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < patience) {
            m_caller->run([] { QThread::msleep(100); }, m_options.callLimit);
            if (tryConnect())
                return true;
        }
    } catch (const OfficeCallError &) {
        m_uno->dropConnection();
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
        Reference<beans::XPropertySet> properties(view, UNO_QUERY_THROW);
        WriterSelection selection;
        selection.start = Uno::offsetOf(model, view->getStart(), properties);
        selection.end = Uno::offsetOf(model, view->getEnd(), properties);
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
        for (qint64 remaining = offset; remaining > 0;) {
            const sal_Int16 step = sal_Int16(std::min<qint64>(remaining, 32767)); // the office moves at most this far at once
            if (!cursor->goRight(step, false))
                throw OfficeCallError("the offset lies beyond the end of the document");
            remaining -= step;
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
        Reference<table::XCellRange> range = Reference<table::XCellRange>(sheet, UNO_QUERY_THROW)->getCellRangeByName(toOUString(address));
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
