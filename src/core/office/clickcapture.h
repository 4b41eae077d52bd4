#pragma once

#include "content/capturemodes.h"
#include "office/selectionsettling.h"
#include "office/tgetdocmessage.h"
#include "services/officeselectionlistener.h"

#include <QList>
#include <QString>

#include <functional>

class PositionReader;
class TVSection;
class UserMessages;
class TUndoType;

// What a click does while a capture mode is on: the clicked position becomes the current
// row's link (link capture) or the selected text its text (text capture), each with its
// undo record. A click is what the hook saw, or a selection the office's watch reported
// once it has settled (SelectionSettling); the hook leaves the office's windows to the
// watch while that is attached. An immediate second capture of the same place (the second
// half of a double click) is not used.
class ClickCapture : public OfficeSelectionListener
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
    void OnOfficeSelection(quint64 document) override;
    void OnOfficeFocus(quint64 document) override;
    // Whether a selection the office reported waits to settle.
    bool selectionWaiting() const { return m_settling.waiting(); }

    TGetDocMessage LastDocMessage; // the last capture that read a position

    static QString releaseEvent() { return QStringLiteral("MWM_LBUTTONUP"); }

private:
    // A click of the hook, or a settled selection of an office document.
    struct Request
    {
        bool fromOffice = false;
        quint64 document = 0;
    };

    void take(const Request &request);
    void handle(const Request &request);
    bool isRepeat(const TGetDocMessage &message);

    PositionReader &m_reader;
    UserMessages &m_messages;
    TUndoType &m_undo;
    std::function<TVSection *()> m_activeList;
    std::function<QString()> m_directory;
    std::function<CaptureModes()> m_modes;
    bool m_repeatClick = false; // a second click on the same place takes nothing
    bool m_busy = false;
    QList<Request> m_waiting; // clicks reported while one was being read, handled after it
    SelectionSettling m_settling{[this](quint64 document) { take({true, document}); }};
};
