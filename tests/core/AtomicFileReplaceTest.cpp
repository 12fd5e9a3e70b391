// Replacing a file through a temporary file beside it: the target changes only on commit, keeps
// its permissions and stays a link when it was one; discarding, failing or never committing leaves
// the old file byte for byte and no temporary file behind.
#include "common/FileBytes.h"
#include "core/AtomicFileReplace.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFileReplaceTest_detail {

using FileBytes::entries;
using FileBytes::readAll;
using FileBytes::writeAll;

bool writeThroughHandle(const AtomicFileReplace& out, const QByteArray& bytes)
{
    return ::write(out.handle(), bytes.constData(), size_t(bytes.size())) == bytes.size();
}

} // namespace AtomicFileReplaceTest_detail

using namespace AtomicFileReplaceTest_detail;

TEST(AtomicFileReplace, TargetChangesOnlyOnCommit)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    const QString target = dir + "/take.flac";
    writeAll(target, "old content");

    AtomicFileReplace out(target);
    ASSERT_TRUE(out.open());
    EXPECT_EQ(QFileInfo(out.tempPath()).absolutePath(), dir);
    EXPECT_TRUE(QFileInfo(out.tempPath()).fileName().startsWith(".take.flac."));
    FILE* stream = out.openStream("w+b");
    ASSERT_NE(stream, nullptr);
    std::fputs("new", stream);
    std::fclose(stream);
    ASSERT_TRUE(writeThroughHandle(out, " content")); // the handle keeps its own position
    EXPECT_EQ(readAll(target), "old content");

    ASSERT_TRUE(out.commit());
    EXPECT_EQ(readAll(target), "new content");
    EXPECT_EQ(entries(dir), QStringList{"take.flac"});
}

TEST(AtomicFileReplace, DiscardAndDestructionKeepTheOldFile)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    const QString target = dir + "/take.wav";
    writeAll(target, "old content");
    {
        AtomicFileReplace out(target);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(writeThroughHandle(out, "partial"));
        out.discard();
        EXPECT_FALSE(out.commit());
    }
    {
        AtomicFileReplace out(target);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(writeThroughHandle(out, "partial"));
    } // never committed
    EXPECT_EQ(readAll(target), "old content");
    EXPECT_EQ(entries(dir), QStringList{"take.wav"});
}

TEST(AtomicFileReplace, KeepsPermissionsAndLinks)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    const QString real = dir + "/real.flac";
    writeAll(real, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(real, dir + "/link.flac"));

    AtomicFileReplace out(dir + "/link.flac");
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(writeThroughHandle(out, "new"));
    ASSERT_TRUE(out.commit());

    EXPECT_TRUE(QFileInfo(dir + "/link.flac").isSymLink());
    EXPECT_EQ(readAll(real), "new");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFileReplace, RefusesMissingFoldersAndFolders)
{
    const QString dir = TestEnv::makeTempDir("atomic");
    AtomicFileReplace missing(dir + "/no/such/folder/x.flac");
    EXPECT_FALSE(missing.open());
    EXPECT_EQ(missing.handle(), -1);
    AtomicFileReplace folder(dir);
    EXPECT_FALSE(folder.open());
    EXPECT_TRUE(entries(dir).isEmpty());
}
