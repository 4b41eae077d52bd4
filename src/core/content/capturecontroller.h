#pragma once

#include "content/capturemodes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CaptureButtons;
class MouseHook;
class MouseHookListener;
class OfficeSuite;
class OfficeSelectionListener;
class UserMessages;

// The states of the click capture (idle, linking, taking text) and the commands of the
// capture buttons that move between them. A capture watches the user through the hook
// (clicks in any program of an X11 session) and the office's own selection watch (its
// documents on X11 and Wayland alike); it runs when either starts. Both are started once
// and stopped once; switching between the two modes keeps them running.
class CaptureController
{
public:
    CaptureController(MouseHook &hook, MouseHookListener *listener, UserMessages &messages);

    // The office whose selections are watched as well, and who hears of them; none: the hook only.
    void setOfficeWatch(OfficeSuite *office, OfficeSelectionListener *listener)
    {
        m_office = office;
        m_officeListener = listener;
    }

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
    // The failure's text with the reasons of the hook and of the office's watch under it.
    static QString startFailureText(const QStringList &reasons);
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
    OfficeSuite *m_office = nullptr;
    OfficeSelectionListener *m_officeListener = nullptr;
    UserMessages &m_messages;
    std::function<CaptureButtons *()> m_activeButtons;
    QList<CaptureButtons *> m_allButtons;
    bool m_hookMode = false;       // a capture runs
    bool m_hookRunning = false;    // ... with the hook
    bool m_officeWatched = false;  // ... with the office's selection watch
    CaptureModes m_modes;
};
