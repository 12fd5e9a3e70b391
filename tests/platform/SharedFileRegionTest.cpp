// A region of memory shared through a file: its lock keeps every other handle out, also handles of
// the same process; every open handle works on the file that the path names, even while the last
// holder before it is removing that file; and a link or another user's file is never opened.
#include "platform/SharedFileRegion.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace SharedFileRegionTest_detail {

constexpr int threads = 8;

TEST(SharedFileRegion, HandlesInOneProcessExcludeEachOther)
{
    const QString path = TestEnv::makeTempDir() + QStringLiteral("/region");
    constexpr int rounds = 2000;
    SharedFileRegion keeper; // holds the region throughout, so the count stays in one file
    ASSERT_TRUE(keeper.open(path, 8)) << keeper.errorString().toStdString();
    std::vector<std::thread> workers;
    std::atomic<int> failures{0};
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            SharedFileRegion region;
            if (!region.open(path, 8)) {
                ++failures;
                return;
            }
            auto* count = static_cast<volatile int64_t*>(region.data());
            for (int i = 0; i < rounds; ++i) {
                if (!region.lock()) {
                    ++failures;
                    return;
                }
                // Read, give the others a chance to come in, write: lost updates show at the end.
                const int64_t seen = *count;
                std::this_thread::yield();
                *count = seen + 1;
                region.unlock();
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(*static_cast<const int64_t*>(keeper.constData()), int64_t{threads} * rounds);
}

// Handles come and go so often that the region often has no holder left: each closing last holder
// removes the file while other handles may have just opened it. A handle that kept such a removed
// file would not see what it wrote through a second handle opened on the path.
TEST(SharedFileRegion, AHandleWorksOnTheFileThePathNames)
{
    const QString path = TestEnv::makeTempDir() + QStringLiteral("/region");
    constexpr int rounds = 3000;
    constexpr int bytes = threads * static_cast<int>(sizeof(int64_t));
    std::vector<std::thread> workers;
    std::atomic<int> failures{0};
    std::atomic<int> unseen{0};
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 1; i <= rounds; ++i) {
                SharedFileRegion first;
                if (!first.open(path, bytes) || !first.lock()) {
                    ++failures;
                    return;
                }
                const int64_t mark = int64_t{t} * rounds + i;
                static_cast<int64_t*>(first.data())[t] = mark;
                first.unlock();
                SharedFileRegion second;
                if (!second.open(path, bytes) || !second.lock()) {
                    ++failures;
                    return;
                }
                if (static_cast<const int64_t*>(second.constData())[t] != mark)
                    ++unseen;
                second.unlock();
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(unseen.load(), 0) << "a handle worked on a file that was no longer the path's";
    EXPECT_FALSE(QFile::exists(path)) << "the last handle leaves no file";
}

// The temporary folder may be shared with other users: what lies at the path is opened only when
// it is this user's own file.
TEST(SharedFileRegion, ALinkOrAnotherUsersFileIsNotOpened)
{
    const QString folder = TestEnv::makeTempDir();
    const QString target = folder + QStringLiteral("/target");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("theirs");
    }
    struct Case {
        const char* name;
        bool needsRoot;
        std::function<QString()> make; // the path to open
    };
    const Case cases[] = {
        {"a link to a file", false,
         [&] {
             const QString link = folder + QStringLiteral("/link");
             return QFile::link(target, link) ? link : QString();
         }},
        {"another user's file", true,
         [&] {
             const QString theirs = folder + QStringLiteral("/theirs");
             if (!QFile::copy(target, theirs) || !QFile::setPermissions(theirs, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther | QFileDevice::WriteOther) ||
                 ::chown(QFile::encodeName(theirs).constData(), 65534, 65534) != 0)
                 return QString();
             return theirs;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !TestEnv::runningAsRoot())
            continue; // only root can give a file to another user
        const QString path = c.make();
        ASSERT_FALSE(path.isEmpty());
        SharedFileRegion region;
        EXPECT_FALSE(region.open(path, 16));
        EXPECT_FALSE(region.isOpen());
        EXPECT_FALSE(region.errorString().isEmpty());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("theirs")) << "left as it was";
    }
}

} // namespace SharedFileRegionTest_detail
