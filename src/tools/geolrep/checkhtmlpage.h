#pragma once

#include "checkreport.h"

#include <QList>
#include <QString>

// One self-contained HTML page for a whole check run: a summary table (report, state,
// findings by kind), a bar of the counts per kind, and each report's findings. It names
// nothing outside itself, so it opens in any browser without a network.
class CheckHtmlPage
{
public:
    void add(const CheckReport &report);

    struct WriteResult
    {
        bool written = false;
        QString message; // why it was not written
    };
    WriteResult write(const QString &path) const;

    QByteArray html() const;

    // The kinds counted, in the table's order, with their captions.
    static QStringList kindCaptions();

private:
    struct Entry
    {
        QString path;
        CheckReport::Outcome outcome;
        QList<int> counts; // by kindCaptions()
        QStringList findings;
    };
    QList<Entry> m_entries;
};
