#include "testoffice.h"

#include "quietprofile.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <signal.h>

namespace {

// Documents show in a window of one place and size, not maximised, for the tests click at
// fixed points. The first document may take the window the office made at its start: the
// start module's window gets the same.
QByteArray windowSettings()
{
    QByteArray items;
    for (const char *factory : {"com.sun.star.text.TextDocument", "com.sun.star.sheet.SpreadsheetDocument", "com.sun.star.frame.StartModule"}) {
        items += "<item oor:path=\"/org.openoffice.Setup/Office/Factories/org.openoffice.Setup:Factory['";
        items += factory;
        items += "']\"><prop oor:name=\"ooSetupFactoryWindowAttributes\" oor:op=\"fuse\"><value>";
        items += QByteArray::number(TestOffice::DocumentWindow.left()) + ',' + QByteArray::number(TestOffice::DocumentWindow.top()) + ','
            + QByteArray::number(TestOffice::DocumentWindow.width()) + ',' + QByteArray::number(TestOffice::DocumentWindow.height());
        items += ";1;</value></prop></item>\n"; // 1: a normal window
    }
    return items;
}

}

TestOffice::TestOffice(const QString &acceptPipe, Start start) : m_acceptPipe(acceptPipe)
{
    m_report = m_directory.filePath(QStringLiteral("отчёт"));
    QDir().mkpath(m_report);
    QProcess::execute(QStringLiteral("python3"), {QStringLiteral(GEOLREP_SOURCE_DIR "/tests/platform/make_office_documents.py"), m_report});
    const QString profile = m_directory.filePath(QStringLiteral("profile"));
    QDir().mkpath(profile + QStringLiteral("/user"));
    // No first-start dialogs and no tip of the day: a modal dialog would hold every call.
    QFile settings(profile + QStringLiteral("/user/registrymodifications.xcu"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write(QByteArray(QuietProfileSettings).replace("</oor:items>", windowSettings() + "</oor:items>"));
    settings.close();
    m_profileUrl = QUrl::fromLocalFile(profile).toString();
    if (start == Start::Now)
        this->start();
}

void TestOffice::start()
{
    QStringList arguments = {QStringLiteral("-env:UserInstallation=") + m_profileUrl, QStringLiteral("--norestore"),
                             QStringLiteral("--nologo"), QStringLiteral("--nodefault")};
    if (!m_acceptPipe.isEmpty())
        arguments << QStringLiteral("--accept=pipe,name=%1;urp;").arg(m_acceptPipe);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("SAL_USE_VCLPLUGIN")))
        environment.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("gen"));
    m_process.setProcessEnvironment(environment);
    m_process.start(QStringLiteral("/usr/lib/libreoffice/program/soffice"), arguments);
}

TestOffice::~TestOffice()
{
    // The office runs as soffice.bin under the soffice script: both go.
    signal(SIGKILL);
    m_process.waitForFinished(5000);
}

QString TestOffice::path(const QString &relative) const
{
    return QDir(m_report).filePath(relative);
}

void TestOffice::signal(int signal) const
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (entry.toInt() > 0 && commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(m_profileUrl.toUtf8()))
            ::kill(pid_t(entry.toInt()), signal);
    }
}
