/*
 * Sums a directory tree's file sizes by recursion. Converts the byte total to whole kilobytes for
 * a 32-bit field, and builds the message shown when the total does not fit.
 */
#include "app/dirtreesize.h"

#include <QDirIterator>
#include <QFileInfo>

#include <limits>

qint64 DirTreeSize(const QString &directory)
{
    qint64 total = 0;
    // Links are not followed, so a link to a parent directory cannot loop.
    QDirIterator it(directory, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (info.isSymLink())
            continue;
        // Each subdirectory adds its own recursive total, so nested files count once at every
        // level above them.
        if (info.isDir())
            total += DirTreeSize(info.filePath());
        else
            total += info.size();
    }
    return total;
}

std::optional<int> DirSizeInKb(qint64 bytes)
{
    qint64 kb = bytes / 1024;
    const qint64 rest = bytes % 1024;
    // Half goes to the even neighbour: 1536 bytes is 1 KB plus 512 with 1 odd, giving 2; 2560
    // bytes is 2 KB plus 512 with 2 even, staying 2; 1537 bytes has a rest above 512, giving 2.
    if (rest > 512 || (rest == 512 && kb % 2 == 1))
        ++kb;
    if (kb > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(kb);
}

QString DirSizeTooLargeText(qint64 bytes)
{
    // The number in the message rounds a half up, by adding 512 before dividing.
    return QStringLiteral("Размер директории (%1 КБайт) больше наибольшего допустимого значения %2 КБайт.\n"
                          "Размер директории не изменен.")
        .arg((bytes + 512) / 1024)
        .arg(std::numeric_limits<int>::max());
}
