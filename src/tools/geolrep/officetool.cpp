/*
 * Decides which commands need the office program and, in builds that name one, replaces this
 * process with it, passing the original argument vector.
 */
#include "officetool.h"

#include "consolemessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

bool OfficeTool::needed(const QString &command, const QStringList &arguments)
{
    static const QStringList documentCommands = {QStringLiteral("print-version"), QStringLiteral("locate"), QStringLiteral("contents")};
    // For check, --links is looked for among the raw arguments, so only that exact spelling
    // triggers the hand-over.
    return documentCommands.contains(command) || (command == QLatin1String("check") && arguments.contains(QStringLiteral("--links")));
}

std::optional<int> OfficeTool::runInstead(char *argv[])
{
#ifdef GEOLREP_OFFICE_TOOL
    const QByteArray program = QFile::encodeName(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(GEOLREP_OFFICE_TOOL)));
    // Pending output is flushed first, since execv discards this process's buffers.
    standardOutput().flush();
    ::execv(program.constData(), argv);
    // execv returns only on failure, with errno set.
    standardError() << "Программа \"" << QFile::decodeName(program) << "\" не запускается: " << QString::fromLocal8Bit(std::strerror(errno))
                    << Qt::endl;
    return 2;
#else
    Q_UNUSED(argv);
    return std::nullopt;
#endif
}
