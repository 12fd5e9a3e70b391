// The spectrogram update thread: requests merged while a step runs, the frequency axis handed to
// the column store at level 0, the run limit of continued steps while the painter takes nothing,
// stopping and restarting, the synchronous mode, and the EGG variant's call-back.
#include "Engine/analysis/EggHistoryUpdateThread.h"
#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/analysis/FreqViewSpectrogramUpdateThread.h"

#include "fakes/FakeColumnAnalyzer.h"
#include "fakes/FakeSampleSource.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace FreqViewSpectrogramUpdateThreadTests {

using namespace std::chrono_literals;

// Polls until the condition holds; generous, because the machine may be loaded.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class Owner : public FreqViewSpectrogramUpdateThread::Owner
{
public:
    void onSpectrogramUpdated(const FrameRange& frames) override
    {
        {
            std::lock_guard lock(mutex);
            lastFrames = frames;
            lastThread = QThread::currentThread();
        }
        const int n = ++steps;
        if (onStep)
            onStep(n);
    }
    void onEggHistoryUpdated(const FrameRange&) override { ++eggSteps; }

    FrameRange frames()
    {
        std::lock_guard lock(mutex);
        return lastFrames;
    }
    QThread* thread()
    {
        std::lock_guard lock(mutex);
        return lastThread;
    }

    std::atomic<int> steps{0};
    std::atomic<int> eggSteps{0};
    /// Runs on the thread that made the step, after it published.
    std::function<void(int)> onStep;

private:
    std::mutex mutex;
    FrameRange lastFrames;
    QThread* lastThread = nullptr;
};

struct Session
{
    FakeSampleSource source;
    FakeColumnAnalyzer analyzer;
    FreqViewModelSpectrogram model;
    FreqViewModelInput input;

    Session()
    {
        source.append(std::vector<float>(200000, 0.25f));
        model.analyzer = &analyzer;
        model.setDataSource(&source);
        SpectrogramColumnSettings settings;
        settings.pixelRows = 20;
        settings.bins = 256;
        settings.sampleRate = 44100.0;
        settings.axis.setNumPixels(20);
        model.setColumnSettings(settings, true);
        input.setDisplayMode(2, 0);
        input.setWindow(512, 256);
        input.setHop(256);
        input.setTotalFrames(200000);
        input.width = 10;
        input.visibleColumns = 10;
        show(0);
    }
    void show(int first)
    {
        input.setColumnRange(FrameRange(first, first + 10));
        input.applyPendingRange();
    }
    // What the painter does with each published slot.
    void paint()
    {
        model.getColumnStore().acquireDisplaySlot();
        model.getColumnStore().releaseDisplaySlot();
    }
};

// Two requests while a step runs make one further step, at the lower of their levels: level 2
// recomputes every visible column, level 5 alone would compute only the columns scrolled in.
TEST(FreqViewSpectrogramUpdateThreadRequests, RequestsDuringAStepMergeIntoOneStep)
{
    Session s;
    Owner owner;
    FreqViewSpectrogramUpdateThread thread(&owner, &s.model);
    std::atomic<std::size_t> callsAfterFirst{0};
    owner.onStep = [&](int n) {
        s.paint();
        if (n == 1) {
            callsAfterFirst = s.analyzer.calls.size();
            FreqViewModelInput wider = s.input;
            wider.clearDirty();
            wider.markDirty(2);
            thread.requestUpdate(wider);
            FreqViewModelInput scrolled = s.input;
            scrolled.clearDirty();
            scrolled.pendingColumnRange = FrameRange(3, 13);
            scrolled.visibleColumnRange = FrameRange(3, 13);
            scrolled.markDirty(5);
            thread.requestUpdate(scrolled);
        }
    };
    thread.requestUpdate(s.input);
    ASSERT_TRUE(waitFor([&] { return owner.steps >= 2; }));
    std::this_thread::sleep_for(200ms); // a third step would show up here
    thread.stop();
    EXPECT_EQ(owner.steps, 2);
    EXPECT_EQ(callsAfterFirst, 10u);
    EXPECT_EQ(s.analyzer.calls.size(), 20u); // the merged step: all 10 columns of [3, 13)
    EXPECT_EQ(s.analyzer.calls.back().column, 12);
    EXPECT_EQ(owner.frames(), FrameRange(3 * 256, 13 * 256));
}

