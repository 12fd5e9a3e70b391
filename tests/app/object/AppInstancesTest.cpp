// The application object among other running copies and programs: a build change leaves the cache
// that all copies share to a copy that runs alone; a metadata database that another program keeps
// locked is announced before the wait, logged and told to the user once; the settings a session
// saves are closed to other users.
#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/CSkarnelApp.h"
#include "common/TestMain.h"
#include "core/ProcessTable.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/session/MarkerDB.h"
#include "ModalBoxCatcher.h"
#include "widgets/WidgetErrorMessagePresenter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace AppInstancesTest_detail {

CSkarnelApp& app()
{
    return *CSkarnelApp::instance();
}

QString readLog()
{
    QFile file(app().dataFolder + QStringLiteral("Lumarel.log"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

template <typename Predicate>
bool processEventsUntil(Predicate predicate, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return predicate();
}

// A build change, with or without another copy registered as running. Each case starts the
// program once in a test process of its own.
class AppInitBuildChange : public ::testing::TestWithParam<bool>
{
};

TEST_P(AppInitBuildChange, ClearsTheSharedCacheOnlyWhenAlone)
{
    const bool otherCopyRunning = GetParam();
    CSkarnelApp& a = app();
    QSettings().setValue(QStringLiteral("Settings/BuildNumber"), 10001);
    MediaFileCache probe;
    const QString cached = probe.folder() + QStringLiteral("take.7.wav");
    writeFile(cached, "RIFF");
    std::unique_ptr<ProcessTable> other;
    if (otherCopyRunning)
        other = std::make_unique<ProcessTable>(appInstanceId + 1000, false, true);

    ASSERT_EQ(appInit(a), 1);
    const QString log = readLog();
    EXPECT_EQ(QFile::exists(cached), otherCopyRunning) << log.toStdString();
    EXPECT_EQ(log.contains(QStringLiteral("Media cache not cleared (build change): this is not the only")),
              otherCopyRunning);
    EXPECT_EQ(log.contains(QStringLiteral("Cache cleared after switching from build 10001 to build 10106.")),
              !otherCopyRunning);
    // The main window's first show stores the build only when the change was dealt with.
    EXPECT_EQ(a.storesBuildNumber(), !otherCopyRunning);
    EXPECT_EQ(QSettings().value(QStringLiteral("Settings/BuildNumber")).toInt(), 10001);
    AppGlobals::engine().shutdown();
}

INSTANTIATE_TEST_SUITE_P(OtherCopy, AppInitBuildChange, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AnotherCopyRuns" : "Alone";
                         });

TEST(AppInit, ClearingTheCacheForSafeModeWaitsUntilTheCopyRunsAlone)
{
    CSkarnelApp& a = app();
    QSettings().setValue(QStringLiteral("Settings/BuildNumber"), currentBuildNumber);
    ASSERT_EQ(appInit(a), 1);
    const QString cached = AppGlobals::engine().getMediaCache().folder() + QStringLiteral("take.7.wav");
    writeFile(cached, "RIFF");
    {
        ProcessTable other(appInstanceId + 1000, false, true);
        EXPECT_FALSE(clearMediaCacheWhenAlone("safe mode"));
        EXPECT_TRUE(QFile::exists(cached));
        EXPECT_TRUE(readLog().contains(QStringLiteral("Media cache not cleared (safe mode)")));
    }
    EXPECT_TRUE(clearMediaCacheWhenAlone("safe mode"));
    EXPECT_FALSE(QFile::exists(cached));
    AppGlobals::engine().shutdown();
}

// Another program (the sqlite3 shell) holding an exclusive lock on the database file until its
// input ends.
class LockingProgram
{
public:
    explicit LockingProgram(const QString& database)
        : ready(TestEnv::makeTempDir(QStringLiteral("lock")) + QStringLiteral("/ready"))
    {
        shell.start(QStringLiteral("sqlite3"), {database});
        shell.write("BEGIN EXCLUSIVE;\n.system touch '" + QFile::encodeName(ready) + "'\n");
    }
    ~LockingProgram()
    {
        shell.closeWriteChannel();
        if (!shell.waitForFinished(10000))
            shell.kill();
        shell.waitForFinished(10000);
    }
    bool holdsLock()
    {
        return shell.waitForStarted(10000) && processEventsUntil([this] { return QFile::exists(ready); }, 10000);
    }

private:
    QString ready;
    QProcess shell;
};

TEST(CSkarnelApp, ADatabaseLockedByAnotherProgramIsAnnouncedLoggedAndToldOnce)
{
    CSkarnelApp& a = app();
    installWidgetErrorMessagePresenter();
    ModalBoxCatcher boxes;
    const QString database = a.dataFolder + QStringLiteral("hvMetaData.db");
    LockingProgram other(database);
    ASSERT_TRUE(other.holdsLock()) << "sqlite3 shell did not take the lock";

    // The wait is the start-up's (10 s) made short; everything else is as at start-up.
    a.openMarkerDatabase(300);
    EXPECT_FALSE(a.markerDB->isOpen());
    EXPECT_TRUE(a.markerDB->openFailedOnLock());
    EXPECT_EQ(appInstanceId, -1);
    EXPECT_EQ(QDir(a.dataFolder).entryList({QStringLiteral("hvMetaData*.db")}),
              QStringList{QStringLiteral("hvMetaData.db")})
        << "a locked file is never moved aside";

    const QString log = readLog();
    const qsizetype waiting = log.indexOf(QStringLiteral("is locked by another program: waiting up to 0.3 s for it"));
    const qsizetype failed = log.indexOf(QStringLiteral("Error opening database file"));
    const qsizetype why = log.indexOf(QStringLiteral("is locked by another program: markers are off for this "
                                                     "session; unsaved documents keep their restore records as files."));
    EXPECT_GE(waiting, 0) << log.toStdString();
    EXPECT_GT(failed, waiting) << "the wait is announced before it begins";
    EXPECT_GT(why, failed);

    EXPECT_TRUE(boxes.titles.isEmpty()) << "the box waits for the event loop";
    ASSERT_TRUE(processEventsUntil([&] { return !boxes.texts.isEmpty(); }, 5000));
    EXPECT_TRUE(boxes.texts.at(0).contains(QStringLiteral("is locked by another program")));
    EXPECT_TRUE(boxes.texts.at(0).contains(QStringLiteral("off for this session")));

    // A second failure in the same session tells nothing new.
    a.openMarkerDatabase(50);
    processEventsUntil([] { return false; }, 300);
    EXPECT_EQ(boxes.texts.size(), 1);
    ErrorMessagePresenter::install(nullptr);
}

TEST(CSkarnelApp, TheSettingsSavedAtExitAreReadableByTheUserAlone)
{
    CSkarnelApp& a = app();
    ASSERT_EQ(appInit(a), 1);
    EXPECT_EQ(a.appExit(), 0);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(a.dataFolder + QStringLiteral("UserSettings.hv")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    AppGlobals::engine().shutdown();
}

} // namespace AppInstancesTest_detail
