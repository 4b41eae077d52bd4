#include "x11desktopservices.h"

// Qt before X11: Xlib's macros break Qt's headers.
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>

namespace {

struct XFreeDeleter
{
    void operator()(void *data) const
    {
        if (data)
            XFree(data);
    }
};

// WM_CLASS classes of terminals: a Ctrl+C there interrupts the running program.
bool isTerminalClass(const QString &windowClass)
{
    const QString name = windowClass.toLower();
    static const QStringList terminals = {QStringLiteral("term"),    QStringLiteral("rxvt"),    QStringLiteral("konsole"), QStringLiteral("alacritty"),
                                          QStringLiteral("kitty"),   QStringLiteral("tilix"),   QStringLiteral("terminator"),
                                          QStringLiteral("foot"),    QStringLiteral("wezterm"), QStringLiteral("sakura"),
                                          QStringLiteral("guake"),   QStringLiteral("yakuake"), QStringLiteral("st-256color")};
    for (const QString &terminal : terminals) {
        if (name.contains(terminal))
            return true;
    }
    return false;
}

}

// A program holding the pseudo-terminal master runs terminals, whatever its window class.
bool holdsTerminal(const QString &pid)
{
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &descriptor : descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(descriptors.filePath(descriptor)).symLinkTarget() == QStringLiteral("/dev/ptmx"))
            return true;
    }
    return false;
}

X11DesktopServices::X11DesktopServices()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        m_unavailableReason = QStringLiteral("Захват позиции в документах и открытие документов по ссылке работают только в сеансе X11. "
                                             "Запустите редактор в сеансе X11 или с переменной окружения QT_QPA_PLATFORM=xcb.");
        return;
    }
    m_display = XOpenDisplay(nullptr);
    if (!m_display) {
        m_unavailableReason = QStringLiteral("Нет связи с X-сервером: захват позиции в документах и открытие документов по ссылке недоступны.");
        return;
    }
    if (windowListProperty(DefaultRootWindow(m_display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty()) {
        m_unavailableReason = QStringLiteral("Не найден оконный менеджер: захват позиции в документах и открытие документов по ссылке "
                                             "требуют сеанса X11 с оконным менеджером.");
    }
}

X11DesktopServices::~X11DesktopServices()
{
    if (m_display)
        XCloseDisplay(m_display);
}

bool X11DesktopServices::available() const
{
    return m_display && m_unavailableReason.isEmpty();
}

QList<unsigned long> X11DesktopServices::windowListProperty(quint64 window, const char *name, unsigned long type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *raw = nullptr;
    const Atom property = XInternAtom(m_display, name, False);
    if (XGetWindowProperty(m_display, Window(window), property, 0, 65536, False, type, &actualType, &format, &count, &after, &raw) != Success)
        return {};
    const std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    if (!raw || format != 32)
        return {};
    const auto *values = reinterpret_cast<const unsigned long *>(raw); // 32-bit items arrive as longs
    return QList<unsigned long>(values, values + count);
}

quint64 X11DesktopServices::activeWindow()
{
    const QList<unsigned long> active = windowListProperty(DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.isEmpty() ? 0 : active.first();
}

QList<quint64> X11DesktopServices::clientsTopFirst()
{
    const QList<unsigned long> stacking = windowListProperty(DefaultRootWindow(m_display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
    return QList<quint64>(stacking.rbegin(), stacking.rend());
}

// The top-most visible client window that holds the pointer.
quint64 X11DesktopServices::clientUnderPointer()
{
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return 0;
    for (quint64 client : clientsTopFirst()) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, Window(client), &attributes) || attributes.map_state != IsViewable)
            continue;
        int left = 0, top = 0;
        Window unused = 0;
        XTranslateCoordinates(m_display, Window(client), root, 0, 0, &left, &top, &unused);
        if (rootX >= left && rootX < left + attributes.width && rootY >= top && rootY < top + attributes.height)
            return client;
    }
    return 0;
}

// Focus follows a click a little later: the window under the pointer is given a moment
// to become the active one.
quint64 X11DesktopServices::foregroundWindow()
{
    if (!available())
        return 0;
    const quint64 clicked = clientUnderPointer();
    const QDeadlineTimer limit(FocusSettleLimit);
    quint64 active = activeWindow();
    while (clicked != 0 && active != clicked && !limit.hasExpired()) {
        QThread::msleep(5);
        active = activeWindow();
    }
    // The raw release reaches the editor before the clicked program has handled the
    // click: it is given a moment to move its cursor to the clicked place.
    wait(ClickSettle);
    return active;
}

QString X11DesktopServices::windowExecutable(quint64 window)
{
    if (!available() || window == 0)
        return {};
    const QList<unsigned long> pid = windowListProperty(window, "_NET_WM_PID", XA_CARDINAL);
    if (pid.isEmpty())
        return {};
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid.first())).symLinkTarget();
}

