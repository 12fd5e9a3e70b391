// A lock file that names no owner (left empty by a killed owner, or holding no lock record) is
// removed; a lock that a live owner holds, a lock that names an owner (QLockFile's own to judge), a
// link and a missing file are left alone. Taking a lock ends its wait whatever stands in its place,
// and says why when it could not: in use (a live owner, another computer) or not (a folder, a lock
// that cannot be removed or created in a read-only folder).
#include "core/StaleLockFile.h"

#include "common/ChildEntry.h"
#include "common/ChildRun.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <future>
#include <optional>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace StaleLockFileTest_detail {

bool exists(const QString& path)
{
    struct stat status{};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

// Sets the file's modification time `seconds` into the past.
void ageBy(const QString& path, int seconds)
{
    struct timespec times[2]{};
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// A process id that no process has: that of a child that has ended.
qint64 deadProcessId()
{
    QProcess child;
    child.start(QStringLiteral("true"), {});
    child.waitForFinished(10000);
    return child.processId() > 0 ? child.processId() : 999999;
}

QByteArray recordOf(qint64 pid, const QString& host)
{
    return QByteArray::number(pid) + "\nstale_lock_test\n" + host.toUtf8() + "\n";
}

TEST(StaleLockFile, OnlyALockThatNamesNoOwnerIsRemoved)
{
    const QString base = TestEnv::makeTempDir(QStringLiteral("stalelock"));
    struct Case {
        const char* name;
        QByteArray content;
        int agedSeconds; // 0: just made
        bool heldByFlock;
        bool removed;
    };
    const Case cases[] = {
        {"empty, unheld, old", QByteArray(), 5, false, true},
        // Younger than the settling time: waited for, then removed as it stays empty.
        {"empty, unheld, just made", QByteArray(), 0, false, true},
        {"empty, held by its live owner", QByteArray(), 5, true, false},
        {"no lock record, unheld", QByteArrayLiteral("not a lock\n\x01\x02"), 0, false, true},
        {"a first line that is no process id", QByteArrayLiteral("lumarel\n4242\nhost\n"), 5, false, true},
        {"no lock record, held by a live owner", QByteArrayLiteral("garbage"), 5, true, false},
        {"with an owner's process id", QByteArrayLiteral("4242\nlumarel\nhost\n"), 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = base + QStringLiteral("/") + QLatin1String(c.name) + QStringLiteral(".lock");
        writeFile(path, c.content);
        if (c.agedSeconds > 0)
            ageBy(path, c.agedSeconds);
        int owner = -1;
        if (c.heldByFlock) {
            owner = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(owner, 0);
            ASSERT_EQ(::flock(owner, LOCK_EX | LOCK_NB), 0);
        }
        EXPECT_EQ(StaleLockFile::removeIfNoOwner(path), c.removed);
        EXPECT_EQ(exists(path), !c.removed);
        if (owner >= 0)
            ::close(owner);
    }
}

TEST(StaleLockFile, ALiveQLockFileAndLinksAreLeftAlone)
{
    const QString base = TestEnv::makeTempDir(QStringLiteral("stalelock"));
    // A lock QLockFile holds right now keeps working: it is neither removed nor taken over.
    const QString held = base + QStringLiteral("/settings.conf.lock");
    QLockFile lock(held);
    ASSERT_TRUE(lock.tryLock(0));
    EXPECT_FALSE(StaleLockFile::removeIfNoOwner(held));
    EXPECT_TRUE(exists(held));
    lock.unlock();
    EXPECT_FALSE(exists(held));

    // A link that leads to an empty file: neither the link nor the file it leads to goes.
    const QString target = base + QStringLiteral("/target");
    writeFile(target, QByteArray());
    ageBy(target, 5);
    const QString link = base + QStringLiteral("/link.lock");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_FALSE(StaleLockFile::removeIfNoOwner(link));
    EXPECT_TRUE(exists(link));
    EXPECT_TRUE(exists(target));

    EXPECT_FALSE(StaleLockFile::removeIfNoOwner(base + QStringLiteral("/missing.lock")));
}

enum class Leftover { Nothing, Empty, DeadProcess, OtherComputer, NoRecord, Folder, LiveOwner };

struct TakeCase
{
    const char* name;
    Leftover leftover;
    int agedSeconds;
    int staleMs;     // the lock's stale time (0: stale only when its owner is gone)
    bool taken;
    bool inUse;      // when not taken
    const char* why; // a part of the reason, when not taken
};

// Leaves `leftover` at `path`; the live owner's lock (held by this process) is returned.
std::unique_ptr<QLockFile> leave(const QString& path, Leftover leftover, int agedSeconds)
{
    std::unique_ptr<QLockFile> owner;
    switch (leftover) {
    case Leftover::Nothing:
        break;
    case Leftover::Empty:
        writeFile(path, QByteArray());
        break;
    case Leftover::DeadProcess:
        writeFile(path, recordOf(deadProcessId(), QSysInfo::machineHostName()));
        break;
    case Leftover::OtherComputer:
        writeFile(path, recordOf(4242, QStringLiteral("stale-lock-test-other-computer")));
        break;
    case Leftover::NoRecord:
        writeFile(path, QByteArrayLiteral("no lock in here"));
        break;
    case Leftover::Folder:
        EXPECT_TRUE(QDir().mkpath(path));
        writeFile(path + QStringLiteral("/kept"), QByteArrayLiteral("a file of the user's"));
        break;
    case Leftover::LiveOwner:
        owner = std::make_unique<QLockFile>(path);
        EXPECT_TRUE(owner->tryLock(0));
        break;
    }
    if (agedSeconds > 0)
        ageBy(path, agedSeconds);
    return owner;
}

// Takes the lock with a short bound on a thread of its own; fails the test (instead of hanging
// it) when the take does not end.
std::optional<bool> takeWithin(QLockFile& lock, int timeoutMs)
{
    auto taking = std::async(std::launch::async, [&] { return StaleLockFile::take(lock, timeoutMs); });
    if (taking.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the take of " << lock.fileName().toStdString() << " does not end";
        std::quick_exit(1); // the waiting thread cannot be ended any other way
    }
    return taking.get();
}

void runTakeCases(const QString& base, const std::vector<TakeCase>& cases)
{
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = base + QStringLiteral("/") + QLatin1String(c.name) + QStringLiteral(".lock");
        const std::unique_ptr<QLockFile> owner = leave(path, c.leftover, c.agedSeconds);
        QLockFile lock(path);
        lock.setStaleLockTime(c.staleMs);
        const std::optional<bool> taken = takeWithin(lock, 300);
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(*taken, c.taken);
        if (*taken) {
            lock.unlock();
            EXPECT_FALSE(exists(path));
            continue;
        }
        const StaleLockFile::Refusal refusal = StaleLockFile::whyNotTaken(lock);
        EXPECT_EQ(refusal.inUse, c.inUse);
        EXPECT_TRUE(refusal.reason.contains(QLatin1String(c.why))) << refusal.reason.toStdString();
        EXPECT_TRUE(refusal.reason.contains(path)) << refusal.reason.toStdString();
        if (c.leftover == Leftover::Folder) {
            EXPECT_TRUE(exists(path + QStringLiteral("/kept"))) << "a folder is never removed";
        }
    }
}

TEST(StaleLockFile, TakingEndsItsWaitAndSaysWhyWhenItCannot)
{
    const QString base = TestEnv::makeTempDir(QStringLiteral("takelock"));
    const std::vector<TakeCase> cases = {
        {"nothing there", Leftover::Nothing, 0, 0, true, false, ""},
        {"empty", Leftover::Empty, 0, 0, true, false, ""},
        {"a dead process of this computer", Leftover::DeadProcess, 0, 0, true, false, ""},
        {"no lock record", Leftover::NoRecord, 0, 0, true, false, ""},
        // Another computer's process cannot be asked: its lock is in use until it is older than
        // the lock's stale time, and with none it is never taken over.
        {"another computer's, stale only without owner", Leftover::OtherComputer, 3600, 0, false, true,
         "is held by a program on the computer 'stale-lock-test-other-computer'"},
        {"another computer's, just made", Leftover::OtherComputer, 0, 30000, false, true, "on the computer"},
        {"another computer's, older than the stale time", Leftover::OtherComputer, 3600, 30000, true, false, ""},
        {"a live owner of this computer", Leftover::LiveOwner, 0, 0, false, true, "is held by process"},
        {"a folder", Leftover::Folder, 3600, 30000, false, false, "is a folder, not a lock file"},
    };
    runTakeCases(base, cases);
}

const char* const readOnlyFolderVariable = "LUMAREL_STALE_LOCK_READ_ONLY_FOLDER";

// In a folder that cannot be written nothing can be removed or created: the take ends and says so.
TEST(StaleLockFile, TakingInAReadOnlyFolderEndsAndSaysWhy)
{
    const auto run = ChildRun::runCase(ChildEntry::filter("StaleLockFile", "ReadOnlyFolderChild"),
                                       {{QString::fromLatin1(readOnlyFolderVariable),
                                         TestEnv::makeTempDir(QStringLiteral("readonlylock"))}},
                                       120000);
    if (run.finished && run.exitCode == 0 && run.skipped())
        GTEST_SKIP() << "no read-only mount can be made here:\n" << run.output;
    EXPECT_TRUE(run.passed()) << run.output;
}

CHILD_ENTRY(StaleLockFile, ReadOnlyFolderChild)
{
    const QString base = qEnvironmentVariable(readOnlyFolderVariable);
    if (base.isEmpty())
        GTEST_SKIP() << "runs only as the child of another test of this file";
    const std::vector<TakeCase> cases = {
        {"empty", Leftover::Empty, 3600, 30000, false, false, "is empty and cannot be removed: its folder cannot be written"},
        {"a dead process of this computer", Leftover::DeadProcess, 0, 0, false, false,
         "which has ended, and cannot be removed: its folder cannot be written"},
        {"no lock record", Leftover::NoRecord, 0, 0, false, false, "holds no lock record and cannot be removed"},
        {"nothing there", Leftover::Nothing, 0, 0, false, false, "cannot be created: its folder cannot be written"},
    };
    for (const TakeCase& c : cases) {
        const QString path = base + QStringLiteral("/") + QLatin1String(c.name) + QStringLiteral(".lock");
        leave(path, c.leftover, c.agedSeconds);
    }
    const QByteArray folder = QFile::encodeName(base);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "cannot mount read-only: " << std::strerror(errno);
    for (TakeCase c : cases) {
        // Already left before the folder became read-only.
        SCOPED_TRACE(c.name);
        const QString path = base + QStringLiteral("/") + QLatin1String(c.name) + QStringLiteral(".lock");
        QLockFile lock(path);
        lock.setStaleLockTime(c.staleMs);
        const std::optional<bool> taken = takeWithin(lock, 300);
        ASSERT_TRUE(taken.has_value());
        EXPECT_FALSE(*taken);
        const StaleLockFile::Refusal refusal = StaleLockFile::whyNotTaken(lock);
        EXPECT_FALSE(refusal.inUse);
        EXPECT_TRUE(refusal.reason.contains(QLatin1String(c.why))) << refusal.reason.toStdString();
        EXPECT_TRUE(refusal.reason.contains(qt_error_string(EROFS))) << refusal.reason.toStdString();
    }
}

} // namespace StaleLockFileTest_detail
