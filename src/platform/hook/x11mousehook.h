#pragma once

#include "services/mousehook.h"

#include <QAbstractNativeEventFilter>

// The editor's side of the hook library: starts and stops it for the main window and
// hands each report to the listener on the GUI thread, where Qt delivers X11 events.
class X11MouseHook : public MouseHook, public QAbstractNativeEventFilter
{
public:
    X11MouseHook();
    ~X11MouseHook() override;

    // The X11 window the reports are sent to: the main window's.
    void setTargetWindow(quint64 window) { m_window = window; }

    WatchStart StartMouseHook(int mode, MouseHookListener *listener) override;
    bool StopMouseHook() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Why the hook cannot watch: the Qt platform is not X11, or the library's error code.
    static QString platformReason(const QString &platformName);
    static QString libraryReason(int code);

private:
    quint64 m_window = 0;
    quint32 m_requestType = 0; // the atom of the reports, known once the hook has started
    MouseHookListener *m_listener = nullptr;
    bool m_filtering = false;
};
