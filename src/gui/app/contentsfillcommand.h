#pragma once

#include <QString>

class FileDialogs;
class QWidget;
class SectionPage;
class TextLayout;
class TUndoType;
class UserMessages;

// "Заполнить из документа…": asks for a text document of the report, reads its headings or
// captions in the office of the program's own with a progress window that can be
// cancelled, shows them for the user to untick, and adds the rest to the page's list as
// one undo step.
class ContentsFillCommand
{
public:
    ContentsFillCommand(QWidget *window, FileDialogs &dialogs, UserMessages &messages, TextLayout *layout)
        : m_window(window), m_dialogs(dialogs), m_messages(messages), m_layout(layout)
    {
    }

    // descriptionFile: the open description's file; empty while it was never saved.
    void run(SectionPage &page, const QString &descriptionFile, TUndoType &undo);

private:
    QString chooseDocument(const QString &directory);

    QWidget *m_window;
    FileDialogs &m_dialogs;
    UserMessages &m_messages;
    TextLayout *m_layout;
};
