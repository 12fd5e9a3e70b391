// The playback feed: the audio thread's reads of a document come from the read-ahead, never from
// the store (which the main thread changes under its mutex while the document plays).
#include "FileManagerTestSupport.h"

#include "Engine/filestore/BlockList.h"
#include "Engine/filestore/PlaybackFeed.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <future>
#include <thread>

using namespace FileManagerTestSupport;

namespace PlaybackFeedTestDetail {

// A recorded stereo store, ready to play.
struct PlayableStore : Store
{
    explicit PlayableStore(int frames)
    {
        fm->openRecordingFile();
        record(0, frames, true);
        fm->syncFiles(true, true);
        fm->refreshFormat();
        fm->preparePlayback();
    }
};

// Pulls like a player: until the wanted frames came (misses give silence and are pulled again).
std::vector<float> pullAll(FileManager& fm, int from, int frames)
{
    std::vector<float> out;
    std::vector<float> buffer(1024);
    int position = from;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (position < from + frames && std::chrono::steady_clock::now() < deadline) {
        const int before = position;
        fm.readPlaybackSamples(buffer.data(), 1024, &position);
        out.insert(out.end(), buffer.begin(), buffer.begin() + 2 * (position - before));
        if (position == before)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return out;
}

bool isTestSample(float left, float right, int frame)
{
    return left * 32768.0f == leftSample(frame) && right * 32768.0f == rightSample(frame);
}

} // namespace PlaybackFeedTestDetail

using namespace PlaybackFeedTestDetail;

TEST(PlaybackFeed, PlaysWhatTheStoreHoldsAcrossChunksAndPastTheEnd)
{
    const int total = 3 * PlaybackFeed::chunkFrames + 123;
    PlayableStore s(total);
    for (int start : {0, PlaybackFeed::chunkFrames - 7, total - 300}) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(s.fm->startPlaybackFeed(start));
        const std::vector<float> out = pullAll(*s.fm, start, total - start);
        ASSERT_EQ(out.size(), static_cast<size_t>(2 * (total - start)));
        for (int frame = start; frame < total; ++frame) {
            const size_t at = static_cast<size_t>(frame - start) * 2;
            ASSERT_TRUE(isTestSample(out[at], out[at + 1], frame)) << frame;
        }
        std::vector<float> tail(1024, 9.0f);
        int position = total;
        EXPECT_FALSE(s.fm->readPlaybackSamples(tail.data(), 1024, &position));
        EXPECT_EQ(tail[0], 0.0f);
        s.fm->stopPlaybackFeed();
    }
}

