#pragma once
// SettingsLockCheck: whether this run can write its settings. QSettings takes the lock file
// "<settings file>.lock" around every write and waits for it without a bound; a lock no rule can
// clear (a folder in its place, a lock that cannot be removed from a read-only folder, an owner
// that keeps it) would hang the program in its first settings write.
//
// Checked once, before anything writes a setting: a lock that names no owner is removed, and the
// lock is then taken with a bounded wait (and let go at once). When it cannot be taken, every
// QSettings of the user scope is pointed at a private copy of the settings file (in a 0700
// temporary folder that goes with this object): the run reads and changes its settings as usual,
// they are kept until it ends, and the user's settings file stays as it was.
//
// Threads: main thread, before the first QSettings is written.
#include <QString>

#include <memory>

class QTemporaryDir;

class SettingsLockCheck
{
public:
    /// Checks the lock of the default QSettings' file (organisation and application names set).
    SettingsLockCheck();
    ~SettingsLockCheck();
    SettingsLockCheck(const SettingsLockCheck&) = delete;
    SettingsLockCheck& operator=(const SettingsLockCheck&) = delete;

    /// The lock file that was removed because it named no owner; empty when none was.
    const QString& removedLock() const { return removed; }
    /// Why the settings are kept with this run and not saved; empty when they are saved.
    const QString& warning() const { return why; }

private:
    QString removed;
    QString why;
    std::unique_ptr<QTemporaryDir> privateCopy;
};
