#pragma once

#include "check/errorstatement.h"
#include "consolemessages.h"
#include "xml/descriptionloader.h"

#include <QString>
#include <QStringList>

#include <memory>

int runValidate(const QStringList &arguments);
int runStatement(const QStringList &arguments);
int runCheck(const QStringList &arguments);
int runPrintVersion(const QStringList &arguments);
int runLocate(const QStringList &arguments);
int runContents(const QStringList &arguments);
int runManifest(const QStringList &arguments);

// A one-shot command ends the process right after its answer: the loaded tree and the model
// are left for the process's end to release, which frees them far faster than taking them
// apart node by node and row by row.
inline void LeaveToProcessEnd(LoadedDescription &&loaded)
{
    [[maybe_unused]] auto *left = new LoadedDescription(std::move(loaded));
}

// Texts keep the system's wording; its CR LF line breaks become newlines.
QString printableText(const QString &text);

// The statement of a loaded description, as the editor's menu command makes it. answers:
// what earlier statements of the same run learnt of the file system.
ErrorStatementResult statementOf(const LoadedDescription &loaded, const QString &path, bool acceptanceMode,
                                 ErrorStatement::FileAnswers *answers = nullptr);

// Prints what the engine shows in message boxes, except the validation
// message, which the commands print themselves.
class ToolMessages : public ConsoleMessages
{
public:
    void showInformation(const QString &caption, const QString &text) override;
};

// Keeps the texts of the error boxes a load shows, for a report.
class RecordingMessages : public UserMessages
{
public:
    void showError(const QString &caption, const QString &text) override;
    void showInformation(const QString &caption, const QString &text) override;

    QStringList errors;
};
