#pragma once

#include <QList>
#include <QString>

// One top-level window of the desktop, as the window manager lists it.
struct DesktopWindow
{
    quint64 id = 0;
    QString windowClass; // the class part of WM_CLASS, e.g. "libreoffice-writer"
    QString title;
    bool minimised = false;
};

// The desktop around the editor: windows of other programs, their processes, keystrokes,
// the clipboard and the default applications. The editor implements it on X11; tests
// supply doubles.
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;

    // Window queries, keystrokes and activation need an X11 session with a window manager;
    // without one every capture and open feature says why, in Russian.
    virtual bool available() const = 0;
    virtual QString unavailableReason() const = 0;

    // The window the user works in (after a click: the clicked one, once it has the focus).
    virtual quint64 foregroundWindow() = 0;
    // Full path of the executable of the process that owns the window; empty when unknown.
    virtual QString windowExecutable(quint64 window) = 0;
    virtual QString windowClass(quint64 window) = 0;
    // Top-level windows, the top of the stacking order first, minimised ones included.
    virtual QList<DesktopWindow> topLevelWindows() = 0;

    virtual bool isMinimised(quint64 window) = 0;
    virtual void minimise(quint64 window) = 0;
    virtual void restore(quint64 window) = 0;
    // Restores, raises and focuses the window.
    virtual void activate(quint64 window) = 0;
    // Gives the keyboard focus back to the editor's own main window.
    virtual void focusOwnWindow() = 0;

    // Ctrl+C into the foreground window; false, and nothing sent, where a copy keystroke
    // would do harm (a terminal interrupts its program).
    virtual bool sendCopyKeystroke() = 0;
    virtual QString clipboardText() = 0;
    // The PRIMARY selection: what is selected in any program right now.
    virtual QString selectionText() = 0;

    virtual bool openWithDefaultApplication(const QString &path) = 0;

    // Waits without freezing: the window keeps painting and its Cancel keeps working.
    virtual void wait(int milliseconds) = 0;

    // Full path of the editor's own executable.
    virtual QString ownExecutable() const = 0;
};

// Stands in where no desktop can be reached (tests of other things, no X11 session).
class UnavailableDesktopServices : public DesktopServices
{
public:
    bool available() const override { return false; }
    QString unavailableReason() const override
    {
        return QStringLiteral("Захват позиции в документах и открытие документов по ссылке недоступны: нет сеанса X11.");
    }
    quint64 foregroundWindow() override { return 0; }
    QString windowExecutable(quint64) override { return {}; }
    QString windowClass(quint64) override { return {}; }
    QList<DesktopWindow> topLevelWindows() override { return {}; }
    bool isMinimised(quint64) override { return false; }
    void minimise(quint64) override {}
    void restore(quint64) override {}
    void activate(quint64) override {}
    void focusOwnWindow() override {}
    bool sendCopyKeystroke() override { return false; }
    QString clipboardText() override { return {}; }
    QString selectionText() override { return {}; }
    bool openWithDefaultApplication(const QString &) override { return false; }
    void wait(int) override {}
    QString ownExecutable() const override { return {}; }
};
