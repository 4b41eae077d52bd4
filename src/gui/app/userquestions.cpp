#include "app/userquestions.h"

#include "dialogs/messageboxmessages.h"

#include <QMessageBox>

UserQuestions::Answer MessageBoxQuestions::askSaveChanges(QWidget *owner)
{
    QMessageBox box(QMessageBox::Question, saveChangesCaption(), saveChangesText(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    MessageBoxMessages::setRussianButtonTexts(box);
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}
