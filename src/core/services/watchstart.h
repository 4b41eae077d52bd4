#pragma once

#include <QString>

// Whether a watch of the user's clicks started; when it did not, why, in Russian.
struct WatchStart
{
    bool started = false;
    QString reason;
};
