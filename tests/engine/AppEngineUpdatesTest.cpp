// Update levels, their single commit under the engine mutex, the busy counter and blocking, the
// tick and the view-update counter.

#include "AppEngineTestSupport.h"

#include "Engine/audio/AppEngineListener.h"
#include "Engine/audio/AppEngineLock.h"
#include "Engine/filestore/CustomUIListener.h"

#include <QThread>

#include <atomic>
#include <thread>

namespace {

using AppEngineTestSupport::EngineFixture;

// Counts the engine notifications that tell the levels apart.
class CountingUIListener : public CustomUIListener
{
public:
    void customUIChanged() override { ++count; }
    int count = 0;
};

class AppEngineUpdates : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine->currentState = states[0];
        uiListener = std::make_unique<CountingUIListener>();
    }
    void TearDown() override
    {
        uiListener.reset();
        EngineFixture::TearDown();
    }

    int stateUpdates() const
    {
        return static_cast<int>(std::count(journal.begin(), journal.end(), "waiting.update 1"));
    }
    std::vector<std::string> traces() const { return mainApp.traces; }

    std::unique_ptr<CountingUIListener> uiListener;
};

const std::string committed3 = "committing requested update in engine";
const std::string committed4 = "commit scale change to all views";

// What one commit did, per level: state update (1), trace of level 3, scale commit of level 4.
TEST_F(AppEngineUpdates, EachLevelCommitsItsOwnWork)
{
    addCurrentSession();
    struct Case {
        int level;
        int stateUpdates;
        std::vector<std::string> traces;
        int uiNotifications;
    };
    const Case cases[] = {
        {1, 1, {}, 0},
        {2, 0, {}, 0},
        {3, 0, {committed3}, 0},
        {4, 0, {committed4}, 1},
    };
    for (const Case& c : cases) {
        journal.clear();
        mainApp.traces.clear();
        uiListener->count = 0;
        handle->requestUpdate(c.level, false);
        EXPECT_EQ(stateUpdates(), c.stateUpdates) << "level " << c.level;
        EXPECT_EQ(traces(), c.traces) << "level " << c.level;
        EXPECT_EQ(uiListener->count, c.uiNotifications) << "level " << c.level;
        EXPECT_EQ(engine->pendingUpdateLevel, 0);
    }
    ASSERT_FALSE(mainApp.traceFiles.empty());
    EXPECT_EQ(mainApp.traceFiles.back(), "src/Engine/AppEngineImplementation");
}

TEST_F(AppEngineUpdates, LevelsCollectedWhileBusyCommitOnceAtTheHighest)
{
    addCurrentSession();
    handle->beginBusy();
    handle->requestUpdate(1, false);
    handle->requestUpdate(4, false);
    EXPECT_TRUE(traces().empty());
    handle->endBusy();
    EXPECT_TRUE(traces().empty()) << "ending the busy period commits nothing by itself";
    EXPECT_EQ(engine->pendingUpdateLevel, 4);

    handle->requestUpdate(1, false);
    EXPECT_EQ(traces(), std::vector<std::string>{committed4});
    EXPECT_EQ(stateUpdates(), 0) << "only level 4's work runs";
    EXPECT_EQ(uiListener->count, 1);
}

TEST_F(AppEngineUpdates, LevelsTwoAndThreeCollectedRunOnlyLevelThree)
{
    addCurrentSession();
    handle->requestUpdate(2, true);
    handle->requestUpdate(3, true);
    EXPECT_TRUE(traces().empty()) << "deferred requests stay pending";
    EXPECT_EQ(engine->pendingUpdateLevel, 3);
    handle->commitRequestedUpdate();
    EXPECT_EQ(traces(), std::vector<std::string>{committed3});
    handle->commitRequestedUpdate();
    EXPECT_EQ(traces().size(), 1u) << "nothing is pending after a commit";
}

TEST_F(AppEngineUpdates, WithoutSessionRequestsAccumulate)
{
    handle->requestUpdate(3, false);
    handle->requestUpdate(1, false);
    handle->commitRequestedUpdate();
    EXPECT_TRUE(traces().empty());
    EXPECT_EQ(engine->pendingUpdateLevel, 3);

    addCurrentSession();
    handle->requestUpdate(1, false);
    EXPECT_EQ(traces(), std::vector<std::string>{committed3});
}

