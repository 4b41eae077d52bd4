/*
 * Fills a TGetDocMessage with the user's current place. For Writer this is the file, page and a
 * character position converted through TextPositionSource. For Calc it is the file, sheet and cell
 * address. For any other program it is text copied through a keystroke. ReadDocPosition starts
 * from the foreground window; ReadDocumentSelection starts from a document the office reported.
 * Office calls that throw OfficeCallError are caught and turned into DError codes. m_officeText
 * keeps the office text read in the current capture for copyFromOtherProgram's split.
 */
#include "office/positionreader.h"

#include "office/capturedtext.h"
#include "office/officewindows.h"
#include "office/tgetdocmessage.h"
#include "services/desktopservices.h"
#include "services/officesuite.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCapture, "geolrep.capture", QtInfoMsg)

namespace {

// The office's one process runs every component.
bool isOfficeProcess(const QString &executableName)
{
    // The executable name is compared exactly, so case matters.
    return executableName == QStringLiteral("soffice.bin");
}

}

void PositionReader::ReadDocPosition(TGetDocMessage &message, bool splitNumberOn)
{
    m_officeText.clear();
    // Starts at 4, the code for a front program no office path handled; the branches below replace
    // it.
    message.DError = 4;
    if (!m_desktop.available()) {
        message.DLog = m_desktop.unavailableReason();
        return;
    }
    const quint64 window = m_desktop.foregroundWindow();
    const QString modulePath = m_desktop.windowExecutable(window);
    // DLog first holds the executable's file name; the office branches overwrite it.
    message.DLog = QFileInfo(modulePath).fileName();
    if (isOfficeProcess(message.DLog)) {
        const QString windowClass = m_desktop.windowClass(window);
        const bool writer = windowClass == OfficeWindows::writerClass();
        // While selections are watched, a Writer or Calc click returns with code 5 before any
        // connection is tried.
        if ((writer || windowClass == OfficeWindows::calcClass()) && m_office.selectionsWatched()) {
            message.DLog = (writer ? OfficeWindows::writerName() : OfficeWindows::calcName()) + QStringLiteral(" - reported by the office");
            message.DError = 5;
            return;
        }
        if (writer)
            readWriter(message, window, splitNumberOn);
        else if (windowClass == OfficeWindows::calcClass())
            readCalc(message, window, splitNumberOn);
    }
    // A click into the editor's own window gives 1, which also keeps the copy keystroke from being
    // sent.
    if (!modulePath.isEmpty() && modulePath == m_desktop.ownExecutable())
        message.DError = 1;
    // Codes 2, 3 and 4 (no connection, failed read, any other program) fall back to copying the
    // selection.
    if (message.DError > 1)
        copyFromOtherProgram(message, splitNumberOn);
}

QString PositionReader::ownExecutableName() const
{
    return QFileInfo(m_desktop.ownExecutable()).fileName();
}

bool PositionReader::ConnectActiveApplication(quint64 window)
{
    if (!m_office.available())
        return false; // no office layer was built: retrying cannot help
    if (m_office.connect())
        return true;
    // An office that hangs makes each attempt slow: the retries end after their time in any case.
    const QDeadlineTimer limit(ConnectRetries * ConnectRetryWait + ConnectSlack);
    for (int attempt = 0; attempt < ConnectRetries && !limit.hasExpired(); ++attempt) {
        m_desktop.wait(ConnectRetryWait);
        // Each attempt waits, then cycles focus, minimise and restore on the window before
        // connecting again.
        m_desktop.focusOwnWindow();
        m_desktop.minimise(window);
        m_desktop.restore(window);
        if (m_office.connect())
            return true;
    }
    qCDebug(lcCapture).noquote() << "min not work";
    return false;
}

void PositionReader::takeText(TGetDocMessage &message, const QString &text, bool splitNumberOn)
{
    // The text is stored in either mode, so a copy fallback later in the same capture can split
    // the office's text.
    m_officeText = text;
    if (splitNumberOn)
        CapturedText::SplitNumberedTitle(text, message);
    else
        message.DStr = CapturedText::CleanCapturedText(text);
}

void PositionReader::readWriter(TGetDocMessage &message, quint64 window, bool splitNumberOn)
{
    const QString component = OfficeWindows::writerName();
    if (!ConnectActiveApplication(window)) {
        message.DLog = component + QStringLiteral(" - Get error");
        message.DError = 2;
        return;
    }
    // Stays empty if disableAlerts throws, so the log then shows "()".
    QString marker; // the step that was running when a call failed
    try {
        m_office.disableAlerts();
        marker = QStringLiteral("2");
        const WriterSelection selection = m_office.writerSelection();
        // Text is taken only for a non-empty selection; a bare caret leaves DStr as it was.
        if (selection.start != selection.end)
            takeText(message, m_office.writerSelectedText(), splitNumberOn);
        marker = QStringLiteral("3");
        const QString fullName = m_office.writerDocumentPath();
        marker = QStringLiteral("4");
        placeInWriter(message, fullName, selection);
        // Reached only when every call succeeded. A throw leaves code 3 with the marker of the
        // failing step, for example "4" when placeInWriter threw.
        message.DError = 0;
    } catch (const OfficeCallError &error) {
        qCDebug(lcCapture).noquote() << error.what();
        message.DLog = component + QStringLiteral(" - (") + marker + QStringLiteral(") Read param error");
        message.DError = 3;
    }
}