QString X11DesktopServices::windowClass(quint64 window)
{
    if (!available() || window == 0)
        return {};
    XClassHint hint{nullptr, nullptr};
    if (!XGetClassHint(m_display, Window(window), &hint))
        return {};
    const QString result = QString::fromLocal8Bit(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return result;
}

QString X11DesktopServices::title(quint64 window)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *raw = nullptr;
    const Atom name = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    if (XGetWindowProperty(m_display, Window(window), name, 0, 4096, False, utf8, &actualType, &format, &count, &after, &raw) == Success && raw) {
        const std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
        if (format == 8)
            return QString::fromUtf8(reinterpret_cast<const char *>(raw), qsizetype(count));
    }
    char *legacy = nullptr;
    if (XFetchName(m_display, Window(window), &legacy) && legacy) {
        const std::unique_ptr<char, XFreeDeleter> data(legacy);
        return QString::fromLocal8Bit(legacy);
    }
    return {};
}

QList<DesktopWindow> X11DesktopServices::topLevelWindows()
{
    QList<DesktopWindow> windows;
    if (!available())
        return windows;
    for (quint64 client : clientsTopFirst())
        windows.append({client, windowClass(client), title(client), isMinimised(client)});
    return windows;
}

bool X11DesktopServices::isMinimised(quint64 window)
{
    if (!available() || window == 0)
        return false;
    const Atom hidden = XInternAtom(m_display, "_NET_WM_STATE_HIDDEN", False);
    return windowListProperty(window, "_NET_WM_STATE", XA_ATOM).contains(hidden);
}

void X11DesktopServices::minimise(quint64 window)
{
    if (!available() || window == 0)
        return;
    XIconifyWindow(m_display, Window(window), DefaultScreen(m_display));
    XFlush(m_display);
}

void X11DesktopServices::restore(quint64 window)
{
    activate(window); // the window manager restores a window it is asked to activate
}

void X11DesktopServices::activate(quint64 window)
{
    if (!available() || window == 0)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // a pager-like request: the user asked for this window
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_display);
}

void X11DesktopServices::focusOwnWindow()
{
    if (m_ownWindow)
        m_ownWindow->requestActivate();
}

bool X11DesktopServices::sendCopyKeystroke()
{
    if (!available())
        return false;
    const quint64 front = activeWindow();
    const QList<unsigned long> pid = windowListProperty(front, "_NET_WM_PID", XA_CARDINAL);
    if (isTerminalClass(windowClass(front)) || (!pid.isEmpty() && holdsTerminal(QString::number(pid.first()))))
        return false;
    const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
    const KeyCode letter = XKeysymToKeycode(m_display, XK_c);
    if (control == 0 || letter == 0)
        return false;
    // Held modifiers would turn the copy into another command: they are let go first.
    char keys[32] = {};
    XQueryKeymap(m_display, keys);
    QList<KeyCode> held;
    for (KeySym modifier : {XK_Shift_L, XK_Shift_R, XK_Alt_L, XK_Alt_R, XK_Super_L, XK_Super_R}) {
        const KeyCode code = XKeysymToKeycode(m_display, modifier);
        if (code != 0 && (keys[code / 8] & (1 << (code % 8)))) {
            held.append(code);
            XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        }
    }
    XTestFakeKeyEvent(m_display, control, True, CurrentTime);
    XTestFakeKeyEvent(m_display, letter, True, CurrentTime);
    XTestFakeKeyEvent(m_display, letter, False, CurrentTime);
    XTestFakeKeyEvent(m_display, control, False, CurrentTime);
    for (KeyCode code : held)
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XFlush(m_display);
    return true;
}

QString X11DesktopServices::clipboardText()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

QString X11DesktopServices::selectionText()
{
    return QGuiApplication::clipboard()->text(QClipboard::Selection);
}

bool X11DesktopServices::openWithDefaultApplication(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void X11DesktopServices::wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
}

QString X11DesktopServices::ownExecutable() const
{
    return QCoreApplication::applicationFilePath();
}