TEST(FreqViewSpectrogramUpdateThreadRequests, LevelZeroHandsTheViewsAxisToTheStore)
{
    for (bool synchronous : {false, true}) {
        Session s;
        Owner owner;
        FreqViewSpectrogramUpdateThread thread(&owner, &s.model);
        LinLogConverter axis(1.0);
        axis.setRange(false, 100.0, 1000.0);
        axis.setNumPixels(20);
        thread.setAxisSource(&axis);
        thread.setSynchronous(synchronous);
        const int generation = s.model.getColumnStore().getGeneration();

        s.input.markDirty(0);
        thread.requestUpdate(s.input);
        ASSERT_TRUE(waitFor([&] { return owner.steps >= 1; }));
        thread.stop();
        EXPECT_DOUBLE_EQ(s.model.getColumnStore().getSettings().axis.getRequiredMin(), 100.0) << synchronous;
        EXPECT_GT(s.model.getColumnStore().getGeneration(), generation) << synchronous;
        // The step computed its columns with the new axis.
        int write = 0, ready = 0, display = 0;
        s.model.getColumnStore().getRoles(write, ready, display);
        ASSERT_GE(ready, 0);
        EXPECT_DOUBLE_EQ(s.model.getColumnStore().slotAt(ready).rowMap.getAxis().getRequiredMin(), 100.0);
        EXPECT_EQ(owner.thread() == QThread::currentThread(), synchronous);
        EXPECT_FALSE(thread.isRunning());
    }
}

// While the painter takes nothing, a step that leaves columns waiting continues the loop: 102
// steps in all (the run counter goes from 0 to 101), then the thread waits for a request.
TEST(FreqViewSpectrogramUpdateThreadLoop, PendingColumnsContinueAtMost101Times)
{
    Session s;
    Owner owner;
    // A ready slot the painter never takes.
    ColumnSlot& slot = *s.model.getColumnStore().writeSlot();
    slot.addColumns(FrameRange(0, 1), true);
    ASSERT_FALSE(s.model.getColumnStore().publish());

    FreqViewSpectrogramUpdateThread thread(&owner, &s.model);
    thread.requestUpdate(s.input);
    ASSERT_TRUE(waitFor([&] { return owner.steps >= 102; }));
    std::this_thread::sleep_for(300ms); // a 103rd step would show up here
    EXPECT_EQ(owner.steps, 102);
    EXPECT_TRUE(thread.isRunning()); // waiting, not ended
    EXPECT_EQ(s.analyzer.calls.size(), 10u); // only the first step had new columns

    // A new request continues it.
    s.paint();
    thread.requestUpdate(s.input);
    ASSERT_TRUE(waitFor([&] { return owner.steps >= 103; }));
    thread.stop();
    EXPECT_FALSE(thread.isRunning());
}

TEST(FreqViewSpectrogramUpdateThreadLoop, StopsAndRestartsOnTheNextRequest)
{
    Session s;
    Owner owner;
    FreqViewSpectrogramUpdateThread thread(&owner, &s.model);
    thread.stop(); // never started: returns at once
    EXPECT_FALSE(thread.isRunning());

    owner.onStep = [&](int) { s.paint(); };
    thread.requestUpdate(s.input);
    ASSERT_TRUE(waitFor([&] { return owner.steps >= 1; }));
    thread.stop();
    EXPECT_FALSE(thread.isRunning());

    s.show(20);
    thread.requestUpdate(s.input);
    ASSERT_TRUE(waitFor([&] { return owner.frames() == FrameRange(20 * 256, 30 * 256); }));
    EXPECT_NE(owner.thread(), QThread::currentThread());
}

TEST(FreqViewSpectrogramUpdateThreadLoop, EggVariantReportsItsHistory)
{
    Session s;
    Owner owner;
    {
        EggHistoryUpdateThread thread(&owner, &s.model);
        thread.requestUpdate(s.input);
        ASSERT_TRUE(waitFor([&] { return owner.eggSteps >= 1; }));
    } // destroyed while running: stops first
    EXPECT_EQ(owner.steps, 0);
}

} // namespace FreqViewSpectrogramUpdateThreadTests
