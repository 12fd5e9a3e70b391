// The mixed playback source over real file stores: tracks summed sample by sample, mono and
// one-audio-channel tracks spread over both channels, short tracks, no clipping, its sequential
// read, and a playback pull that never waits for a store another thread is changing.
#include "Engine/audio/FadeController.h"
#include "Engine/generator/MixedPlaybackDataSource.h"

#include "FileManagerTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace MixedPlaybackDataSourceTest {

using namespace FileManagerTestSupport;

short referenceSample(int p) { return static_cast<short>(100 + p * 3); }

// A mono 16-bit store of n frames of referenceSample.
std::unique_ptr<Store> monoStore(int n)
{
    auto store = std::make_unique<Store>(RecordingFormat::Mono);
    EXPECT_TRUE(store->fm->openRecordingFile());
    std::vector<short> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        samples[static_cast<size_t>(i)] = referenceSample(i);
    store->fm->appendRecordedData(samples.data(), n * 2, nullptr, false);
    return store;
}

std::unique_ptr<Store> stereoStore(int n, int channelType = RecordingFormat::Stereo)
{
    auto store = std::make_unique<Store>(RecordingFormat::Stereo);
    EXPECT_TRUE(store->fm->openRecordingFile());
    store->record(0, n);
    store->fm->setChannelType(channelType);
    return store;
}

// A mono float store holding `value` n times.
std::unique_ptr<Store> constantStore(int n, float value)
{
    auto store = std::make_unique<Store>(RecordingFormat::Mono, RecordingFormat::BitDepthFloat32);
    EXPECT_TRUE(store->fm->openRecordingFile());
    const std::vector<float> samples(static_cast<size_t>(n), value);
    store->fm->appendRecordedData(samples.data(), n * 4, nullptr, false);
    return store;
}

float L(int p) { return leftSample(p) / 32768.0f; }
float R(int p) { return rightSample(p) / 32768.0f; }
float ref(int p) { return referenceSample(p) / 32768.0f; }

TEST(MixedPlaybackDataSource, SumsTracksIntoTheRecordingsChannels)
{
    auto recording = stereoStore(1000);
    auto reference = monoStore(1000);
    auto egg = stereoStore(1000, RecordingFormat::AudioLeftEggRight);
    auto shorter = monoStore(300);

    struct Case
    {
        const char* name;
        FileManager* second;
        float (*left)(int);  // what the second track adds to each channel at frame p
        float (*right)(int);
        int end;             // the second track's last frame + 1
    };
    const Case cases[] = {
        {"mono reference on both channels", reference->fm.get(), ref, ref, 1000},
        {"audio-left-EGG-right: the audio channel on both", egg->fm.get(), L, L, 1000},
        {"a shorter track stops at its end", shorter->fm.get(), ref, ref, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixedPlaybackDataSource mix(recording->fm.get());
        mix.addTrack(recording->fm.get());
        mix.addTrack(c.second);
        EXPECT_EQ(mix.getChannelCount(), 2);
        EXPECT_EQ(mix.getFrameCount(), 1000);
        std::vector<float> out(400, 99.0f);
        mix.readFrames(out.data(), 200, 200, false, false);
        for (int k = 0; k < 200; ++k) {
            const int p = 200 + k;
            const bool inSecond = p < c.end;
            ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * k)], L(p) + (inSecond ? c.left(p) : 0.0f)) << p;
            ASSERT_FLOAT_EQ(out[static_cast<size_t>(2 * k + 1)], R(p) + (inSecond ? c.right(p) : 0.0f)) << p;
        }
    }

    // Mono: each track's mono read (a stereo recording's channels averaged).
    MixedPlaybackDataSource mix(recording->fm.get());
    mix.addTrack(recording->fm.get());
    mix.addTrack(reference->fm.get());
    std::vector<float> mono(10, 99.0f);
    mix.readFrames(mono.data(), 50, 10, true, false);
    for (int k = 0; k < 10; ++k)
        EXPECT_FLOAT_EQ(mono[static_cast<size_t>(k)], (L(50 + k) + R(50 + k)) * 0.5f + ref(50 + k));
}

