#include "content/capturecontroller.h"

#include "content/capturebuttons.h"
#include "services/mousehook.h"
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
    static NoButtons none;
    CaptureButtons *buttons = m_activeButtons ? m_activeButtons() : nullptr;
    return buttons ? buttons : &none;
}

bool CaptureController::start()
{
    if (m_hook.StartMouseHook(1, m_listener)) {
        m_hookMode = true;
        return true;
    }
    m_hookMode = false;
    m_messages.showError(startFailureCaption(), startFailureText());
    return false;
}

bool CaptureController::stop()
{
    if (m_hook.StopMouseHook())
        return true;
    m_messages.showError(stopFailureCaption(), stopFailureText());
    return false;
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
    m_modes.splitNumber = false;
}

void CaptureController::FindClick()
{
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
    if (!m_hookMode || !stop())
        return;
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
    if (m_hookMode)
        stop();
    m_hookMode = false;
    m_modes = {};
}
