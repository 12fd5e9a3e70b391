// Construction, initialisation, the two shutdown phases and the application instance, read back
// through the log file.

#include "AppEngineTestSupport.h"

#include "Engine/audio/PlayerBase.h"
#include "Engine/session/MarkerDB.h"

#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/Profile.h"

#include <QRegularExpression>

#include <set>

namespace {

using AppEngineTestSupport::EngineFixture;

using AppEngineLifecycle = EngineFixture;

TEST_F(AppEngineLifecycle, ConstructionLogsAndLeavesTheEngineWithoutState)
{
    EXPECT_EQ(countOf("AppEngine created"), 1);
    EXPECT_EQ(handle->getCurrentState(), nullptr);
    EXPECT_FALSE(engine->initialized);
    EXPECT_EQ(&handle->getOptions(), Options::SkarnelOptions::getGlobalInstance())
        << "the engine's options root is the global one";
    EXPECT_EQ(handle->getAppInstanceId(), 0);
    EXPECT_EQ(handle->getCursorFrequency(), 0.0f);
}

TEST_F(AppEngineLifecycle, InitializeEntersWaitingAndLogs)
{
    handle->initialize();
    EXPECT_EQ(handle->getCurrentState(), states[0]);
    EXPECT_TRUE(engine->initialized);
    // The level meter is on by default: the waiting state applies the recording settings.
    EXPECT_EQ(journal, (std::vector<std::string>{"waiting.enter", "waiting.applyRecordingSettings"}));
    EXPECT_EQ(countOf("initialized AppEngine"), 1);
}

TEST_F(AppEngineLifecycle, BeginShutdownRunsOnceUntilCancelled)
{
    handle->initialize();
    handle->beginShutdown();
    EXPECT_TRUE(handle->isShuttingDown());
    EXPECT_TRUE(handle->isBusy()) << "the busy counter keeps ticks and commits away";
    EXPECT_EQ(mainApp.calls, (std::vector<std::string>{"onEngineShutdown 0"}));
    EXPECT_EQ(countOf("start shutdown"), 1);
    EXPECT_EQ(countOf("finished shutdown"), 1);

    handle->beginShutdown(); // second call: nothing
    EXPECT_EQ(countOf("start shutdown"), 1);

    handle->cancelShutdown();
    EXPECT_FALSE(handle->isShuttingDown());
    EXPECT_FALSE(handle->isBusy());

    handle->beginShutdown();
    EXPECT_EQ(countOf("start shutdown"), 2);
    EXPECT_EQ(countOf("finished shutdown"), 2);
    EXPECT_EQ(mainApp.calls.size(), 2u);
}

TEST_F(AppEngineLifecycle, ShutdownRunsBothPhasesWithItsLogLinesInOrder)
{
    handle->initialize();
    handle->shutdown();
    const QStringList all = messages();
    const QStringList expected{QStringLiteral("start shutdown"), QStringLiteral("finished shutdown"),
        QStringLiteral("AppEngine: begin shutdown"), QStringLiteral("AppEngine: stopped recording and playback"),
        QStringLiteral("AppEngine: stopped tone generator"), QStringLiteral("AppEngine: stopped tone generator player"),
        QStringLiteral("AppEngine: stopped midi"), QStringLiteral("AppEngine: finished shutdown")};
    int from = all.indexOf(expected.first());
    ASSERT_GE(from, 0) << all.join(QLatin1Char('\n')).toStdString();
    for (const QString& line : expected) {
        const int at = all.indexOf(line, from);
        EXPECT_GE(at, from) << "missing or out of order: " << line.toStdString();
        from = std::max(from, at);
    }
    EXPECT_FALSE(engine->initialized);
    EXPECT_TRUE(engine->shutDown);

    handle->shutdown(); // already shut down: nothing more
    EXPECT_EQ(countOf("AppEngine: begin shutdown"), 1);

    handle.reset();
    EXPECT_EQ(countOf("AppEngine destroyed"), 0) << "a shut-down engine is no longer initialised";
}

TEST_F(AppEngineLifecycle, ShutdownBeforeInitializeDoesNothing)
{
    handle->shutdown();
    handle->beginShutdown();
    EXPECT_FALSE(engine->shutDown);
    EXPECT_FALSE(handle->isShuttingDown());
    handle.reset();
    EXPECT_EQ(countOf("start shutdown"), 0);
    EXPECT_EQ(countOf("AppEngine: stopped recording and playback"), 0);
    EXPECT_EQ(countOf("AppEngine destroyed"), 0);
}

TEST_F(AppEngineLifecycle, DestroyingAnInitialisedEngineShutsDownQuietly)
{
    handle->initialize();
    handle.reset();
    EXPECT_EQ(countOf("start shutdown"), 1);
    EXPECT_EQ(countOf("AppEngine: stopped recording and playback"), 1) << "written also when quiet";
    EXPECT_EQ(countOf("AppEngine: begin shutdown"), 0);
    EXPECT_EQ(countOf("AppEngine: stopped midi"), 0);
    EXPECT_EQ(countOf("AppEngine destroyed"), 1);
}

// A player whose stream never reports that it stopped.
class HangingPlayer : public PlayerBase
{
public:
    HangingPlayer() : PlayerBase(nullptr, &lock, 0, 0) {}
    void start(bool) override {}
    void stop(bool) override {}
    bool isActive(bool) override { return true; }

private:
    QBasicMutex lock;
};

TEST_F(AppEngineLifecycle, ShutdownGivesUpWaitingForAHangingPlayerAndSaysSo)
{
    handle->initialize();
    engine->filePlayer = std::make_unique<HangingPlayer>();
    handle->shutdown();
    EXPECT_EQ(messages().filter(QStringLiteral("shutdown: player still running after")).size(), 1);
    EXPECT_EQ(countOf("AppEngine: finished shutdown"), 1);
}

TEST_F(AppEngineLifecycle, AppInstanceIsReusedOnlyWhenItsRecordExists)
{
    const QString dbPath = TestEnv::makeTempDir(QStringLiteral("db")) + QStringLiteral("/hvMetaData.db");
    ASSERT_TRUE(handle->openFileMarkerDB(dbPath.toUtf8().constData()));

    const int64_t first = handle->openAppInstance(0);
    EXPECT_GT(first, 0);
    EXPECT_EQ(handle->getAppInstanceId(), first);
    EXPECT_EQ(countOf(("Opened new app instance " + std::to_string(first)).c_str()), 1);

    EXPECT_EQ(handle->openAppInstance(first), first);
    const QRegularExpression reused(
        QStringLiteral("^Open app instance %1 created at .+\\.$").arg(static_cast<qint64>(first)));
    EXPECT_EQ(messages().filter(reused).size(), 1);

    handle->closeAppInstance();
    const int64_t after = handle->openAppInstance(first);
    EXPECT_NE(after, first) << "a closed instance record is gone, so a new one opens";
    EXPECT_EQ(handle->getAppInstanceId(), after);

    const int64_t fresh = handle->openAppInstance(0);
    EXPECT_NE(fresh, after) << "0 always opens a new record";
}

TEST_F(AppEngineLifecycle, SettingsRecordsPerProfileScope)
{
    const std::string scale = handle->getFrequencyScaleSettings().getElementName();
    auto names = [&](int scope) {
        Profile profile;
        handle->addSettingsToProfile(profile, scope);
        std::set<std::string> out;
        for (const auto& [name, entry] : profile.items())
            out.insert(name);
        return out;
    };
    const std::set<std::string> everything = names(0);
    for (const char* name : {"DeviceOptions", "AudioExport", "VideoExport", "ProjectArchiveExport", "DataExport",
             "ToneGeneratorOptions", "SliderData"})
        EXPECT_EQ(everything.count(name), 1u) << name;
    EXPECT_EQ(everything.count(scale), 1u);

    const std::set<std::string> withoutLayouts = names(5);
    EXPECT_EQ(withoutLayouts.count("DataExport"), 1u);
    EXPECT_EQ(withoutLayouts.count("SliderData"), 0u) << "scope 5 ends with the tone generator";
    EXPECT_EQ(everything.size() - withoutLayouts.size(), 4u);

    EXPECT_EQ(names(1), (std::set<std::string>{"SliderData", scale}));
    EXPECT_EQ(names(2), (std::set<std::string>{"SliderData"}));
    const std::set<std::string> embedded = names(3);
    EXPECT_EQ(embedded.count("DeviceOptions"), 0u);
    EXPECT_EQ(embedded.count("SliderData"), 1u);
    EXPECT_EQ(embedded.size(), 8u) << "six embedded records, slider data and frequency scale";
    EXPECT_TRUE(names(4).empty());
    EXPECT_TRUE(names(9).empty());
}

} // namespace
