#pragma once

#include "testdoubles.h"
#include "services/missingvalueprompt.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

// Drives modal dialogs from inside their event loops: once the named dialog
// (or a message box for "QMessageBox") is the active modal window, runs the action.
inline void whenModal(const QString &name, std::function<void(QWidget *)> action, int timeoutMs = 5000)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool match = modal && modal->isVisible()
            && (modal->objectName() == name || QString::fromLatin1(modal->metaObject()->className()) == name);
        if (match) {
            action(modal);
            return;
        }
        if (timer->elapsed() < timeoutMs)
            QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// Clicks a named button of the active dialog.
inline void clickIn(QWidget *dialog, const QString &buttonName)
{
    dialog->findChild<QAbstractButton *>(buttonName)->click();
}

// Answers the message box with the button of the given role.
inline void answerBox(QWidget *box, QMessageBox::StandardButton button)
{
    static_cast<QMessageBox *>(box)->button(button)->click();
}

// Types text as key presses, letters of any alphabet included.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}
