// A lock file left empty by a killed owner is removed; a lock that a live owner holds, a lock with
// content (QLockFile's own to judge), a link and a missing file are left alone.
#include "core/StaleLockFile.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLockFile>

#include <fcntl.h>
#include <sys/file.h>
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

TEST(StaleLockFile, OnlyAnEmptyUnheldLockIsRemoved)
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
        EXPECT_EQ(StaleLockFile::removeIfEmptyAndUnheld(path), c.removed);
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
    EXPECT_FALSE(StaleLockFile::removeIfEmptyAndUnheld(held));
    EXPECT_TRUE(exists(held));
    lock.unlock();
    EXPECT_FALSE(exists(held));

    // A link that leads to an empty file: neither the link nor the file it leads to goes.
    const QString target = base + QStringLiteral("/target");
    writeFile(target, QByteArray());
    ageBy(target, 5);
    const QString link = base + QStringLiteral("/link.lock");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_FALSE(StaleLockFile::removeIfEmptyAndUnheld(link));
    EXPECT_TRUE(exists(link));
    EXPECT_TRUE(exists(target));

    EXPECT_FALSE(StaleLockFile::removeIfEmptyAndUnheld(base + QStringLiteral("/missing.lock")));
}

} // namespace StaleLockFileTest_detail
