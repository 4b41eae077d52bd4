#pragma once

#include "testdoubles.h"
#include "services/missingvalueprompt.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Drives modal dialogs from inside their event loops: once the named dialog
// (or a message box for "QMessageBox") is the active modal window, runs the action.
// A dialog that does not come in time fails the test, and whatever modal window is up
// then is rejected, so that the exec() the test waits in returns.
inline void whenModal(const QString &name, std::function<void(QWidget *)> action, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    const QString test = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(' ') + QString::fromLatin1(QTest::currentDataTag());
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        const bool match = modal && modal->isVisible()
            && (modal->objectName() == name || QString::fromLatin1(modal->metaObject()->className()) == name);
        if (!match && !deadline.hasExpired())
            return;
        poll->stop();
        poll->deleteLater();
        if (match) {
            action(modal);
            return;
        }
        const QString shown = !modal ? QStringLiteral("none")
            : modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className()) : modal->objectName();
        QTest::qFail(qPrintable(QStringLiteral("the dialog %1, awaited in %2, did not come within %3 ms; the modal window then: %4")
                                    .arg(name, test.trimmed(), QString::number(timeoutMs), shown)),
                     __FILE__, __LINE__);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else if (modal)
            modal->close();
    });
    poll->start();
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
