/*
 * Owns the desktop program's real services for one main window and lends their addresses through a
 * Services struct. Those pointers lead into this object, so it must live as long as the window
 * uses them.
 */
#include "app/editorservices.h"

EditorServices::EditorServices(TfrmMain &window)
    : m_messages(&window),
      m_prompt(*window.errorWindow(), [&window](const MissingValueTarget &target) { return window.editorOf(target); })
{
}

TfrmMain::Services EditorServices::services()
{
    TfrmMain::Services services;
    services.messages = &m_messages;
    services.fileDialogs = &m_fileDialogs;
    services.questions = &m_questions;
    services.missingValuePrompt = &m_prompt;
    services.mouseHook = &m_hook;
    return services;
}
