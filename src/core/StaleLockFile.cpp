#include "core/StaleLockFile.h"

#include "core/IOFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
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

// A lock record starts with its owner's process id on the first line (then the program's name and
// the computer's name), as QLockFile writes it and reads it back.
constexpr qint64 longestRecord = 4096;

bool isLockRecord(const QByteArray& head)
{
    const qsizetype end = head.indexOf('\n');
    if (end < 0 && head.size() >= longestRecord)
        return false;
    bool ok = false;
    const qint64 pid = head.left(end < 0 ? head.size() : end).toLongLong(&ok);
    return ok && pid > 0;
}

// The start of the open file, up to longestRecord bytes.
QByteArray readHead(int fd)
{
    QByteArray head(longestRecord, '\0');
    qsizetype got = 0;
    while (got < head.size()) {
        const ssize_t n = ::pread(fd, head.data() + got, size_t(head.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    head.truncate(got);
    return head;
}

// Why nothing can be created or removed in the lock file's folder; empty when it can.
QString folderProblem(const QString& lockPath)
{
    const QString why = IO::whyNotWritable(QFileInfo(lockPath).absolutePath());
    return why.isEmpty() ? why : QStringLiteral("its folder cannot be written (%1)").arg(why);
}

// Whether process `pid` of this computer runs, and is the program that wrote the lock (a process
// id the system gave to another program since is no owner), as QLockFile itself judges it.
bool isRunning(qint64 pid, const QString& program)
{
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
        return false;
    const QString running = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return running.isEmpty() || program.isEmpty() || QFileInfo(running).fileName() == QFileInfo(program).fileName();
}

// Whether some process holds the flock that every live QLockFile owner holds on its file.
bool isFlockHeld(const QString& lockPath)
{
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

QString withProblem(const QString& text, const QString& problem)
{
    return problem.isEmpty() ? text : text + QStringLiteral(": ") + problem;
}

} // namespace

bool removeIfNoOwner(const QString& lockPath)
{
    const QByteArray path = QFile::encodeName(lockPath);
    struct stat status{};
    if (::lstat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const long long age = ageMs(status);
    if (age >= 0 && age < settleMs)
        QThread::msleep(static_cast<unsigned long>(settleMs - age));

    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool removed = false;
    // Holding the flock ourselves also keeps a QLockFile that opens the file meanwhile from taking
    // it over under us; the file is judged again through the open handle, and the name must still
    // lead to that same file when it is removed.
    struct stat held{};
    struct stat named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
        && (held.st_size == 0 || !isLockRecord(readHead(fd))) && ::lstat(path.constData(), &named) == 0
        && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        removed = ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

bool take(QLockFile& lock, int timeoutMs)
{
    removeIfNoOwner(lock.fileName());
    return lock.tryLock(timeoutMs);
}

Refusal whyNotTaken(const QLockFile& lock)
{
    const QString path = lock.fileName();
    Refusal refusal;
    if (lock.error() != QLockFile::LockFailedError) {
        const QString problem = folderProblem(path);
        refusal.reason = withProblem(QStringLiteral("'%1' cannot be created").arg(path),
                                     problem.isEmpty() ? QStringLiteral("error %1").arg(int(lock.error())) : problem);
        return refusal;
    }
    struct stat status{};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        // Gone again: its owner let it go only just now.
        refusal.inUse = true;
        refusal.reason = QStringLiteral("'%1' is held by another process").arg(path);
        return refusal;
    }
    if (S_ISDIR(status.st_mode)) {
        refusal.reason = QStringLiteral("'%1' is a folder, not a lock file").arg(path);
        return refusal;
    }
    if (!S_ISREG(status.st_mode)) {
        refusal.reason = QStringLiteral("'%1' is not a regular file").arg(path);
        return refusal;
    }
    const QString problem = folderProblem(path);
    qint64 pid = 0;
    QString host;
    QString program;
    if (lock.getLockInfo(&pid, &host, &program)) {
        if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
            refusal.inUse = true;
            refusal.reason = QStringLiteral("'%1' is held by a program on the computer '%2'").arg(path, host);
        } else if (isRunning(pid, program)) {
            refusal.inUse = true;
            refusal.reason = QStringLiteral("'%1' is held by process %2 (%3)").arg(path).arg(pid).arg(program);
        } else {
            refusal.reason =
                withProblem(QStringLiteral("'%1' names process %2, which has ended, and cannot be removed").arg(path).arg(pid),
                            problem);
        }
        return refusal;
    }
    if (isFlockHeld(path)) {
        refusal.inUse = true;
        refusal.reason = QStringLiteral("'%1' is being written by another process").arg(path);
        return refusal;
    }
    refusal.reason = withProblem(status.st_size == 0 ? QStringLiteral("'%1' is empty and cannot be removed").arg(path)
                                                     : QStringLiteral("'%1' holds no lock record and cannot be removed").arg(path),
                                 problem);
    return refusal;
}

} // namespace StaleLockFile
