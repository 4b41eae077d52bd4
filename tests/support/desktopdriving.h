#pragma once

// Driving the desktop from a test as a user would: xdotool for the mouse and keys, and
// waits that keep the test's own windows handling their events meanwhile.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <functional>

namespace DesktopDriving {

// Processes events until the condition holds or the time is up; the condition's last answer.
inline bool settle(const std::function<bool()> &condition, int milliseconds = 10000)
{
    const QDeadlineTimer limit(milliseconds);
    while (!condition() && !limit.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

// Runs xdotool while the test's windows keep handling events (they may be what it clicks);
// true when it succeeded within the time.
inline bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!settle([&process] { return process.state() == QProcess::NotRunning; })) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}
