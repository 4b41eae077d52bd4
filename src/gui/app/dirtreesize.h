#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Bytes of every file under the directory, hidden and system files included.
qint64 DirTreeSize(const QString &directory);

// The byte count in KB, rounded to the nearest whole number with a half going to the
// even neighbour; empty when it does not fit the 32-bit size field.
std::optional<int> DirSizeInKb(qint64 bytes);

// Why a directory size was not stored.
QString DirSizeTooLargeText(qint64 bytes);
