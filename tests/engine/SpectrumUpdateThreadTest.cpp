// The spectrum update thread: requests computed on the thread and reported to the owner, repeated
// requests dropped while the current spectrum is usable, the thread ending by itself without rows,
// the synchronous mode, a window without a spectrum model, and (for ThreadSanitizer) a worker computing while the views take results.
#include "../fakes/MemorySampleSource.h"
#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/analysis/FreqViewSpectrumUpdateThread.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/settings/AnalyzerData.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace SpectrumUpdateThreadTests {

constexpr int rate = 44100;

class CountingOwner : public FreqViewSpectrumUpdateThread::Owner
{
public:
    void onSpectrumUpdated() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++updates;
        callerThread = QThread::currentThread();
        changed.notify_all();
    }
    /// Waits until `count` updates arrived (bounded at 10 s for a hung test).
    bool waitFor(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return updates >= count; });
    }
    int count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return updates;
    }

    std::mutex mutex;
    std::condition_variable changed;
    int updates = 0;
    QThread* callerThread = nullptr;
};

struct Rig
{
    explicit Rig(int rows) : source(MemorySampleSource::harmonicTone(220.0, 2.0, rate), rate)
    {
        analyzer.configure(Options::AnalyzerData(), 1, rate);
        model.setup(&source, &analyzer, nullptr, true, 60.0, 0.2, 100.0, true);
        SpectrogramColumnSettings settings;
        settings.pixelRows = rows;
        settings.bins = 4096;
        settings.sampleRate = rate;
        settings.axis.setNumPixels(std::max(rows, 1));
        model.setColumnSettings(settings);
    }
    MemorySampleSource source;
    FrequencyAnalyzer analyzer;
    FreqViewModelSpectrum model;
    CountingOwner owner;
};

TEST(SpectrumUpdateThread, ComputesRequestsAndDropsRepeats)
{
    Rig rig(200);
    FreqViewSpectrumUpdateThread thread(&rig.owner, &rig.model);
    const int total = rig.source.getFrameCount();
    thread.requestSpectrum(30000, total, false, false);
    ASSERT_TRUE(rig.owner.waitFor(1));
    EXPECT_NE(rig.owner.callerThread, QThread::currentThread()) << "computed on the thread";
    EXPECT_EQ(rig.model.acquireResult().frameRange.end, 30000);

    // The same frame while the current spectrum is usable: dropped. Forced: computed.
    thread.requestSpectrum(30000, total, false, false);
    thread.requestSpectrum(30000, total, false, true);
    ASSERT_TRUE(rig.owner.waitFor(2));
    thread.requestSpectrum(40000, total, false, false);
    ASSERT_TRUE(rig.owner.waitFor(3));
    thread.stop();
    EXPECT_EQ(rig.owner.count(), 3);
    EXPECT_EQ(thread.requestCount(), 3) << "the dropped repeat is not counted";
    EXPECT_EQ(thread.lastRequest().frame, -1) << "stopping forgets the frame";
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(rig.model.acquireResult().frameRange.end, 40000);

    // A stopped thread starts again with the next request.
    thread.requestSpectrum(50000, total, false, false);
    ASSERT_TRUE(rig.owner.waitFor(4));
    thread.stop();
}

TEST(SpectrumUpdateThread, WithoutRowsTheThreadEndsWithoutComputing)
{
    Rig rig(0);
    FreqViewSpectrumUpdateThread thread(&rig.owner, &rig.model);
    thread.requestSpectrum(30000, rig.source.getFrameCount(), false, false);
    ASSERT_TRUE(thread.wait(10000)) << "it ends by itself";
    EXPECT_EQ(rig.owner.count(), 0);
}

TEST(SpectrumUpdateThread, SynchronousRequestsAreComputedAtOnce)
{
    Rig rig(200);
    FreqViewSpectrumUpdateThread thread(&rig.owner, &rig.model);
    thread.setSynchronous(true);
    thread.requestSpectrum(30000, rig.source.getFrameCount(), true, false);
    EXPECT_EQ(rig.owner.count(), 1);
    EXPECT_EQ(rig.owner.callerThread, QThread::currentThread());
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(rig.model.acquireResult().pitch, 0.0);
}

TEST(SpectrumUpdateThread, WithoutAModelRequestsAreStillTakenAndReported)
{
    // A document window without a spectrum pane model still runs the update pass through here.
    CountingOwner owner;
    FreqViewSpectrumUpdateThread thread(&owner, nullptr);
    thread.requestSpectrum(1000, 5000, false, false);
    ASSERT_TRUE(owner.waitFor(1));
    thread.requestSpectrum(1000, 5000, false, false);
    EXPECT_EQ(thread.requestCount(), 1) << "a repeat is dropped";
    thread.requestSpectrum(1000, 5000, true, true);
    ASSERT_TRUE(owner.waitFor(2));
    EXPECT_EQ(thread.requestCount(), 2);
    EXPECT_TRUE(thread.lastRequest().forced);
    EXPECT_TRUE(thread.lastRequest().averaged);
    thread.stop();
    EXPECT_FALSE(thread.isRunning());

    thread.setSynchronous(true);
    thread.requestSpectrum(2000, 5000, false, false);
    EXPECT_EQ(owner.count(), 3);
    EXPECT_EQ(owner.callerThread, QThread::currentThread());
}

TEST(SpectrumUpdateThread, ViewsTakeResultsWhileTheWorkerComputes)
{
    // The worker computes and publishes into the triple buffer while this thread, standing in for
    // the views and the painter, takes results and reads them. Run under ThreadSanitizer.
    Rig rig(200);
    FreqViewSpectrumUpdateThread thread(&rig.owner, &rig.model);
    const int total = rig.source.getFrameCount();
    int checked = 0;
    for (int k = 0; k < 200; ++k) {
        thread.requestSpectrum(10000 + 300 * k, total, k % 3 == 0, true);
        // Now and then let the worker catch up, so that both sides really run side by side.
        if (k % 20 == 19) {
            ASSERT_TRUE(rig.owner.waitFor(k / 20 + 1));
        }
        SpectrumResult& r = rig.model.acquireResult();
        rig.model.mapToRows(r, rig.model.getRowMap());
        if (!r.values.empty() && !r.frameRange.isEmpty()) {
            // A taken result is whole: its statistics belong to its values.
            EXPECT_EQ(r.values[static_cast<size_t>(r.maxIndex)], r.maxLevel);
            ++checked;
        }
    }
    thread.stop();
    EXPECT_GT(checked, 0);
    EXPECT_GT(rig.owner.count(), 0);
}

} // namespace SpectrumUpdateThreadTests
