#include "app/windowshortcutguard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

WindowShortcutGuard::WindowShortcutGuard(QWidget *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

// A shortcut override that nobody accepts lets the shortcut fire; taking the
// event away from the editor is all it needs.
bool WindowShortcutGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    return isWindowShortcut(static_cast<QKeyEvent *>(event));
}

bool WindowShortcutGuard::isWindowShortcut(const QKeyEvent *key) const
{
    const QKeySequence pressed(key->keyCombination());
    for (const QAction *action : m_window->findChildren<QAction *>()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed))
            return true;
    }
    for (const QAbstractButton *button : m_window->findChildren<QAbstractButton *>()) {
        if (button->isEnabled() && !button->shortcut().isEmpty() && button->shortcut() == pressed)
            return true;
    }
    return false;
}
