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

}

bool ReportPath::liesWithin(const QString &directory, const QString &storedPath)
{
    if (directory.isEmpty() || storedPath.isEmpty())
        return false;
    QString stored = storedPath;
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(stored))
        return false;
    const QString root = QDir::cleanPath(directory);
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + stored);
    if (!isWithin(path, root))
        return false;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() || isWithin(canonical, QFileInfo(root).canonicalFilePath());
}

QString ReportPath::absolute(const QString &directory, const QString &storedPath)
{
    return withSeparator(directory) + storedPath;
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

bool ReportPath::runsAsProgram(const QString &absolutePath)
{
    const QFileInfo file(absolutePath);
    if (file.isFile() && file.isExecutable())
        return true;
    static const QStringList programEndings = {
        QStringLiteral("desktop"), QStringLiteral("sh"),   QStringLiteral("bash"), QStringLiteral("zsh"),      QStringLiteral("csh"),
        QStringLiteral("ksh"),     QStringLiteral("py"),   QStringLiteral("pl"),   QStringLiteral("rb"),       QStringLiteral("run"),
        QStringLiteral("bin"),     QStringLiteral("appimage"), QStringLiteral("exe"), QStringLiteral("bat"),   QStringLiteral("cmd"),
        QStringLiteral("com"),     QStringLiteral("jar"),  QStringLiteral("msi"),  QStringLiteral("deb"),      QStringLiteral("rpm"),
        QStringLiteral("js"),      QStringLiteral("vbs"),  QStringLiteral("ps1"),  QStringLiteral("scr"),      QStringLiteral("lnk")};
    return programEndings.contains(file.suffix().toLower());
}
