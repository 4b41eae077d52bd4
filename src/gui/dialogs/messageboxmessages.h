#pragma once

#include "services/usermessages.h"

#include <QMessageBox>

class QWidget;

// Shows the messages of an operation in standard message boxes with Russian buttons.
class MessageBoxMessages : public UserMessages
{
public:
    explicit MessageBoxMessages(QWidget *owner = nullptr) : m_owner(owner) {}
    void showError(const QString &caption, const QString &text) override;
    void showInformation(const QString &caption, const QString &text) override;
    void showPlain(const QString &caption, const QString &text) override;
    void showWarning(const QString &caption, const QString &text) override;

    // Names the standard buttons in Russian, whatever translation of Qt is installed.
    static void setRussianButtonTexts(QMessageBox &box);

private:
    void show(QMessageBox::Icon icon, const QString &caption, const QString &text);

    QWidget *m_owner;
};
