/*
 * Filters every application event and, for shortcut overrides aimed at widgets in one window,
 * consumes those that match an enabled action or button shortcut, so the focused editor lets the
 * window's shortcut fire. Undo stays with a focused editor while it has typing to take back.
 */
#include "app/windowshortcutguard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

WindowShortcutGuard::WindowShortcutGuard(QWidget *window) : QObject(window), m_window(window)
{
    // Installed on the application because the override goes to whichever widget has focus, which
    // may be any child of the window.
    qApp->installEventFilter(this);
}

// A shortcut override that nobody accepts lets the shortcut fire; taking the
// event away from the editor is all it needs.
bool WindowShortcutGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Dialogs and other top-level windows keep their editors' usual keys.
    if (!widget || widget->window() != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Undo) && hasEditsToUndo(widget))
        return false;
    return isWindowShortcut(key);
}

// A field being edited takes back its own typing first; then Ctrl+Z is the window's.
bool WindowShortcutGuard::hasEditsToUndo(const QWidget *widget)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly() && line->isUndoAvailable();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly() && plain->document()->isUndoAvailable();
    if (const auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly() && rich->document()->isUndoAvailable();
    return false;
}

bool WindowShortcutGuard::isWindowShortcut(const QKeyEvent *key) const
{
    // Built from the key combination alone, so only single-chord shortcuts can match.
    const QKeySequence pressed(key->keyCombination());
    // Scans the window's children on each override, so actions added later count without being
    // registered.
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
