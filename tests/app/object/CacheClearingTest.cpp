// The three start-up paths that remove parts of the media cache: the clearing after a build change,
// the clearing at every safe-mode start, and the removal of the cache's "temp/" at an ordinary
// start. Links and another user's folder are planted where the program expects its cache; nothing
// outside the cache may be touched. Each case runs in a process of its own (one start per process);
// safe mode is read from the command line, so those cases run once more in a child of this
// executable started with "--safemode".
#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/CSkarnelApp.h"
#include "common/ForeignOwnedFolder.h"
#include "common/TestMain.h"
#include "core/ProcessTable.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/MediaFileCache.h"
#include "ModalBoxCatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace CacheClearingTest_detail {

enum class Start { BuildChange, SafeMode, Ordinary };
enum class Plant { LinkAtCacheName, TempLinkInCache, ForeignCacheFolder };

struct Case {
    Start start;
    Plant plant;
};

std::string nameOf(const Case& c)
{
    static const char* const starts[] = {"BuildChange", "SafeMode", "Ordinary"};
    static const char* const plants[] = {"LinkAtCacheName", "TempLinkInCache", "ForeignCacheFolder"};
    return std::string(starts[int(c.start)]) + "_" + plants[int(c.plant)];
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return nameOf(info.param); }

// Keeps the test names that ctest shows readable.
void PrintTo(const Case& c, std::ostream* out) { *out << nameOf(c); }

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Runs the current test again in a child started with "--safemode" and takes over its outcome.
void runInSafeModeChild()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The child's folders lie inside this test's temporary folder (and go with it); "nobody" must
    // be able to pass through to a staging folder there when a case makes another user's folder.
    ASSERT_TRUE(ForeignOwnedFolder::openTheWay(QDir::tempPath()));
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name()),
                 QStringLiteral("--safemode")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the safe-mode child did not end";
    const QString out = QString::fromUtf8(child.readAll());
    if (out.contains(QStringLiteral("[  PASSED  ] 1 test"))) {
        EXPECT_TRUE(out.contains(QStringLiteral("Starting in Safe Mode."))) << out.toStdString();
        return;
    }
    if (out.contains(QStringLiteral("[  SKIPPED ] 1 test")))
        GTEST_SKIP() << out.toStdString();
    ADD_FAILURE() << "in the safe-mode child:\n" << out.toStdString();
}

class CacheClearing : public ::testing::TestWithParam<Case>
{
};

TEST_P(CacheClearing, TouchesNothingOutsideTheCache)
{
    const Case c = GetParam();
    if (c.start == Start::SafeMode && !QCoreApplication::arguments().contains(QStringLiteral("--safemode"))) {
        runInSafeModeChild();
        return;
    }
    CSkarnelApp& a = *CSkarnelApp::instance();
    if (c.start != Start::BuildChange)
        QSettings().setValue(QStringLiteral("Settings/BuildNumber"), currentBuildNumber);

    // A folder of the user's own that a planted link leads to.
    const QString victim = TestEnv::makeTempDir(QStringLiteral("victim"));
    writeFile(victim + QStringLiteral("/take.wav"), "RIFF");
    writeFile(victim + QStringLiteral("/temp/notes.txt"), "mine");
    // Where the program looks for its cache, with and without a configured folder alike.
    const QString cache = MediaFileCache().cacheFolder();
    const QString cacheEntry = cache.chopped(1);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cacheEntry).absolutePath()));
    switch (c.plant) {
    case Plant::LinkAtCacheName:
        ASSERT_TRUE(QFile::link(victim, cacheEntry));
        break;
    case Plant::TempLinkInCache:
        ASSERT_TRUE(QDir().mkpath(cache));
        ASSERT_TRUE(QFile::link(victim, cache + QStringLiteral("temp")));
        break;
    case Plant::ForeignCacheFolder:
        if (const QString why = ForeignOwnedFolder::make(cacheEntry); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        break;
    }
    // The clean-up runs only in a copy that is alone. This process's table is its own (the test
    // launcher names its key), yet Qt's System V segment is found by an IPC key made from the key
    // file's inode number (ftok keeps its low 16 bits), so the table of another test process
    // running at the same time can answer in its place, holding that process's entry.
    if (a.processTable->countEntries() != 1)
        GTEST_SKIP() << "the process table holds another entry, so the start-up clean-up would not run";

    ModalBoxCatcher boxes;
    ASSERT_EQ(appInit(a), 1);
    AppGlobals::engine().shutdown();

    EXPECT_TRUE(QFile::exists(victim + QStringLiteral("/take.wav")));
    EXPECT_TRUE(QFile::exists(victim + QStringLiteral("/temp/notes.txt")));
    if (c.plant == Plant::TempLinkInCache) {
        EXPECT_FALSE(QFileInfo(cache + QStringLiteral("temp")).isSymLink()) << "the link itself was removed";
    }
    if (c.plant == Plant::ForeignCacheFolder) {
        EXPECT_TRUE(ForeignOwnedFolder::untouched(cacheEntry));
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, CacheClearing,
                         ::testing::Values(Case{Start::BuildChange, Plant::LinkAtCacheName},
                                           Case{Start::BuildChange, Plant::TempLinkInCache},
                                           Case{Start::BuildChange, Plant::ForeignCacheFolder},
                                           Case{Start::SafeMode, Plant::LinkAtCacheName},
                                           Case{Start::SafeMode, Plant::TempLinkInCache},
                                           Case{Start::SafeMode, Plant::ForeignCacheFolder},
                                           Case{Start::Ordinary, Plant::LinkAtCacheName},
                                           Case{Start::Ordinary, Plant::TempLinkInCache},
                                           Case{Start::Ordinary, Plant::ForeignCacheFolder}),
                         caseName);

} // namespace CacheClearingTest_detail
