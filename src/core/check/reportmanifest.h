#pragma once

#include <QString>
#include <QStringList>

// The files of a report folder and a manifest that proves them: one line
// "<sha256>  <relative path>" per file, sorted, in the format "sha256sum -c" reads, written
// beside the description as manifest-sha256.txt. The report's files are those under the
// folder, subfolders included, but the descriptions themselves, the print version
// ("Версия для печати"), hidden files and folders, and the manifest.
class ReportManifest
{
public:
    static QString fileName() { return QStringLiteral("manifest-sha256.txt"); }

    struct WriteResult
    {
        bool written = false;
        int files = 0;
        QString message; // why it was not written
    };
    struct VerifyResult
    {
        enum class Outcome { Equal, Different, Unreadable };
        Outcome outcome = Outcome::Unreadable;
        QStringList added;   // in the folder, not in the manifest
        QStringList missing; // in the manifest, not in the folder
        QStringList changed; // in both, with other contents
        QString message;     // why it could not be compared
    };

    // folder: the report's folder, or its description file.
    static WriteResult write(const QString &folder);
    static VerifyResult verify(const QString &folder);

    // The report's files, relative with "/", sorted.
    static QStringList reportFiles(const QString &folder);
};
