#pragma once

#include <QRect>

#include <optional>

class QSettings;

// How the main window was left: its place and size, maximised or not, the folded
// header, the tab in front and the keep-on-top switch.
struct WindowLayout
{
    QRect geometry;
    bool maximised = false;
    bool headerFolded = false;
    int tab = 0;
    bool onTop = false;

    void save(QSettings &settings) const;
    static std::optional<WindowLayout> load(QSettings &settings);
    // A place that no current screen shows is not taken back.
    static bool onSomeScreen(const QRect &geometry);
};
