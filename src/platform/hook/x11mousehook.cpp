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

bool X11MouseHook::StartMouseHook(int mode, MouseHookListener *listener)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || m_window == 0)
        return false;
    m_requestType = internAtom(connection, GEOLREP_MOUSE_REQUEST_ATOM);
    if (m_requestType == 0 || !::StartMouseHook(mode, static_cast<unsigned long>(m_window)))
        return false;
    if (!m_filtering) {
        qGuiApp->installNativeEventFilter(this);
        m_filtering = true;
    }
    m_listener = listener;
    return true;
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
