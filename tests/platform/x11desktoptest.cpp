// The desktop on a real X server with openbox: the window list, the active window and
// its program, minimising and activating, the copy keystroke (never into a terminal),
// and the hook's reports reaching the listener on the GUI thread.
#include "x11desktopservices.h"
#include "x11mousehook.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include "desktopdriving.h"

#include <gtest/gtest.h>

// Xlib last: its macros break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace DesktopDriving;

// Processes events until the condition holds or two seconds pass.

class RecordingListener : public MouseHookListener
{
public:
    void OnMouseRequest(const QString &eventName) override
    {
        names << eventName;
        onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
    }
    QStringList names;
    bool onGuiThread = true;
};

class X11DesktopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.available()) << desktop.unavailableReason().toStdString();
        window.setWindowTitle(QStringLiteral("Окно проверки"));
        window.setGeometry(100, 100, 400, 200);
        edit = new QLineEdit(QStringLiteral("выделенный текст"), &window);
        edit->setGeometry(10, 10, 300, 30);
        window.show();
        ASSERT_TRUE(settle([this] { return desktop.topLevelWindows().size() > 0 && desktop.foregroundWindow() == window.winId(); }));
    }

    X11DesktopServices desktop;
    QWidget window;
    QLineEdit *edit = nullptr;
};

}

TEST_F(X11DesktopTest, TheWindowListNamesOurWindowAndItsProgram)
{
    const QList<DesktopWindow> windows = desktop.topLevelWindows();
    ASSERT_FALSE(windows.isEmpty());
    EXPECT_EQ(windows.first().id, window.winId()) << "the active window is on top";
    EXPECT_EQ(windows.first().title, QStringLiteral("Окно проверки"));
    EXPECT_EQ(desktop.windowExecutable(window.winId()), QApplication::applicationFilePath());
    EXPECT_EQ(desktop.windowExecutable(window.winId()), desktop.ownExecutable());
    EXPECT_FALSE(desktop.windowClass(window.winId()).isEmpty());
}

TEST_F(X11DesktopTest, MinimisingAndActivating)
{
    QWidget other;
    other.setWindowTitle(QStringLiteral("Другое окно"));
    other.setGeometry(600, 400, 200, 100);
    other.show();
    ASSERT_TRUE(settle([&] { return desktop.foregroundWindow() == other.winId(); }));

    desktop.minimise(window.winId());
    EXPECT_TRUE(settle([&] { return desktop.isMinimised(window.winId()); }));
    desktop.activate(window.winId());
    EXPECT_TRUE(settle([&] { return !desktop.isMinimised(window.winId()) && desktop.foregroundWindow() == window.winId(); }));

    // A click makes the clicked window the foreground one.
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("450"), QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(settle([&] { return desktop.foregroundWindow() == other.winId(); }));
}

TEST_F(X11DesktopTest, TheCopyKeystrokeCopiesTheSelection)
{
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("старое"));
    ASSERT_TRUE(desktop.sendCopyKeystroke());
    EXPECT_TRUE(settle([&] { return desktop.clipboardText() == QStringLiteral("выделенный текст"); })) << desktop.clipboardText().toStdString();
    EXPECT_EQ(desktop.selectionText(), QStringLiteral("выделенный текст"));
}

TEST_F(X11DesktopTest, NoKeystrokeGoesIntoATerminal)
{
    Display *display = XOpenDisplay(nullptr);
    const Window terminal = XCreateSimpleWindow(display, DefaultRootWindow(display), 300, 300, 300, 200, 0, 0, 0xffffff);
    XClassHint hint{const_cast<char *>("xterm"), const_cast<char *>("XTerm")};
    XSetClassHint(display, terminal, &hint);
    XMapWindow(display, terminal);
    XFlush(display);
    desktop.activate(terminal);
    ASSERT_TRUE(settle([&] { return desktop.foregroundWindow() == terminal; }));
    EXPECT_EQ(desktop.windowClass(terminal), QStringLiteral("XTerm"));
    EXPECT_FALSE(desktop.sendCopyKeystroke());
    XDestroyWindow(display, terminal);
    XCloseDisplay(display);
}

TEST_F(X11DesktopTest, TheHookReportsToTheListenerOnTheGuiThread)
{
    X11MouseHook hook;
    RecordingListener listener;
    EXPECT_FALSE(hook.StartMouseHook(1, &listener)) << "no window to report to yet";
    hook.setTargetWindow(window.winId());
    ASSERT_TRUE(hook.StartMouseHook(1, &listener));
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("900"), QStringLiteral("800"), QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(settle([&] { return !listener.names.isEmpty(); }));
    pause(1000); // anything more would arrive now
    EXPECT_EQ(listener.names, QStringList({QStringLiteral("MWM_LBUTTONUP")}));
    EXPECT_TRUE(listener.onGuiThread);
    EXPECT_TRUE(hook.StopMouseHook());
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
