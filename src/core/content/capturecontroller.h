#pragma once

#include "content/capturemodes.h"

#include <QList>
#include <QString>

#include <functional>

class CaptureButtons;
class MouseHook;
class MouseHookListener;
class UserMessages;

// The states of the click capture (idle, linking, taking text) and the commands of the
// capture buttons that move between them. The hook is started once and stopped once;
// switching between the two modes keeps it running.
class CaptureController
{
public:
    CaptureController(MouseHook &hook, MouseHookListener *listener, UserMessages &messages);

    // The buttons of the list on the active page, and those of every list.
    void setActiveButtons(std::function<CaptureButtons *()> activeButtons) { m_activeButtons = std::move(activeButtons); }
    void setAllButtons(const QList<CaptureButtons *> &allButtons) { m_allButtons = allButtons; }

    bool FHookMode() const { return m_hookMode; }
    CaptureModes modes() const { return m_modes; }

    void FindClick();       // tbtFind: link capture
    void FindTextClick();   // tbtFindText: text capture
    void FindTextNDClick(); // tbtFindTextND: number-and-page switch

    // The active page changed: stop a running capture and release every capture button.
    void StopOnPageChange();
    // The main window closes: stop a running capture; a failure is reported only.
    void StopOnClose();

    static QString startFailureCaption() { return QStringLiteral("Ошибка запуска режима наблюдения"); }
    static QString startFailureText() { return QStringLiteral("Режим наблюдения"); }
    static QString stopFailureCaption() { return QStringLiteral("Ошибка завершения режима наблюдения"); }
    static QString stopFailureText() { return QStringLiteral("Режим наблюдения:"); }

private:
    bool start();
    bool stop();
    void enterLinkMode();
    void enterTextMode();
    CaptureButtons *active() const;

    MouseHook &m_hook;
    MouseHookListener *m_listener;
    UserMessages &m_messages;
    std::function<CaptureButtons *()> m_activeButtons;
    QList<CaptureButtons *> m_allButtons;
    bool m_hookMode = false;
    CaptureModes m_modes;
};
