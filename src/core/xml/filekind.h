#pragma once

#include <QString>

// What a path names, as far as reading or writing it as a description goes.
// Only regular files are opened: a FIFO would block the reader for good, and a
// device or a directory is never a description.
class FileKind
{
public:
    enum class Kind { Missing, Regular, Directory, Fifo, Device, Socket, Other };

    // Follows symbolic links: a link counts as what it points at.
    static Kind of(const QString &path);
    // "каталог", "именованный канал (FIFO)" and the like; empty for Missing and Regular.
    static QString nameOf(Kind kind);
    // Why the path cannot be opened as a file, in Russian; empty for a regular file.
    static QString notRegularText(const QString &path);
};
