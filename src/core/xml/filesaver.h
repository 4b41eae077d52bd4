#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Writes a file whole or not at all (QSaveFile): a failed write leaves the old
// file byte for byte as it was. Only a regular file is replaced, never through a
// symbolic link and never when it is read-only; the file keeps its permissions,
// and a failure names the system's reason in Russian.
class FileSaver
{
public:
    struct Result
    {
        bool ok = true;
        QString message; // why nothing was written
    };

    // content writes the whole file to the device and says whether it could.
    static Result save(const QString &path, const std::function<bool(QIODevice &)> &content);

    // The reason for a system error code (errno), in Russian.
    static QString reasonOf(int error);

private:
    static QString refusalOf(const QString &path);
};
