#pragma once

#include "check/linkhealth.h"

#include <QObject>
#include <QString>

class QWidget;
class TfrmLinkHealth;
class UserMessages;

// "Проверить ссылки и состав отчета": reads every file the description's rows link, with a
// progress window that can be cancelled, and lists what it found in a window of its own.
class LinkHealthCommand : public QObject
{
    Q_OBJECT

public:
    LinkHealthCommand(QWidget *window, UserMessages &messages, const LinkHealth::Readers &readers);

    // descriptionFile: the open description's file; empty while it was never saved.
    void run(const TERModelType &description, const QString &descriptionFile);

    // Made with the first check.
    TfrmLinkHealth *findingsWindow() const { return m_findings; }

signals:
    void goToRow(ContentsEntry::List list, int row);
    void openFile(const QString &path); // absolute

private:
    QWidget *m_window;
    UserMessages &m_messages;
    LinkHealth::Readers m_readers;
    TfrmLinkHealth *m_findings = nullptr;
    bool m_running = false;
};
