// The hook library on a real X server: each left-button release anywhere is reported
// once to the given window, other buttons are not, and it starts and stops cleanly.
#include "mousehooklibrary.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <utility>

#include <poll.h>

// Xlib last: its macros (None, Bool, Status) break the headers above.
#include <X11/Xlib.h>

namespace {

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

void xdotool(const QStringList &arguments)
{
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(QLatin1Char(' ')).toStdString();
}

int entries(const char *directory)
{
    return int(QDir(QString::fromLatin1(directory)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

class HookLibraryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        XSetErrorHandler(ignoreErrors);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "the test runs on an X server";
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 200, 0, 0, 0);
        marker = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        requestType = XInternAtom(display, GEOLREP_MOUSE_REQUEST_ATOM, False);
        XSync(display, False);
    }

    void TearDown() override
    {
        XDestroyWindow(display, marker);
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    // Takes in the reports that have arrived until the condition holds; false when ten seconds pass first.
    bool readUntil(const std::function<bool()> &condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type != ClientMessage || event.xclient.message_type != requestType)
                    continue;
                const QString name = QString::fromLatin1(event.xclient.data.b, int(strnlen(event.xclient.data.b, 20)));
                (event.xclient.window == window ? toWindow : toMarker) << name;
            }
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() >= end)
                return false;
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 50);
        }
    }

    // The reports of the run that ends now, once it has sent the expected number. Whatever
    // it sent arrives before what a later run sends (the X server keeps the order), so a
    // click reported to the marker window by a run after it shows that nothing more is coming.
    QStringList reportsOfRun(int expected)
    {
        EXPECT_TRUE(readUntil([&] { return toWindow.size() >= expected; })) << expected << " reports expected, " << toWindow.size() << " came";
        EXPECT_TRUE(StopMouseHook());
        return reportsUntilMarked();
    }

    // What reached the window until a click is reported to the marker window.
    QStringList reportsUntilMarked()
    {
        if (!StartMouseHook(1, marker)) {
            ADD_FAILURE() << "the marking run started";
            return toWindow;
        }
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        EXPECT_TRUE(readUntil([&] { return !toMarker.isEmpty(); })) << "the marking click reported";
        EXPECT_TRUE(StopMouseHook());
        toMarker.clear();
        return std::exchange(toWindow, {});
    }

    Display *display = nullptr;
    Window window = 0;
    Window marker = 0;
    Atom requestType = 0;
    QStringList toWindow;
    QStringList toMarker;
};

}

TEST_F(HookLibraryTest, EachLeftReleaseIsReportedOnce)
{
    ASSERT_TRUE(StartMouseHook(1, window));
    xdotool({QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("500"), QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_EQ(reportsOfRun(1), QStringList({QStringLiteral("MWM_LBUTTONUP")}));
    ASSERT_TRUE(StartMouseHook(1, window));
    xdotool({QStringLiteral("click"), QStringLiteral("3")});
    xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    EXPECT_EQ(reportsOfRun(2).size(), 2) << "a right click is not reported; two left clicks are";
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(reportsUntilMarked().isEmpty()) << "nothing arrives after the stop";
}

TEST_F(HookLibraryTest, StartsAndStopsAHundredTimesWithoutLeaking)
{
    EXPECT_FALSE(StopMouseHook()) << "nothing runs yet";
    EXPECT_FALSE(StartMouseHook(1, 0)) << "no window to report to";
    const int files = entries("/proc/self/fd");
    const int threads = entries("/proc/self/task");
    for (int round = 0; round < 100; ++round) {
        ASSERT_TRUE(StartMouseHook(1, window)) << round;
        if (round == 0) {
            EXPECT_FALSE(StartMouseHook(1, window)) << "a running hook is not started twice";
        }
        ASSERT_TRUE(StopMouseHook()) << round;
    }
    EXPECT_EQ(entries("/proc/self/fd"), files);
    EXPECT_EQ(entries("/proc/self/task"), threads);
    ASSERT_TRUE(StartMouseHook(1, window));
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_EQ(reportsOfRun(1).size(), 1) << "it still reports after the rounds";
}

TEST_F(HookLibraryTest, AFailedStartTellsWhy)
{
    EXPECT_FALSE(StartMouseHook(1, 0));
    EXPECT_EQ(MouseHookStartError(), MouseHookNoWindow);
    ASSERT_TRUE(StartMouseHook(1, window));
    EXPECT_EQ(MouseHookStartError(), MouseHookStarted);
    EXPECT_FALSE(StartMouseHook(1, window));
    EXPECT_EQ(MouseHookStartError(), MouseHookRunning);
    ASSERT_TRUE(StopMouseHook());
    // A display nobody serves: the watcher's own connection fails.
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":4093");
    EXPECT_FALSE(StartMouseHook(1, window));
    EXPECT_EQ(MouseHookStartError(), MouseHookNoDisplay);
    qputenv("DISPLAY", display);
    EXPECT_TRUE(StartMouseHook(1, window));
    EXPECT_TRUE(StopMouseHook());
}
