#pragma once

#include "app/filedialogs.h"
#include "app/missingvaluewindowprompt.h"
#include "app/tfrmmain.h"
#include "app/unavailablemousehook.h"
#include "app/userquestions.h"
#include "dialogs/messageboxmessages.h"

// The real services of the desktop program, made for one main window: message
// boxes, file dialogs, the save question, the missing-value window and the mouse
// hook. The executable creates them and hands them to its window; tests hand doubles.
class EditorServices
{
public:
    explicit EditorServices(TfrmMain &window);

    TfrmMain::Services services();

private:
    MessageBoxMessages m_messages;
    QtFileDialogs m_fileDialogs;
    MessageBoxQuestions m_questions;
    MissingValueWindowPrompt m_prompt;
    UnavailableMouseHook m_hook;
};
