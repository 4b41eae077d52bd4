#pragma once

#include "model/termodeltype.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// Recovery copies of unsaved work. A running editor keeps at most one copy in the
// directory, under a lock it holds for its whole run; a copy whose lock is free was
// left by a run that crashed, was killed or was ended by a signal, and may be offered back.
// The user's own description is never written here.
class RecoveryStore
{
public:
    struct Copy
    {
        QString id;
        QString descriptionFile; // the copy, a description as the writer makes it
        QString originalPath;    // the file the work belongs to; empty: never saved
        bool acceptance = false;
        QDateTime writtenAt;
        // The values a load leaves to the editor's boxes, as they were.
        int completeness = 0;
        int technologyVersion = 0;
    };

    struct Result
    {
        bool ok = true;
        QString message; // why the copy was not written
    };

    explicit RecoveryStore(const QString &directory);
    ~RecoveryStore();

    // Copies left by runs that have ended, newest first.
    QList<Copy> abandoned() const;
    // Writes this run's copy: the description whole, without questions about missing values.
    // The same work as in the copy already written is not written again.
    Result write(const TERModelType &description, bool acceptance, const QString &originalPath);
    // Removes this run's copy, if there is one.
    void discard();
    bool hasCopy() const { return m_written; }
    // Removes a copy left by another run.
    static void remove(const Copy &copy);

private:
    QString filePath(const QString &id, const QString &suffix) const;
    bool claim(QString *message);

    QString m_directory;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    bool m_written = false;
    struct Work
    {
        TERModelType description; // shares the lists with the editor's while they stay unchanged
        bool acceptance = false;
        QString originalPath;
        bool operator==(const Work &) const = default;
    };
    std::optional<Work> m_copied; // what the copy on disk holds
};
