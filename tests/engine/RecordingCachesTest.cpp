// The recording cache in front of a session's file store, and the read-ahead block of a worker.
#include "Engine/filestore/PlaybackReadCache.h"
#include "Engine/filestore/RecordingDestCache.h"
#include "fakes/FakeRecordingDestination.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

namespace RecordingCachesTestHelpers {

// A store whose frame f reads as 1000 + f (mono) or as (1000 + f, -(1000 + f)) (two channels), so
// that a value tells whether it came from the store and from which frame; frames outside
// [0, frames) read as zeros. It counts its reads.
class CountingStore : public FakeRecordingDestination
{
public:
    CountingStore(int rate, int frames) : rate(rate), frames(frames) {}

    int getSampleRate() override { return rate; }
    int getFrameCount() override { return frames; }
    int getChannelCount() override { return 2; }
    void readFrames(float* destination, int start, int count, bool mixToMono, bool) override
    {
        ++reads;
        for (int i = 0; i < count; ++i) {
            const int f = start + i;
            const float v = f >= 0 && f < frames ? 1000.0f + static_cast<float>(f) : 0.0f;
            if (mixToMono) {
                destination[i] = v;
            } else {
                destination[2 * i] = v;
                destination[2 * i + 1] = -v;
            }
        }
    }

    int rate;
    int frames;
    int reads = 0;
};

std::vector<float> ramp(float from, int count)
{
    std::vector<float> v(static_cast<size_t>(count));
    std::iota(v.begin(), v.end(), from);
    return v;
}

} // namespace RecordingCachesTestHelpers
using namespace RecordingCachesTestHelpers;

TEST(RecordingDestCache, ServesTheNewestFramesFromTheRingAndTheRestFromTheStore)
{
    CountingStore store(100, 50); // ten seconds = 1000 frames of ring
    RecordingDestCache cache(&store);
    EXPECT_EQ(cache.getFrameCount(), 50) << "an empty ring: the store's count";

    // A take appends frames [50, 80) (values 50..79) before the store's count catches up.
    const std::vector<float> take = ramp(50.0f, 30);
    cache.append(take.data(), 30, 80);
    EXPECT_EQ(cache.getFrameCount(), 80) << "the end of the last appended block";
    EXPECT_EQ(cache.getCachedRange(), FrameRange(50, 80));

    struct Row
    {
        const char* name;
        int start, count;
        bool mono, alternate;
        bool fromRing;
    };
    const Row rows[] = {
        {"mono inside the ring", 60, 10, true, false, true},
        {"mono: the whole ring", 50, 30, true, false, true},
        {"mono starting before the ring", 45, 10, true, false, false},
        {"mono reaching past the ring", 75, 10, true, false, false},
        {"multi-channel never touches the ring", 60, 10, false, false, false},
        {"alternate channel never touches the ring", 60, 10, true, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const int readsBefore = store.reads;
        std::vector<float> out(static_cast<size_t>(r.count) * (r.mono ? 1 : 2), -1.0f);
        cache.readFrames(out.data(), r.start, r.count, r.mono, r.alternate);
        EXPECT_EQ(store.reads - readsBefore, r.fromRing ? 0 : 1);
        if (r.fromRing) {
            EXPECT_EQ(out, ramp(static_cast<float>(r.start), r.count));
        } else {
            EXPECT_EQ(out[0], r.start < store.frames ? 1000.0f + static_cast<float>(r.start) : 0.0f)
                << "the store's value for the first frame";
        }
    }

    // The store changed elsewhere (an edit): the ring no longer ends where the document does.
    cache.invalidateUnlessEndsAt(80);
    EXPECT_EQ(cache.getCachedRange(), FrameRange(50, 80)) << "same end: kept";
    cache.invalidateUnlessEndsAt(70);
    EXPECT_EQ(cache.getCachedRange(), FrameRange());
    EXPECT_EQ(cache.getFrameCount(), 50) << "back to the store's count";
    const int readsBefore = store.reads;
    std::vector<float> out(10);
    cache.readFrames(out.data(), 60, 10, true, false);
    EXPECT_EQ(store.reads - readsBefore, 1) << "every read goes to the store until new blocks arrive";

    // A new block after the invalidation is served again.
    const std::vector<float> more = ramp(500.0f, 5);
    cache.append(more.data(), 5, 85);
    cache.readFrames(out.data(), 80, 5, true, false);
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 5), more);
}

TEST(RecordingDestCache, RingKeepsTenSecondsAtTheStoresRateAndResetsWithTheStore)
{
    CountingStore store(10, 0); // ring of 100 frames
    RecordingDestCache cache(&store);
    const std::vector<float> take = ramp(0.0f, 250);
    cache.append(take.data(), 250, -1);
    EXPECT_EQ(cache.getCachedRange(), FrameRange(150, 250)) << "only the newest ten seconds";

    std::vector<float> out(100);
    cache.readFrames(out.data(), 150, 100, true, false);
    EXPECT_EQ(out, ramp(150.0f, 100));

    store.rate = 20;
    cache.reset();
    EXPECT_EQ(cache.getCachedRange(), FrameRange());
    cache.append(take.data(), 250, -1);
    EXPECT_EQ(cache.getCachedRange(), FrameRange(50, 250)) << "resized for the new rate";

    CountingStore other(5, 0);
    cache.setDestination(&other);
    EXPECT_EQ(cache.getStore(), &other);
    EXPECT_EQ(cache.getCachedRange(), FrameRange());
}