// The fault this guards: the audio thread used to walk the block list itself, without the
// store's mutex, while the main thread edited it. Now it never waits for that mutex either.
TEST(PlaybackFeed, TheAudioSideNeitherWaitsForTheStoreNorMissesItsEdits)
{
    PlayableStore s(40000);
    ASSERT_TRUE(s.fm->startPlaybackFeed(0));
    {
        QMutexLocker editing(s.fm->getMutex()); // an edit holds the store
        auto pulled = std::async(std::launch::async, [&] {
            std::vector<float> buffer(1024);
            int position = 0;
            s.fm->readPlaybackSamples(buffer.data(), 1024, &position);
            return position;
        });
        ASSERT_EQ(pulled.wait_for(std::chrono::seconds(2)), std::future_status::ready)
            << "the audio thread waited for the store's mutex";
        EXPECT_EQ(pulled.get(), 512);
    }
    // Deleting frames 0..1000 makes the audio at frame 0 what was frame 1000: the feed catches up.
    BlockList removed;
    {
        QMutexLocker editing(s.fm->getMutex());
        s.fm->getDataManager()->deleteRange(FrameRange(0, 1000), &removed);
    }
    bool caughtUp = false;
    for (int attempt = 0; attempt < 2000 && !caughtUp; ++attempt) {
        std::vector<float> buffer(2);
        int position = 0;
        s.fm->readPlaybackSamples(buffer.data(), 2, &position);
        caughtUp = position == 1 && isTestSample(buffer[0], buffer[1], 1000);
        if (!caughtUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(caughtUp);
    s.fm->stopPlaybackFeed();
}

// A document plays on a stand-in audio thread while the main thread records into it and edits
// it (delete and undo) -- the situation ThreadSanitizer watches in scripts/tsan.sh. Every frame
// played is silence or a frame of the test stream.
TEST(PlaybackFeed, PlaysWhileTheDocumentIsRecordedIntoAndEdited)
{
    PlayableStore s(20000);
    ASSERT_TRUE(s.fm->startPlaybackFeed(0));
    std::atomic<bool> stop{false};
    std::atomic<int> foreign{0};
    std::thread audio([&] {
        std::vector<float> buffer(1024);
        int position = 0;
        while (!stop.load()) {
            s.fm->readPlaybackSamples(buffer.data(), 1024, &position);
            for (size_t i = 0; i < buffer.size(); i += 2) {
                const short l = static_cast<short>(buffer[i] * 32768.0f);
                // Left samples of the stream are 1 + (p * 7) % 30000: positive, or 0 for silence.
                if (l < 0)
                    foreign.fetch_add(1);
            }
            if (position > 60000)
                position = 0; // loop like a player
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    int recorded = 20000;
    for (int round = 0; round < 60; ++round) {
        s.record(recorded, 480, round % 10 == 0);
        recorded += 480;
        BlockList removed;
        QMutexLocker editing(s.fm->getMutex());
        DataManager* data = s.fm->getDataManager();
        const FrameRange range(1000 + round * 10, 1500 + round * 10);
        const int32_t result = data->deleteRange(range, &removed);
        data->undoDelete(removed, range, result);
        editing.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop = true;
    audio.join();
    EXPECT_EQ(foreign.load(), 0);
    s.fm->stopPlaybackFeed();
}

// A restart while the audio thread is inside read: seeking to another document and back within one
// fade restarts this feed while the fade-out still reads it. The restart resizes the chunks for the
// store's channel count, which changes here between one and two on every round. Every value read
// is silence or a sample of the document (a multiple of 1/32768 within its range); under
// ThreadSanitizer (scripts/tsan.sh) the resizing must not race with the copy out of the chunks.
TEST(PlaybackFeed, ARestartWaitsForTheReadInProgressAcrossChannelCounts)
{
    PlayableStore s(3 * PlaybackFeed::chunkFrames);
    ASSERT_TRUE(s.fm->startPlaybackFeed(0));
    PlaybackFeed* feed = s.fm->getPlaybackFeed();
    ASSERT_NE(feed, nullptr);
    std::atomic<bool> stop{false};
    std::atomic<int> foreign{0};
    std::atomic<long> reads{0};
    std::thread audio([&] {
        std::vector<float> buffer(2048);
        int position = 0;
        while (!stop.load()) {
            feed->read(buffer.data(), static_cast<int>(buffer.size()), &position);
            for (float v : buffer) {
                const float scaled = v * 32768.0f;
                if (scaled != std::nearbyint(scaled) || std::fabs(scaled) > 30001.0f)
                    foreign.fetch_add(1);
            }
            if (position >= 3 * PlaybackFeed::chunkFrames)
                position = 0;
            reads.fetch_add(1);
        }
    });
    for (int round = 0; round < 400; ++round) {
        s.fm->setChannelType(round % 2 ? RecordingFormat::StereoLeft : RecordingFormat::Stereo);
        ASSERT_TRUE(s.fm->preparePlayback());
        ASSERT_TRUE(feed->start((round * 997) % (3 * PlaybackFeed::chunkFrames)));
        // Let the reader in before the next restart.
        const long seen = reads.load();
        for (int spin = 0; spin < 1000 && reads.load() < seen + 2; ++spin)
            std::this_thread::yield();
    }
    stop = true;
    audio.join();
    feed->stop();
    EXPECT_EQ(foreign.load(), 0);
    EXPECT_GT(reads.load(), 400);
}

// The audio thread's read (renderPlayback) used to fall back to reading the store -- its mutex and
// the disk -- whenever the feed was not running (never started, or its start failed). It plays
// silence now and reports the end, before the first start and after a stop alike; the main thread
// handles a feed that did not start. readPlaybackSamples, off the audio thread, still reads.
TEST(PlaybackFeed, WithoutARunningFeedTheAudioSideNeitherReadsTheStoreNorWaitsForIt)
{
    PlayableStore s(40000);
    ASSERT_NE(s.fm->getPlaybackFeed(), nullptr) << "the feed exists before its first start";
    for (const char* when : {"never started", "stopped"}) {
        SCOPED_TRACE(when);
        std::vector<float> buffer(1024, 9.0f);
        int position = 100;
        bool more = true;
        {
            QMutexLocker editing(s.fm->getMutex());
            auto pulled = std::async(std::launch::async, [&] {
                more = s.fm->renderPlayback(buffer.data(), 1024, &position);
            });
            const bool answered = pulled.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
            editing.unlock();
            pulled.wait();
            EXPECT_TRUE(answered) << "the audio side waited for the store's mutex";
        }
        EXPECT_FALSE(more);
        EXPECT_EQ(position, 100);
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0.0f), 1024) << "silence, not the store's audio";
        ASSERT_TRUE(s.fm->startPlaybackFeed(0));
        s.fm->stopPlaybackFeed();
    }
    std::vector<float> direct(2, 9.0f);
    int position = 5;
    EXPECT_TRUE(s.fm->readPlaybackSamples(direct.data(), 2, &position));
    EXPECT_TRUE(isTestSample(direct[0], direct[1], 5)) << "off the audio thread the store is read";
}
