// The median of a run of floats, the running maximum and the sliding median.
#include "Engine/audio/RunningMax.h"
#include "Engine/generator/Median.h"
#include "Engine/generator/SlidingMedian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(MedianHelpers, MedianOfOddEvenAndEmptyLists)
{
    struct Case
    {
        std::vector<float> values;
        double expected;
    };
    const Case cases[] = {
        {{3, 1, 2}, 2.0},
        {{4, 1, 3, 2}, 2.5},
        {{}, 0.0},
        {{7}, 7.0},
        {{5, 5, 1, 9, 5, 2}, 5.0},
        {{-1, 8, -3, 2}, 0.5}, // -1 and 2 in the middle
    };
    for (const Case& c : cases) {
        std::vector<float> values = c.values;
        EXPECT_DOUBLE_EQ(median(values), c.expected);
        std::sort(values.begin(), values.end());
        std::vector<float> sorted = c.values;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(values, sorted) << "only reordered, never changed";
    }
}

TEST(MedianHelpers, RunningMaximumRescansWhenItsMaximumIsOverwritten)
{
    RunningMaximum ring(3);
    for (float v : {5.0f, 1.0f, 1.0f})
        ring.push(v);
    EXPECT_EQ(ring.maximum(), 5.0f);
    ring.push(1.0f);
    EXPECT_EQ(ring.maximum(), 1.0f);

    // An equal value takes the maximum's place: when the older copy leaves, the newer one stays.
    ring.reset(3);
    EXPECT_EQ(ring.maximum(), 0.0f);
    for (float v : {4.0f, 4.0f, 2.0f, 3.0f}) // the first 4 is overwritten by the 3
        ring.push(v);
    EXPECT_EQ(ring.maximum(), 4.0f);

    ring.reset(0); // behaves as a size of 1
    EXPECT_EQ(ring.size(), 1);
    for (float v : {0.7f, 0.2f, 0.9f}) {
        ring.push(v);
        EXPECT_EQ(ring.maximum(), v);
    }
}

TEST(MedianHelpers, SlidingMedianFollowsItsWindow)
{
    SlidingMedian window(3);
    EXPECT_EQ(window.median(), 0.0);
    window.popOldest(); // empty: nothing happens
    EXPECT_EQ(window.getCount(), 0);

    for (double v : {5.0, 1.0, 4.0})
        window.push(v);
    EXPECT_EQ(window.median(), 4.0);
    window.push(2.0); // the 5 leaves
    EXPECT_EQ(window.median(), 2.0);

    SlidingMedian four(4);
    for (double v : {1.0, 2.0, 3.0, 4.0})
        four.push(v);
    EXPECT_EQ(four.median(), 2.5);
    four.reset(4);
    EXPECT_EQ(four.getCount(), 0);
    EXPECT_EQ(four.median(), 0.0);
}

TEST(MedianHelpers, SlidingMedianPopFreesTheOldestSlotForTheNextValue)
{
    SlidingMedian window(3);
    for (double v : {5.0, 1.0, 4.0})
        window.push(v);
    window.popOldest(); // the 5
    EXPECT_EQ(window.median(), 2.5);
    window.push(10.0);
    EXPECT_EQ(window.getCount(), 3);
    EXPECT_EQ(window.median(), 4.0); // 1, 4, 10
    window.push(0.0); // the 1 is the oldest now
    EXPECT_EQ(window.median(), 4.0); // 4, 10, 0
    window.push(0.0); // then the 4
    EXPECT_EQ(window.median(), 0.0); // 10, 0, 0

    SlidingMedian tiny(0); // a window is at least one value wide
    EXPECT_EQ(tiny.size(), 1);
    tiny.push(3.0);
    tiny.push(8.0);
    EXPECT_EQ(tiny.median(), 8.0);
}