TEST(MixedPlaybackDataSource, FullScaleTracksSumBeyondOne)
{
    auto a = constantStore(100, 1.0f);
    auto b = constantStore(100, 1.0f);
    MixedPlaybackDataSource mix(a->fm.get());
    mix.addTrack(a->fm.get());
    mix.addTrack(b->fm.get());
    EXPECT_EQ(mix.getTrackCount(), 2);
    EXPECT_EQ(mix.getChannelCount(), 1);
    std::vector<float> out(100);
    mix.readFrames(out.data(), 0, 100, false, false);
    EXPECT_EQ(out[0], 2.0f);
    EXPECT_EQ(out[99], 2.0f);
}

TEST(MixedPlaybackDataSource, SequentialReadsStopAtTheEnd)
{
    auto a = constantStore(1000, 0.25f);
    MixedPlaybackDataSource mix(a->fm.get());
    mix.addTrack(a->fm.get());
    int position = 0;
    std::vector<float> block(512, 99.0f);
    EXPECT_TRUE(mix.renderPlayback(block.data(), 512, &position));
    EXPECT_EQ(position, 512);
    EXPECT_TRUE(mix.renderPlayback(block.data(), 512, &position));
    EXPECT_EQ(position, 1000);
    EXPECT_EQ(block[487], 0.25f);
    EXPECT_EQ(block[488], 0.0f) << "past the end: zeros";
    std::fill(block.begin(), block.end(), 99.0f);
    EXPECT_FALSE(mix.renderPlayback(block.data(), 512, &position));
    EXPECT_EQ(block[0], 99.0f) << "untouched at the end";
}

// Played through a fade controller, a stereo mix fades both channels of every frame alike.
TEST(MixedPlaybackDataSource, FadesApplyToWholeFrames)
{
    auto recording = stereoStore(2000);
    MixedPlaybackDataSource mix(recording->fm.get());
    mix.addTrack(recording->fm.get());
    FadeController controller(nullptr);
    controller.setSource(&mix);
    controller.setFormat(WaveFormat(2, 48000, 32), 50, 0);
    controller.setFadeLength(100, true); // linear: the rising half climbs by 1/99 per frame
    controller.reset(true);
    std::vector<float> out(2 * 256, 99.0f);
    controller.render(out.data(), 512, 256);
    for (int k = 0; k < 256; ++k) {
        const float gain = k < 100 ? static_cast<float>(k) / 99.0f : 1.0f;
        ASSERT_NEAR(out[static_cast<size_t>(2 * k)], L(k) * gain, 1e-6f) << k;
        ASSERT_NEAR(out[static_cast<size_t>(2 * k + 1)], R(k) * gain, 1e-6f) << k;
    }
}

// The main thread holds the reference store's mutex (an edit in progress): the playback pull goes
// on without it, while an ordinary read waits for the store.
TEST(MixedPlaybackDataSource, PlaybackPullDoesNotWaitForABusyStore)
{
    auto recording = constantStore(1000, 0.25f);
    auto reference = constantStore(1000, 0.5f);
    MixedPlaybackDataSource mix(recording->fm.get());
    mix.addTrack(recording->fm.get());
    mix.addTrack(reference->fm.get());

    std::promise<void> locked, release;
    std::thread editor([&] {
        reference->fm->getMutex()->lock();
        locked.set_value();
        release.get_future().wait();
        reference->fm->getMutex()->unlock();
    });
    locked.get_future().wait();

    auto pull = std::async(std::launch::async, [&] {
        int position = 0;
        std::vector<float> block(256);
        mix.renderPlayback(block.data(), 256, &position);
        return block[0];
    });
    ASSERT_EQ(pull.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the pull waited";
    EXPECT_EQ(pull.get(), 0.25f) << "the busy track is silent for that block";

    auto read = std::async(std::launch::async, [&] {
        std::vector<float> frames(16);
        mix.readFrames(frames.data(), 0, 16, false, false);
        return frames[0];
    });
    EXPECT_EQ(read.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    release.set_value();
    editor.join();
    EXPECT_EQ(read.get(), 0.75f);
}

} // namespace MixedPlaybackDataSourceTest
