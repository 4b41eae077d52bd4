#pragma once

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class TfrmMain;

// The main window's toolbar: the "Файл" and "Инструменты" menus on their buttons (their
// shortcuts work while they are closed), the header, on-top, undo and help buttons. Its
// commands are the window's.
class MainToolbar
{
public:
    explicit MainToolbar(TfrmMain &window);

    QToolButton *hideHeader() const { return m_hideHeader; }
    QToolButton *topMost() const { return m_topMost; }
    QAction *printVersion() const { return m_printVersion; }
    QMenu *recent() const { return m_recent; }

private:
    QMenu *fileMenu(TfrmMain &window);
    QMenu *toolsMenu(TfrmMain &window);
    void addButtons(TfrmMain &window, QToolBar *toolbar);

    QToolButton *m_hideHeader = nullptr;
    QToolButton *m_topMost = nullptr;
    QAction *m_printVersion = nullptr;
    QMenu *m_recent = nullptr;
};
