#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Paths of report files, stored relative to the directory of the description. Stored
// paths come from Windows as well: backslashes, mixed separators and a leading
// backslash without a drive name the same file as this system's form.
class ReportPath
{
public:
    // Callers that resolve many paths in one run keep the folders' listings.
    using FolderListings = QHash<QString, QStringList>;

    // The stored path in this system's form: backslashes as "/", a leading backslash
    // (a Windows path without a drive) and "./" steps dropped. The stored text itself is
    // never rewritten.
    static QString localForm(const QString &storedPath);
    // The file a stored path names (as absolute gives it) and whether it lies in the
    // directory (as liesWithin tells), found at once for callers that need both.
    struct ReportFile
    {
        QString path;
        bool inside = false;
    };
    static ReportFile resolve(const QString &directory, const QString &storedPath, FolderListings *listings = nullptr);
    // Whether the stored path, once "..", backslashes, the case of its names and symbolic
    // links are resolved, lies in the directory or below it. An empty path or directory
    // lies nowhere.
    static bool liesWithin(const QString &directory, const QString &storedPath, FolderListings *listings = nullptr);
    // The absolute path of the file a stored path names. A path written on Windows may
    // differ from the file's name in case only: when the exact name is missing, the one
    // name that differs only in case is taken.
    static QString absolute(const QString &directory, const QString &storedPath, FolderListings *listings = nullptr);
    // The path relative to the directory: every occurrence of the directory, with its
    // trailing separator, taken out (empty without a directory).
    static QString relative(const QString &directory, const QString &path);
    // Whether an absolute path may become a row's link: it names the directory and,
    // relative to it, lies within it.
    static bool linkable(const QString &directory, const QString &absolutePath);
};