TEST_F(AppEngineUpdates, BlockedUpdatesCommitWhenUnblockedEvenWhileBusy)
{
    addCurrentSession();
    handle->setUpdatesBlocked(true);
    handle->requestUpdate(3, false);
    EXPECT_TRUE(traces().empty());
    handle->beginBusy();
    handle->setUpdatesBlocked(false);
    EXPECT_EQ(traces(), std::vector<std::string>{committed3});
    handle->endBusy();

    // Unblocking with nothing pending does nothing.
    handle->setUpdatesBlocked(true);
    handle->setUpdatesBlocked(false);
    EXPECT_EQ(traces().size(), 1u);
    EXPECT_EQ(stateUpdates(), 0);
}

TEST_F(AppEngineUpdates, InvalidateAnalysisRebuildsTheWaveViewAndRefreshesTheState)
{
    FileSession* session = addCurrentSession();
    handle->invalidateAnalysis();
    EXPECT_EQ(session->getWaveViewRange().getPendingLevel(), 0);
    EXPECT_EQ(stateUpdates(), 1);

    handle->beginBusy();
    handle->invalidateAnalysis();
    EXPECT_EQ(stateUpdates(), 1) << "busy: the level only accumulates";
    EXPECT_EQ(engine->pendingUpdateLevel, 1);
    handle->endBusy();
}

TEST_F(AppEngineUpdates, CommitHoldsTheEngineMutex)
{
    addCurrentSession();
    bool otherThreadGotIt = true;
    bool sameThreadGotIt = false;
    states[0]->onEnter = nullptr;
    // The fake state's update runs inside the commit; look at the mutex from there.
    struct Probe : FakeAppEngineState {
        using FakeAppEngineState::FakeAppEngineState;
        std::function<void()> probe;
        void update(UpdateLevel level) override
        {
            FakeAppEngineState::update(level);
            probe();
        }
    };
    auto* probing = new Probe(engine, "waiting", &journal);
    probing->probe = [&] {
        sameThreadGotIt = handle->getEngineMutex().tryLock();
        if (sameThreadGotIt)
            handle->getEngineMutex().unlock();
        std::thread other([&] {
            otherThreadGotIt = handle->getEngineMutex().tryLock();
            if (otherThreadGotIt)
                handle->getEngineMutex().unlock();
        });
        other.join();
    };
    delete engine->states[0];
    engine->states[0] = probing;
    engine->currentState = probing;
    states[0] = probing;

    handle->requestUpdate(1, false);
    ASSERT_EQ(stateUpdates(), 1);
    EXPECT_TRUE(sameThreadGotIt) << "the engine mutex is recursive";
    EXPECT_FALSE(otherThreadGotIt) << "a commit never overlaps the render thread's drawing";

    // Released afterwards.
    std::thread after([&] {
        otherThreadGotIt = handle->getEngineMutex().tryLock();
        if (otherThreadGotIt)
            handle->getEngineMutex().unlock();
    });
    after.join();
    EXPECT_TRUE(otherThreadGotIt);
}

TEST_F(AppEngineUpdates, AppEngineLockIsRecursiveAndExcludesOtherThreads)
{
    AppEngineLock outer(*handle);
    {
        AppEngineLock inner(*handle);
        bool other = true;
        std::thread t([&] {
            other = handle->getEngineMutex().tryLock();
            if (other)
                handle->getEngineMutex().unlock();
        });
        t.join();
        EXPECT_FALSE(other);
    }
}

TEST_F(AppEngineUpdates, TickReachesTheCurrentStateWithItsTimeStamp)
{
    const int64_t first = handle->getElapsedNanoseconds();
    QThread::usleep(10);
    const int64_t second = handle->getElapsedNanoseconds();
    EXPECT_GT(second, first);

    states[0]->tickResult = true;
    EXPECT_TRUE(handle->tick(second));
    states[0]->tickResult = false;
    EXPECT_FALSE(handle->tick(second + 1));
    EXPECT_EQ(journal, (std::vector<std::string>{"waiting.tick " + std::to_string(second),
                           "waiting.tick " + std::to_string(second + 1)}));

    EXPECT_FALSE(handle->isTickSuspended());
    engine->tickSuspended = true;
    EXPECT_TRUE(handle->isTickSuspended());
    EXPECT_FALSE(handle->tick(second + 2));
    EXPECT_EQ(journal.size(), 2u) << "a suspended tick reaches no state";
}

TEST_F(AppEngineUpdates, ViewUpdateCounterCountsEveryIncrementFromAnyThread)
{
    constexpr int threads = 4;
    constexpr int perThread = 20000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < perThread; ++i)
                handle->incrementViewUpdateCounter();
        });
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(handle->getViewUpdateCounter(), int64_t{threads} * perThread);
}

} // namespace
