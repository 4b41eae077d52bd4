#include "model/reportpath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

bool isWithin(const QString &path, const QString &directory)
{
    const QString prefix = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    return path == directory || path.startsWith(prefix);
}

QString withSeparator(const QString &directory)
{
    return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}

// "C:/..." names another disk of a Windows machine, never a folder of the report.
bool hasDrive(const QString &path)
{
    return path.size() >= 2 && path.at(0).isLetter() && path.at(0).unicode() < 128 && path.at(1) == QLatin1Char(':');
}

// The one entry of the folder whose name differs from the given one in case only.
QString entryIgnoringCase(const QString &folder, const QString &name, ReportPath::FolderListings *listings)
{
    const auto read = [&folder] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    if (listings && !listings->contains(folder))
        listings->insert(folder, read());
    const QStringList entries = listings ? listings->value(folder) : read();
    QString found;
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!found.isEmpty())
            return {}; // two candidates: neither is the stored one
        found = entry;
    }
    return found;
}

// Windows names files without regard to case; a report copied from there keeps the
// names its files have on disk, while its description may spell them otherwise.
QString matchCase(const QString &root, const QString &relativePath, ReportPath::FolderListings *listings)
{
    QString current = QDir::cleanPath(root);
    for (const QString &step : relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString exact = current + QLatin1Char('/') + step;
        if (step == QStringLiteral("..") || step == QStringLiteral(".") || QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QString entry = entryIgnoringCase(current, step, listings);
        if (entry.isEmpty())
            return {};
        current += QLatin1Char('/') + entry;
    }
    return current;
}

}

QString ReportPath::localForm(const QString &storedPath)
{
    QString path = storedPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "\text\a.doc" has no drive: on Windows it was read against the description's
    // folder. "\\server\share" is a network path and stays absolute.
    if (storedPath.startsWith(QLatin1Char('\\')) && !storedPath.startsWith(QStringLiteral("\\\\")))
        path.remove(0, 1);
    while (path.startsWith(QStringLiteral("./")))
        path.remove(0, 2);
    return path;
}

ReportPath::ReportFile ReportPath::resolve(const QString &directory, const QString &storedPath, FolderListings *listings)
{
    const QString stored = localForm(storedPath);
    ReportFile file{withSeparator(directory) + stored, false};
    if (directory.isEmpty() || stored.isEmpty() || QDir::isAbsolutePath(stored) || hasDrive(stored))
        return file;
    const QString root = QDir::cleanPath(directory);
    if (!isWithin(QDir::cleanPath(root + QLatin1Char('/') + stored), root))
        return file;
    // The file that would be opened, its name matched in case and its links followed.
    file.path = absolute(directory, storedPath, listings);
    const QString canonical = QFileInfo(file.path).canonicalFilePath();
    file.inside = canonical.isEmpty() || isWithin(canonical, QFileInfo(root).canonicalFilePath());
    return file;
}

bool ReportPath::liesWithin(const QString &directory, const QString &storedPath, FolderListings *listings)
{
    return resolve(directory, storedPath, listings).inside;
}

QString ReportPath::absolute(const QString &directory, const QString &storedPath, FolderListings *listings)
{
    const QString stored = localForm(storedPath);
    const QString exact = withSeparator(directory) + stored;
    if (directory.isEmpty() || stored.isEmpty() || QFileInfo::exists(exact))
        return exact;
    const QString matched = matchCase(directory, stored, listings);
    return matched.isEmpty() ? exact : matched;
}

QString ReportPath::relative(const QString &directory, const QString &path)
{
    if (directory.isEmpty())
        return {};
    QString relative = path;
    return relative.remove(withSeparator(directory));
}

bool ReportPath::linkable(const QString &directory, const QString &absolutePath)
{
    return !directory.isEmpty() && absolutePath.contains(withSeparator(directory))
        && liesWithin(directory, relative(directory, absolutePath));
}
