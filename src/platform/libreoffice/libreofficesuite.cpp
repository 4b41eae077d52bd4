#include "libreofficesuite.h"

#include "selectionlistener.h"
#include "services/officeselectionlistener.h"
#include "unocaller.h"
#include "unosupport.h"
#include "writertext.h"

#include <com/sun/star/lang/XServiceInfo.hpp>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

// The selection watch's state on the GUI thread: the listener registered with the office,
// the receiver of its reports and the poll for an office to attach to.
struct LibreOfficeSuite::Watch
{
    // Reports come on the bridge's threads; the context, on the GUI thread, takes them there.
    struct Mailbox
    {
        std::mutex mutex;
        QObject *context = nullptr;
    };

    Watch()
    {
        mailbox->context = &context;
        listener = new SelectionListener([box = mailbox, this](SelectionListener::Kind kind, quint64 document) {
            std::lock_guard lock(box->mutex);
            if (box->context)
                QMetaObject::invokeMethod(box->context, [this, kind, document] { deliver(kind, document); }, Qt::QueuedConnection);
        });
    }

    ~Watch()
    {
        std::lock_guard lock(mailbox->mutex);
        mailbox->context = nullptr; // reports still under way are dropped with the context
    }

    void deliver(SelectionListener::Kind kind, quint64 document)
    {
        if (!receiver)
            return;
        if (kind == SelectionListener::Kind::Selection)
            receiver->OnOfficeSelection(document);
        else
            receiver->OnOfficeFocus(document);
    }

    std::shared_ptr<Mailbox> mailbox = std::make_shared<Mailbox>();
    QObject context;
    rtl::Reference<SelectionListener> listener;
    OfficeSelectionListener *receiver = nullptr;
    QTimer poll;
};

// The editor's own call that moves a selection or a window: what the office reports while
// it runs is not the user's doing (what it reports later is known by the place left).
class LibreOfficeSuite::OwnCall
{
public:
    explicit OwnCall(SelectionListener &listener) : m_listener(listener) { m_listener.ownCallStarted(); }
    ~OwnCall() { m_listener.ownCallEnded(); }
    OwnCall(const OwnCall &) = delete;
    OwnCall &operator=(const OwnCall &) = delete;

private:
    SelectionListener &m_listener;
};

namespace {

// One local UNO context for the process: bootstrapping it reads the office's type
// libraries, which costs more than the connection itself, and every connection of
// every suite may share it. It lives to the process's end.
Reference<uno::XComponentContext> localContext()
{
    static const auto *context = [] {
        rtl::Bootstrap::set(rtl::OUString("URE_BOOTSTRAP"), rtl::OUString("vnd.sun.star.pathname:" GEOLREP_OFFICE_PROGRAM "/fundamentalrc"));
        return new Reference<uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
    }();
    return *context;
}

bool supports(const Reference<frame::XModel> &model, const char *service)
{
    Reference<lang::XServiceInfo> info(model, UNO_QUERY);
    return info.is() && info->supportsService(rtl::OUString::createFromAscii(service));
}

WriterSelection writerSelectionOf(const Reference<frame::XModel> &model)
{
    Reference<text::XTextViewCursor> view =
        Reference<text::XTextViewCursorSupplier>(model->getCurrentController(), UNO_QUERY_THROW)->getViewCursor();
    WriterSelection selection;
    selection.textBefore = writertext::textBefore(model, view->getStart());
    selection.start = selection.textBefore.size();
    selection.end = selection.start + view->getString().getLength();
    selection.page = Reference<text::XPageCursor>(view, UNO_QUERY_THROW)->getPage();
    return selection;
}

QString writerSelectedTextOf(const Reference<frame::XModel> &model)
{
    return toQString(Reference<text::XTextViewCursorSupplier>(model->getCurrentController(), UNO_QUERY_THROW)->getViewCursor()->getString());
}

QString calcTopLeftCellTextOf(const Reference<frame::XModel> &model)
{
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
}

CalcSelection calcSelectionOf(const Reference<frame::XModel> &model)
{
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
}

DocumentSelection placeOf(const Reference<frame::XModel> &model)
{
    DocumentSelection selection;
    if (supports(model, "com.sun.star.text.TextDocument")) {
        selection.kind = DocumentSelection::Kind::Writer;
        selection.path = localPath(model->getURL());
        selection.writer = writerSelectionOf(model);
        selection.text = writerSelectedTextOf(model);
    } else if (supports(model, "com.sun.star.sheet.SpreadsheetDocument")) {
        selection.kind = DocumentSelection::Kind::Calc;
        selection.calc = calcSelectionOf(model);
        selection.text = calcTopLeftCellTextOf(model);
    }
    return selection;
}

// After one of the editor's own calls, where it left a watched document.
void rememberOwnPlace(SelectionListener &listener, const Reference<frame::XModel> &model)
{
    if (listener.attached() && model.is())
        listener.rememberOwnPlace(model, placeOf(model));
}

// Attaching the watch never fails the connection it rides on.
void attachQuietly(SelectionListener *listener, const Reference<uno::XComponentContext> &remote,
                   const Reference<frame::XDesktop2> &desktop, const Reference<lang::XComponent> &bridge)
{
    if (!listener || listener->attached())
        return;
    try {
        listener->attach(remote, desktop, bridge);
    } catch (const uno::Exception &) {
        listener->forget();
    }
}

}

