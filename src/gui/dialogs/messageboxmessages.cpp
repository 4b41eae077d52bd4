/*
 * Implements UserMessages with modal message boxes. Each of the four kinds picks an icon and shows
 * a box with only an OK button. The box is parented to the owner given at construction and its
 * button names are set in Russian.
 */
#include "dialogs/messageboxmessages.h"

#include <QAbstractButton>

void MessageBoxMessages::showError(const QString &caption, const QString &text)
{
    show(QMessageBox::Critical, caption, text);
}

void MessageBoxMessages::showInformation(const QString &caption, const QString &text)
{
    show(QMessageBox::Information, caption, text);
}

void MessageBoxMessages::showPlain(const QString &caption, const QString &text)
{
    show(QMessageBox::NoIcon, caption, text);
}

void MessageBoxMessages::showWarning(const QString &caption, const QString &text)
{
    show(QMessageBox::Warning, caption, text);
}

void MessageBoxMessages::show(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, m_owner);
    setRussianButtonTexts(box);
    box.exec();
}

void MessageBoxMessages::setRussianButtonTexts(QMessageBox &box)
{
    // The same table serves any box the caller builds, including the Ok and Cancel question in
    // AutorsGroup.
    const QList<QPair<QMessageBox::StandardButton, QString>> texts{
        {QMessageBox::Ok, QStringLiteral("ОК")},
        {QMessageBox::Yes, QStringLiteral("Да")},
        {QMessageBox::No, QStringLiteral("Нет")},
        {QMessageBox::Cancel, QStringLiteral("Отмена")}};
    for (const auto &[button, text] : texts) {
        // button returns null for a button the box lacks, so only the buttons present are renamed.
        if (QAbstractButton *shown = box.button(button))
            shown->setText(text);
    }
}
