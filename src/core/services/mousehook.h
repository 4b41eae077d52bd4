#pragma once

#include "services/watchstart.h"

#include <QString>

// Receives what the mouse hook reports ("MWM_LBUTTONUP") on the GUI thread.
class MouseHookListener
{
public:
    virtual ~MouseHookListener() = default;
    virtual void OnMouseRequest(const QString &eventName) = 0;
};

// Watches mouse clicks made in other applications.
// StartMouseHook is called once, then StopMouseHook once; both answer whether they succeeded,
// a start that failed with the reason in Russian.
class MouseHook
{
public:
    virtual ~MouseHook() = default;
    virtual WatchStart StartMouseHook(int mode, MouseHookListener *listener) = 0;
    virtual bool StopMouseHook() = 0;
};
