#pragma once

#include "content/capturecontroller.h"
#include "services/mousehook.h"
#include "contentview/sectionpage.h"
#include "model/tundotype.h"
#include "services/usermessages.h"

#include <QStringList>
#include <QWidget>

class QTabWidget;

// Stands in for the hook library.
class FakeMouseHook : public MouseHook
{
public:
    bool StartMouseHook(int mode, MouseHookListener *) override
    {
        calls << QStringLiteral("start %1").arg(mode);
        return startResult;
    }
    bool StopMouseHook() override
    {
        calls << QStringLiteral("stop");
        return stopResult;
    }
    QStringList calls;
    bool startResult = true;
    bool stopResult = true;
};

class RecordedMessages : public UserMessages
{
public:
    void showError(const QString &caption, const QString &text) override { shown << caption + QLatin1Char('|') + text; }
    void showInformation(const QString &caption, const QString &text) override { shown << caption + QLatin1Char('|') + text; }
    QStringList shown;
};

// What the main window gives the three list pages: tabs, the saved flag, the undo record,
// the capture and the event log.
class TestHost : public QWidget, public MouseHookListener
{
public:
    TestHost();

    SectionPage *page(int index) const { return m_pages[index]; }
    SectionPage *activePage() const;
    void setActiveTab(int index);
    void addServiceRows();
    // The undo command for the kinds the lists own.
    void undo();

    void OnMouseRequest(const QString &) override {}

    QTabWidget *tabs;
    FakeMouseHook hook;
    RecordedMessages messages;
    CaptureController capture;
    TUndoType undoRecord;
    QStringList events;
    bool saved = true;
    bool fileKnown = false;

private:
    SectionPage *m_pages[3];
};