void PositionReader::readCalc(TGetDocMessage &message, quint64 window, bool splitNumberOn)
{
    const QString component = OfficeWindows::calcName();
    if (!ConnectActiveApplication(window)) {
        message.DLog = component + QStringLiteral(" - Get error");
        message.DError = 2;
        return;
    }
    try {
        m_office.disableAlerts();
        // Calc always reports the text of the selection's top-left cell.
        takeText(message, m_office.calcTopLeftCellText(), splitNumberOn);
        placeInCalc(message, m_office.calcSelection());
        message.DError = 0;
    } catch (const OfficeCallError &error) {
        qCDebug(lcCapture).noquote() << error.what();
        message.DLog = component + QStringLiteral(" - () Read param error");
        message.DError = 3;
    }
}

void PositionReader::placeInWriter(TGetDocMessage &message, const QString &fullName, const WriterSelection &selection)
{
    // A document with no path gets no file, page or position, though DError still becomes 0.
    if (fullName.isEmpty())
        return;
    // Stored as Word counts, so that the link holds in Word as well.
    const TextPositions positions = m_positions.positionsOf(fullName, [this, &fullName] { return m_office.writerTextParts(fullName); });
    const QString body = m_office.writerBodyText(fullName);
    const qint64 start = positions.positionAt(selection.start, body);
    // A collapsed or reversed selection reuses start instead of converting the end.
    const qint64 end = selection.end > selection.start ? positions.positionAt(selection.end, body) : start;
    message.DFilePath = fullName;
    message.DFilePage = QString::number(selection.page);
    message.DFileLine = QString::number(start);
    message.DLog += QStringLiteral(" (страница:%1, строка:%2, символы: %3-%4) %5")
                        .arg(selection.page)
                        .arg(selection.line)
                        .arg(start)
                        .arg(end)
                        .arg(fullName);
}

void PositionReader::placeInCalc(TGetDocMessage &message, const CalcSelection &place)
{
    // QDir::filePath joins directory and name: "/home/u" and "b.ods" give "/home/u/b.ods".
    const QString fullPath = place.bookDirectory.isEmpty() ? QString() : QDir(place.bookDirectory).filePath(place.bookName);
    // A workbook never saved has no file to link to.
    if (!fullPath.isEmpty()) {
        message.DFilePath = fullPath;
        message.DFilePage = place.sheet;
        message.DFileLine = place.address;
    }
    // The log line is written even for an unsaved workbook, with an empty file.
    message.DLog += QStringLiteral(" Книга: ") + place.bookName + QStringLiteral(" Лист: ") + place.sheet
        + QStringLiteral(" Адрес: ") + place.address + QStringLiteral(" Файл: ") + fullPath + QLatin1Char(' ') + message.DStr;
}

void PositionReader::ReadDocumentSelection(TGetDocMessage &message, quint64 document, bool splitNumberOn)
{
    m_officeText.clear();
    // Starts at 3, so a selection of any other kind returns with 3 and no text.
    message.DError = 3;
    message.DLog = QStringLiteral("LibreOffice");
    try {
        const DocumentSelection selection = m_office.documentSelection(document);
        // A place the editor's own call set is reported with 5 and nothing else.
        if (selection.editorsOwn) {
            message.DLog += QStringLiteral(" - placed by the editor");
            message.DError = 5;
            return;
        }
        if (selection.kind == DocumentSelection::Kind::Writer) {
            message.DLog = OfficeWindows::writerName();
            if (selection.writer.start != selection.writer.end)
                takeText(message, selection.text, splitNumberOn);
            placeInWriter(message, selection.path, selection.writer);
            message.DError = 0;
        } else if (selection.kind == DocumentSelection::Kind::Calc) {
            message.DLog = OfficeWindows::calcName();
            takeText(message, selection.text, splitNumberOn);
            placeInCalc(message, selection.calc);
            message.DError = 0;
        }
    } catch (const OfficeCallError &error) {
        // Closed before it was read, or the office went away: nothing is taken.
        qCDebug(lcCapture).noquote() << error.what();
        // The component name is kept, then the message is reset, so text or paths from the failed
        // read are dropped.
        const QString component = message.DLog;
        message = TGetDocMessage();
        message.DLog = component + QStringLiteral(" - () Read param error");
        message.DError = 3;
    }
}

// Another program in front, or the office failed: its selection through a copy keystroke.
void PositionReader::copyFromOtherProgram(TGetDocMessage &message, bool splitNumberOn)
{
    const bool sent = m_desktop.sendCopyKeystroke();
    // The wait runs only after a sent keystroke, giving the copy time to reach the clipboard.
    if (sent)
        m_desktop.wait(CopyWait);
    if (splitNumberOn) {
        // The split takes the office's own text of this capture, not the copied one.
        TGetDocMessage split;
        // With the split on, the copied text is not used: the office text of this capture, empty
        // when none was read, is split instead.
        CapturedText::SplitNumberedTitle(m_officeText, split);
        message.DSectNum = split.DSectNum;
        message.DStr = split.DStr;
        return;
    }
    // Where no keystroke may be sent (a terminal), the selection itself is read.
    message.DStr = CapturedText::CleanCapturedText(sent ? m_desktop.clipboardText() : m_desktop.selectionText());
}
