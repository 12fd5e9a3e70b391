// Where the media cache lives, that it never works in a folder someone else put under its name, and
// that the files open documents use go along when another folder is chosen.
#include "Engine/filestore/MediaFileCache.h"
#include "common/ForeignOwnedFolder.h"
#include "common/TestMain.h"
#include "core/IOTempFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the entry itself (not a link's target) is a folder of this user with mode 0700.
bool isPrivateFolder(const QString& path)
{
    QString entry = path;
    while (entry.endsWith(QLatin1Char('/')))
        entry.chop(1);
    struct stat st{};
    return ::lstat(QFile::encodeName(entry).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

QString userCache()
{
    return TestEnv::root() + QStringLiteral("/cache/lumarel/tervane-hvk-Cache/");
}

// Without a configured folder, and with the shared temporary folder configured (the settings'
// default), the cache is no longer a fixed name in the shared temporary folder where anyone can
// plant a link first: it lies in the user's private cache folder.
TEST(MediaFileCacheFolder, LiesInTheUsersPrivateCacheUnlessAFolderIsConfigured)
{
    const QString chosen = TestEnv::makeTempDir(QStringLiteral("chosen"));
    const struct {
        QString configured;
        QString expected;
    } cases[] = {
        {QString(), userCache()},
        {IO::tempPath(), userCache()},
        {IO::tempPath() + QLatin1Char('/'), userCache()},
        {QStringLiteral("/tmp"), userCache()},
        {chosen, chosen + QStringLiteral("/tervane-hvk-Cache/")},
        {chosen + QLatin1Char('/'), chosen + QStringLiteral("/tervane-hvk-Cache/")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured.toStdString());
        MediaFileCache cache;
        cache.setFolder(c.configured);
        EXPECT_EQ(cache.cacheFolder().toStdString(), c.expected.toStdString());
        EXPECT_EQ(cache.folder().toStdString(), c.expected.toStdString());
        EXPECT_TRUE(isPrivateFolder(c.expected)) << "created as a folder of this user, mode 0700";
        EXPECT_EQ(cache.tempFolder(), c.expected + QStringLiteral("temp/"));
        QDir(c.expected).removeRecursively();
    }
    EXPECT_TRUE(isPrivateFolder(TestEnv::root() + QStringLiteral("/cache/lumarel")));
}

// A link, a file or another user's folder at the cache folder's name: the cache works elsewhere in
// the user's own folders and nothing is written to, or through, what holds the name.
TEST(MediaFileCacheFolder, ANameHeldBySomethingElseIsNotUsed)
{
    // The last fall-back lies in the private temporary folder: keep it inside this test.
    const QString tmp = TestEnv::makeTempDir(QStringLiteral("tmp"));
    qputenv("TMPDIR", QFile::encodeName(tmp));
    enum class Plant { Link, File, ForeignFolder };
    const struct {
        const char* what;
        Plant plant;
        bool configured;
    } cases[] = {
        {"a link in a configured folder", Plant::Link, true},
        {"a link in the private cache folder", Plant::Link, false},
        {"a file", Plant::File, true},
        {"another user's folder", Plant::ForeignFolder, true},
    };
    QString skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString victim = TestEnv::makeTempDir(QStringLiteral("victim"));
        MediaFileCache cache;
        cache.setFolder(c.configured ? TestEnv::makeTempDir(QStringLiteral("chosen")) : QString());
        const QString planted = cache.cacheFolder().chopped(1);
        switch (c.plant) {
        case Plant::Link:
            ASSERT_TRUE(QFile::link(victim, planted));
            break;
        case Plant::File: {
            QFile file(planted);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            break;
        }
        case Plant::ForeignFolder:
            skipped = ForeignOwnedFolder::make(planted);
            if (!skipped.isEmpty())
                continue;
            break;
        }

        const QString used = cache.folder();
        EXPECT_FALSE(used.isEmpty());
        EXPECT_NE(used.toStdString(), (planted + QLatin1Char('/')).toStdString());
        EXPECT_TRUE(isPrivateFolder(used));
        EXPECT_EQ(cache.folder(), used) << "the fall-back holds for the run";
        EXPECT_TRUE(cache.tempFolder().startsWith(used));
        EXPECT_EQ(QDir(victim).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        if (c.plant == Plant::ForeignFolder) {
            EXPECT_TRUE(ForeignOwnedFolder::untouched(planted));
        } else {
            EXPECT_FALSE(QFileInfo(planted).isDir() && !QFileInfo(planted).isSymLink());
        }
        QDir(used).removeRecursively();
        QFile::remove(planted);
    }
    if (!skipped.isEmpty())
        GTEST_SKIP() << "the other cases passed; " << skipped.toStdString();
}

// Another folder chosen while documents are open: the cache moves there at once, taking along the
// files the open documents use (their decoded copies and summaries) and nothing else.
TEST(MediaFileCacheFolder, FilesInUseFollowAnotherFolder)
{
    const QString first = TestEnv::makeTempDir(QStringLiteral("first"));
    const QString second = TestEnv::makeTempDir(QStringLiteral("second"));
    const QStringList inUse = {QStringLiteral("Take 3.k2Q9xb.42.wav"), QStringLiteral("Take 3.k2Q9xb.42.pf.bin")};
    const QString other = QStringLiteral("Old.a1b2c3.7.wav");
    MediaFileCache cache;
    cache.setFilesInUse([&] { return inUse; });
    cache.setFolder(first);
    const QString before = cache.folder();
    ASSERT_EQ(before.toStdString(), (first + QStringLiteral("/tervane-hvk-Cache/")).toStdString());
    for (const QString& name : inUse + QStringList{other}) {
        QFile file(before + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }

    cache.setFolder(second);
    const QString after = second + QStringLiteral("/tervane-hvk-Cache/");
    EXPECT_EQ(cache.folder().toStdString(), after.toStdString());
    for (const QString& name : inUse) {
        SCOPED_TRACE(name.toStdString());
        QFile moved(after + name);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly)) << "an open document's file is where its names now lead";
        EXPECT_EQ(moved.readAll(), name.toUtf8());
        EXPECT_FALSE(QFileInfo::exists(before + name));
    }
    EXPECT_TRUE(QFileInfo::exists(before + other)) << "a file no open document uses stays where it was";
    EXPECT_FALSE(QFileInfo::exists(after + other));

    // The same folder again moves nothing.
    cache.setFolder(second + QLatin1Char('/'));
    EXPECT_EQ(cache.folder().toStdString(), after.toStdString());
    for (const QString& name : inUse)
        EXPECT_TRUE(QFileInfo::exists(after + name)) << name.toStdString();
}

} // namespace
