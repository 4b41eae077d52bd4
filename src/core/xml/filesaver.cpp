/*
 * Replaces a file atomically through QSaveFile. save first asks refusalOf whether the path may be
 * replaced, then lets the content callback fill a temporary file, syncs it to the disk and commits
 * it over the old file. On each failure the temporary is cancelled and a Russian message is built
 * by failedText: reasonOf translates errno when one was set, and the device's error string is used
 * otherwise. Permissions read before the write are put back after the commit.
 */
#include "xml/filesaver.h"

#include "xml/filekind.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>
#include <cstring>

namespace {

QString failedText(const QString &path, const QString &reason)
{
    return QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, reason);
}

}

QString FileSaver::reasonOf(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("недостаточно места на диске");
    case EDQUOT:
        return QStringLiteral("превышена дисковая квота");
    case EFBIG:
        return QStringLiteral("файл превышает допустимый размер");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case EROFS:
        return QStringLiteral("файловая система доступна только для чтения");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("каталог не существует");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    default:
        // Codes without their own text use the system's message, decoded from the local encoding.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Why the path must not be replaced; empty when it may.
QString FileSaver::refusalOf(const QString &path)
{
    const QFileInfo info(path);
    // Checked before FileKind::of, which follows the link and would see only its target.
    if (info.isSymLink()) {
        return QStringLiteral("это символическая ссылка на \"%1\"; сохраните описание в обычный файл")
            .arg(info.symLinkTarget());
    }
    const FileKind::Kind kind = FileKind::of(path);
    // An absent path is a new file and may be created.
    if (kind == FileKind::Kind::Missing)
        return {};
    if (kind != FileKind::Kind::Regular)
        return QStringLiteral("это не обычный файл, а %1").arg(FileKind::nameOf(kind));
    // Checked by its mode, not by access(): as root every file would pass.
    if (!(info.permissions() & QFileDevice::WriteOwner))
        return QStringLiteral("файл только для чтения");
    return {};
}

FileSaver::Result FileSaver::save(const QString &path, const std::function<bool(QIODevice &)> &content)
{
    if (const QString refusal = refusalOf(path); !refusal.isEmpty())
        return {false, failedText(path, refusal)};
    // Read before the commit replaces the file, so that they can be compared with the
    // replacement's afterwards.
    const bool existed = QFileInfo::exists(path);
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    QSaveFile file(path);
    // Unbuffered, so that errno still tells why a write failed.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, failedText(path, errno ? reasonOf(errno) : file.errorString())};
    if (!content(file)) {
        // Copied before cancelWriting, whose own calls may overwrite errno.
        const int error = errno;
        file.cancelWriting();
        return {false, failedText(path, error ? reasonOf(error) : file.errorString())};
    }
    // QSaveFile ignores a failed flush to the disk; a disk that cannot keep the data must not
    // replace the old file.
    if (::fdatasync(file.handle()) != 0) {
        const int error = errno;
        file.cancelWriting();
        return {false, failedText(path, reasonOf(error))};
    }
    // Cleared again so that a commit failing without setting errno falls back on errorString.
    errno = 0;
    if (!file.commit())
        return {false, failedText(path, errno ? reasonOf(errno) : file.errorString())};
    // Only an existing file gets its old permissions back; a new file keeps the ones it was
    // created with.
    if (existed && QFileInfo(path).permissions() != permissions)
        QFile::setPermissions(path, permissions);
    return {};
}
