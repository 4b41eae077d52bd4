/*
 * Lists the files of a report folder and keeps a SHA-256 manifest of them in the sha256sum line
 * format. reportFiles walks the folder recursively, leaving out the manifest itself, the
 * print-version folder, any path with a dot-named part and the description XML files at the top
 * level. write hashes that list and saves the manifest in one commit. verify reads the manifest
 * back and sorts the current files into added, changed and missing. Each entry point accepts
 * either the folder or a file in it.
 */
#include "check/reportmanifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

// Files under this top-level folder are left out of the report's list.
const QString PrintVersionFolder = QStringLiteral("Версия для печати");

QString folderOf(const QString &folderOrDescription)
{
    // A path that is not there stays as it is, so that nothing is read in its place.
    const QFileInfo info(folderOrDescription);
    // A file gives its folder; a folder, or a path that does not exist, gives itself made
    // absolute.
    return info.isDir() || !info.exists() ? info.absoluteFilePath() : info.absolutePath();
}

// A description is an XML file of the folder itself whose root element is Header.
bool isDescription(const QFileInfo &file, const QDir &folder)
{
    // Only XML files directly in the folder qualify, by suffix in any case, so deeper XML files
    // stay report files.
    if (file.absolutePath() != folder.absolutePath() || file.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
        return false;
    QFile xml(file.absoluteFilePath());
    if (!xml.open(QIODevice::ReadOnly))
        return false;
    // Only the first 4096 bytes are searched, for "<Header" followed by white space, "/" or ">",
    // so "<HeaderX" does not match. A file that cannot be opened is not a description and stays
    // listed.
    static const QRegularExpression root(QStringLiteral("<Header[\\s/>]"));
    return root.match(QString::fromUtf8(xml.read(4096))).hasMatch();
}

bool isHidden(const QString &relative)
{
    // The walk includes hidden files, so hiding is decided here by name alone: any part of the
    // relative path that starts with a dot, as in ".git/config" or "a/.tmp".
    const QStringList parts = relative.split(QLatin1Char('/'));
    return std::any_of(parts.cbegin(), parts.cend(), [](const QString &part) { return part.startsWith(QLatin1Char('.')); });
}

std::optional<QByteArray> sha256(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A read failure partway gives none rather than a hash of part of the file; the hash comes out
    // as lowercase hex.
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result().toHex();
}

// sha256sum marks a name with a backslash or a line break by a backslash before the line
// and writes those characters escaped.
QByteArray manifestLine(const QByteArray &hash, const QString &relative)
{
    // A plain name gives the hash, two spaces and the name. The name a\b is instead written as
    // a\\b on a line that begins with a backslash.
    if (!relative.contains(QLatin1Char('\\')) && !relative.contains(QLatin1Char('\n')))
        return hash + "  " + relative.toUtf8() + '\n';
    QString escaped = relative;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return '\\' + hash + "  " + escaped.toUtf8() + '\n';
}

// The manifest's lines read back: path → hash; none when a line is not of the format.
std::optional<QMap<QString, QByteArray>> readManifest(const QByteArray &text)
{
    // A line is an optional backslash, 64 lowercase hex digits, two spaces and a non-empty name.
    // Any other non-empty line, uppercase hex included, rejects the whole manifest. Empty lines,
    // such as the one after the last newline, are skipped, and a repeated name keeps its last
    // hash.
    static const QRegularExpression line(QStringLiteral("^(\\\\?)([0-9a-f]{64})  (.+)$"));
    QMap<QString, QByteArray> entries;
    for (const QByteArray &raw : text.split('\n')) {
        if (raw.isEmpty())
            continue;
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(raw));
        if (!match.hasMatch())
            return std::nullopt;
        QString path = match.captured(3);
        // Names are unescaped only on lines marked by the leading backslash.
        if (!match.captured(1).isEmpty())
            path.replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        entries.insert(path, match.captured(2).toLatin1());
    }
    return entries;
}

}

QStringList ReportManifest::reportFiles(const QString &folderOrDescription)
{
    const QDir folder(folderOf(folderOrDescription));
    QStringList files;
    QDirIterator walk(folder.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo file(walk.next());
        const QString relative = folder.relativeFilePath(file.absoluteFilePath());
        // Paths are relative with "/" separators, the same form that readManifest yields, so
        // lookups in verify match.
        if (relative == fileName() || relative.startsWith(PrintVersionFolder + QLatin1Char('/')) || isHidden(relative)
            || isDescription(file, folder))
            continue;
        files.append(relative);
    }
    // Sorted, so the manifest's lines and verify's lists come out in a stable order.
    std::sort(files.begin(), files.end());
    return files;
}

ReportManifest::WriteResult ReportManifest::write(const QString &folderOrDescription)
{
    WriteResult result;
    const QDir folder(folderOf(folderOrDescription));
    if (!folder.exists()) {
        result.message = QStringLiteral("Папка отчета \"%1\" не найдена").arg(folder.absolutePath());
        return result;
    }
    QByteArray text;
    const QStringList files = reportFiles(folder.absolutePath());
    for (const QString &relative : files) {
        // An unreadable file stops the write before the manifest is touched, so an old manifest
        // stays as it was.
        const std::optional<QByteArray> hash = sha256(folder.filePath(relative));
        if (!hash) {
            result.message = QStringLiteral("Файл отчета \"%1\" не читается").arg(relative);
            return result;
        }
        text += manifestLine(*hash, relative);
    }
    QSaveFile manifest(folder.filePath(fileName()));
    // QSaveFile writes to a temporary file and replaces the manifest only on commit, so a failed
    // or short write leaves the old manifest in place.
    if (!manifest.open(QIODevice::WriteOnly) || manifest.write(text) != text.size() || !manifest.commit()) {
        result.message = QStringLiteral("Опись \"%1\" не записана: %2").arg(folder.filePath(fileName()), manifest.errorString());
        return result;
    }
    result.written = true;
    result.files = int(files.size());
    return result;
}

ReportManifest::VerifyResult ReportManifest::verify(const QString &folderOrDescription)
{
    VerifyResult result;
    const QDir folder(folderOf(folderOrDescription));
    QFile manifest(folder.filePath(fileName()));
    if (!manifest.open(QIODevice::ReadOnly)) {
        result.message = QStringLiteral("Опись \"%1\" не читается: %2").arg(manifest.fileName(), manifest.errorString());
        return result;
    }
    const std::optional<QMap<QString, QByteArray>> recorded = readManifest(manifest.readAll());
    if (!recorded) {
        result.message = QStringLiteral("Опись \"%1\" не в формате sha256sum").arg(manifest.fileName());
        return result;
    }
    const QStringList files = reportFiles(folder.absolutePath());
    for (const QString &relative : files) {
        // A listed file with no entry is added. One whose hash differs, or that cannot be read
        // now, is changed.
        const auto entry = recorded->constFind(relative);
        if (entry == recorded->cend()) {
            result.added.append(relative);
        } else if (sha256(folder.filePath(relative)) != std::optional<QByteArray>(*entry)) {
            result.changed.append(relative);
        }
    }
    // Recorded names that are no longer listed are missing, including files that still exist but
    // are now left out, such as ones under a dot-named folder.
    const QSet<QString> present(files.cbegin(), files.cend());
    for (auto entry = recorded->cbegin(); entry != recorded->cend(); ++entry) {
        if (!present.contains(entry.key()))
            result.missing.append(entry.key());
    }
    result.outcome = result.added.isEmpty() && result.missing.isEmpty() && result.changed.isEmpty() ? VerifyResult::Outcome::Equal
                                                                                                   : VerifyResult::Outcome::Different;
    return result;
}
