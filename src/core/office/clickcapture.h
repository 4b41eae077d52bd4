#pragma once

#include "content/capturemodes.h"
#include "office/tgetdocmessage.h"

#include <QString>

#include <functional>

class PositionReader;
class TVSection;
class UserMessages;
class TUndoType;

// What a click seen by the hook does while a capture mode is on: the clicked position
// becomes the current row's link (link capture) or the selected text its text (text
// capture), each with its undo record. An immediate second capture of the same place
// (the second half of a double click) is not used.
class ClickCapture
{
public:
    ClickCapture(PositionReader &reader, UserMessages &messages, TUndoType &undo)
        : m_reader(reader), m_messages(messages), m_undo(undo)
    {
    }

    // The list of the page in front (none on the other pages) and the description's directory.
    void setActiveList(std::function<TVSection *()> activeList) { m_activeList = std::move(activeList); }
    void setDescriptionDirectory(std::function<QString()> directory) { m_directory = std::move(directory); }
    // What a click is taken for at the time (the capture buttons' state); unset: nothing.
    void setModes(std::function<CaptureModes()> modes) { m_modes = std::move(modes); }

    void OnMouseRequest(const QString &eventName);

    TGetDocMessage LastDocMessage; // the last capture that read a position

    static QString releaseEvent() { return QStringLiteral("MWM_LBUTTONUP"); }

private:
    void handle();
    bool isRepeat(const TGetDocMessage &message);

    PositionReader &m_reader;
    UserMessages &m_messages;
    TUndoType &m_undo;
    std::function<TVSection *()> m_activeList;
    std::function<QString()> m_directory;
    std::function<CaptureModes()> m_modes;
    bool m_repeatClick = false; // a second click on the same place takes nothing
    bool m_busy = false;
    int m_waiting = 0; // clicks reported while one was being read, handled after it
};
