#include "Engine/audio/LevelStatistics.h"
#include "Engine/audio/RunningMax.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace LevelStatisticsTestHelpers {

// Feeds symmetric blocks whose peak is `peak`.
void feed(LevelStatistics& stats, const std::vector<float>& peaks)
{
    for (float peak : peaks)
        stats.addBlock(-peak * 0.5f, peak);
}

} // namespace LevelStatisticsTestHelpers
using namespace LevelStatisticsTestHelpers;

TEST(LevelStatistics, StartsAtZero)
{
    LevelStatistics stats;
    EXPECT_EQ(stats.averageLevel(), 0.0f);
    EXPECT_EQ(stats.heldPeak(), 0.0f);
}

TEST(LevelStatistics, AverageOfRecentPeaksAndHeldPeak)
{
    LevelStatistics stats;
    feed(stats, {1.0f, 2.0f, 3.0f});
    EXPECT_FLOAT_EQ(stats.averageLevel(), 2.0f);
    EXPECT_FLOAT_EQ(stats.heldPeak(), 3.0f);

    // 59 quiet blocks keep the 3 inside the 60-block hold; the 60th pushes it out.
    feed(stats, std::vector<float>(59, 0.5f));
    EXPECT_FLOAT_EQ(stats.heldPeak(), 3.0f);
    feed(stats, {0.5f});
    EXPECT_FLOAT_EQ(stats.heldPeak(), 0.5f);
    EXPECT_FLOAT_EQ(stats.averageLevel(), 0.5f);
}

TEST(LevelStatistics, AverageCoversOnlyTheLastSixBlocks)
{
    LevelStatistics stats;
    feed(stats, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_FLOAT_EQ(stats.averageLevel(), (2 + 3 + 4 + 5 + 6 + 7) / 6.0f);
    EXPECT_FLOAT_EQ(stats.heldPeak(), 7.0f);
}

TEST(LevelStatistics, BlockPeakIsTheLargerMagnitude)
{
    struct Case
    {
        float minimum, maximum, peak;
    };
    const std::vector<Case> cases = {
        {-0.9f, 0.3f, 0.9f}, {-0.2f, 0.7f, 0.7f}, {-0.4f, -0.1f, 0.4f}, {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        LevelStatistics stats;
        const LevelStatistics::BlockResult result = stats.addBlock(c.minimum, c.maximum);
        EXPECT_FLOAT_EQ(result.peak, c.peak) << c.minimum << " " << c.maximum;
        EXPECT_DOUBLE_EQ(result.sum, c.peak);
        EXPECT_FLOAT_EQ(stats.heldPeak(), c.peak);
    }
}

TEST(LevelStatisticsRunningMax, FindsTheNextLargestWhenTheMaximumLeaves)
{
    RunningMax ring(3);
    for (float v : {5.0f, 1.0f, 2.0f})
        ring.push(v);
    EXPECT_EQ(ring.maximum(), 5.0f);
    // The 5 is overwritten by a smaller value: the remaining largest (2) must take over, not the
    // value just written.
    ring.push(0.5f);
    EXPECT_EQ(ring.maximum(), 2.0f);
    ring.push(0.25f); // overwrites the 1
    EXPECT_EQ(ring.maximum(), 2.0f);
    ring.push(0.1f); // overwrites the 2: left are 0.5, 0.25, 0.1
    EXPECT_EQ(ring.maximum(), 0.5f);
    ring.push(3.0f);
    EXPECT_EQ(ring.maximum(), 3.0f);
}

TEST(LevelStatisticsRunningMax, SizeIsAtLeastOne)
{
    RunningMax ring(0);
    EXPECT_EQ(ring.size(), 1);
    EXPECT_EQ(ring.maximum(), 0.0f);
    ring.push(0.7f);
    ring.push(0.2f);
    EXPECT_EQ(ring.maximum(), 0.2f);
}

// The audio thread writes while the GUI thread reads; under ThreadSanitizer this shows that the
// hand-over is race-free, and in any build that a reader never sees a value outside what was fed.
TEST(LevelStatisticsThreads, ReaderSeesOnlyFedValuesWhileAWriterRuns)
{
    LevelStatistics stats;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 200000; ++i) {
            const float peak = static_cast<float>(i % 100) / 100.0f;
            stats.addBlock(-peak, peak * 0.5f);
        }
        done = true;
    });
    bool outOfRange = false;
    while (!done) {
        const float average = stats.averageLevel();
        const float peak = stats.heldPeak();
        if (average < 0.0f || average > 0.99f || peak < 0.0f || peak > 0.99f)
            outOfRange = true;
    }
    writer.join();
    EXPECT_FALSE(outOfRange);
    EXPECT_FLOAT_EQ(stats.heldPeak(), 0.99f);
}
