#pragma once

#include <QObject>
#include <QString>

class FileDialogs;
class QWidget;
class SectionPage;
class TfrmContentsMissing;
class TextLayout;
class TUndoType;
class UserMessages;

// The lists' commands that read the report's documents in the office of the program's own,
// with a progress window that can be cancelled. "Заполнить из документа…" asks for a text
// document of the report, shows its headings or captions for the user to untick, and adds
// the rest to the page's list; "Обновить по документам" re-reads every document the list
// links to, brings the rows' pages and positions up to date, and lists the rows it could
// not. Each is one undo step.
class ContentsFillCommand : public QObject
{
    Q_OBJECT

public:
    ContentsFillCommand(QWidget *window, FileDialogs &dialogs, UserMessages &messages, TextLayout *layout)
        : m_window(window), m_dialogs(dialogs), m_messages(messages), m_layout(layout)
    {
    }

    // descriptionFile: the open description's file; empty while it was never saved.
    void run(SectionPage &page, const QString &descriptionFile, TUndoType &undo);
    void refresh(SectionPage &page, const QString &descriptionFile, TUndoType &undo);

    // The rows a refresh left as they were; made with the first refresh.
    TfrmContentsMissing *missingWindow() const { return m_missing; }

signals:
    void goToRow(SectionPage *page, int row);

private:
    bool mayRead(SectionPage &page, const QString &descriptionFile, const QString &caption);
    QString chooseDocument(const QString &directory);

    QWidget *m_window;
    FileDialogs &m_dialogs;
    UserMessages &m_messages;
    TextLayout *m_layout;
    TfrmContentsMissing *m_missing = nullptr;
    SectionPage *m_missingPage = nullptr;
};
