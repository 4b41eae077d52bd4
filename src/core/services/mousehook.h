#pragma once

#include <QString>

// Receives what the mouse hook reports ("MWM_LBUTTONUP") on the GUI thread.
class MouseHookListener
{
public:
    virtual ~MouseHookListener() = default;
    virtual void OnMouseRequest(const QString &eventName) = 0;
};

// Watches mouse clicks made in other applications.
// StartMouseHook is called once, then StopMouseHook once; both answer whether they succeeded.
class MouseHook
{
public:
    virtual ~MouseHook() = default;
    virtual bool StartMouseHook(int mode, MouseHookListener *listener) = 0;
    virtual bool StopMouseHook() = 0;
};
