// The sound-file player: plays a file to its end on its own player, with the last block padded
// with silence, decoding ahead on the waiting thread for files longer than its ring.
#include "Engine/generator/SoundFilePlayer.h"

#include "common/TestMain.h"
#include "common/TestWav.h"
#include "core/IOPaths.h"
#include "Engine/audio/PlayerBase.h"
#include "fakes/PullingPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace SoundFilePlayerTest {

// A mono float WAV of `frames` frames at 48 kHz whose sample i is (i % 1000) / 1000.
std::string writeRamp(int frames)
{
    const std::string path = (TestEnv::makeTempDir("sfp") + "/ramp.wav").toStdString();
    EXPECT_TRUE(TestWav::write(path, {.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT}, frames,
                               [](int i, int) { return static_cast<float>(i % 1000) / 1000.0f; }));
    return path;
}

struct Played
{
    PullingPlayer* player = nullptr;
    std::unique_ptr<SoundFilePlayer> source;

    Played(const char* path, std::chrono::microseconds pause)
    {
        source = std::make_unique<SoundFilePlayer>(path, [&](QBasicMutex* lock) {
            player = new PullingPlayer(lock, 512, pause);
            return player;
        });
    }
};

TEST(SoundFilePlayer, PlaysTheFileToItsEndAndPadsTheLastBlock)
{
    struct Case
    {
        const char* name;
        int frames;
        std::chrono::microseconds pause; // between pulls: slower than decoding ahead
    };
    // 512 frames every 5 ms is twice real time: the 2-second ring then lasts a second between the
    // decoder's turns, which a loaded machine keeps (at 20 times real time, 0.5 ms, a decoder held
    // up for a tenth of a second let the ring run dry).
    const Case cases[] = {
        {"one second, inside the ring", 48000, std::chrono::microseconds(0)},
        {"five seconds, decoded while playing", 5 * 48000, std::chrono::microseconds(5000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeRamp(c.frames);
        Played played(path.c_str(), c.pause);
        ASSERT_TRUE(played.source->isOpen());
        EXPECT_EQ(played.source->getFormat()->channels, 1);
        EXPECT_EQ(played.source->getFormat()->samplesPerSec, 48000u);
        EXPECT_EQ(played.source->getLatencyMs(), 250);
        EXPECT_EQ(played.player->getSource(), played.source.get());

        played.source->playAndWait();
        EXPECT_FALSE(played.player->isActive(true));
        const auto& blocks = played.player->blocks;
        const size_t expectedBlocks = static_cast<size_t>((c.frames + 511) / 512);
        ASSERT_EQ(blocks.size(), expectedBlocks);
        for (size_t b = 0; b + 1 < blocks.size(); ++b)
            ASSERT_TRUE(played.player->results[b]) << b;
        EXPECT_FALSE(played.player->results.back());
        for (size_t b = 0; b < blocks.size(); ++b)
            for (size_t i = 0; i < 512; ++i) {
                const int frame = static_cast<int>(b * 512 + i);
                const float expected = frame < c.frames ? static_cast<float>(frame % 1000) / 1000.0f : 0.0f;
                ASSERT_EQ(blocks[b][i], expected) << frame;
            }
    }
}

TEST(SoundFilePlayer, WithoutAFileNothingPlays)
{
    for (const char* path : {static_cast<const char*>(nullptr), "/nonexistent/speakertest.ogg"}) {
        Played played(path, std::chrono::microseconds(0));
        EXPECT_FALSE(played.source->isOpen());
        played.source->playAndWait();
        EXPECT_EQ(played.player->starts.load(), 0);
        EXPECT_TRUE(played.player->blocks.empty());
    }
}

// An output whose stream never runs (a device that hangs): it stays active until stopped.
class StuckPlayer : public PlayerBase
{
public:
    explicit StuckPlayer(QBasicMutex* lock) : PlayerBase(nullptr, lock, 0, 0) {}
    void start(bool) override { ++starts; }
    void stop(bool abort) override
    {
        stopped = true;
        aborted = abort;
    }
    bool isActive(bool) override { return !stopped; }
    int starts = 0;
    bool stopped = false;
    bool aborted = false;
};

// The speaker test waits for its sound; an output that never finishes must not hold the caller
// forever: the wait ends (the file's length and a grace period later) with the stream stopped.
TEST(SoundFilePlayer, AnOutputThatNeverEndsIsStoppedAndTheWaitEnds)
{
    const std::string path = writeRamp(4800); // a tenth of a second
    StuckPlayer* stuck = nullptr;
    SoundFilePlayer source(path.c_str(), [&](QBasicMutex* lock) {
        stuck = new StuckPlayer(lock);
        return stuck;
    });
    ASSERT_TRUE(source.isOpen());
    source.playAndWait();
    EXPECT_EQ(stuck->starts, 1);
    EXPECT_TRUE(stuck->stopped);
    EXPECT_TRUE(stuck->aborted);
}

// The speaker test sound shipped with the program: found among its files, it plays to its end and
// sounds on the left channel first, then on the right.
TEST(SoundFilePlayer, TheShippedSpeakerTestSoundPlaysLeftThenRight)
{
    const std::string path = resourceFilePath(std::string("speakertest.ogg"));
    Played played(path.c_str(), std::chrono::microseconds(0));
    ASSERT_TRUE(played.source->isOpen()) << path;
    ASSERT_EQ(played.source->getFormat()->channels, 2);
    played.source->playAndWait();
    double left = 0.0, right = 0.0, leftFirstHalf = 0.0, rightFirstHalf = 0.0;
    const auto& blocks = played.player->blocks;
    for (size_t b = 0; b < blocks.size(); ++b)
        for (size_t i = 0; i + 1 < blocks[b].size(); i += 2) {
            const double l = std::abs(blocks[b][i]), r = std::abs(blocks[b][i + 1]);
            left += l;
            right += r;
            if (b < blocks.size() / 2) {
                leftFirstHalf += l;
                rightFirstHalf += r;
            }
        }
    EXPECT_GT(left, 0.0);
    EXPECT_GT(right, 0.0);
    EXPECT_GT(leftFirstHalf, 0.9 * left);
    EXPECT_LT(rightFirstHalf, 0.1 * right);
}

} // namespace SoundFilePlayerTest
