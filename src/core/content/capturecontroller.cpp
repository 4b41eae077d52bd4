/*
 * Runs the click capture behind the capture buttons. FindClick and FindTextClick start a capture
 * from idle, switch between link and text mode while it runs without restarting anything, and stop
 * it when their own mode's button is pressed again. start() brings up the hook and, when an office
 * is set, its selection watch, and the capture counts as running if either started. stop() stops
 * the hook first and releases the office's watch only once the hook has stopped.
 */
#include "content/capturecontroller.h"

#include "content/capturebuttons.h"
#include "services/mousehook.h"
#include "services/officesuite.h"
#include "services/usermessages.h"

namespace {

// Does nothing; stands in when no page is active.
class NoButtons : public CaptureButtons
{
public:
    void setFindDown(bool) override {}
    void setFindTextDown(bool) override {}
    void setFindTextNDDown(bool) override {}
    void setFindTextNDEnabled(bool) override {}
};

}

CaptureController::CaptureController(MouseHook &hook, MouseHookListener *listener, UserMessages &messages)
    : m_hook(hook)
    , m_listener(listener)
    , m_messages(messages)
{
}

CaptureButtons *CaptureController::active() const
{
    // One shared do-nothing set stands in when no provider is set or the provider returns null, so
    // the commands never test for null.
    static NoButtons none;
    CaptureButtons *buttons = m_activeButtons ? m_activeButtons() : nullptr;
    return buttons ? buttons : &none;
}

QString CaptureController::startFailureText(const QStringList &reasons)
{
    // Empty reasons are dropped: reasons {"A", ""} give the lead line, then "A", joined by a
    // newline.
    QStringList lines{startFailureText()};
    for (const QString &reason : reasons) {
        if (!reason.isEmpty())
            lines << reason;
    }
    return lines.join(QLatin1Char('\n'));
}

bool CaptureController::start()
{
    const WatchStart hook = m_hook.StartMouseHook(1, m_listener);
    const WatchStart office = m_office ? m_office->watchSelections(m_officeListener) : WatchStart{};
    // Each part's start is recorded separately so that stop() undoes only what actually started.
    m_hookRunning = hook.started;
    m_officeWatched = office.started;
    m_hookMode = hook.started || office.started;
    if (!m_hookMode)
        m_messages.showError(startFailureCaption(), startFailureText({hook.reason, office.reason}));
    return m_hookMode;
}

bool CaptureController::stop()
{
    // A hook that does not stop keeps the whole capture on, the office's watch included.
    if (m_hookRunning && !m_hook.StopMouseHook()) {
        m_messages.showError(stopFailureCaption(), stopFailureText());
        // Both flags stay set, so the capture still counts as running and callers keep their mode
        // and buttons as they were.
        return false;
    }
    m_hookRunning = false;
    if (m_officeWatched)
        m_office->stopWatchingSelections();
    m_officeWatched = false;
    return true;
}

void CaptureController::enterLinkMode()
{
    m_modes.link = true;
    active()->setFindDown(true);
}

void CaptureController::enterTextMode()
{
    m_modes.text = true;
    active()->setFindTextDown(true);
    active()->setFindTextNDEnabled(true);
    active()->setFindTextNDDown(false);
    // Each text capture starts with the number-and-page switch off, matching the released button
    // above.
    m_modes.splitNumber = false;
}

void CaptureController::FindClick()
{
    // From idle a press starts the capture; if nothing started, an error has been shown and the
    // modes stay off.
    if (!m_hookMode) {
        if (start())
            enterLinkMode();
        return;
    }
    if (m_modes.link) {
        if (!stop())
            return;
        active()->setFindDown(false);
        m_modes.link = false;
        m_hookMode = false;
        return;
    }
    // From text mode to link mode without stopping the hook.
    m_modes.text = false;
    active()->setFindTextDown(false);
    active()->setFindTextNDDown(false);
    active()->setFindTextNDEnabled(false);
    m_modes.splitNumber = false;
    enterLinkMode();
}

void CaptureController::FindTextClick()
{
    if (!m_hookMode) {
        if (start())
            enterTextMode();
        else
            m_modes.text = false;
        return;
    }
    if (m_modes.text) {
        if (!stop())
            return;
        active()->setFindTextDown(false);
        active()->setFindTextNDEnabled(false);
        active()->setFindTextNDDown(false);
        m_modes.splitNumber = false;
        m_modes.text = false;
        m_hookMode = false;
        return;
    }
    // From link mode to text mode without stopping the hook.
    m_modes.link = false;
    active()->setFindDown(false);
    enterTextMode();
}

void CaptureController::FindTextNDClick()
{
    // The switch only works while text is being taken; its button is disabled otherwise.
    if (!m_modes.text)
        return;
    m_modes.splitNumber = !m_modes.splitNumber;
    active()->setFindTextNDDown(m_modes.splitNumber);
}

void CaptureController::StopOnPageChange()
{
    // A failed stop leaves modes and buttons as they are, matching the capture that still runs.
    if (!m_hookMode || !stop())
        return;
    // Every list's buttons are released, not just the active one's, because the active page has
    // already changed.
    for (CaptureButtons *buttons : std::as_const(m_allButtons)) {
        buttons->setFindDown(false);
        buttons->setFindTextDown(false);
        buttons->setFindTextNDDown(false);
        buttons->setFindTextNDEnabled(false);
    }
    m_modes = {};
    m_hookMode = false;
}

void CaptureController::StopOnClose()
{
    // stop() fails only when the hook will not stop, and then the office's watch is left on; it is
    // released here anyway, and the flags below are cleared whatever happened.
    if (m_hookMode && !stop() && m_officeWatched)
        m_office->stopWatchingSelections(); // the window goes: nothing may report to it
    m_hookMode = false;
    m_hookRunning = false;
    m_officeWatched = false;
    m_modes = {};
}
