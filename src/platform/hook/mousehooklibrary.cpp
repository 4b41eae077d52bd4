// Observes left-button releases with XInput2 raw events on a connection and a thread of
// its own. Raw events are seen for clicks in every program without taking them away.
#include "mousehooklibrary.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

constexpr int LeftButton = 1;
constexpr char EventName[] = "MWM_LBUTTONUP";

class Watcher
{
public:
    int start(Window target)
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return MouseHookNoDisplay;
        int opcode = 0, event = 0, error = 0;
        int major = 2, minor = 2; // 2.0 loses releases during another program's implicit grab
        if (!XQueryExtension(m_display, "XInputExtension", &opcode, &event, &error)
            || XIQueryVersion(m_display, &major, &minor) != Success || (major == 2 && minor < 1)) {
            closeDisplay();
            return MouseHookNoXInput2;
        }
        m_opcode = opcode;
        m_target = target;
        m_requestType = XInternAtom(m_display, GEOLREP_MOUSE_REQUEST_ATOM, False);
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_RawButtonRelease);
        XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits}; // all devices would report twice
        XISelectEvents(m_display, DefaultRootWindow(m_display), &mask, 1);
        XSync(m_display, False);
        if (pipe2(m_wake, O_CLOEXEC) != 0) {
            closeDisplay();
            return MouseHookSystemFailure;
        }
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::system_error &) {
            close(m_wake[0]);
            close(m_wake[1]);
            closeDisplay();
            return MouseHookSystemFailure;
        }
        return MouseHookStarted;
    }

    void stop()
    {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = write(m_wake[1], &byte, 1);
        m_thread.join();
        close(m_wake[0]);
        close(m_wake[1]);
        closeDisplay();
    }

private:
    void run()
    {
        pollfd fds[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        for (;;) {
            while (XPending(m_display))
                handleNext();
            if (poll(fds, 2, -1) < 0 && errno != EINTR)
                return;
            if (fds[1].revents & POLLIN)
                return;
            if (fds[0].revents & (POLLERR | POLLHUP))
                return; // the X server went away
        }
    }

    void handleNext()
    {
        XEvent event;
        XNextEvent(m_display, &event);
        XGenericEventCookie *cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != m_opcode || !XGetEventData(m_display, cookie))
            return;
        const bool leftRelease = cookie->evtype == XI_RawButtonRelease && static_cast<XIRawEvent *>(cookie->data)->detail == LeftButton;
        XFreeEventData(m_display, cookie);
        if (leftRelease)
            report();
    }

    void report()
    {
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = m_target;
        message.xclient.message_type = m_requestType;
        message.xclient.format = 8;
        std::memcpy(message.xclient.data.b, EventName, sizeof EventName);
        XSendEvent(m_display, m_target, False, NoEventMask, &message);
        XFlush(m_display);
    }

    void closeDisplay()
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_display = nullptr;
    }

    Display *m_display = nullptr;
    Window m_target = 0;
    Atom m_requestType = 0;
    int m_opcode = 0;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

std::mutex guard;
Watcher *running = nullptr;
int lastStartError = MouseHookStarted;

}

bool StartMouseHook(int, unsigned long window)
{
    const std::lock_guard lock(guard);
    if (running || window == 0) {
        lastStartError = running ? MouseHookRunning : MouseHookNoWindow;
        return false;
    }
    auto *watcher = new Watcher;
    lastStartError = watcher->start(window);
    if (lastStartError != MouseHookStarted) {
        delete watcher;
        return false;
    }
    running = watcher;
    return true;
}

bool StopMouseHook()
{
    const std::lock_guard lock(guard);
    if (!running)
        return false;
    running->stop();
    delete running;
    running = nullptr;
    return true;
}

int MouseHookStartError()
{
    const std::lock_guard lock(guard);
    return lastStartError;
}
