#include "content/capturecontroller.h"

#include "content/capturebuttons.h"
#include "content/contentflags.h"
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
    LinkCaptureOn = true;
    active()->setFindDown(true);
}

void CaptureController::enterTextMode()
{
    TextCaptureOn = true;
    active()->setFindTextDown(true);
    active()->setFindTextNDEnabled(true);
    active()->setFindTextNDDown(false);
    SplitNumberOn = false;
}

void CaptureController::FindClick()
{
    if (!m_hookMode) {
        if (start())
            enterLinkMode();
        return;
    }
    if (LinkCaptureOn) {
        if (!stop())
            return;
        active()->setFindDown(false);
        LinkCaptureOn = false;
        m_hookMode = false;
        return;
    }
    // From text mode to link mode without stopping the hook.
    TextCaptureOn = false;
    active()->setFindTextDown(false);
    active()->setFindTextNDDown(false);
    active()->setFindTextNDEnabled(false);
    SplitNumberOn = false;
    enterLinkMode();
}

void CaptureController::FindTextClick()
{
    if (!m_hookMode) {
        if (start())
            enterTextMode();
        else
            TextCaptureOn = false;
        return;
    }
    if (TextCaptureOn) {
        if (!stop())
            return;
        active()->setFindTextDown(false);
        active()->setFindTextNDEnabled(false);
        active()->setFindTextNDDown(false);
        SplitNumberOn = false;
        TextCaptureOn = false;
        m_hookMode = false;
        return;
    }
    // From link mode to text mode without stopping the hook.
    LinkCaptureOn = false;
    active()->setFindDown(false);
    enterTextMode();
}

void CaptureController::FindTextNDClick()
{
    // The switch only works while text is being taken; its button is disabled otherwise.
    if (!TextCaptureOn)
        return;
    SplitNumberOn = !SplitNumberOn;
    active()->setFindTextNDDown(SplitNumberOn);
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
    SplitNumberOn = LinkCaptureOn = TextCaptureOn = false;
    m_hookMode = false;
}

void CaptureController::StopOnClose()
{
    if (m_hookMode)
        stop();
    m_hookMode = false;
    LinkCaptureOn = TextCaptureOn = SplitNumberOn = false;
}
