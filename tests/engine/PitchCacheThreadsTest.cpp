// The pitch cache under concurrent use, for ThreadSanitizer: the workers compute and report while
// the owning thread merges, restarts updates and changes settings, and another thread (a view, the
// spectrum analysis) reads pitch all the while.
#include "PitchCacheTestSupport.h"

#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/VibratoDisplaySettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace PitchCacheThreadsTests {

using namespace PitchCacheTestSupport;

TEST(PitchCacheThreads, ReadersWorkersAndRestartsSideBySide)
{
    MemorySampleSource source(MemorySampleSource::harmonicTone(196.0, 4.0, rate), rate);
    CompletionClient client;
    PitchCache cache(&source, 4, &client);
    client.cache = &cache;
    Options::AnalyzerData settings;
    cache.setAnalyzerData(settings, Options::VibratoDisplaySettings(), false);

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        double sink = 0.0;
        while (!done.load()) {
            for (int frame = 0; frame < rate * 4; frame += 997)
                sink += cache.getPitchAtFrame(frame) + cache.getSlicePitchAtFrame(frame);
            sink += cache.getPitchWindowSize();
            reads.fetch_add(1);
        }
        EXPECT_GE(sink, 0.0);
    });

    cache.recompute(false);
    // Merge a few batches, then restart the update in the middle of it (the old reports must be
    // dropped), change a range, and change the settings while workers may still run.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    cache.recompute(false);
    cache.dataChangedInRange(FrameRange(40000, 90000));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    settings.vibratoTimeResolution = 150.0;
    cache.setAnalyzerData(settings, Options::VibratoDisplaySettings(), false);
    cache.recompute(false);
    ASSERT_TRUE(runEventsUntil([&] { return !cache.isUpdateRunning(); }));
    ASSERT_TRUE(runEventsUntil([&] { return reads.load() > 3; }));
    done.store(true);
    reader.join();

    EXPECT_TRUE(client.lockWasFree);
    EXPECT_GE(client.completions, 1);
    EXPECT_EQ(cache.getHop(), 294); // round(44100 / 150)
    EXPECT_NEAR(cache.getPitchAtFrame(rate * 2), 196.0, 0.5) << "the last update's track is whole";
}

} // namespace PitchCacheThreadsTests
