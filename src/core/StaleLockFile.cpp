#include "core/StaleLockFile.h"

#include <QFile>
#include <QThread>

#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StaleLockFile {
namespace {

// How long ago `status` was last modified, in ms (negative for a time ahead of the clock).
long long ageMs(const struct stat& status)
{
    struct timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return (now.tv_sec - status.st_mtim.tv_sec) * 1000LL + (now.tv_nsec - status.st_mtim.tv_nsec) / 1000000LL;
}

} // namespace

bool removeIfEmptyAndUnheld(const QString& lockPath)
{
    const QByteArray path = QFile::encodeName(lockPath);
    struct stat status{};
    if (::lstat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != 0)
        return false;
    const long long age = ageMs(status);
    if (age >= 0 && age < settleMs)
        QThread::msleep(static_cast<unsigned long>(settleMs - age));

    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    // Holding the flock ourselves also keeps a QLockFile that opens the file meanwhile from taking
    // it over under us; the file is checked again through the open handle, and the name must still
    // lead to that same file when it is removed.
    struct stat held{};
    struct stat named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_size == 0
        && ::lstat(path.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        removed = ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

} // namespace StaleLockFile
