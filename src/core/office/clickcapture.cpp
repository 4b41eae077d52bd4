/*
 * Turns clicks and settled office selections into captures on the active list's current row. Both
 * the hook's button release and the SelectionSettling callback pass through take. take queues any
 * request that arrives during a read, so handle runs requests one at a time in arrival order.
 * handle reads the position, drops the second of two identical reads, and records an undo step
 * before it changes the row's link or text.
 */
#include "office/clickcapture.h"

#include "content/sectionundo.h"
#include "session/tundotype.h"
#include "content/tvsection.h"
#include "office/positionreader.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcClick, "geolrep.click", QtInfoMsg)

void ClickCapture::OnMouseRequest(const QString &eventName)
{
    if (eventName == releaseEvent())
        take({});
}

void ClickCapture::OnOfficeSelection(quint64 document)
{
    m_settling.changed(document);
}

void ClickCapture::OnOfficeFocus(quint64 document)
{
    m_settling.focused(document);
}

void ClickCapture::take(const Request &request)
{
    // Reading a position may wait for the office with the window painting; clicks that
    // arrive meanwhile are handled one after another, as they came.
    if (m_busy) {
        // A request can arrive here while the reader waits. It then runs later in the outer loop
        // instead of interleaving with the current one.
        m_waiting.append(request);
        return;
    }
    m_busy = true;
    handle(request);
    while (!m_waiting.isEmpty())
        handle(m_waiting.takeFirst());
    m_busy = false;
}

bool ClickCapture::isRepeat(const TGetDocMessage &message)
{
    if (message.DFilePath == LastDocMessage.DFilePath && message.DFilePage == LastDocMessage.DFilePage
        && message.DFileLine == LastDocMessage.DFileLine) {
        // The flag toggles, so on three clicks at one place the first and third are taken and only
        // the second is dropped.
        m_repeatClick = !m_repeatClick;
        qCDebug(lcClick) << "double " << m_repeatClick;
    } else {
        m_repeatClick = false;
        qCDebug(lcClick) << "not double " << m_repeatClick;
    }
    return m_repeatClick;
}

void ClickCapture::handle(const Request &request)
{
    const CaptureModes modes = m_modes ? m_modes() : CaptureModes{};
    TGetDocMessage message;
    if (request.fromOffice) {
        // The capture may have stopped while the selection settled.
        if (!modes.link && !modes.text)
            return;
        m_reader.ReadDocumentSelection(message, request.document, modes.splitNumber);
    } else {
        m_reader.ReadDocPosition(message, modes.splitNumber);
    }
    if (message.DError == 5)
        return; // the watch reports this click itself, or the editor put the selection there
    const bool repeat = isRepeat(message);
    TVSection *list = m_activeList ? m_activeList() : nullptr;
    const bool hasRow = list && list->ItemCount() > 0;
    if (message.DError == 0) {
        if (modes.link && !repeat && hasRow) {
            m_undo.record(SectionUndo::capturedLink(*list));
            list->SetSectData(message, false, m_directory ? m_directory() : QString(), m_messages);
        }
        // This is updated even when link capture is off or the list has no rows, so repeat
        // detection follows every successful read.
        LastDocMessage = message;
    }
    // Text read from this program's own executable is not taken as captured text.
    if (modes.text && message.DLog != m_reader.ownExecutableName() && !message.DStr.isEmpty() && hasRow) {
        m_undo.record(SectionUndo::capturedText(*list));
        if (!list->IsServ())
            list->SetSectTextData(message, modes.splitNumber);
    }
}
