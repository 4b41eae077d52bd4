#include "x11mousehook.h"

#include "mousehooklibrary.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstring>

namespace {

xcb_connection_t *qtConnection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

quint32 internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

}

X11MouseHook::X11MouseHook() = default;

X11MouseHook::~X11MouseHook()
{
    if (m_listener)
        ::StopMouseHook();
    if (m_filtering && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

QString X11MouseHook::platformReason(const QString &platformName)
{
    if (platformName == QStringLiteral("wayland"))
        return QStringLiteral("Редактор работает в сеансе Wayland, где щелчки в других программах ему не видны. "
                              "Запустите редактор с переменной окружения QT_QPA_PLATFORM=xcb.");
    if (platformName == QStringLiteral("xcb"))
        return QStringLiteral("Нет связи с X-сервером: щелчки в других программах не видны.");
    return QStringLiteral("Редактор запущен не в сеансе X11 (платформа «%1»): щелчки в других программах не видны.").arg(platformName);
}

QString X11MouseHook::libraryReason(int code)
{
    switch (code) {
    case MouseHookNoWindow:
        return QStringLiteral("Окно редактора ещё не создано: наблюдению некуда сообщать о щелчках.");
    case MouseHookRunning:
        return QStringLiteral("Наблюдение за щелчками уже запущено.");
    case MouseHookNoDisplay:
        return QStringLiteral("Нет связи с X-сервером: щелчки в других программах не видны.");
    case MouseHookNoXInput2:
        return QStringLiteral("X-сервер не поддерживает расширение XInput 2.1 или новее: щелчки в других программах не видны.");
    default:
        return QStringLiteral("Не удалось запустить наблюдение за щелчками: системе не хватило ресурсов.");
    }
}

WatchStart X11MouseHook::StartMouseHook(int mode, MouseHookListener *listener)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return {false, platformReason(qGuiApp ? QGuiApplication::platformName() : QString())};
    if (m_window == 0)
        return {false, libraryReason(MouseHookNoWindow)};
    m_requestType = internAtom(connection, GEOLREP_MOUSE_REQUEST_ATOM);
    if (m_requestType == 0)
        return {false, platformReason(QStringLiteral("xcb"))};
    if (!::StartMouseHook(mode, static_cast<unsigned long>(m_window)))
        return {false, libraryReason(MouseHookStartError())};
    if (!m_filtering) {
        qGuiApp->installNativeEventFilter(this);
        m_filtering = true;
    }
    m_listener = listener;
    return {true, QString()};
}

bool X11MouseHook::StopMouseHook()
{
    if (!::StopMouseHook())
        return false;
    m_listener = nullptr;
    return true;
}

bool X11MouseHook::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_listener || eventType != "xcb_generic_event_t")
        return false;
    auto *event = static_cast<xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    auto *client = reinterpret_cast<xcb_client_message_event_t *>(event);
    if (client->type != m_requestType || client->window != m_window)
        return false;
    // The handler copies the name first: the event is gone once the filter returns.
    const QString name = QString::fromLatin1(reinterpret_cast<const char *>(client->data.data8),
                                             qsizetype(strnlen(reinterpret_cast<const char *>(client->data.data8), 20)));
    m_listener->OnMouseRequest(name);
    return true;
}
