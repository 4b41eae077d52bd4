#pragma once

#include "testdoubles.h"
#include "content/capturecontroller.h"
#include "services/mousehook.h"
#include "contentview/sectionpage.h"
#include "content/tvsection.h"
#include "session/tundotype.h"
#include "services/usermessages.h"

#include <QStringList>
#include <QWidget>

class QTabWidget;

// What the main window gives the three list pages: tabs, the saved flag, the undo record,
// the capture and the event log.
class TestHost : public QWidget, public MouseHookListener
{
public:
    TestHost();
    ~TestHost() override;

    SectionPage *page(int index) const { return m_pages[index]; }
    SectionPage *activePage() const;
    void setActiveTab(int index);
    void addServiceRows();
    // The undo command for the kinds the lists own.
    void undo();

    void OnMouseRequest(const QString &) override {}

    TVSection sections[3];
    QTabWidget *tabs;
    FakeMouseHook hook;
    RecordingMessages messages;
    CaptureController capture;
    TUndoType undoRecord;
    QStringList events;
    bool saved = true;
    bool fileKnown = false;

private:
    SectionPage *m_pages[3];
};
