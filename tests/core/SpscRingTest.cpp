// SpscRing: items across the wrap-around, a full ring refusing whole blocks (counted), an empty
// ring, discarding, and one producer and one consumer thread over many rounds (checksum and order;
// in the ThreadSanitizer suites).
#include "core/SpscRing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<int> sequence(int first, int count)
{
    std::vector<int> out(static_cast<size_t>(count));
    std::iota(out.begin(), out.end(), first);
    return out;
}

} // namespace

TEST(SpscRing, KeepsOrderAcrossTheWrapAroundAndRefusesWholeBlocksWhenFull)
{
    SpscRing<int> ring(7);
    std::vector<int> out(16, -1);
    // An empty ring pops nothing, and a zero-item push always fits.
    EXPECT_EQ(ring.readable(), 0u);
    EXPECT_EQ(ring.pop(out.data(), out.size()), 0u);
    EXPECT_TRUE(ring.push(out.data(), 0));

    struct Step
    {
        int push;        // items pushed (next values of the sequence), 0 none
        bool accepted;   // whether the push fits
        int pop;         // items asked for after the push
        int popped;      // items the pop answers
        size_t readable; // items left after the pop
    };
    // Capacity 7: positions wrap after 7, 14 and 21 items.
    const Step steps[] = {
        {5, true, 3, 3, 2},   // [0..4] in, [0..2] out
        {5, true, 0, 0, 7},   // [5..9] in across the end: full
        {1, false, 0, 0, 7},  // full: refused
        {0, true, 4, 4, 3},   // [3..6] out
        {4, true, 0, 0, 7},   // [10..13] in: full again
        {5, false, 10, 7, 0}, // too big for what is free (0): refused; [7..13] out across the end
        {8, false, 1, 0, 0},  // bigger than the capacity: refused even when empty
        {7, true, 7, 7, 0},   // [14..20] in and out whole
    };
    int nextIn = 0;
    int nextOut = 0;
    uint64_t refusedItems = 0;
    int refusedPushes = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        if (s.push > 0) {
            const std::vector<int> block = sequence(nextIn, s.push);
            ASSERT_EQ(ring.push(block.data(), block.size()), s.accepted);
            if (s.accepted)
                nextIn += s.push;
            else {
                refusedItems += static_cast<uint64_t>(s.push);
                ++refusedPushes;
            }
        }
        const size_t popped = ring.pop(out.data(), static_cast<size_t>(s.pop));
        ASSERT_EQ(popped, static_cast<size_t>(s.popped));
        for (size_t k = 0; k < popped; ++k)
            EXPECT_EQ(out[k], nextOut++);
        EXPECT_EQ(ring.readable(), s.readable);
    }
    EXPECT_EQ(nextOut, nextIn);
    const SpscRing<int>::Dropped dropped = ring.takeDropped();
    EXPECT_EQ(dropped.pushes, static_cast<uint64_t>(refusedPushes));
    EXPECT_EQ(dropped.items, refusedItems);
    const SpscRing<int>::Dropped again = ring.takeDropped();
    EXPECT_EQ(again.pushes, 0u) << "taking the count starts it anew";
    EXPECT_EQ(again.items, 0u);
}

TEST(SpscRing, DiscardEmptiesAndResetTakesANewCapacity)
{
    SpscRing<char> ring(4);
    ASSERT_TRUE(ring.push("abc", 3));
    ring.discard();
    EXPECT_EQ(ring.readable(), 0u);
    ASSERT_TRUE(ring.push("defg", 4)) << "the discarded places are free again";
    char out[8] = {};
    ASSERT_EQ(ring.pop(out, sizeof out), 4u);
    EXPECT_EQ(std::string(out, 4), "defg");

    EXPECT_FALSE(ring.push("hijkl", 5));
    ring.reset(10);
    EXPECT_EQ(ring.capacity(), 10u);
    EXPECT_EQ(ring.takeDropped().pushes, 0u) << "a reset starts the count anew";
    ASSERT_TRUE(ring.push("hijkl", 5));
    ASSERT_EQ(ring.pop(out, sizeof out), 5u);
    EXPECT_EQ(std::string(out, 5), "hijkl");

    SpscRing<char> none; // no capacity: refuses everything but the empty push
    EXPECT_FALSE(none.push("a", 1));
    EXPECT_TRUE(none.push("", 0));
    EXPECT_EQ(none.pop(out, 1), 0u);
}

// The producer pushes blocks of varying size (never split) and pushes a refused block again; the
// consumer pops with varying limits. Every value must come out once and in order, and the refusals
// must be what was counted.
TEST(SpscRing, OneProducerAndOneConsumerThreadPassEveryItemOnceInOrder)
{
    constexpr uint32_t total = 2'000'000;
    SpscRing<uint32_t> ring(1000); // not a power of two: wraps at arbitrary places
    uint64_t refusedItems = 0;
    uint64_t refusedPushes = 0;
    std::thread producer([&] {
        std::vector<uint32_t> block(97);
        uint32_t next = 0;
        size_t size = 1;
        while (next < total) {
            size = size % block.size() + 1;
            const size_t n = std::min<size_t>(size, total - next);
            for (size_t k = 0; k < n; ++k)
                block[k] = next + static_cast<uint32_t>(k);
            while (!ring.push(block.data(), n)) {
                refusedItems += n;
                ++refusedPushes;
                std::this_thread::yield();
            }
            next += static_cast<uint32_t>(n);
        }
    });
    std::vector<uint32_t> out(331);
    uint64_t sum = 0;
    uint64_t popped = 0;
    bool consecutive = true;
    uint64_t droppedItems = 0;
    uint64_t droppedPushes = 0;
    size_t limit = 1;
    while (popped < total) {
        limit = limit % out.size() + 1;
        const size_t n = ring.pop(out.data(), limit);
        for (size_t k = 0; k < n; ++k) {
            consecutive = consecutive && out[k] == popped + k;
            sum += out[k];
        }
        popped += n;
        const SpscRing<uint32_t>::Dropped d = ring.takeDropped();
        droppedItems += d.items;
        droppedPushes += d.pushes;
        if (n == 0)
            std::this_thread::yield();
    }
    producer.join();
    const SpscRing<uint32_t>::Dropped d = ring.takeDropped();
    droppedItems += d.items;
    droppedPushes += d.pushes;
    EXPECT_TRUE(consecutive);
    EXPECT_EQ(sum, uint64_t(total) * (total - 1) / 2);
    EXPECT_EQ(ring.readable(), 0u);
    EXPECT_EQ(droppedItems, refusedItems);
    EXPECT_EQ(droppedPushes, refusedPushes);
}
