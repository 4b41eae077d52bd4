// The desktop on a real X server with openbox: the window list, the active window and
// its program, minimising and activating, the copy keystroke (never into a terminal),
// and the hook's reports reaching the listener on the GUI thread.
#include "mousehooklibrary.h"
#include "x11desktopservices.h"
#include "x11mousehook.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include "desktopdriving.h"

#include <gtest/gtest.h>

#include <xcb/xcb.h>

// Xlib last: its macros break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace DesktopDriving;

// Keeps every event name in the order it arrived, and whether every call so far ran on the thread
// that owns qApp; the test compares names against an exact list, so a duplicate report shows up.
class RecordingListener : public MouseHookListener
{
public:
    void OnMouseRequest(const QString &eventName) override
    {
        names << eventName;
        // Latches: once a call arrives on another thread, the flag stays false whatever later
        // calls do.
        onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
    }
    QStringList names;
    bool onGuiThread = true;
};

// Counts the hook's reports that reach a window.
class ReportsTo : public QAbstractNativeEventFilter
{
public:
    // Interns the atom through its own short-lived Xlib connection; an atom's id is the same on
    // every connection to the server. Counting starts only once the filter is installed here.
    explicit ReportsTo(quint64 window) : m_window(window)
    {
        Display *display = XOpenDisplay(nullptr);
        m_type = XInternAtom(display, GEOLREP_MOUSE_REQUEST_ATOM, False);
        XCloseDisplay(display);
        qApp->installNativeEventFilter(this);
    }
    ~ReportsTo() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        auto *event = static_cast<xcb_generic_event_t *>(message);
        // Masking with 0x7f drops the bit X sets on events delivered through SendEvent, so client
        // messages sent by another client still compare equal to XCB_CLIENT_MESSAGE.
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            auto *client = reinterpret_cast<xcb_client_message_event_t *>(event);
            count += client->window == m_window && client->type == m_type ? 1 : 0;
        }
        // Never consumes the event, so the other filters and Qt still receive it.
        return false;
    }

    int count = 0;

private:
    quint64 m_window;
    quint64 m_type = 0;
};

class X11DesktopTest : public testing::Test
{
protected:
    // Every test fails here, with the service's own reason, when no usable X desktop is found. The
    // test then waits until the window manager has listed the window and made it the foreground
    // one, because mapping and focusing happen asynchronously.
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
    // Expects the list to put the active window first; SetUp made this window active.
    EXPECT_EQ(windows.first().id, window.winId()) << "the active window is on top";
    EXPECT_EQ(windows.first().title, QStringLiteral("Окно проверки"));
    // The window belongs to this test process, so both look-ups must give the test binary's own
    // path.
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
    // Another window takes the foreground first, so that activating the test window later is a
    // real change.
    ASSERT_TRUE(settle([&] { return desktop.foregroundWindow() == other.winId(); }));

    desktop.minimise(window.winId());
    EXPECT_TRUE(settle([&] { return desktop.isMinimised(window.winId()); }));
    desktop.activate(window.winId());
    EXPECT_TRUE(settle([&] { return !desktop.isMinimised(window.winId()) && desktop.foregroundWindow() == window.winId(); }));

    // A click makes the clicked window the foreground one.
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("700"), QStringLiteral("450"), QStringLiteral("click"), QStringLiteral("1")}));
    // 700,450, the point clicked above, lies inside the other window (600..800 by 400..500) and
    // outside the test window (100..500 by 100..300), so the foreground must move back to the
    // other window.
    EXPECT_TRUE(settle([&] { return desktop.foregroundWindow() == other.winId(); }));
}

TEST_F(X11DesktopTest, TheCopyKeystrokeCopiesTheSelection)
{
    edit->setFocus();
    edit->selectAll();
    // The clipboard is first set to different text, so it can only match afterwards if the
    // keystroke copied the line edit's selection.
    QApplication::clipboard()->setText(QStringLiteral("старое"));
    ASSERT_TRUE(desktop.sendCopyKeystroke());
    EXPECT_TRUE(settle([&] { return desktop.clipboardText() == QStringLiteral("выделенный текст"); })) << desktop.clipboardText().toStdString();
    EXPECT_EQ(desktop.selectionText(), QStringLiteral("выделенный текст"));
}

TEST_F(X11DesktopTest, NoKeystrokeGoesIntoATerminal)
{
    Display *display = XOpenDisplay(nullptr);
    // A bare window with no terminal program behind it: only the class hint set below marks it as
    // a terminal.
    const Window terminal = XCreateSimpleWindow(display, DefaultRootWindow(display), 300, 300, 300, 200, 0, 0, 0xffffff);
    XClassHint hint{const_cast<char *>("xterm"), const_cast<char *>("XTerm")};
    XSetClassHint(display, terminal, &hint);
    XMapWindow(display, terminal);
    // Flushing sends the map request to the server before activate asks the window manager to
    // raise the window.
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
    EXPECT_FALSE(hook.StartMouseHook(1, &listener).started) << "no window to report to yet";
    hook.setTargetWindow(window.winId());
    ASSERT_TRUE(hook.StartMouseHook(1, &listener).started);
    const ReportsTo reports(window.winId()); // after the hook's filter, so that it sees each report first
    // 900,800 lies outside the test window; the hook still reports the click to its target window.
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("900"), QStringLiteral("800"), QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(settle([&] { return !listener.names.isEmpty(); })) << "the click reported";
    EXPECT_TRUE(listener.onGuiThread);
    EXPECT_TRUE(hook.StopMouseHook());

    // Whatever the first run still sent arrives before what a later run sends: the X server
    // keeps their order. A click reported to another window marks that point.
    QWidget later;
    X11MouseHook laterHook;
    RecordingListener laterListener;
    // later is never shown, but winId() gives it a native window, which the second hook takes as
    // its target.
    laterHook.setTargetWindow(later.winId());
    ASSERT_TRUE(laterHook.StartMouseHook(1, &laterListener).started);
    // Clicks where the pointer already rests, at 900,800.
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    EXPECT_TRUE(settle([&] { return !laterListener.names.isEmpty(); })) << "the later run's click reported";
    EXPECT_TRUE(laterHook.StopMouseHook());
    // Only messages to the first window are counted, and the second run reports to its own window.
    // Once the later click's report has arrived, any late message from the first run has arrived
    // too, so exactly one counted report means the first click was sent once.
    EXPECT_EQ(reports.count, 1) << "the click reported once";
    EXPECT_EQ(listener.names, QStringList({QStringLiteral("MWM_LBUTTONUP")})) << "and handed on once";
}

int main(int argc, char **argv)
{
    // QApplication must exist before any test runs, because the fixture builds widgets and the
    // filters and listener use qApp.
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
