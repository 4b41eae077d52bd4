/*
 * Lets gtest print QString values in failure messages, and wraps a TVSection in LoggedList, whose
 * event handler appends every raised event text to a log so that tests can add rows, read the row
 * texts in order and drain the log between steps.
 */
#pragma once

#include "content/tvsection.h"

#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A list with an event log, as the main window would receive the events.
struct LoggedList
{
    explicit LoggedList(const QString &name = QStringLiteral("ContScrollBox"))
    {
        list.setListName(name);
        // The lambda captures this, so a LoggedList must not be copied or moved once the handler
        // is set.
        list.setEventHandler([this](const QString &text) { events << text; });
    }

    void addRow(const QString &text, int level = 0, bool serv = false, const QString &path = {})
    {
        list.Add(level, {}, text, {}, path, {}, {}, serv);
    }

    void addRows(const QStringList &texts)
    {
        for (const QString &text : texts)
            addRow(text);
    }

    QStringList texts() const
    {
        QStringList result;
        for (const TSectType &sect : list.FSects())
            result << sect.vText;
        return result;
    }

    // Returns the events logged since the previous take and empties the log, so each check sees
    // only the events of the step it follows.
    QStringList take()
    {
        QStringList result = events;
        events.clear();
        return result;
    }

    TVSection list;
    QStringList events;
};
