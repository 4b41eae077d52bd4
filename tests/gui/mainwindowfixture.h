#pragma once

#include "officedoubles.h"
#include "testdoubles.h"
#include "app/filedialogs.h"
#include "app/tfrmmain.h"
#include "app/userquestions.h"
#include "testhost.h"
#include "services/missingvalueprompt.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Answers the open and save dialogs from a script; an empty answer is a cancelled dialog.
class ScriptedFileDialogs : public FileDialogs
{
public:
    QString openFileName(QWidget *) override { ++opened; return openAnswer; }
    QString saveFileName(QWidget *) override { ++saved; return saveAnswer; }
    QString reportDocumentName(QWidget *, const QString &directory) override
    {
        documentDirectories << directory;
        return documentAnswer;
    }
    QString openAnswer;
    QString documentAnswer;
    QStringList documentDirectories; // where each document dialog started
    QString saveAnswer;
    int opened = 0;
    int saved = 0;
};

class ScriptedQuestions : public UserQuestions
{
public:
    Answer askSaveChanges(QWidget *) override { ++asked; return answer; }
    WorkAnswer askRestoreWork(QWidget *, const QString &originalPath, const QDateTime &) override
    {
        offeredWork << originalPath;
        return workAnswer;
    }
    Answer answer = Answer::No;
    int asked = 0;
    WorkAnswer workAnswer = WorkAnswer::Restore;
    QStringList offeredWork; // the original paths of the work offered back
};

// The real main window with every dialog answered by a test double.
struct MainWindowFixture
{
    explicit MainWindowFixture(const QStringList &arguments = {});

    template <typename T> T *find(const QString &name) const { return window->findChild<T *>(name); }
    // The doubles the window was given, to hand over again with one changed.
    TfrmMain::Services services();
    // Shows the window and runs its first activation, with a command-line open if any.
    void start();
    // Writes a complete description (every required value and link filled) into dir.
    QString writeFullDescription(const QString &name = QStringLiteral("description.xml"));
    // Opens a file through the file menu's command in editing or acceptance mode.
    void open(const QString &file, bool acceptance = false);
    QString statusText(int panel) const;

    QTemporaryDir dir;
    ScriptedFileDialogs dialogs;
    ScriptedQuestions questions;
    RecordingPrompt prompt;
    RecordingMessages messages;
    FakeMouseHook hook;
    FakeDesktop desktop;
    FakeOffice office;
    FakeConverter converter;
    FakePageCounter pageCounter;
    FakeTextLayout layout;
    std::unique_ptr<TfrmMain> window;
};
