#pragma once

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

    static QString saveChangesCaption() { return QStringLiteral("Сохранение документа"); }
    static QString saveChangesText() { return QStringLiteral("Сохранить текущиий документ?"); }
};

// Asks in a standard message box with the question icon.
class MessageBoxQuestions : public UserQuestions
{
public:
    Answer askSaveChanges(QWidget *owner) override;
};