LibreOfficeSuite::LibreOfficeSuite(const Options &options)
    : m_uno(std::make_shared<Uno>()), m_watch(std::make_unique<Watch>()), m_caller(std::make_unique<UnoCaller>()), m_options(options)
{
    m_watch->poll.setInterval(WatchPoll);
    m_watch->poll.callOnTimeout([this] { pollForOffice(); });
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
    m_caller->setAbandoned([this] {
        m_uno = std::make_shared<Uno>();
        m_watch->listener->forget(); // attached again with the next connection
    });
}

LibreOfficeSuite::~LibreOfficeSuite()
{
    // Every reference goes before the bridge, on the office thread.
    m_watch->receiver = nullptr;
    std::shared_ptr<Uno> uno = m_uno;
    rtl::Reference<SelectionListener> listener = m_watch->listener;
    try {
        m_caller->run(guarded([uno, listener] {
            listener->detach();
            uno->dropConnection();
            uno->local.clear(); // the process's, kept for the next connection
        }), m_options.callLimit, UnoCaller::Waiting::Quietly);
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
    // The watch rides on whichever connection is made while it is wanted.
    rtl::Reference<SelectionListener> listener = m_watch->receiver ? m_watch->listener : rtl::Reference<SelectionListener>();
    return call<bool>(guarded([uno, pipe, listener] {
        if (!uno->local.is())
            uno->local = localContext();
        if (uno->desktop.is()) {
            try {
                uno->desktop->getCurrentComponent(); // still there?
                attachQuietly(listener.get(), uno->remote, uno->desktop, uno->bridge);
                return true;
            } catch (const uno::RuntimeException &) {
                uno->dropConnection();
            }
        } else if (uno->bridge.is()) {
            uno->dropConnection(); // a bridge an earlier attempt made but never finished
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
        uno->remote = remote;
        uno->desktop = frame::Desktop::create(remote);
        attachQuietly(listener.get(), uno->remote, uno->desktop, uno->bridge);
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
    if (m_options.headless)
        arguments << QStringLiteral("--headless") << QStringLiteral("--invisible") << QStringLiteral("--nodefault");
    // The office's start-up chatter (javaldx and the like) is not the editor's to print.
    QProcess office;
    office.setProgram(OfficeProgram + QStringLiteral("/soffice"));
    office.setArguments(arguments);
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    office.startDetached();
}

bool LibreOfficeSuite::connectWithin(int patience)
{
    if (!available())
        return false;
    QElapsedTimer waited;
    waited.start();
    bool dropped = false;
    for (;;) {
        const qint64 attemptStart = waited.elapsed();
        try {
            if (tryConnect())
                return true;
            // A running office accepts a moment after it was asked; one being started takes
            // longer. After a dropped bridge no office is started: the one there is asked
            // again until the patience is spent, as it may be busy with the bridges it drops,
            // or closing.
            if (!dropped)
                askOfficeToAccept();
        } catch (const OfficeCallError &) {
            // The office dropped the bridge while it was being made (flooded with connections,
            // or closing): tried again at once. A call that ran into its time limit is an
            // office that does not answer, which another attempt would only wait for again.
            if (waited.elapsed() - attemptStart >= QuickFailure)
                return false;
            dropped = true;
        }
        if (waited.elapsed() >= patience)
            return false;
        try {
            m_caller->run([] { QThread::msleep(25); }, m_options.callLimit);
        } catch (const OfficeCallError &) {
            return false;
        }
    }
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
    return call<WriterSelection>(guarded([uno] { return writerSelectionOf(uno->frontModel()); }));
}

QString LibreOfficeSuite::writerSelectedText()
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<QString>(guarded([uno] { return writerSelectedTextOf(uno->frontModel()); }));
}

QString LibreOfficeSuite::writerDocumentPath()
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<QString>(guarded([uno] { return localPath(uno->frontModel()->getURL()); }));
}

QString LibreOfficeSuite::calcTopLeftCellText()
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<QString>(guarded([uno] { return calcTopLeftCellTextOf(uno->frontModel()); }));
}

CalcSelection LibreOfficeSuite::calcSelection()
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<CalcSelection>(guarded([uno] { return calcSelectionOf(uno->frontModel()); }));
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
    const OwnCall own(*m_watch->listener);
    std::shared_ptr<Uno> uno = m_uno;
    rtl::Reference<SelectionListener> listener = m_watch->listener;
    const rtl::OUString url = toOUString(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
    return call<bool>(guarded([uno, url, listener] {
        Reference<frame::XComponentLoader> loader(uno->desktop, UNO_QUERY_THROW);
        const Reference<lang::XComponent> document = loader->loadComponentFromURL(url, rtl::OUString("_default"), 0, uno::Sequence<beans::PropertyValue>());
        rememberOwnPlace(*listener, Reference<frame::XModel>(document, UNO_QUERY));
        return document.is();
    }), LoadLimit);
}

QString LibreOfficeSuite::writerBodyText(const QString &path)
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<QString>(guarded([uno, path] { return writertext::bodyText(uno->model(path)); }));
}

QList<WriterTextPart> LibreOfficeSuite::writerTextParts(const QString &path)
{
    std::shared_ptr<Uno> uno = m_uno;
    return call<QList<WriterTextPart>>(guarded([uno, path] { return writertext::textParts(uno->model(path)); }));
}

void LibreOfficeSuite::writerSelectOffset(const QString &path, qint64 offset)
{
    const OwnCall own(*m_watch->listener);
    std::shared_ptr<Uno> uno = m_uno;
    rtl::Reference<SelectionListener> listener = m_watch->listener;
    run(guarded([uno, path, offset, listener] {
        const Reference<frame::XModel> model = uno->model(path);
        writertext::selectOffset(model, offset);
        rememberOwnPlace(*listener, model);
    }));
}

void LibreOfficeSuite::writerShowPage(const QString &path, int page)
{
    const OwnCall own(*m_watch->listener);
    std::shared_ptr<Uno> uno = m_uno;
    rtl::Reference<SelectionListener> listener = m_watch->listener;
    run(guarded([uno, path, page, listener] {
        const Reference<frame::XModel> model = uno->model(path);
        writertext::showPage(model, page);
        rememberOwnPlace(*listener, model);
    }));
}

void LibreOfficeSuite::calcSelect(const QString &path, const QString &sheetName, const QString &address)
{
    const OwnCall own(*m_watch->listener);
    std::shared_ptr<Uno> uno = m_uno;
    rtl::Reference<SelectionListener> listener = m_watch->listener;
    run(guarded([uno, path, sheetName, address, listener] {
        Reference<frame::XModel> model = uno->model(path);
        Reference<sheet::XSpreadsheetDocument> book(model, UNO_QUERY_THROW);
        Reference<sheet::XSpreadsheet> sheet(book->getSheets()->getByName(toOUString(sheetName)), UNO_QUERY_THROW);
        Reference<sheet::XSpreadsheetView> view(model->getCurrentController(), UNO_QUERY_THROW);
        view->setActiveSheet(sheet);
        if (!address.isEmpty()) {
            // Several ranges were read as "$A$1,$C$3": the first of them is selected.
            const QString first = address.section(QLatin1Char(','), 0, 0);
            Reference<table::XCellRange> range = Reference<table::XCellRange>(sheet, UNO_QUERY_THROW)->getCellRangeByName(toOUString(first));
            Reference<view::XSelectionSupplier>(view, UNO_QUERY_THROW)->select(uno::Any(range));
        }
        rememberOwnPlace(*listener, model);
    }));
}

void LibreOfficeSuite::bringToFront(const QString &path)
{
    const OwnCall own(*m_watch->listener);
    std::shared_ptr<Uno> uno = m_uno;
    rtl::Reference<SelectionListener> listener = m_watch->listener;
    run(guarded([uno, path, listener] {
        const Reference<frame::XModel> model = uno->model(path);
        Reference<frame::XFrame> frame = model->getCurrentController()->getFrame();
        Reference<awt::XWindow> window = frame->getContainerWindow();
        window->setVisible(true);
        frame->activate();
        Reference<awt::XTopWindow> top(window, UNO_QUERY);
        if (top.is())
            top->toFront();
        rememberOwnPlace(*listener, model); // Writer reports its selection with the focus
    }));
}

bool LibreOfficeSuite::officeRuns() const
{
    const QString program = OfficeProgram + QStringLiteral("/soffice.bin");
    const QString profile = QStringLiteral("-env:UserInstallation=");
    const uint user = getuid();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString process = QStringLiteral("/proc/") + entry;
        if (entry.toLongLong() <= 0 || QFileInfo(process).ownerId() != user || QFileInfo(process + QStringLiteral("/exe")).symLinkTarget() != program)
            continue;
        QFile commandLine(process + QStringLiteral("/cmdline"));
        if (!commandLine.open(QIODevice::ReadOnly))
            continue;
        // soffice hands --accept on to the office of the same profile only.
        QString used;
        for (const QByteArray &argument : commandLine.readAll().split('\0')) {
            if (argument.startsWith(profile.toLatin1()))
                used = QString::fromLocal8Bit(argument.mid(profile.size()));
        }
        if (used == m_options.userInstallation)
            return true;
    }
    return false;
}

