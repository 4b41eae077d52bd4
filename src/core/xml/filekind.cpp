/*
 * Classifies a path with one stat() call, which follows symbolic links, and turns the kind into
 * Russian text; notRegularText joins both into the message shown when a path cannot be opened as a
 * file.
 */
#include "xml/filekind.h"

#include <QFile>

#include <sys/stat.h>

FileKind::Kind FileKind::of(const QString &path)
{
    struct stat status {};
    // Any failure of stat() reads as Missing, not only an absent path: a parent directory without
    // search permission gives Missing too.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return Kind::Missing;
    if (S_ISREG(status.st_mode))
        return Kind::Regular;
    if (S_ISDIR(status.st_mode))
        return Kind::Directory;
    if (S_ISFIFO(status.st_mode))
        return Kind::Fifo;
    // Character and block devices share one kind and one name.
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return Kind::Device;
    if (S_ISSOCK(status.st_mode))
        return Kind::Socket;
    return Kind::Other;
}

QString FileKind::nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Missing:
    case Kind::Regular:
        return {};
    case Kind::Directory:
        return QStringLiteral("каталог");
    case Kind::Fifo:
        return QStringLiteral("именованный канал (FIFO)");
    case Kind::Device:
        return QStringLiteral("устройство");
    case Kind::Socket:
        return QStringLiteral("сокет");
    case Kind::Other:
        // Other falls through to the generic name after the switch.
        break;
    }
    return QStringLiteral("особый файл");
}

QString FileKind::notRegularText(const QString &path)
{
    const Kind kind = of(path);
    if (kind == Kind::Regular)
        return {};
    if (kind == Kind::Missing)
        return QStringLiteral("Файл \"%1\" не найден").arg(path);
    return QStringLiteral("\"%1\" не является обычным файлом: это %2").arg(path, nameOf(kind));
}
