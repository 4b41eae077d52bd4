#include "dialogs/messageboxmessages.h"

#include <QMessageBox>

void MessageBoxMessages::showError(const QString &caption, const QString &text)
{
    QMessageBox::critical(m_owner, caption, text);
}

void MessageBoxMessages::showInformation(const QString &caption, const QString &text)
{
    QMessageBox::information(m_owner, caption, text);
}
