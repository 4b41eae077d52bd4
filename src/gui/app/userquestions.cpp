#include "app/userquestions.h"

#include <QMessageBox>

UserQuestions::Answer MessageBoxQuestions::askSaveChanges(QWidget *owner)
{
    const auto button = QMessageBox::question(owner, saveChangesCaption(), saveChangesText(),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}
