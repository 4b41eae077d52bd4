/*
 * Saves the main window's layout under one settings group and reads it back, with a check that a
 * saved place still lies on some screen.
 */
#include "app/windowlayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace {

const QString Group = QStringLiteral("window");

}

void WindowLayout::save(QSettings &settings) const
{
    settings.beginGroup(Group);
    settings.setValue(QStringLiteral("geometry"), geometry);
    settings.setValue(QStringLiteral("maximised"), maximised);
    settings.setValue(QStringLiteral("headerFolded"), headerFolded);
    settings.setValue(QStringLiteral("tab"), tab);
    settings.setValue(QStringLiteral("onTop"), onTop);
    settings.endGroup();
    // Writes to storage at once rather than waiting for the settings object to be destroyed.
    settings.sync();
}

std::optional<WindowLayout> WindowLayout::load(QSettings &settings)
{
    settings.beginGroup(Group);
    std::optional<WindowLayout> layout;
    // Geometry alone decides whether a layout was saved; the other keys read as false or 0 when
    // missing.
    if (settings.contains(QStringLiteral("geometry"))) {
        layout = WindowLayout{settings.value(QStringLiteral("geometry")).toRect(), settings.value(QStringLiteral("maximised")).toBool(),
                              settings.value(QStringLiteral("headerFolded")).toBool(), settings.value(QStringLiteral("tab")).toInt(),
                              settings.value(QStringLiteral("onTop")).toBool()};
    }
    settings.endGroup();
    return layout;
}

bool WindowLayout::onSomeScreen(const QRect &geometry)
{
    if (!geometry.isValid())
        return false;
    for (const QScreen *screen : QGuiApplication::screens()) {
        // Only the centre must be visible, so a window hanging partly off a screen is still
        // restored.
        if (screen->availableGeometry().contains(geometry.center()))
            return true;
    }
    return false;
}
