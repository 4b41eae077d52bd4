#pragma once

#include <QList>
#include <QString>

class QSettings;

// The descriptions opened or saved last, newest first, each with the mode it was open in;
// kept in the settings given (none: for this run only).
class RecentFiles
{
public:
    struct Entry
    {
        QString path;
        bool acceptance = false;
        bool operator==(const Entry &) const = default;
    };

    static constexpr int Capacity = 10;

    explicit RecentFiles(QSettings *settings = nullptr);

    QList<Entry> entries() const { return m_entries; }
    void add(const QString &path, bool acceptance);
    void remove(const QString &path);

private:
    void store() const;

    QSettings *m_settings;
    QList<Entry> m_entries;
};
