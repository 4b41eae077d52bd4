#pragma once

#include <QString>

// Paths of report files, stored relative to the directory of the description.
class ReportPath
{
public:
    // Whether the stored path, once "..", backslashes and symbolic links are resolved,
    // lies in the directory or below it. An empty path or directory lies nowhere.
    static bool liesWithin(const QString &directory, const QString &storedPath);
    // The absolute path of a stored path.
    static QString absolute(const QString &directory, const QString &storedPath);
    // The path relative to the directory: every occurrence of the directory, with its
    // trailing separator, taken out (empty without a directory).
    static QString relative(const QString &directory, const QString &path);
    // Whether an absolute path may become a row's link: it names the directory and,
    // relative to it, lies within it.
    static bool linkable(const QString &directory, const QString &absolutePath);
    // Whether opening the file would run it: an executable file, a desktop entry, a script
    // or an installer, by its permissions or its ending.
    static bool runsAsProgram(const QString &absolutePath);
};
