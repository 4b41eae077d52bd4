#include "app/userquestions.h"

#include "dialogs/messageboxmessages.h"

#include <QDir>
#include <QLocale>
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

QString UserQuestions::restoreWorkText(const QString &originalPath, const QDateTime &writtenAt)
{
    const QString what = originalPath.isEmpty()
        ? QStringLiteral("нового, еще не сохраненного описания")
        : QStringLiteral("описания \"%1\"").arg(QDir::toNativeSeparators(originalPath));
    return QStringLiteral("Работа редактора была прервана, а изменения %1 не были сохранены.\n"
                          "Их копия записана %2.\n\n"
                          "Восстановить изменения? \"Нет\" удалит копию.")
        .arg(what, QLocale(QLocale::Russian).toString(writtenAt, QStringLiteral("d MMMM yyyy 'г. в' HH:mm")));
}

bool MessageBoxQuestions::askRestoreWork(QWidget *owner, const QString &originalPath, const QDateTime &writtenAt)
{
    QMessageBox box(QMessageBox::Question, restoreWorkCaption(), restoreWorkText(originalPath, writtenAt),
                    QMessageBox::Yes | QMessageBox::No, owner);
    MessageBoxMessages::setRussianButtonTexts(box);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