void LibreOfficeSuite::pollForOffice()
{
    if (!m_watch->receiver) {
        m_watch->poll.stop();
        return;
    }
    if (!m_watch->listener->attached() && officeRuns())
        connect();
}

WatchStart LibreOfficeSuite::watchSelections(OfficeSelectionListener *listener)
{
    if (!available())
        return {false, unavailableReason()};
    m_watch->receiver = listener;
    m_watch->poll.start();
    // An office of the user's that runs is reached now; none is ever started for the watch.
    if (officeRuns())
        connect();
    return {true, QString()};
}

void LibreOfficeSuite::stopWatchingSelections()
{
    m_watch->receiver = nullptr;
    m_watch->poll.stop();
    rtl::Reference<SelectionListener> listener = m_watch->listener;
    try {
        run(guarded([listener] { listener->detach(); }));
    } catch (const OfficeCallError &) {
        listener->forget(); // whatever still reaches it is dropped: nobody receives it
    }
}

bool LibreOfficeSuite::selectionsWatched() const
{
    return m_watch->receiver && m_watch->listener->attached();
}

DocumentSelection LibreOfficeSuite::documentSelection(quint64 document)
{
    rtl::Reference<SelectionListener> listener = m_watch->listener;
    return call<DocumentSelection>(guarded([listener, document] {
        DocumentSelection selection = placeOf(listener->model(document));
        selection.editorsOwn = listener->isOwnPlace(document, selection);
        return selection;
    }));
}
