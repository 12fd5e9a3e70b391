// The pitch workers alone: what a task reports for empty, short and long ranges, the cent steps
// across its batch seams, and a task stopped in the middle of its range.
#include "../fakes/MemorySampleSource.h"
#include "Engine/analysis/PitchCacheThread.h"
#include "Engine/analysis/PitchUpdateThreadClient.h"
#include "Engine/settings/AnalyzerData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace PitchWorkerTests {

constexpr int rate = 44100;
constexpr int window = 2048; // the pitch analyzer's frames at 44.1 kHz with the default settings
constexpr int hop = 441;

struct Report
{
    bool isFinished, isFirstUpdate;
    int threadIndex;
    uint updateID;
    int startSlice, endSlice;
};

class RecordingClient : public PitchUpdateThreadClient
{
public:
    void onThreadNewData(bool isFinished, bool isFirstUpdate, int threadIndex, uint updateID, int startSlice,
                         int endSlice) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        reports.push_back({isFinished, isFirstUpdate, threadIndex, updateID, startSlice, endSlice});
    }
    void onThreadFinished(uint updateID) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished.push_back(updateID);
    }

    std::mutex mutex;
    std::vector<Report> reports;
    std::vector<uint> finished;
};

Options::AnalyzerData pitchSettings()
{
    Options::AnalyzerData settings;
    settings.configureForPitch(rate);
    return settings;
}

// A tone whose pitch glides, so that neighbouring slices differ.
std::vector<float> glide(double seconds)
{
    return MemorySampleSource::generate(seconds, rate, [](double t) { return 0.5 * std::sin(2.0 * M_PI * (150.0 * t + 20.0 * t * t)); });
}

TEST(PitchWorker, EmptyAndShortRanges)
{
    MemorySampleSource source(glide(2.0), rate);
    RecordingClient client;
    PitchCacheThread worker(&client, &source, 3);
    worker.configure(pitchSettings(), window, hop);

    worker.recalculate(FrameRange(50, 50), 1);
    worker.wait();
    EXPECT_FALSE(worker.isRunning());
    EXPECT_TRUE(client.reports.empty()) << "an empty range starts no task";
    EXPECT_TRUE(client.finished.empty());

    // Fewer slices than one clock reading: a single final batch that is also the first.
    worker.recalculate(FrameRange(10, 110), 2);
    worker.wait();
    ASSERT_EQ(client.reports.size(), 1u);
    const Report& r = client.reports[0];
    EXPECT_TRUE(r.isFinished);
    EXPECT_TRUE(r.isFirstUpdate);
    EXPECT_EQ(r.threadIndex, 3);
    EXPECT_EQ(r.updateID, 2u);
    EXPECT_EQ(r.startSlice, 10);
    EXPECT_EQ(r.endSlice, 110);
    EXPECT_EQ(client.finished, std::vector<uint>{2u});
    ASSERT_EQ(worker.getLocalTrack().size(), 100);
    EXPECT_GT(worker.getLocalTrack().pitch[50], 100.0f);
}

TEST(PitchWorker, BatchesCoverTheRangeAndTheirSeams)
{
    MemorySampleSource source(glide(3.0), rate);
    RecordingClient client;
    PitchCacheThread worker(&client, &source, 0);
    worker.configure(pitchSettings(), window, hop);
    // A clock reading after every slice and no least interval: a batch per slice.
    const int points = PitchCacheThread::pointsPerTimeCheck;
    const double interval = PitchCacheThread::reportIntervalMs;
    PitchCacheThread::pointsPerTimeCheck = 1;
    PitchCacheThread::reportIntervalMs = 0.0;
    worker.recalculate(FrameRange(20, 260), 9);
    worker.wait();
    PitchCacheThread::pointsPerTimeCheck = points;
    PitchCacheThread::reportIntervalMs = interval;

    ASSERT_GE(client.reports.size(), 2u);
    int expectedStart = 20;
    for (size_t k = 0; k < client.reports.size(); ++k) {
        const Report& r = client.reports[k];
        EXPECT_EQ(r.isFirstUpdate, k == 0);
        EXPECT_EQ(r.isFinished, k + 1 == client.reports.size());
        EXPECT_EQ(r.startSlice, expectedStart) << "batches follow each other";
        EXPECT_LE(r.startSlice, r.endSlice);
        expectedStart = r.endSlice;
    }
    EXPECT_EQ(expectedStart, 260);

    // Every jump, also into the first slice of each later batch, is taken from the slice before.
    const PitchTrack& local = worker.getLocalTrack();
    int voiced = 0;
    for (int k = 1; k < local.size(); ++k) {
        const double before = std::max(local.pitch[static_cast<size_t>(k) - 1], 0.1f);
        const double now = std::max(local.pitch[static_cast<size_t>(k)], 0.1f);
        EXPECT_NEAR(local.centStep[static_cast<size_t>(k)], std::fabs(1200.0 * std::log2(now / before)), 0.01) << k;
        voiced += local.pitch[static_cast<size_t>(k)] > 0.0f ? 1 : 0;
    }
    EXPECT_GT(voiced, 200);
}

TEST(PitchWorker, AStoppedTaskSendsNoFinalBatch)
{
    MemorySampleSource source(glide(12.0), rate);
    std::mutex gate;
    std::condition_variable changed;
    bool readOnce = false;
    bool released = false;
    // The first read waits until the test has stopped the task.
    source.onRead = [&](int, int) {
        std::unique_lock<std::mutex> lock(gate);
        if (readOnce)
            return;
        readOnce = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    };
    RecordingClient client;
    PitchCacheThread worker(&client, &source, 1);
    worker.configure(pitchSettings(), window, hop);
    worker.recalculate(FrameRange(0, 1000), 42);
    {
        std::unique_lock<std::mutex> lock(gate);
        changed.wait(lock, [&] { return readOnce; });
    }
    worker.stop();
    {
        std::lock_guard<std::mutex> lock(gate);
        released = true;
    }
    changed.notify_all();
    worker.wait();
    EXPECT_TRUE(client.reports.empty()) << "no batch, final or not";
    EXPECT_EQ(client.finished, std::vector<uint>{42u});
    EXPECT_LT(worker.getNextSlice(), 1000);
}

} // namespace PitchWorkerTests
