#pragma once

#include "app/filedialogs.h"
#include "app/missingvaluewindowprompt.h"
#include "app/tfrmmain.h"
#include "app/userquestions.h"
#include "dialogs/messageboxmessages.h"
#include "services/documentconverter.h"
#include "services/officesuite.h"
#include "services/textlayout.h"
#include "services/workbooksheets.h"
#include "popplerpagecounter.h"
#include "x11desktopservices.h"
#include "x11mousehook.h"

#include <QSettings>

#include <memory>

// The real services of the desktop program, made for one main window: message
// boxes, file dialogs, the save question, the missing-value window, the mouse hook,
// the desktop and the office. The executable creates them and hands them to its window; tests hand doubles.
class EditorServices
{
public:
    explicit EditorServices(TfrmMain &window);
    ~EditorServices();

    // false when a call into the office is still stuck on a thread of its own: the process
    // then ends without unloading the office's libraries under it.
    static bool mayUnloadOffice();

    TfrmMain::Services services();

private:
    MessageBoxMessages m_messages;
    QtFileDialogs m_fileDialogs;
    MessageBoxQuestions m_questions;
    MissingValueWindowPrompt m_prompt;
    X11MouseHook m_hook;
    X11DesktopServices m_desktop;
    std::unique_ptr<OfficeSuite> m_office;
    std::unique_ptr<DocumentConverter> m_converter;
    std::unique_ptr<TextLayout> m_layout; // an office of its own, started when first asked
    WorkbookSheets *m_workbooks = nullptr; // the same office's
    std::unique_ptr<PageCounter> m_imagePages; // the picture decoder's
    PopplerPageCounter m_pageCounter;
    QSettings m_settings;
};
