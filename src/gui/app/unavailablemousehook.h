#pragma once

#include "services/mousehook.h"

// Stands in for the hook library where none is built: a capture cannot start, and says so.
class UnavailableMouseHook : public MouseHook
{
public:
    WatchStart StartMouseHook(int, MouseHookListener *) override
    {
        return {false, QStringLiteral("Программа собрана без наблюдения за щелчками в других программах.")};
    }
    bool StopMouseHook() override { return true; }
};
