#pragma once

#include <QLineEdit>

class QAction;

// A read-only box with a "..." button that opens the value's dialog.
class ButtonEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ButtonEdit(const QString &name, QWidget *parent = nullptr);

    QAction *button() const { return m_button; }

signals:
    void buttonClicked();

private:
    QAction *m_button;
};
