#pragma once

#include "xml/usermessages.h"

class QWidget;

// Shows the messages of an operation in standard message boxes.
class MessageBoxMessages : public UserMessages
{
public:
    explicit MessageBoxMessages(QWidget *owner = nullptr) : m_owner(owner) {}
    void showError(const QString &caption, const QString &text) override;
    void showInformation(const QString &caption, const QString &text) override;

private:
    QWidget *m_owner;
};
