#pragma once
// Lock files (QLockFile) that a killed program left behind, or that stand where no lock can be
// taken, and the bounded way in which the program takes its locks.
//
// QLockFile takes over a lock file that names a dead process of this computer at once. A lock file
// left empty (its owner killed between creating it and writing its process id into it), or one
// whose content is no lock record at all, names nobody: QLockFile takes it for stale only once it
// is older than the stale time (30 s by default, so QSettings writes, and a program that writes its
// settings while it starts, wait that long), and with a stale time of 0 never.
//
// A live owner holds an flock on its lock file from the moment it is created, and fills it within
// microseconds. So a lock file that no process holds locked, that is older than a short settling
// time and that is empty or holds no lock record, belongs to nobody.
//
// Some lock files no rule can clear: a folder in the lock's place, a lock of another computer (a
// shared home folder), one in a folder that cannot be written. QLockFile::lock() would wait for
// them for good, so the program only ever waits a bounded time (take) and then says what is in the
// way (whyNotTaken), for each lock's owner to go on as fits that lock.
//
// Thread contract: no state; any thread may call.
#include <QString>

class QLockFile;

namespace StaleLockFile {

/// The settling time: a lock file younger than this is given the time to be filled first.
constexpr int settleMs = 200;
/// The longest the main thread waits for a lock that a live owner holds only for moments (the
/// settings and the recording names): far beyond such a hold, short enough not to hang a window.
constexpr int mainThreadWaitMs = 2000;

/// Removes `lockPath` when it is a regular file that no process holds locked, that has been as it
/// is for at least settleMs (waits for that when it is younger), and that names no owner: empty, or
/// with content that is no lock record. Leaves every other file alone: a lock that names an owner
/// is QLockFile's own to judge. True when the file was removed.
bool removeIfNoOwner(const QString& lockPath);

/// Takes `lock` within `timeoutMs` (0: one try), after removing a lock file that names no owner;
/// beyond that QLockFile's own rules and the lock's stale time apply. True when taken.
bool take(QLockFile& lock, int timeoutMs);

/// Why `lock` could not be taken (after take or tryLock answered false).
struct Refusal
{
    /// A process holds the lock: a live one of this computer, or one of another computer, which
    /// cannot be asked. Its owner's lock is to be respected. False when nothing holds it and it
    /// still cannot be taken (a folder, a lock file that cannot be removed or created).
    bool inUse = false;
    /// What stands in the way, in words for a log line or a message, e.g. "'<path>' is a folder".
    QString reason;
};
Refusal whyNotTaken(const QLockFile& lock);

} // namespace StaleLockFile
