// A file held open for writing is watched at its path: it is in place until it, or its folder, is
// removed or replaced, or its folder no longer takes writes; each case says which.
#include "core/HeldFilePlace.h"

#include "common/ChildEntry.h"
#include "common/ChildRun.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace HeldFilePlaceTest_detail {

// A folder of its own with "take.wav" in it, held open for writing as a recording holds it.
struct HeldFile
{
    QString folder = TestEnv::makeTempDir(QStringLiteral("heldfile")) + QStringLiteral("/takes");
    std::string path = (folder + QStringLiteral("/take.wav")).toStdString();
    int fd = -1;
    HeldFile()
    {
        QDir().mkpath(folder);
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    }
    ~HeldFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

TEST(HeldFilePlace, SaysWhenTheHeldFileIsNoLongerAtItsPath)
{
    struct Case
    {
        const char* name;
        std::function<void(const HeldFile&)> change;
        std::function<std::string(const HeldFile&)> problem;
    };
    const Case cases[] = {
        {"left alone", [](const HeldFile&) {}, [](const HeldFile&) { return std::string(); }},
        {"written on", [](const HeldFile& f) { ASSERT_EQ(::write(f.fd, "data", 4), 4); },
         [](const HeldFile&) { return std::string(); }},
        {"folder removed", [](const HeldFile& f) { ASSERT_TRUE(QDir(f.folder).removeRecursively()); },
         [](const HeldFile& f) { return "the folder '" + f.folder.toStdString() + "' was removed"; }},
        {"file removed", [](const HeldFile& f) { ASSERT_EQ(::unlink(f.path.c_str()), 0); },
         [](const HeldFile& f) { return "the file '" + f.path + "' was removed"; }},
        {"file replaced",
         [](const HeldFile& f) {
             ASSERT_EQ(::unlink(f.path.c_str()), 0);
             QFile other(QString::fromStdString(f.path));
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
         },
         [](const HeldFile& f) { return "the file '" + f.path + "' was removed"; }},
        {"folder replaced by a file",
         [](const HeldFile& f) {
             ASSERT_TRUE(QDir(f.folder).removeRecursively());
             QFile other(f.folder);
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
         },
         [](const HeldFile& f) { return "the folder '" + f.folder.toStdString() + "' was removed"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeldFile file;
        ASSERT_GE(file.fd, 0);
        HeldFilePlace place;
        ASSERT_TRUE(place.remember(file.path));
        c.change(file);
        EXPECT_EQ(place.problem(), c.problem(file));
        place.forget();
        EXPECT_EQ(place.problem(), "") << "nothing is watched after forget";
    }
    HeldFilePlace none;
    EXPECT_FALSE(none.remember(TestEnv::makeTempDir(QStringLiteral("heldfile")).toStdString() + "/missing.wav"));
    EXPECT_EQ(none.problem(), "") << "a path that named nothing is not watched";
}

const char* const readOnlyVariable = "LUMAREL_HELD_FILE_READ_ONLY";

// Root may write everywhere: the folder becomes read-only as a mount, in a child of its own.
TEST(HeldFilePlace, SaysWhenTheFolderNoLongerTakesWrites)
{
    const auto run = ChildRun::runCase(ChildEntry::filter("HeldFilePlace", "ReadOnlyFolderChild"),
                                       {{QString::fromLatin1(readOnlyVariable), QStringLiteral("1")}}, 60000);
    if (run.finished && run.exitCode == 0 && run.skipped())
        GTEST_SKIP() << "no read-only mount can be made here:\n" << run.output;
    EXPECT_TRUE(run.passed()) << run.output;
}

CHILD_ENTRY(HeldFilePlace, ReadOnlyFolderChild)
{
    if (qEnvironmentVariableIsEmpty(readOnlyVariable))
        GTEST_SKIP() << "runs only as the child of another test of this file";
    const HeldFile file;
    ASSERT_GE(file.fd, 0);
    HeldFilePlace place;
    ASSERT_TRUE(place.remember(file.path));
    const QByteArray folder = QFile::encodeName(file.folder);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "cannot mount read-only: " << std::strerror(errno);
    EXPECT_EQ(place.problem(), "the folder '" + file.folder.toStdString() + "' cannot be written to any more (" +
                                   qt_error_string(EROFS).toStdString() + ")");
}

} // namespace HeldFilePlaceTest_detail
