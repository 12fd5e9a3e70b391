#include "Engine/analysis/SampleRingBuffer.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace SampleRingBufferTestHelpers {

// The stream 1, 2, 3, ... so that every sample says where it came from.
std::vector<float> stream(int from, int count)
{
    std::vector<float> v(static_cast<size_t>(count));
    std::iota(v.begin(), v.end(), static_cast<float>(from));
    return v;
}

} // namespace SampleRingBufferTestHelpers
using namespace SampleRingBufferTestHelpers;

TEST(SampleRingBuffer, WritesWrapAroundAndReadBackInStreamOrder)
{
    struct Row
    {
        const char* name;
        std::vector<int> writes; // block sizes, the stream continuing from 1
        int writeIndex;
        bool wrapped;
        int latest;                  // readLatest of this many
        std::vector<float> expected; // empty: readLatest fails
    };
    const Row rows[] = {
        {"5 then 5 wraps", {5, 5}, 2, true, 8, {3, 4, 5, 6, 7, 8, 9, 10}},
        {"exactly full", {8}, 0, true, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"one write larger than capacity keeps its tail", {11}, 0, true, 8, {4, 5, 6, 7, 8, 9, 10, 11}},
        {"large write after a partial one", {3, 20}, 0, true, 3, {21, 22, 23}},
        {"not wrapped, fewer than asked", {5}, 5, false, 6, {}},
        {"more than the capacity", {5, 5}, 2, true, 9, {}},
        {"small reads across the seam", {7, 3}, 2, true, 4, {7, 8, 9, 10}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SampleRingBuffer ring(8);
        int next = 1;
        for (int n : r.writes) {
            const std::vector<float> block = stream(next, n);
            ring.write(block.data(), n);
            next += n;
        }
        EXPECT_EQ(ring.getWriteIndex(), r.writeIndex);
        EXPECT_EQ(ring.isWrapped(), r.wrapped);
        std::vector<float> out(static_cast<size_t>(r.latest), -1.0f);
        EXPECT_EQ(ring.readLatest(out.data(), r.latest), !r.expected.empty());
        if (!r.expected.empty())
            EXPECT_EQ(out, r.expected);
        else
            EXPECT_EQ(out, std::vector<float>(static_cast<size_t>(r.latest), -1.0f)) << "a refused read copies nothing";
    }
}

TEST(SampleRingBuffer, FramePositionsAndRangeReads)
{
    SampleRingBuffer ring(8);
    const std::vector<float> a = stream(100, 5); // frames [100, 105) hold 100..104
    ring.write(a.data(), 5, 105);
    EXPECT_EQ(ring.getFirstFrame(), 100);
    EXPECT_EQ(ring.getEndFrame(), 105);

    // -1: continues from the previous end frame.
    const std::vector<float> b = stream(105, 5);
    ring.write(b.data(), 5, -1);
    EXPECT_EQ(ring.getEndFrame(), 110);
    EXPECT_EQ(ring.getFirstFrame(), 102) << "wrapped: the capacity before the end";

    struct Row
    {
        int start, end;
        bool served;
    };
    for (const Row r : {Row{102, 110, true}, Row{104, 107, true}, Row{101, 105, false}, Row{108, 111, false},
                        Row{109, 109, true}, Row{107, 104, false}}) {
        SCOPED_TRACE(testing::Message() << r.start << ".." << r.end);
        const int n = std::max(r.end - r.start, 0);
        std::vector<float> out(static_cast<size_t>(n), -1.0f);
        ASSERT_EQ(ring.readRange(out.data(), FrameRange(r.start, r.end)), r.served);
        if (r.served) {
            EXPECT_EQ(out, stream(r.start, n)) << "the frame number is the sample value";
        }
    }

    // readBack: count samples starting back samples before the newest.
    std::vector<float> two(2, -1.0f);
    EXPECT_TRUE(ring.readBack(two.data(), 3, 2));
    EXPECT_EQ(two, (std::vector<float>{107, 108}));
    EXPECT_FALSE(ring.readBack(two.data(), 9, 2)) << "beyond what is kept";
    EXPECT_FALSE(ring.readBack(two.data(), 1, 2)) << "past the newest sample";

    ring.reset();
    EXPECT_EQ(ring.getEndFrame(), 0);
    EXPECT_FALSE(ring.readLatest(two.data(), 1));
    ring.resize(4);
    EXPECT_EQ(ring.getCapacity(), 4);
    EXPECT_EQ(ring.getWriteIndex(), 0);
    EXPECT_FALSE(ring.isWrapped());
}

TEST(SampleRingBuffer, ZeroCapacityKeepsNothing)
{
    SampleRingBuffer ring(0);
    const std::vector<float> a = stream(1, 4);
    ring.write(a.data(), 4, 4);
    float out = -1.0f;
    EXPECT_FALSE(ring.readRange(&out, FrameRange(3, 4)));
    EXPECT_EQ(out, -1.0f);
}
