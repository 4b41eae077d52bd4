#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Keeps the window's own shortcuts (Ctrl+E, Ctrl+S, F1 and the rest) working
// while an editor has the focus: one-line boxes and cell editors otherwise claim
// some of them for themselves (Ctrl+E moves to the end of the line). Ctrl+Z stays
// an editor's while it has typing to take back.
class WindowShortcutGuard : public QObject
{
public:
    explicit WindowShortcutGuard(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isWindowShortcut(const QKeyEvent *key) const;
    static bool hasEditsToUndo(const QWidget *widget);

    QWidget *m_window;
};
