// Private folders and files: created closed to other users, existing ones of this user closed,
// content and other people's or linked entries left as they are.
#include "core/PrivateFiles.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace PrivateFilesTest_detail {

int modeOf(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

TEST(PrivateFiles, FoldersAreMadeAndClosedWithoutFollowingLinks)
{
    const QString base = TestEnv::makeTempDir(QStringLiteral("private"));
    ASSERT_EQ(::chmod(QFile::encodeName(base).constData(), 0755), 0);

    // Missing folders below an existing one: all created 0700, the existing parent untouched.
    EXPECT_TRUE(PrivateFiles::makePrivateFolder(base + QStringLiteral("/Maker/Program/")));
    EXPECT_EQ(modeOf(base + QStringLiteral("/Maker")), 0700);
    EXPECT_EQ(modeOf(base + QStringLiteral("/Maker/Program")), 0700);
    EXPECT_EQ(modeOf(base), 0755);

    // An existing folder of an earlier version is closed.
    const QString older = base + QStringLiteral("/older");
    ASSERT_TRUE(QDir().mkpath(older));
    ASSERT_EQ(::chmod(QFile::encodeName(older).constData(), 0755), 0);
    EXPECT_TRUE(PrivateFiles::makePrivateFolder(older));
    EXPECT_EQ(modeOf(older), 0700);

    // A folder the user linked elsewhere is used as it is; its target keeps its mode.
    const QString target = TestEnv::makeTempDir(QStringLiteral("target"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0755), 0);
    ASSERT_TRUE(QFile::link(target, base + QStringLiteral("/linked")));
    EXPECT_TRUE(PrivateFiles::makePrivateFolder(base + QStringLiteral("/linked")));
    EXPECT_EQ(modeOf(target), 0755);

    // A file where the folder should be: refused, and the file stays.
    QFile blocker(base + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(PrivateFiles::makePrivateFolder(base + QStringLiteral("/file")));
    EXPECT_FALSE(PrivateFiles::makePrivateFolder(base + QStringLiteral("/file/below")));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/file")).isFile());
}

TEST(PrivateFiles, FilesAreClosedWithTheirContentKept)
{
    const QString base = TestEnv::makeTempDir(QStringLiteral("private"));
    const QString created = base + QStringLiteral("/new.db");
    EXPECT_TRUE(PrivateFiles::makePrivateFile(created));
    EXPECT_EQ(modeOf(created), 0600);
    EXPECT_EQ(QFileInfo(created).size(), 0);

    const QString existing = base + QStringLiteral("/UserSettings.hv");
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Harvelin/>");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0644), 0);
    EXPECT_TRUE(PrivateFiles::makePrivateFile(existing));
    EXPECT_EQ(modeOf(existing), 0600);
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "<Harvelin/>");

    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0644), 0);
    EXPECT_TRUE(PrivateFiles::restrictToOwner(existing));
    EXPECT_EQ(modeOf(existing), 0600);
    EXPECT_FALSE(PrivateFiles::restrictToOwner(base + QStringLiteral("/missing")));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/missing"))) << "restricting creates nothing";
}

} // namespace PrivateFilesTest_detail
