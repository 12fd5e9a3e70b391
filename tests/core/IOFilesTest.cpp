// File and folder operations of the IO namespace, on real files in scratch folders.
#include "core/IOFiles.h"
#include "core/Logger.h"
#include "core/SystemLocations.h"
#include "IOFilesTestSupport.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace IOFilesTest_detail {

using IOFilesTestSupport::read;
using IOFilesTestSupport::write;

// Every entry of the folder, hidden ones included: shows leftover temporary files.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                  QDir::Name);
}

void makeExecutable(const QString& path, const QByteArray& script)
{
    write(path, script);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}


TEST(IOFilesRemove, FilesFoldersAndLinks)
{
    const QString dir = TestEnv::makeTempDir();
    const QString outside = TestEnv::makeTempDir(QStringLiteral("outside"));
    write(outside + "/keep.txt", "keep");
    write(dir + "/f.txt", "x");

    EXPECT_TRUE(IO::fileExists(dir + "/f.txt"));
    EXPECT_TRUE(IO::fileExists((dir + "/f.txt").toUtf8().constData()));
    EXPECT_TRUE(IO::fileExists(dir.toStdString()));
    EXPECT_TRUE(IO::removeFile((dir + "/f.txt").toStdString()));
    EXPECT_FALSE(IO::fileExists(dir + "/f.txt"));
    EXPECT_FALSE(IO::removeFile(dir + "/f.txt"));

    // A tree with hidden entries and a link that leads outside it.
    const QString tree = dir + "/tree";
    write(tree + "/a/b/c.txt", "c");
    write(tree + "/.hidden/.h", "h");
    ASSERT_TRUE(QFile::link(outside, tree + "/a/linkOut"));
    EXPECT_TRUE(IO::removeFolder(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(read(outside + "/keep.txt"), "keep") << "removal went through a link";

    EXPECT_TRUE(IO::removeFolder(dir + "/never-existed"));

    // A link given as the folder: the link goes, its target stays.
    ASSERT_TRUE(QFile::link(outside, dir + "/link"));
    EXPECT_TRUE(IO::removeFolder((dir + "/link").toUtf8().constData()));
    EXPECT_FALSE(QFileInfo(dir + "/link").isSymLink());
    EXPECT_EQ(read(outside + "/keep.txt"), "keep");

    // A file is not a folder and is left alone.
    write(dir + "/file", "f");
    EXPECT_FALSE(IO::removeFolder(dir + "/file"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/file"));
}

TEST(IOFilesRemove, ClearFolderKeepsTheFolderAndNothingOutside)
{
    const QString dir = TestEnv::makeTempDir();
    const QString outside = TestEnv::makeTempDir(QStringLiteral("outside"));
    write(outside + "/keep.txt", "keep");
    write(dir + "/a.txt", "a");
    write(dir + "/.hidden", "h");
    write(dir + "/sub/deeper/x.txt", "x");
    ASSERT_TRUE(QFile::link(outside, dir + "/linkOut"));
    ASSERT_TRUE(QFile::link(dir + "/gone", dir + "/dangling"));

    EXPECT_TRUE(IO::clearFolder(dir));
    EXPECT_TRUE(QFileInfo(dir).isDir());
    EXPECT_EQ(entries(dir), QStringList());
    EXPECT_EQ(read(outside + "/keep.txt"), "keep");

    const QString missing = dir + "/missing";
    EXPECT_FALSE(IO::clearFolder(missing));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A link where a folder is expected (also written with trailing slashes, which make a plain stat
// see the target) and links anywhere inside: removing and clearing never reach what they point at.
TEST(IOFilesRemove, LinksNeverLeadOutside)
{
    enum class Op { Remove, Clear };
    enum class Plant { LinkToOutside, FolderWithLinksInside };
    struct Case {
        const char* what;
        Op op;
        Plant plant;
        const char* given; // below the scratch folder; "x" is the planted entry
        bool result;
        bool givenLeft;
    };
    const Case cases[] = {
        {"a link as the folder", Op::Remove, Plant::LinkToOutside, "x", true, false},
        {"a link with a trailing slash", Op::Remove, Plant::LinkToOutside, "x/", true, false},
        {"a link with two trailing slashes", Op::Remove, Plant::LinkToOutside, "x//", true, false},
        {"a 'temp/' link inside a real folder", Op::Remove, Plant::FolderWithLinksInside, "x/temp/", true, false},
        {"a folder with links inside", Op::Remove, Plant::FolderWithLinksInside, "x/", true, false},
        {"clearing a link", Op::Clear, Plant::LinkToOutside, "x", false, true},
        {"clearing a link with a trailing slash", Op::Clear, Plant::LinkToOutside, "x/", false, true},
        {"clearing a folder with links inside", Op::Clear, Plant::FolderWithLinksInside, "x/", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = TestEnv::makeTempDir();
        const QString outside = TestEnv::makeTempDir(QStringLiteral("outside"));
        write(outside + "/keep.txt", "keep");
        write(outside + "/sub/keep.txt", "keep");
        const QString x = dir + "/x";
        if (c.plant == Plant::LinkToOutside) {
            ASSERT_TRUE(QFile::link(outside, x));
        } else {
            write(x + "/own.txt", "own");
            ASSERT_TRUE(QDir().mkpath(x + "/deep/er"));
            ASSERT_TRUE(QFile::link(outside, x + "/temp"));
            ASSERT_TRUE(QFile::link(outside + "/sub", x + "/deep/er/linkOut"));
            ASSERT_TRUE(QFile::link(outside + "/keep.txt", x + "/fileLink"));
            ASSERT_TRUE(QFile::link(dir + "/gone", x + "/dangling"));
        }
        const QString given = dir + QLatin1Char('/') + QLatin1String(c.given);

        const bool result = c.op == Op::Remove ? IO::removeFolder(given) : IO::clearFolder(given);

        EXPECT_EQ(result, c.result);
        QString entry = given;
        while (entry.endsWith(QLatin1Char('/')))
            entry.chop(1);
        const QFileInfo left(entry);
        EXPECT_EQ(left.exists() || left.isSymLink(), c.givenLeft);
        if (c.op == Op::Clear && c.result) {
            EXPECT_EQ(entries(entry), QStringList());
        }
        EXPECT_EQ(entries(outside), (QStringList{"keep.txt", "sub"}));
        EXPECT_EQ(read(outside + "/keep.txt"), "keep");
        EXPECT_EQ(read(outside + "/sub/keep.txt"), "keep");
    }
}

TEST(IOFilesRemove, EmptySubfoldersDepthFirst)
{
    const QString dir = TestEnv::makeTempDir();
    QDir().mkpath(dir + "/a/b/c");
    write(dir + "/d/file.txt", "f");
    write(dir + "/e/.only-hidden", "h");
    QDir().mkpath(dir + "/.hiddenEmpty");

    IO::removeEmptySubfolders(dir);
    EXPECT_FALSE(QFileInfo::exists(dir + "/a")) << "a holds only empty folders";
    EXPECT_TRUE(QFileInfo::exists(dir + "/d/file.txt"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/e/.only-hidden"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/.hiddenEmpty")) << "hidden folders are not listed";
    EXPECT_TRUE(QFileInfo(dir).isDir());

    const QString empty = TestEnv::makeTempDir();
    IO::removeEmptySubfolders(empty);
    EXPECT_TRUE(QFileInfo(empty).isDir()) << "the given folder itself is never removed";
}

TEST(IOFilesCreate, ParentFoldersAndPaths)
{
    const QString dir = TestEnv::makeTempDir();
    EXPECT_TRUE(IO::createParentFolder((dir + "/x/y/z.txt").toUtf8().constData()));
    EXPECT_TRUE(QFileInfo(dir + "/x/y").isDir());
    EXPECT_FALSE(QFileInfo::exists(dir + "/x/y/z.txt"));

    EXPECT_TRUE(IO::createParentFolder(dir + "\\named\\folder/", true));
    EXPECT_TRUE(QFileInfo(dir + "/named/folder").isDir());

    // A file standing where a folder must go.
    write(dir + "/blocker", "b");
    EXPECT_FALSE(IO::createParentFolder((dir + "/blocker/f.txt").toUtf8().constData()));
    EXPECT_FALSE(IO::createParentFolder(dir + "/blocker/sub/f.txt", true));
    EXPECT_FALSE(IO::makePath(dir + "/blocker/sub"));
    EXPECT_TRUE(IO::makePath(dir + "/m/n/o"));
    EXPECT_TRUE(IO::makePath(dir + "/m/n/o"));
}

TEST(IOFilesCopy, OverwriteReplacesOnlyAfterACompleteCopy)
{
    const QString dir = TestEnv::makeTempDir();
    write(dir + "/src.txt", "new content");
    write(dir + "/dst.txt", "old content");

    EXPECT_FALSE(IO::copyFile(dir + "/src.txt", dir + "/dst.txt", false));
    EXPECT_EQ(read(dir + "/dst.txt"), "old content");

    EXPECT_TRUE(IO::copyFile((dir + "/src.txt").toStdString(), (dir + "/dst.txt").toStdString(), true));
    EXPECT_EQ(read(dir + "/dst.txt"), "new content");

    // Regression: the old target used to be removed before the copy, so a copy that failed lost it.
    write(dir + "/dst.txt", "old content");
    EXPECT_FALSE(IO::copyFile(dir + "/missing.txt", dir + "/dst.txt", true));
    EXPECT_EQ(read(dir + "/dst.txt"), "old content");
    QDir().mkpath(dir + "/aFolder");
    EXPECT_FALSE(IO::copyFile(dir + "/aFolder", dir + "/dst.txt", true)) << "a folder cannot be read as a file";
    EXPECT_EQ(read(dir + "/dst.txt"), "old content");

    // A folder standing at the target is never replaced.
    QDir().mkpath(dir + "/dstDir");
    EXPECT_FALSE(IO::copyFile(dir + "/src.txt", dir + "/dstDir", true));
    EXPECT_TRUE(QFileInfo(dir + "/dstDir").isDir());

    EXPECT_EQ(entries(dir), (QStringList{"aFolder", "dst.txt", "dstDir", "src.txt"})) << "no temporary file left";

    // A target folder that is a file: the copy cannot start and nothing changes.
    EXPECT_FALSE(IO::copyFile(dir + "/src.txt", dir + "/dst.txt/inner.txt", true));
    EXPECT_EQ(read(dir + "/dst.txt"), "old content");
}

TEST(IOFilesCopy, CopiedFileKeepsTheSourcePermissions)
{
    const QString dir = TestEnv::makeTempDir();
    write(dir + "/tool.sh", "#!/bin/sh\n");
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(dir + "/tool.sh", perms);
    write(dir + "/target.sh", "old");
    ASSERT_TRUE(IO::copyFile(dir + "/tool.sh", dir + "/target.sh", true));
    EXPECT_EQ(QFile::permissions(dir + "/target.sh"), QFile::permissions(dir + "/tool.sh"));
}

TEST(IOFilesCopy, RenameWithAndWithoutReplacingTheTarget)
{
    const QString dir = TestEnv::makeTempDir();
    const std::string a = (dir + "/a.txt").toStdString(), b = (dir + "/b.txt").toStdString();
    write(dir + "/a.txt", "A");
    write(dir + "/b.txt", "B");

    EXPECT_FALSE(IO::renameFile(a, b, false));
    EXPECT_EQ(read(dir + "/a.txt"), "A");
    EXPECT_EQ(read(dir + "/b.txt"), "B");

    EXPECT_TRUE(IO::renameFile(a, b, true));
    EXPECT_FALSE(QFileInfo::exists(dir + "/a.txt"));
    EXPECT_EQ(read(dir + "/b.txt"), "A");

    // Replacing with a source that is not there keeps the target.
    EXPECT_FALSE(IO::renameFile(a, b, true));
    EXPECT_EQ(read(dir + "/b.txt"), "A");

    EXPECT_TRUE(IO::renameFile(b, (dir + "/c.txt").toStdString(), false));
    EXPECT_EQ(read(dir + "/c.txt"), "A");
}

TEST(IOFilesCopy, CopyIntoFolder)
{
    const QString dir = TestEnv::makeTempDir();
    write(dir + "/f.txt", "one");
    IO::copyIntoFolder(dir + "/f.txt", dir + "/new/folder", false);
    EXPECT_EQ(read(dir + "/new/folder/f.txt"), "one");

    write(dir + "/f.txt", "two");
    IO::copyIntoFolder(dir + "/f.txt", dir + "/new/folder/", false);
    EXPECT_EQ(read(dir + "/new/folder/f.txt"), "one");
    IO::copyIntoFolder(dir + "/f.txt", dir + "/new/folder", true);
    EXPECT_EQ(read(dir + "/new/folder/f.txt"), "two");
}

TEST(IOFilesCopy, CopyFolderTrees)
{
    const QString dir = TestEnv::makeTempDir();
    const QString from = dir + "/from", to = dir + "/to";
    write(from + "/a.txt", "a-new");
    write(from + "/.hidden", "h");
    write(from + "/sub/b.txt", "b");
    write(from + "/sub/deeper/c.txt", "c");
    QDir().mkpath(from + "/emptySub");
    ASSERT_TRUE(QFile::link(from, from + "/sub/loop")); // a cycle of links must not make it endless
    write(to + "/a.txt", "a-old");

    EXPECT_TRUE(IO::copyFolder(from, to, false));
    EXPECT_EQ(read(to + "/a.txt"), "a-old");
    EXPECT_EQ(read(to + "/sub/b.txt"), "b");
    EXPECT_EQ(read(to + "/sub/deeper/c.txt"), "c");
    EXPECT_TRUE(QFileInfo(to + "/emptySub").isDir());
    EXPECT_FALSE(QFileInfo::exists(to + "/.hidden"));

    EXPECT_TRUE(IO::copyFolder(from + "/", to + "/", true));
    EXPECT_EQ(read(to + "/a.txt"), "a-new");

    // A target entry that cannot be replaced by a file ends the copy with false.
    write(from + "/sub/blocked.txt", "x");
    write(to + "/sub/blocked.txt/inside", "folder in the way");
    EXPECT_FALSE(IO::copyFolder(from, to, true));
    EXPECT_EQ(read(to + "/sub/blocked.txt/inside"), "folder in the way");

    // A copy into its own subfolder would never end.
    EXPECT_FALSE(IO::copyFolder(from, from + "/sub", false));
    EXPECT_FALSE(QFileInfo::exists(from + "/sub/sub"));
}

TEST(IOFilesMove, MovesAndRefusesToReplace)
{
    const QString dir = TestEnv::makeTempDir();
    const QString logPath = dir + "/log/Lumarel.log";
    Logger logger;
    logger.open(logPath.toUtf8().constData(), LogLevel::Error, true);

    write(dir + "/a.txt", "A");
    EXPECT_TRUE(IO::moveFile(dir + "/a.txt", dir + "/b.txt"));
    EXPECT_EQ(read(dir + "/b.txt"), "A");
    EXPECT_FALSE(QFileInfo::exists(dir + "/a.txt"));

    write(dir + "/c.txt", "C");
    EXPECT_FALSE(IO::moveFile(dir + "/c.txt", dir + "/b.txt"));
    EXPECT_EQ(read(dir + "/c.txt"), "C");
    EXPECT_EQ(read(dir + "/b.txt"), "A");
    logger.flush();
    const QString expected = QStringLiteral("IO::moveFile '%1' to '%2' failed.").arg(dir + "/c.txt", dir + "/b.txt");
    EXPECT_TRUE(QString::fromUtf8(read(logPath)).contains(expected)) << read(logPath).toStdString();
}

TEST(IOFilesMeasure, FolderSizeFreeSpaceAndSizeTexts)
{
    const QString dir = TestEnv::makeTempDir();
    write(dir + "/a", QByteArray(1000, 'a'));
    write(dir + "/.hidden", QByteArray(20, 'h'));
    write(dir + "/sub/deep/b", QByteArray(300, 'b'));
    ASSERT_TRUE(QFile::link(dir, dir + "/sub/loop"));
    ASSERT_TRUE(QFile::link(dir + "/a", dir + "/sub/linkToA"));
    EXPECT_EQ(IO::folderSize(dir), 1320);
    EXPECT_EQ(IO::folderSize(dir + "/missing"), 0);

    uint64_t bytes = 7;
    EXPECT_TRUE(IO::freeSpace(dir.toUtf8().constData(), bytes));
    EXPECT_GT(bytes, 0u);
    EXPECT_FALSE(IO::freeSpace("", bytes));
    EXPECT_EQ(bytes, 0u);

    struct Case { int64_t bytes; const char* text; };
    const Case cases[] = {
        {0, "0B"}, {1023, "1023B"}, {1024, "1KB"}, {1536, "2KB"}, {1048576, "1MB"},
        {int64_t(3) << 30, "3GB"}, {int64_t(5) << 40, "5120GB"}, {-2048, "-2048B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IO::formatByteSize(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

TEST(IOFilesFolders, SameOrInside)
{
    const QString dir = TestEnv::makeTempDir();
    QDir().mkpath(dir + "/base/inner");
    ASSERT_TRUE(QFile::link(dir + "/base/inner", dir + "/viaLink"));
    struct Case { QString base; QString path; bool expected; };
    const Case cases[] = {
        {"/Applications", "/applications/x", true},
        {"/Applications", "/Applications", true},
        {"/Applications/", "/Applications/x/y", true},
        {"/Applications", "/Applications2", false},
        {"/Applications", "/", false},
        {"/", "/x", false},
        {"/", "/", false},
        {dir + "/base", dir + "/viaLink", true},
        {dir + "/base", dir + "/base/../baseline", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IO::isSameOrInside(c.base, c.path), c.expected) << c.base.toStdString() << " / " << c.path.toStdString();
}

TEST(IOFilesFolders, UsableAndProtectedFolders)
{
    const QString dir = TestEnv::makeTempDir();
    const QString bundle = dir + "/bundle";
    QDir().mkpath(bundle + "/lib");

    // Before the bundle path is known, nothing but the applications folder is protected (an
    // empty bundle path must not stand for the working folder).
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir));
    EXPECT_FALSE(IO::isProtectedFolder(dir + "/out"));
    QDir::setCurrent(previous);

    setBundlePath(bundle);
    EXPECT_TRUE(IO::isProtectedFolder(bundle));
    EXPECT_FALSE(IO::isUsableFolder(bundle));
    EXPECT_FALSE(IO::isUsableFolder(bundle + "/lib"));
    EXPECT_FALSE(IO::isUsableFolder(bundle + "/not/yet"));
    EXPECT_FALSE(IO::isUsableFolder("/Applications/Out"));
    EXPECT_FALSE(IO::isUsableFolder(QString()));
    EXPECT_TRUE(IO::isUsableFolder(QDir::homePath() + "/not/yet/there"));
    EXPECT_TRUE(IO::isUsableFolder(dir + "/bundle2"));
    setBundlePath(QString());

    // The nearest existing folder decides; a file on the way is not a folder.
    write(dir + "/file", "f");
    EXPECT_TRUE(IO::isWritableLocation(dir + "/file/x/y"));
    EXPECT_TRUE(IO::isWritableLocation(dir + "/a/b/c"));
}

TEST(IOFilesPrograms, RunWaitingAndDetached)
{
    const QString dir = TestEnv::makeTempDir();
    makeExecutable(dir + "/exit3.sh", "#!/bin/sh\nexit 3\n");
    makeExecutable(dir + "/with space.sh", "#!/bin/sh\nexit 0\n");
    makeExecutable(dir + "/crash.sh", "#!/bin/sh\nkill -SEGV $$\n");
    makeExecutable(dir + "/touch.sh", "#!/bin/sh\ntouch \"$(dirname \"$0\")/touched\"\n");

    EXPECT_EQ(IO::runProgram((dir + "/exit3.sh").toStdString(), true), 3);
    EXPECT_EQ(IO::runProgram((dir + "/with space.sh").toStdString(), true), 0) << "the path is not split into words";
    EXPECT_EQ(IO::runProgram((dir + "/crash.sh").toStdString(), true), -1);
    EXPECT_EQ(IO::runProgram((dir + "/missing").toStdString(), true), -2);
    EXPECT_EQ(IO::runProgram((dir + "/missing").toStdString(), false), 0);

    EXPECT_EQ(IO::runProgram((dir + "/touch.sh").toStdString(), false), 1);
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(dir + "/touched") && waited.elapsed() < 30000)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(dir + "/touched"));
}

} // namespace IOFilesTest_detail
