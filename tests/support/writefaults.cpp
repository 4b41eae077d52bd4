/*
 * Replaces the C library's write, fsync, fdatasync and open family in this process: each finds the
 * next definition once with dlsym(RTLD_NEXT) and passes the call on unless a fault is armed. arm
 * fills one global plan with a canonical directory, a fault, an errno and a byte budget. Opens are
 * judged by the path given, writes and syncs by where the descriptor's /proc/self/fd link points.
 * disarm clears only the flag.
 */
#include "writefaults.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// armed and bytesLeft are atomic because writes may come from any thread; arm sets armed last,
// after the other fields.
struct Plan
{
    std::atomic<bool> armed{false};
    // Filled by strncpy with one byte held back, so it stays null-terminated; a longer path is cut
    // short.
    char directory[4096] = {};
    WriteFaults::Fault fault = WriteFaults::Fault::FailWrite;
    int error = 0;
    std::atomic<qint64> bytesLeft{0};
};
Plan plan;

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The match must end at a separator or at the end: with "/tmp/a" armed, "/tmp/a/x" matches,
// "/tmp/ab" does not.
bool underDirectory(const char *path)
{
    const size_t length = std::strlen(plan.directory);
    return path && std::strncmp(path, plan.directory, length) == 0 && (path[length] == '/' || path[length] == '\0');
}

// readlink does not add a terminator, hence one byte kept free; a descriptor it cannot resolve
// counts as outside.
bool fdUnderDirectory(int fd)
{
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = '\0';
    return underDirectory(target);
}

// O_TMPFILE includes the bits of O_DIRECTORY, so it is tested as a whole.
bool writesOrCreates(int flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

bool openFails(const char *path, int flags)
{
    if (!plan.armed || plan.fault != WriteFaults::Fault::FailOpen || !writesOrCreates(flags) || !underDirectory(path))
        return false;
    errno = plan.error;
    return true;
}

bool syncFails(int fd)
{
    if (!plan.armed || plan.fault != WriteFaults::Fault::FailSync || !fdUnderDirectory(fd))
        return false;
    errno = plan.error;
    return true;
}

// open reads a mode only with O_CREAT or O_TMPFILE; in any other case there is no such argument to
// read.
mode_t modeOf(int flags, va_list arguments)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}

}

void WriteFaults::arm(const QString &directory, Fault fault, int error, qint64 bytesBefore)
{
    const QByteArray path = QFile::encodeName(QDir(directory).canonicalPath());
    std::strncpy(plan.directory, path.constData(), sizeof plan.directory - 1);
    plan.fault = fault;
    plan.error = error;
    plan.bytesLeft = bytesBefore;
    plan.armed = true;
}

void WriteFaults::disarm()
{
    plan.armed = false;
}

extern "C" {

// With a budget of 10, a write of 6 passes and leaves 4, the next write of 6 writes 4 and returns
// that short count, and the one after fails or kills.
ssize_t write(int fd, const void *buffer, size_t count)
{
    static const auto realWrite = next<ssize_t (*)(int, const void *, size_t)>("write");
    if (!plan.armed || (plan.fault != WriteFaults::Fault::FailWrite && plan.fault != WriteFaults::Fault::Kill)
        || !fdUnderDirectory(fd))
        return realWrite(fd, buffer, count);
    const qint64 left = plan.bytesLeft;
    if (qint64(count) <= left) {
        plan.bytesLeft -= qint64(count);
        return realWrite(fd, buffer, count);
    }
    if (left > 0) { // the part that still fits, as a disk filling up takes it
        plan.bytesLeft = 0;
        return realWrite(fd, buffer, size_t(left));
    }
    if (plan.fault == WriteFaults::Fault::Kill)
        ::kill(::getpid(), SIGKILL);
    errno = plan.error;
    return -1;
}

int fdatasync(int fd)
{
    static const auto realSync = next<int (*)(int)>("fdatasync");
    return syncFails(fd) ? -1 : realSync(fd);
}

int fsync(int fd)
{
    static const auto realSync = next<int (*)(int)>("fsync");
    return syncFails(fd) ? -1 : realSync(fd);
}

int open(const char *path, int flags, ...)
{
    static const auto realOpen = next<int (*)(const char *, int, ...)>("open");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    // The path is compared as given, so a relative path never matches the absolute armed
    // directory.
    return openFails(path, flags) ? -1 : realOpen(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    static const auto realOpen = next<int (*)(const char *, int, ...)>("open64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openFails(path, flags) ? -1 : realOpen(path, flags, mode);
}

int openat(int directory, const char *path, int flags, ...)
{
    static const auto realOpen = next<int (*)(int, const char *, int, ...)>("openat");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openFails(path, flags) ? -1 : realOpen(directory, path, flags, mode);
}

int openat64(int directory, const char *path, int flags, ...)
{
    static const auto realOpen = next<int (*)(int, const char *, int, ...)>("openat64");
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeOf(flags, arguments);
    va_end(arguments);
    return openFails(path, flags) ? -1 : realOpen(directory, path, flags, mode);
}

}
