// The fade buffer's pulls across a fade and its silence, the transition shape, and the fade
// player: a stop renders the fade-out in advance, and start and setSampleRate may run on two
// threads at once without a deadlock.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/FadeController.h"
#include "Engine/audio/PlaybackDataSource.h"
#include "Engine/generator/FadePlayer.h"
#include "Engine/generator/TransitionShape.h"
#include "Engine/generator/WavePlaybackFadeBuffer.h"

#include "fakes/PullingPlayer.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <numeric>
#include <thread>
#include <vector>

namespace FadePlayerTest {

// A mono source of constant 1.0 that never ends, so the output is the gain curve itself.
class ConstantSource : public PlaybackDataSource
{
public:
    int getFrameCount() override { return 1 << 30; }
    int getSampleRate() override { return 48000; }
    bool renderPlayback(float* buffer, unsigned sampleCount, int* position) override
    {
        std::fill_n(buffer, sampleCount, 1.0f);
        *position += static_cast<int>(sampleCount);
        return true;
    }
};

TEST(WavePlaybackFadeBuffer, PlaysTheBufferThenItsSilenceThenEnds)
{
    struct Case
    {
        const char* name;
        unsigned samples;
        int silence;
        std::vector<bool> results; // per 512-sample pull
    };
    const Case cases[] = {
        {"no silence", 1000, 0, {true, false}},
        {"silence of 2048", 1000, 2048, {true, true, true, true, true, false}},
        {"nothing at all", 0, 0, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavePlaybackFadeBuffer buffer;
        float* fill = buffer.prepare(c.samples, c.silence);
        std::iota(fill, fill + c.samples, 1.0f);
        std::vector<float> played;
        for (bool expected : c.results) {
            std::vector<float> block(512, 99.0f);
            EXPECT_EQ(buffer.render(block.data(), 512, 512), expected);
            played.insert(played.end(), block.begin(), block.end());
        }
        for (size_t i = 0; i < played.size(); ++i)
            ASSERT_EQ(played[i], i < c.samples ? float(i + 1) : 0.0f) << i;
    }
    EXPECT_EQ(WavePlaybackFadeBuffer().getFormat(), nullptr);
}

// A stop's tail is handed to the player before it is rendered (the render runs without the
// player's lock): the buffer plays only what is marked filled, and a pull that gets ahead plays
// silence and resumes where it stopped -- the fade is delayed, never skipped or played unfilled.
TEST(WavePlaybackFadeBuffer, PlaysOnlyWhatIsFilledAndResumesWhereItStopped)
{
    WavePlaybackFadeBuffer buffer;
    float* fill = buffer.prepareFilledLater(1000, 0);
    std::vector<float> block(512, 99.0f);
    EXPECT_TRUE(buffer.render(block.data(), 512, 512)) << "nothing filled yet: more to come";
    EXPECT_EQ(std::count(block.begin(), block.end(), 0.0f), 512);
    std::iota(fill, fill + 300, 1.0f);
    buffer.markFilled(300);
    std::vector<float> played;
    std::fill(block.begin(), block.end(), 99.0f);
    EXPECT_TRUE(buffer.render(block.data(), 512, 512));
    played.insert(played.end(), block.begin(), block.begin() + 300);
    EXPECT_EQ(std::count(block.begin() + 300, block.end(), 0.0f), 212) << "the unfilled rest is silence";
    std::iota(fill + 300, fill + 1000, 301.0f);
    buffer.markFilled(1000);
    for (bool expected : {true, false}) {
        std::fill(block.begin(), block.end(), 99.0f);
        EXPECT_EQ(buffer.render(block.data(), 512, 512), expected);
        played.insert(played.end(), block.begin(), block.end());
    }
    for (size_t i = 0; i < 1000; ++i)
        ASSERT_EQ(played[i], float(i + 1)) << i;
    EXPECT_EQ(std::count(played.begin() + 1000, played.end(), 0.0f), static_cast<long>(played.size() - 1000));
}

TEST(TransitionShape, FractionAndHandleFromTheSmoothness)
{
    struct Case
    {
        double smoothness, fraction, handle;
    };
    const Case cases[] = {{50, 0.75, 0.2}, {100, 1.0, 0.5}, {0, 0.0, 0.2}, {80, 1.0, 0.32}, {200, 1.0, 0.8}};
    for (const Case& c : cases) {
        const TransitionShape shape = transitionShape(c.smoothness, 0.2, 0.5);
        EXPECT_NEAR(shape.fraction, c.fraction, 1e-12) << c.smoothness;
        EXPECT_NEAR(shape.handle, c.handle, 1e-12) << c.smoothness;
    }
}

struct Fixture
{
    DeviceOptionsManager owner;
    ConstantSource source;
    PullingPlayer* player = nullptr;
    std::unique_ptr<FadePlayer> fade;

    explicit Fixture(bool keepBlocks = true, std::chrono::microseconds pause = std::chrono::microseconds(0))
    {
        owner.waveGeneratorSamplingRate2 = 48000;
        fade = std::make_unique<FadePlayer>(&owner, &source, nullptr, [&](QBasicMutex* lock) {
            player = new PullingPlayer(lock, 512, pause);
            player->keep = keepBlocks;
            return player;
        });
    }
};

TEST(FadePlayer, StopRendersTheFadeOutAndEndsTheStreamRightAfterIt)
{
    Fixture f;
    {
        QMutexLocker guard(f.fade->getMutex());
        f.player->keep = false;
        f.fade->start(10, 0); // a 480-frame fade-in, all of it in the first pulled block
    }
    EXPECT_EQ(f.fade->getSampleRate(), 48000);
    EXPECT_EQ(f.fade->getFadeController().getWaveFormat().samplesPerSec, 48000u);
    // The fade-out goes on from the level the fade-in reached, so the stop has to come after the
    // fade-in played: a stop before the first pull has nothing to fade and ends the stream at once.
    // On a loaded machine the stand-in audio thread may not have run yet.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (f.player->pulls.load() < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(f.player->pulls.load(), 1) << "the player pulled the fade-in";
    {
        QMutexLocker guard(f.fade->getMutex());
        f.player->keep = true;
    }
    f.fade->stopWithFade(false);
    EXPECT_EQ(f.fade->getFadeBuffer().getSilenceRemaining(), 0);
    // The stream ends by itself once the fade-out has played.
    for (int i = 0; i < 5000 && f.player->isActive(true); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(f.player->isActive(true));

    // What was pulled after the stop: the fade-out (480 samples, from 1 down to 0) and then the end.
    const auto& blocks = f.player->blocks;
    ASSERT_FALSE(blocks.empty());
    size_t first = 0;
    while (first < blocks.size() && blocks[first][0] == 1.0f && blocks[first][511] == 1.0f)
        ++first; // blocks pulled from the controller before the switch
    ASSERT_LT(first, blocks.size());
    const std::vector<float>& tail = blocks[first];
    EXPECT_FALSE(f.player->results[first]) << "the stream ends with the fade-out";
    EXPECT_EQ(first + 1, blocks.size());
    EXPECT_NEAR(tail[0], 1.0f, 1e-4f);
    EXPECT_NEAR(tail[240], 0.5f, 0.01f);
    for (size_t i = 1; i < 480; ++i)
        ASSERT_LE(tail[i], tail[i - 1]) << i;
    for (size_t i = 480; i < 512; ++i)
        ASSERT_EQ(tail[i], 0.0f) << i;
}

TEST(FadePlayer, KeepOpenPlaysTenSecondsOfSilenceAfterTheFade)
{
    Fixture f;
    {
        QMutexLocker guard(f.fade->getMutex());
        f.fade->getFadeController().setFadeLength(480, false);
    }
    f.fade->setSampleRate(48000);
    {
        QMutexLocker guard(f.fade->getMutex());
        FadeController& controller = f.fade->getFadeController();
        controller.reset(true);
        std::vector<float> fadeIn(480);
        controller.render(fadeIn.data(), 480, 480); // past the fade-in
        EXPECT_NEAR(fadeIn[479], 1.0f, 1e-4f);
    }
    f.fade->stopWithFade(true);
    EXPECT_EQ(f.fade->getFadeBuffer().getRemaining(), 480);
    EXPECT_EQ(f.fade->getFadeBuffer().getSilenceRemaining(), 480000);
    EXPECT_EQ(f.player->getSource(), &f.fade->getFadeBuffer());

    // A stop while the fade-in still runs fades out from the level reached, not from full scale.
    {
        QMutexLocker guard(f.fade->getMutex());
        FadeController& controller = f.fade->getFadeController();
        controller.reset(true);
        std::vector<float> part(120);
        controller.render(part.data(), 120, 120);
        // The fade-in is at curve index 600 of 960; the falling half has that gain at 959 - 600.
        const int frames = controller.queueFadeOutAndStop();
        EXPECT_EQ(frames, 480 - 359);
        std::vector<float> out(static_cast<size_t>(frames));
        controller.render(out.data(), static_cast<unsigned>(frames), static_cast<unsigned>(frames));
        EXPECT_NEAR(out[0], part[119], 0.01f);
        EXPECT_FALSE(controller.isActive());
    }
}

// Thread A starts the player again and again (with the mutex held, as its callers do) while
// thread B keeps changing the sample rate (without it), and a stand-in audio thread pulls under
// the same mutex. Both paths stop a running player; neither may wait for a lock it holds.
TEST(FadePlayer, StartAndSetSampleRateOnTwoThreadsDoNotDeadlock)
{
    Fixture f(false, std::chrono::microseconds(200));
    std::atomic<bool> done{false};
    std::atomic<int> starts{0}, changes{0};
    auto run = std::async(std::launch::async, [&] {
        std::thread a([&] {
            while (!done) {
                QMutexLocker guard(f.fade->getMutex());
                f.fade->start(5, 4800);
                ++starts;
            }
        });
        std::thread b([&] {
            for (int i = 0; !done; ++i) {
                f.fade->setSampleRate(i % 2 ? 44100 : 48000);
                ++changes;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        std::this_thread::sleep_for(std::chrono::seconds(3));
        done = true;
        a.join();
        b.join();
    });
    if (run.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "start and setSampleRate deadlocked";
        std::_Exit(1); // the blocked threads cannot be joined
    }
    EXPECT_GT(starts.load(), 10);
    EXPECT_GT(changes.load(), 10);
    EXPECT_GT(f.player->stops.load(), 0) << "rate changes stopped a running player";
    QMutexLocker guard(f.fade->getMutex());
    EXPECT_EQ(f.fade->getFadeController().getWaveFormat().samplesPerSec,
              static_cast<uint64_t>(f.fade->getSampleRate()));
}

} // namespace FadePlayerTest
