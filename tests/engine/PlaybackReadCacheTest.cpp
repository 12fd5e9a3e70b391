// The read-ahead cache in front of a data source: which reads it serves from its block, which it
// hands to the source, and reads at and past the end of the source.
#include "../fakes/MemorySampleSource.h"
#include "Engine/filestore/PlaybackReadCache.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace PlaybackReadCacheTests {

std::vector<float> ramp(int n)
{
    std::vector<float> x(static_cast<size_t>(n));
    std::iota(x.begin(), x.end(), 1.0f);
    return x;
}

TEST(PlaybackReadCache, ServesMonoReadsFromItsBlock)
{
    MemorySampleSource source(ramp(1000), 10); // ten seconds are 100 frames
    PlaybackReadCache cache(&source);
    EXPECT_EQ(cache.getCapacity(), 100);
    EXPECT_EQ(cache.getFrameCount(), 1000);
    EXPECT_EQ(cache.getSampleRate(), 10);

    std::vector<float> out(40);
    cache.readFrames(out.data(), 200, 40, true, false);
    EXPECT_EQ(out[0], 201.0f);
    EXPECT_EQ(out[39], 240.0f);
    EXPECT_EQ(source.readCount, 1) << "one refill of 100 frames from 200";
    cache.readFrames(out.data(), 250, 40, true, false);
    EXPECT_EQ(out[0], 251.0f);
    EXPECT_EQ(source.readCount, 1) << "served from the block";
    cache.readFrames(out.data(), 280, 40, true, false);
    EXPECT_EQ(out[0], 281.0f);
    EXPECT_EQ(source.readCount, 2) << "past the block: refilled from 280";

    struct Case
    {
        const char* name;
        int start, count;
        bool mono, alternate;
    };
    const Case bypass[] = {
        {"several channels", 290, 10, false, false},
        {"alternating channels", 290, 10, true, true},
        {"more than the capacity", 290, 101, true, false},
    };
    for (const Case& c : bypass) {
        const int before = source.readCount;
        std::vector<float> o(static_cast<size_t>(c.count));
        cache.readFrames(o.data(), c.start, c.count, c.mono, c.alternate);
        EXPECT_EQ(source.readCount, before + 1) << c.name << ": straight to the source";
        EXPECT_EQ(o[0], 291.0f) << c.name;
    }

    cache.invalidate();
    const int before = source.readCount;
    cache.readFrames(out.data(), 250, 40, true, false);
    EXPECT_EQ(source.readCount, before + 1) << "forgotten after invalidate";
}

TEST(PlaybackReadCache, ReadsAtAndPastTheEnd)
{
    MemorySampleSource source(ramp(1000), 10);
    PlaybackReadCache cache(&source);
    std::vector<float> out(20, -1.0f);
    // 20 frames from 990: the block holds 990 .. 999 only, so the source serves it with zeros.
    cache.readFrames(out.data(), 990, 20, true, false);
    EXPECT_EQ(out[9], 1000.0f);
    EXPECT_EQ(out[10], 0.0f);
    // Beyond the end: nothing cached, zeros from the source.
    std::fill(out.begin(), out.end(), -1.0f);
    cache.readFrames(out.data(), 5000, 20, true, false);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[19], 0.0f);
    // Before the start: the block begins there and holds the zeros before frame 0.
    cache.readFrames(out.data(), -10, 20, true, false);
    EXPECT_EQ(out[9], 0.0f);
    EXPECT_EQ(out[10], 1.0f);

    MemorySampleSource other(std::vector<float>(1000, 7.0f), 10);
    cache.setSource(&other);
    cache.readFrames(out.data(), -10, 20, true, false);
    EXPECT_EQ(out[10], 7.0f) << "a new source is read afresh";

    PlaybackReadCache none(nullptr);
    EXPECT_EQ(none.getCapacity(), 0);
    EXPECT_EQ(none.getFrameCount(), 0);
}

} // namespace PlaybackReadCacheTests
