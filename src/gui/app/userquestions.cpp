/*
 * Asks the main window's questions in standard message boxes with the question icon. The save
 * question offers Yes, No and Cancel with Russian button texts. The restore offer has three
 * buttons of its own, and its text names the description, or a new unsaved one, and the time the
 * copy was written in Russian date format.
 */
#include "app/userquestions.h"

#include "dialogs/messageboxmessages.h"

#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

// Any result other than Yes or No, such as closing the box, counts as Cancel.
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

// An empty path names a new, unsaved description; otherwise the path is quoted with native
// separators. The time is written as day, Russian month name and year, then hours and minutes on a
// 24-hour clock.
QString UserQuestions::restoreWorkText(const QString &originalPath, const QDateTime &writtenAt)
{
    const QString what = originalPath.isEmpty()
        ? QStringLiteral("нового, еще не сохраненного описания")
        : QStringLiteral("описания \"%1\"").arg(QDir::toNativeSeparators(originalPath));
    return QStringLiteral("Работа редактора была прервана, а изменения %1 не были сохранены.\n"
                          "Их копия записана %2.\n\n"
                          "Восстановить изменения? \"Удалить\" удалит копию, \"Позже\" оставит ее до следующего запуска.")
        .arg(what, QLocale(QLocale::Russian).toString(writtenAt, QStringLiteral("d MMMM yyyy 'г. в' HH:mm")));
}

// Only the delete button deletes: Esc, closing the box or the program ending keep the copy.
UserQuestions::WorkAnswer MessageBoxQuestions::askRestoreWork(QWidget *owner, const QString &originalPath,
                                                             const QDateTime &writtenAt)
{
    // NoButton leaves only the three buttons added below.
    QMessageBox box(QMessageBox::Question, restoreWorkCaption(), restoreWorkText(originalPath, writtenAt),
                    QMessageBox::NoButton, owner);
    QPushButton *restore = box.addButton(QStringLiteral("Восстановить"), QMessageBox::AcceptRole);
    QPushButton *remove = box.addButton(QStringLiteral("Удалить"), QMessageBox::DestructiveRole);
    QPushButton *later = box.addButton(QStringLiteral("Позже"), QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    // Esc presses "Позже", so it keeps the copy.
    box.setEscapeButton(later);
    box.exec();
    if (box.clickedButton() == restore)
        return WorkAnswer::Restore;
    // Any outcome but the restore and delete buttons, including no button clicked, gives Later.
    return box.clickedButton() == remove ? WorkAnswer::Delete : WorkAnswer::Later;
}
