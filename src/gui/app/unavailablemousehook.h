#pragma once

#include "services/mousehook.h"

// Stands in for the hook library where none is built: a capture cannot start, and says so.
class UnavailableMouseHook : public MouseHook
{
public:
    bool StartMouseHook(int, MouseHookListener *) override { return false; }
    bool StopMouseHook() override { return true; }
};
