#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

// A LibreOffice of the test's own: a private profile without first-start dialogs and with
// document windows of a fixed place and size, a report folder with a.odt and b.ods
// (make_office_documents.py), the office started on the current display, and killed with
// everything it started when this goes. It uses the plain X11 plugin unless the run names
// one (SAL_USE_VCLPLUGIN): the GTK one, where it is installed, can hang loads made over UNO
// on Xvfb.
class TestOffice
{
public:
    enum class Start { Now, Later };

    // With a pipe name the office accepts on it from the start; without, it does not.
    explicit TestOffice(const QString &acceptPipe = QString(), Start start = Start::Now);
    ~TestOffice();
    TestOffice(const TestOffice &) = delete;
    TestOffice &operator=(const TestOffice &) = delete;

    // Where the office shows a text document or a workbook.
    static constexpr QRect DocumentWindow{0, 0, 690, 1000};

    QString report() const { return m_report; }
    QString path(const QString &relative) const;
    QString profileUrl() const { return m_profileUrl; }
    // Starts an office made with Start::Later.
    void start();

    // Sends the signal to every process of this office (SIGSTOP freezes it, SIGKILL ends it).
    void signal(int signal) const;

private:
    QTemporaryDir m_directory;
    QString m_report;
    QString m_profileUrl;
    QString m_acceptPipe;
    QProcess m_process;
};
