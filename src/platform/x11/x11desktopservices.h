#pragma once

#include "services/desktopservices.h"

#include <QPointer>
#include <QWindow>

struct _XDisplay;

// The desktop on X11 with an EWMH window manager: the window list and the active window
// from the window manager's root properties, processes through _NET_WM_PID and /proc,
// activation through _NET_ACTIVE_WINDOW requests, the copy keystroke through XTest.
class X11DesktopServices : public DesktopServices
{
public:
    X11DesktopServices();
    ~X11DesktopServices() override;
    X11DesktopServices(const X11DesktopServices &) = delete;
    X11DesktopServices &operator=(const X11DesktopServices &) = delete;

    // The editor's own main window, for focusOwnWindow().
    void setOwnWindow(QWindow *window) { m_ownWindow = window; }

    bool available() const override;
    QString unavailableReason() const override { return m_unavailableReason; }

    quint64 foregroundWindow() override;
    QString windowExecutable(quint64 window) override;
    QString windowClass(quint64 window) override;
    QList<DesktopWindow> topLevelWindows() override;

    bool isMinimised(quint64 window) override;
    void minimise(quint64 window) override;
    void restore(quint64 window) override;
    void activate(quint64 window) override;
    void focusOwnWindow() override;

    bool sendCopyKeystroke() override;
    QString clipboardText() override;
    QString selectionText() override;
    bool openWithDefaultApplication(const QString &path) override;
    void wait(int milliseconds) override;
    QString ownExecutable() const override;

    // How long the window under a click may take to become the active one.
    static constexpr int FocusSettleLimit = 150;
    // How long the clicked program is given to handle the click before it is read.
    static constexpr int ClickSettle = 40;

private:
    quint64 activeWindow();
    quint64 clientUnderPointer();
    QList<quint64> clientsTopFirst();
    QString title(quint64 window);
    QList<unsigned long> windowListProperty(quint64 window, const char *name, unsigned long type);

    _XDisplay *m_display = nullptr;
    QString m_unavailableReason;
    QPointer<QWindow> m_ownWindow;
};
