#include "office/documentopener.h"

#include "model/reportpath.h"
#include "office/officewindows.h"
#include "services/desktopservices.h"
#include "services/officesuite.h"
#include "services/usermessages.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcOpen, "geolrep.open", QtInfoMsg)

// Without a desktop to find windows on, or without the office layer, nothing can be
// opened: the user is told why instead of waiting a minute for nothing.
bool DocumentOpener::ready()
{
    if (!m_desktop.available()) {
        m_messages.showError(QStringLiteral("Открытие документа"), m_desktop.unavailableReason());
        return false;
    }
    if (!m_office.available()) {
        m_messages.showError(QStringLiteral("Открытие документа"), m_office.unavailableReason());
        return false;
    }
    return true;
}

QString DocumentOpener::absolutePath(const QString &relativePath) const
{
    return ReportPath::absolute(m_descriptionDirectory, relativePath);
}

void DocumentOpener::launch(const QString &path)
{
    qCDebug(lcOpen).noquote() << QStringLiteral("#### ShellExecute \"%1\"").arg(path);
    try {
        m_office.loadDocument(path);
    } catch (const OfficeCallError &error) {
        qCDebug(lcOpen).noquote() << error.what(); // the wait for the window tells the outcome
    }
}

bool DocumentOpener::FindOfficeDocument(const QString &path)
{
    OfficeDoc.FileName = QFileInfo(path).fileName();
    OfficeDoc.FilePath = path;
    OfficeDoc.MainWindowClassName = OfficeWindows::windowClassFor(OfficeDoc.FileName);
    OfficeDoc.IsEmpty = true;
    OfficeDoc.IsExistAndNotConnect = false;
    OfficeDoc.DocWND = 0;
    OfficeDoc.MainWindowWND = 0;
    if (OfficeDoc.MainWindowClassName.isEmpty())
        return false;
    for (const DesktopWindow &window : m_desktop.topLevelWindows()) {
        if (window.windowClass != OfficeDoc.MainWindowClassName)
            continue;
        OfficeDoc.MainWindowWND = window.id;
        if (!OfficeWindows::TitleMatchesFile(window.title, OfficeDoc.FileName))
            continue;
        OfficeDoc.DocWND = window.id;
        if (documentWindowTest(path))
            return true;
    }
    OfficeDoc.DocWND = 0;
    return false;
}

// A window whose title names the file: the office is asked whether it holds that very
// file. A document of the same name from another folder does not stop the walk.
bool DocumentOpener::documentWindowTest(const QString &path)
{
    bool connected = false;
    bool open = false;
    try {
        connected = m_office.connect();
        open = connected && m_office.isDocumentOpen(path);
    } catch (const OfficeCallError &error) {
        qCDebug(lcOpen).noquote() << error.what();
        connected = false;
    }
    if (connected && !open)
        return false;
    OfficeDoc.IsEmpty = false;
    if (open) {
        qCDebug(lcOpen).noquote() << "#### File " + OfficeDoc.FileName + " exist and connect";
        OfficeDoc.OleObject = true;
        OfficeDoc.IsExistAndNotConnect = false;
    } else {
        qCDebug(lcOpen).noquote() << "#### File " + OfficeDoc.FileName + " exist and Not connect";
        OfficeDoc.IsExistAndNotConnect = true;
    }
    return true;
}

void DocumentOpener::ShowOfficeDocument()
{
    if (OfficeDoc.IsEmpty)
        return;
    if (m_desktop.isMinimised(OfficeDoc.DocWND))
        m_desktop.restore(OfficeDoc.DocWND);
    m_desktop.activate(OfficeDoc.DocWND);
    if (!OfficeDoc.OleObject)
        return;
    try {
        m_office.bringToFront(OfficeDoc.FilePath);
    } catch (const OfficeCallError &error) {
        qCDebug(lcOpen).noquote() << error.what(); // the window manager has raised the window already
    }
}

void DocumentOpener::OpenWordDocumentAt(const QString &relativePath, qint64 position, int page)
{
    if (!ready())
        return;
    const QString path = absolutePath(relativePath);
    bool found = FindOfficeDocument(path);
    if (!found || OfficeDoc.IsExistAndNotConnect) {
        if (!OfficeDoc.IsExistAndNotConnect)
            launch(path);
        // The office's own answers take time as well: the wait ends after its minute in any case.
        const QDeadlineTimer limit(WindowWaits * WindowWait + WaitSlack);
        for (int wait = 0; wait < WindowWaits && !limit.hasExpired(); ++wait) {
            m_desktop.wait(WindowWait);
            found = FindOfficeDocument(path);
            if ((found && !OfficeDoc.IsExistAndNotConnect) || CaptureCancelled)
                break;
        }
    }
    if (!found || OfficeDoc.IsExistAndNotConnect) {
        m_messages.showPlain(QString(), openFailureText());
        ShowOfficeDocument();
        return;
    }
    if (position > 0 || page > 0) {
        try {
            m_office.disableAlerts();
            if (position > 0)
                selectWordPosition(path, position);
            else
                m_office.writerShowPage(path, page);
        } catch (const OfficeCallError &error) {
            qCDebug(lcOpen).noquote() << error.what();
        }
    }
    ShowOfficeDocument();
}

// The stored position counts as Word does; the office is moved to the same character.
void DocumentOpener::selectWordPosition(const QString &path, qint64 position)
{
    const TextPositions positions = m_positions.positionsOf(path, [this, &path] { return m_office.writerTextParts(path); });
    // A position in a field's code goes to the field, which is what the office shows.
    const qint64 place = positions.outsideFieldCode(position);
    if (place >= positions.length())
        return; // beyond the end of the document: the document is only shown
    const QString body = m_office.writerBodyText(path);
    // Selecting far ahead first scrolls the place near the top of the window.
    if (place + ScrollAhead < positions.length())
        m_office.writerSelectOffset(path, positions.officeOffset(place + ScrollAhead, body));
    m_office.writerSelectOffset(path, positions.officeOffset(place, body));
}

void DocumentOpener::OpenExcelWorkbookAt(const QString &relativePath, const QString &sheet, const QString &address)
{
    if (!ready())
        return;
    const QString path = absolutePath(relativePath);
    bool found = FindOfficeDocument(path);
    if (!found) {
        launch(path);
        const QDeadlineTimer limit(WindowWaits * WindowWait + WaitSlack);
        for (int wait = 0; wait < WindowWaits && !found && !limit.hasExpired(); ++wait) {
            m_desktop.wait(WindowWait);
            found = FindOfficeDocument(path);
        }
    }
    if (!found)
        return;
    if (!sheet.isEmpty() && OfficeDoc.OleObject) {
        try {
            m_office.disableAlerts();
            m_office.calcSelect(path, sheet, address);
        } catch (const OfficeCallError &error) {
            qCDebug(lcOpen).noquote() << error.what();
        }
    }
    ShowOfficeDocument();
}
