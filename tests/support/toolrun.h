#pragma once

// Runs the command-line tool geolrep and keeps what it said.
#include <QProcess>
#include <QStringList>

struct ToolRun
{
    int status = -1; // -1: it did not end in time
    QString output;
    QString errors;
};

inline ToolRun runGeolrep(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(GEOLREP_BIN_DIR "/geolrep"), arguments);
    ToolRun run;
    if (!tool.waitForFinished(120000))
        return run;
    run.status = tool.exitCode();
    run.output = QString::fromUtf8(tool.readAllStandardOutput());
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    return run;
}
