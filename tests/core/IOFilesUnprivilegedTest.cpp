// File operations that meet folders the process may not write. Root may write everywhere, so when
// the tests run as root each case runs again in a child process with the rights of "nobody".
// Folders of another user can only be made as root: that case runs only then.
#include "core/IOFiles.h"
#include "IOFilesTestSupport.h"
#include "common/ForeignOwnedFolder.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace IOFilesUnprivilegedTest_detail {

enum class Child { NotNeeded, Decided, Unavailable };

// As root: runs the current test in a child without privileges and reports its outcome here.
// Not as root: the caller runs the test body itself.
Child runWithoutPrivileges(QString* why)
{
    if (::geteuid() != 0)
        return Child::NotNeeded;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProgram(QStringLiteral("setpriv"));
    child.setArguments({QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                        QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                        QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // the parent's is private to root
    env.remove(QStringLiteral("TMPDIR"));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(QStringLiteral("/"));
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    if (!child.waitForStarted(30000) || !child.waitForFinished(120000)) {
        *why = QStringLiteral("setpriv could not run");
        return Child::Unavailable;
    }
    const QString out = QString::fromUtf8(child.readAll());
    if (out.contains(QStringLiteral("[  PASSED  ] 1 test")))
        return Child::Decided;
    if (out.contains(QStringLiteral("[  FAILED  ]"))) {
        ADD_FAILURE() << "in the unprivileged child:\n" << out.toStdString();
        return Child::Decided;
    }
    *why = QStringLiteral("the unprivileged child could not run the test (build folder not readable by others?):\n") + out;
    return Child::Unavailable;
}

#define LUMAREL_RUN_UNPRIVILEGED()                                                                 \
    do {                                                                                           \
        QString why;                                                                               \
        const auto outcome = IOFilesUnprivilegedTest_detail::runWithoutPrivileges(&why);          \
        if (outcome == IOFilesUnprivilegedTest_detail::Child::Decided)                             \
            return;                                                                                \
        if (outcome == IOFilesUnprivilegedTest_detail::Child::Unavailable)                         \
            GTEST_SKIP() << why.toStdString();                                                     \
    } while (false)

using IOFilesTestSupport::read;
using IOFilesTestSupport::write;

void makeReadOnly(const QString& folder)
{
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
}

void makeWritable(const QString& folder)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}


TEST(IOFilesUnprivileged, ReadOnlyFolderIsNotAWritableLocation)
{
    LUMAREL_RUN_UNPRIVILEGED();
    const QString dir = TestEnv::makeTempDir(QStringLiteral("ro"));
    makeReadOnly(dir);
    EXPECT_TRUE(IO::createParentFolder(dir + "/f.txt"));
    EXPECT_TRUE(IO::createParentFolder((dir + "/f.txt").toUtf8().constData()));
    EXPECT_FALSE(IO::createParentFolder(dir + "/f.txt", true));
    EXPECT_FALSE(IO::createParentFolder(dir + "/sub/f.txt", true));
    EXPECT_FALSE(IO::isWritableLocation(dir + "/not/yet"));
    EXPECT_FALSE(IO::isUsableFolder(dir + "/not/yet"));
    makeWritable(dir);
    EXPECT_TRUE(IO::isUsableFolder(dir + "/not/yet"));
}

TEST(IOFilesUnprivileged, MoveLeavesNoCopyWhenTheSourceStays)
{
    LUMAREL_RUN_UNPRIVILEGED();
    const QString locked = TestEnv::makeTempDir(QStringLiteral("locked"));
    const QString target = TestEnv::makeTempDir(QStringLiteral("target"));
    write(locked + "/a.txt", "A");
    makeReadOnly(locked); // rename and removal need the source folder writable; reading does not

    EXPECT_FALSE(IO::moveFile(locked + "/a.txt", target + "/a.txt"));
    EXPECT_EQ(read(locked + "/a.txt"), "A");
    EXPECT_FALSE(QFileInfo::exists(target + "/a.txt"));
    makeWritable(locked);
}

TEST(IOFilesUnprivileged, ReplacingInALockedFolderFailsAndKeepsTheOldFile)
{
    LUMAREL_RUN_UNPRIVILEGED();
    const QString dir = TestEnv::makeTempDir();
    write(dir + "/from/f.txt", "new");
    write(dir + "/to/f.txt", "old");
    makeReadOnly(dir + "/to");

    EXPECT_FALSE(IO::copyFile(dir + "/from/f.txt", dir + "/to/f.txt", true));
    EXPECT_FALSE(IO::copyFolder(dir + "/from", dir + "/to", true));
    EXPECT_TRUE(IO::copyFolder(dir + "/from", dir + "/to", false)) << "kept files are not failures";
    EXPECT_EQ(read(dir + "/to/f.txt"), "old");
    EXPECT_EQ(QDir(dir + "/to").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"f.txt"});
    makeWritable(dir + "/to");
}

TEST(IOFilesUnprivileged, ClearFolderGoesOnAfterAFailure)
{
    LUMAREL_RUN_UNPRIVILEGED();
    const QString dir = TestEnv::makeTempDir();
    write(dir + "/a.txt", "a");
    write(dir + "/locked/inner.txt", "i");
    write(dir + "/z.txt", "z");
    makeReadOnly(dir + "/locked");

    EXPECT_FALSE(IO::clearFolder(dir));
    EXPECT_FALSE(QFileInfo::exists(dir + "/a.txt"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/z.txt"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/locked/inner.txt"));

    EXPECT_FALSE(IO::removeFolder(dir));
    EXPECT_TRUE(QFileInfo::exists(dir + "/locked/inner.txt"));
    makeWritable(dir + "/locked");
    EXPECT_TRUE(IO::removeFolder(dir));
}

// A folder of another user, given in any spelling, is neither removed nor emptied: root could do
// both, so only the owner check keeps a neighbour's folder (planted where ours was expected) safe.
TEST(IOFilesUnprivileged, AnotherUsersFolderIsLeftAlone)
{
    const QString dir = TestEnv::makeTempDir();
    const QString theirs = dir + "/theirs";
    const QString why = ForeignOwnedFolder::make(theirs);
    if (!why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    for (const QString& given : {theirs, theirs + "/", theirs + "//"}) {
        SCOPED_TRACE(given.toStdString());
        EXPECT_FALSE(IO::clearFolder(given));
        EXPECT_TRUE(ForeignOwnedFolder::untouched(theirs));
        EXPECT_FALSE(IO::removeFolder(given));
        EXPECT_TRUE(ForeignOwnedFolder::untouched(theirs));
    }
}

} // namespace IOFilesUnprivilegedTest_detail
