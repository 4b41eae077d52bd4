#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

// Questions the main window asks in the middle of a command, so that tests can answer them.
class UserQuestions
{
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~UserQuestions() = default;
    // "Сохранить текущиий документ?" with Yes, No and Cancel.
    virtual Answer askSaveChanges(QWidget *owner) = 0;

    // Unsaved work left by a run that ended abnormally: restore it, delete it, or keep it for a later start.
    enum class WorkAnswer { Restore, Delete, Later };
    virtual WorkAnswer askRestoreWork(QWidget *owner, const QString &originalPath, const QDateTime &writtenAt) = 0;

    static QString saveChangesCaption() { return QStringLiteral("Сохранение документа"); }
    static QString saveChangesText() { return QStringLiteral("Сохранить текущиий документ?"); }
    static QString restoreWorkCaption() { return QStringLiteral("Восстановление"); }
    static QString restoreWorkText(const QString &originalPath, const QDateTime &writtenAt);
};

// Asks in a standard message box with the question icon.
class MessageBoxQuestions : public UserQuestions
{
public:
    Answer askSaveChanges(QWidget *owner) override;
    WorkAnswer askRestoreWork(QWidget *owner, const QString &originalPath, const QDateTime &writtenAt) override;
};