// One writer at audio rate (480-frame blocks, 48000 frames a second) and one reader that follows
// the newest frames through the cache for ten seconds: every frame is read exactly once, in order,
// with its own value (no torn or stale block). The store claims a fifth of the writer's rate, so
// the ring holds two seconds of the stream and wraps five times; the reader reads only what the
// cache reports as written, and a frame it missed would have fallen out of the ring.
TEST(RecordingDestCache, ConcurrentWriterAndReaderSeeEveryFrameOnceInOrder)
{
    constexpr int rate = 48000;
    constexpr int block = 480;
    constexpr int blocks = 10 * rate / block; // ten seconds
    CountingStore store(rate / 5, 0);
    RecordingDestCache cache(&store);

    std::atomic<bool> done{false};
    std::thread writer([&] {
        std::vector<float> samples(block);
        auto next = std::chrono::steady_clock::now();
        for (int b = 0; b < blocks; ++b) {
            for (int i = 0; i < block; ++i)
                samples[static_cast<size_t>(i)] = static_cast<float>(b * block + i); // exact below 2^24
            cache.append(samples.data(), block, (b + 1) * block);
            next += std::chrono::microseconds(1000000 * block / rate);
            std::this_thread::sleep_until(next);
        }
        done = true;
    });

    int readUpTo = 0; // frames [0, readUpTo) have been read
    long long mismatches = 0;
    int storeReads = 0;
    std::vector<float> out(static_cast<size_t>(rate));
    while (true) {
        const bool finished = done.load();
        const int end = cache.getFrameCount();
        if (end > readUpTo) {
            const int count = std::min(end - readUpTo, rate / 5);
            const int readsBefore = store.reads;
            cache.readFrames(out.data(), readUpTo, count, true, false);
            storeReads += store.reads - readsBefore;
            for (int i = 0; i < count; ++i)
                mismatches += out[static_cast<size_t>(i)] != static_cast<float>(readUpTo + i);
            readUpTo += count;
        } else if (finished) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    }
    writer.join();
    EXPECT_EQ(readUpTo, blocks * block);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(storeReads, 0) << "every read was served by the ring";
}

TEST(PlaybackReadCache, KeepsOneBlockOfMonoFramesAndPassesOtherReadsOn)
{
    CountingStore store(10, 300); // ten seconds = 100 frames
    PlaybackReadCache cache(&store);
    EXPECT_EQ(cache.getCapacity(), 100);

    struct Row
    {
        const char* name;
        int start, count;
        bool mono, alternate;
        int storeReads;   // reads the store sees
        int cachedStart;  // the block afterwards
        int cachedEnd;
    };
    const Row rows[] = {
        {"first read fills the block", 10, 5, true, false, 1, 10, 110},
        {"inside the block: no store read", 50, 20, true, false, 0, 10, 110},
        {"outside: refilled from its start", 120, 10, true, false, 1, 120, 220},
        {"multi-channel goes to the store", 130, 5, false, false, 1, 120, 220},
        {"alternate goes to the store", 130, 5, true, true, 1, 120, 220},
        {"larger than the capacity bypasses", 0, 150, true, false, 1, 120, 220},
        {"near the end: short block, the source zero-fills", 280, 30, true, false, 2, 280, 300},
        {"beyond the end: empties the block", 400, 5, true, false, 1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const int before = store.reads;
        std::vector<float> out(static_cast<size_t>(r.count) * (r.mono ? 1 : 2), -1.0f);
        cache.readFrames(out.data(), r.start, r.count, r.mono, r.alternate);
        EXPECT_EQ(store.reads - before, r.storeReads);
        EXPECT_EQ(cache.getCachedStart(), r.cachedStart);
        EXPECT_EQ(cache.getCachedEnd(), r.cachedEnd);
        for (int i = 0; i < r.count; ++i) {
            const int f = r.start + i;
            const float expected = f < store.frames ? 1000.0f + static_cast<float>(f) : 0.0f;
            ASSERT_EQ(out[static_cast<size_t>(r.mono ? i : 2 * i)], expected) << "frame " << f;
        }
    }

    cache.readFrames(std::vector<float>(5).data(), 10, 5, true, false);
    cache.invalidate();
    const int before = store.reads;
    cache.readFrames(std::vector<float>(5).data(), 10, 5, true, false);
    EXPECT_EQ(store.reads - before, 1) << "after invalidate the block is read again";

    CountingStore other(10, 50);
    cache.setSource(&other);
    EXPECT_EQ(cache.getCapacity(), 100) << "the block keeps its size";
    EXPECT_EQ(cache.getCachedEnd(), 0);
    EXPECT_EQ(cache.getFrameCount(), 50);

    PlaybackReadCache given(&store, 7);
    EXPECT_EQ(given.getCapacity(), 7);
    CountingStore silent(0, 10);
    PlaybackReadCache none(&silent);
    EXPECT_EQ(none.getCapacity(), 0) << "no block while the rate is 0";
}
