// Path text rules of the IO namespace: slashes, absolute/canonical/relative forms, names and
// suffixes, numbered file names and the location of shipped files.
#include "core/IOPaths.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace IOPathsTest_detail {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Runs the test body with a fresh scratch folder as the working folder.
class IOPathsInScratch : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        dir = QFileInfo(TestEnv::makeTempDir(QStringLiteral("paths"))).canonicalFilePath();
        ASSERT_TRUE(QDir::setCurrent(dir));
    }
    void TearDown() override { QDir::setCurrent(previous); }
    QString previous;
    QString dir;
};


TEST(IOPathsSlashes, TextFormsFollowTheirOwnRules)
{
    struct Case { const char* in; const char* normalized; const char* withQ; const char* withS; const char* without; };
    const Case cases[] = {
        {"", "", "", "/", ""},
        {"/", "/", "/", "/", "/"},
        {"///", "///", "///", "///", "/"},
        {"//", "//", "//", "//", "/"},
        {"a\\b\\c", "a/b/c", "a\\b\\c/", "a\\b\\c/", "a\\b\\c"},
        {"name\\", "name/", "name\\", "name\\/", "name"},
        {"/data/x/", "/data/x/", "/data/x/", "/data/x/", "/data/x"},
        {"/data/x", "/data/x", "/data/x/", "/data/x/", "/data/x"},
        {"a/\\/", "a///", "a/\\/", "a/\\/", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const QString q = QString::fromUtf8(c.in);
        EXPECT_EQ(IO::normalizeSlashes(q), QString::fromUtf8(c.normalized));
        EXPECT_EQ(IO::withTrailingSlash(q), QString::fromUtf8(c.withQ));
        EXPECT_EQ(IO::withTrailingSlash(std::string(c.in)), c.withS);
        EXPECT_EQ(IO::withoutTrailingSlash(std::string(c.in)), c.without);
        EXPECT_EQ(IO::withoutTrailingSlash(q), QString::fromUtf8(c.without));
    }
}

TEST_F(IOPathsInScratch, AbsoluteFormsAreCleanedButKeepLinks)
{
    ASSERT_TRUE(QDir().mkpath(dir + "/real/sub"));
    ASSERT_TRUE(QFile::link(dir + "/real", dir + "/link"));

    EXPECT_EQ(IO::absoluteFilePath(QStringLiteral("x/./y/../z.wav")), dir + "/x/z.wav");
    EXPECT_EQ(IO::absoluteFilePath(QStringLiteral("a\\b")), dir + "/a/b");
    EXPECT_EQ(IO::absoluteFilePath(std::string("/a//b/")), "/a/b");
    EXPECT_EQ(IO::absoluteFilePath(QStringLiteral("link/sub")), dir + "/link/sub");

    EXPECT_EQ(IO::absolutePath(QStringLiteral("/a/b/c.wav")), "/a/b");
    EXPECT_EQ(IO::absolutePath(QStringLiteral("/x")), "/");
    EXPECT_EQ(IO::absolutePath(std::string("rel.wav")), dir.toStdString());

    std::string folder, base;
    IO::absolutePath("/d/a.tar.gz", folder, &base);
    EXPECT_EQ(folder, "/d");
    EXPECT_EQ(base, "a.tar");
    IO::absolutePath("sub\\f.wav", folder);
    EXPECT_EQ(folder, (dir + "/sub").toStdString());
}

TEST_F(IOPathsInScratch, CanonicalFormsResolveLinks)
{
    ASSERT_TRUE(QDir().mkpath(dir + "/real/sub"));
    touch(dir + "/real/f.txt");
    ASSERT_TRUE(QFile::link(dir + "/real", dir + "/link"));

    EXPECT_EQ(IO::canonicalFilePath(std::string("link/f.txt")), (dir + "/real/f.txt").toStdString());
    EXPECT_EQ(IO::canonicalFilePath(std::string("link/missing.txt")), "");

    EXPECT_EQ(IO::canonicalFolderPath(QStringLiteral("link/sub/")), dir + "/real/sub");
    EXPECT_EQ(IO::canonicalFolderPath(QString()), dir);
    EXPECT_EQ(IO::canonicalFolderPath(QStringLiteral("/nonexistent/zz/")), "/nonexistent/zz");
    EXPECT_EQ(IO::canonicalFolderPath(QStringLiteral("/")), "");
}

TEST_F(IOPathsInScratch, RelativeAndSamePaths)
{
    EXPECT_EQ(IO::relativeFilePath("/a/b/base.txt", "/a/c/d.txt"), "../c/d.txt");
    EXPECT_EQ(IO::relativeFilePath("/a/b/base.txt", "/a/b/x/d.txt"), "x/d.txt");
    EXPECT_TRUE(IO::isRelativePath("a/b"));
    EXPECT_FALSE(IO::isRelativePath("/a/b"));

    std::string a = "/data/x/", b = "/data/x";
    EXPECT_TRUE(IO::isSamePath(a, b));
    EXPECT_EQ(a, "/data/x");
    EXPECT_EQ(b, "/data/x");

    a = "/Data/x";
    b = "/data/x";
    EXPECT_FALSE(IO::isSamePath(a, b));

    a = "sub/../f.wav";
    b = (dir + "/f.wav").toStdString();
    EXPECT_TRUE(IO::isSamePath(a, b));
    EXPECT_EQ(a, b);
}

TEST(IOPathsNames, NamesSuffixesAndSplitting)
{
    EXPECT_EQ(IO::fileName(QStringLiteral("/a/b.wav")), "b.wav");
    EXPECT_EQ(IO::fileName(QStringLiteral("a\\b.wav")), "b.wav");
    EXPECT_EQ(IO::fileSuffix(QStringLiteral("/x/a.tar.gz")), "gz");
    EXPECT_EQ(IO::fileSuffix(QStringLiteral("/x.d/noext")), "");
    EXPECT_EQ(IO::fileSuffix("/x/take.WAV"), "WAV");
    EXPECT_EQ(IO::baseName("/x/a.tar.gz", false), "a.tar");
    EXPECT_EQ(IO::baseName("/x/a.tar.gz", true), "a.tar.gz");

    std::string drive = "C:", folder, base, suffix;
    IO::splitPath("/d/e/take.1.wav", drive, folder, base, suffix);
    EXPECT_EQ(drive, "");
    EXPECT_EQ(folder, "/d/e/");
    EXPECT_EQ(base, "take.1");
    EXPECT_EQ(suffix, "wav");
    IO::splitPath("/top.wav", drive, folder, base, suffix);
    EXPECT_EQ(folder, "/");
}

TEST(IOPathsNames, WithSuffixReplacesOnlyTheLastSuffix)
{
    struct Case { const char* path; const char* suffix; const char* expected; };
    const Case cases[] = {
        {"take.wav", "flac", "take.flac"},          // a bare name keeps no folder
        {"/data/take.1.wav", "mp3", "/data/take.1.mp3"},
        {"x.wav", "", "x."},                        // an empty suffix still leaves the dot
        {"noext", "wav", "noext.wav"},
        {"d\\t.wav", "mp3", "d/t.mp3"},
        {"/x.wav", "flac", "/x.flac"},              // no doubled slash at the root
        {"./t.wav", "aif", "t.aif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IO::withSuffix(QString::fromUtf8(c.path), QString::fromUtf8(c.suffix)), QString::fromUtf8(c.expected));
        EXPECT_EQ(IO::withSuffix(c.path, c.suffix), c.expected);
    }
}

TEST(IOPathsNames, FolderOfFilesFoldersAndMissingPaths)
{
    const QString dir = TestEnv::makeTempDir();
    touch(dir + "/f.wav");
    EXPECT_EQ(IO::folderOf(dir + "/f.wav"), dir + "/");
    EXPECT_EQ(IO::folderOf(dir), dir + "/");
    EXPECT_EQ(IO::folderOf(dir + "/missing.wav"), dir + "/missing.wav/");
}

TEST(IOPathsNumbered, NextFreeNumberedName)
{
    struct Case { std::vector<const char*> existing; const char* input; const char* expected; };
    const Case cases[] = {
        {{"take.wav"}, "take.wav", "take_1.wav"},
        {{"take_7.wav"}, "take_7.wav", "take_8.wav"},
        {{"take7.wav"}, "take7.wav", "take_8.wav"},
        {{"take_007.wav"}, "take_007.wav", "take_8.wav"},
        {{"2024-05-01.wav"}, "2024-05-01.wav", "2024-05-01_1.wav"},
        {{"Choir 2024-05-01_3.wav"}, "Choir 2024-05-01_3.wav", "Choir 2024-05-01_4.wav"},
        {{"a.tar.gz"}, "a.tar.gz", "a.tar_1.gz"},
        {{"take"}, "take", "take"},                                     // no extension: unchanged
        {{}, "take_4.wav", "take_4.wav"},                               // missing: unchanged
        {{"take.wav", "take_1.wav", "take_2.wav"}, "take.wav", "take_3.wav"},
        {{"take_5.wav"}, "take_5.wav", "take_6.wav"},                   // take_1 free, not taken
        {{"take_99999999999.wav"}, "take_99999999999.wav", "take_1.wav"}, // counter too large
        {{"take_2147483647.wav"}, "take_2147483647.wav", "take_2147483648.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const QString dir = TestEnv::makeTempDir(QStringLiteral("num"));
        for (const char* name : c.existing)
            touch(dir + "/" + QString::fromUtf8(name));
        const QString in = dir + "/" + QString::fromUtf8(c.input);
        EXPECT_EQ(IO::nextNumberedFileName(in), dir + "/" + QString::fromUtf8(c.expected));
        EXPECT_EQ(IO::nextNumberedFileName(in.toStdString()), (dir + "/" + QString::fromUtf8(c.expected)).toStdString());
    }
}

TEST(IOPathsResources, BesideTheExecutableThenTheSharedDataFolder)
{
    const QString exeFolder = QCoreApplication::applicationDirPath() + "/";
    const QString name = QStringLiteral("lumarel-resource-test-%1.txt").arg(::getpid());
    EXPECT_EQ(resourceFilePath(name), exeFolder + "../share/lumarel/" + name);
    EXPECT_EQ(resourceFilePath(name.toStdString()), (exeFolder + "../share/lumarel/" + name).toStdString());

    const QString beside = exeFolder + name;
    touch(beside);
    EXPECT_EQ(resourceFilePath(name), beside);
    QFile::remove(beside);
}

} // namespace IOPathsTest_detail
