/*
 * Shows the platform's standard file dialogs for the three file choices; each returns the chosen
 * path, or an empty string when the user cancels.
 */
#include "app/filedialogs.h"

#include <QFileDialog>

QString QtFileDialogs::openFileName(QWidget *owner)
{
    return QFileDialog::getOpenFileName(owner, QString(), QString(), filter());
}

QString QtFileDialogs::saveFileName(QWidget *owner)
{
    // A dialog object instead of the static call so a default suffix can be set: a name typed as
    // "report" comes back as "report.xml".
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(filter());
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtFileDialogs::reportDocumentName(QWidget *owner, const QString &directory)
{
    return QFileDialog::getOpenFileName(owner, QStringLiteral("Документ отчета"), directory,
                                        QStringLiteral("Текстовые документы (*.doc *.docx *.docm *.odt *.rtf)"));
}
