// The tone player source: it starts its output player when voices appear, keeps the stream open
// for 12 s of silence, reacts to format changes, applies its gain; and the test-signal generator's
// sample values.
#include "Engine/generator/SignalGenerator.h"
#include "Engine/generator/WavePlayerAdapter.h"

#include "fakes/FakePlayer.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace WavePlayerAdapterTest {

using Journal = std::vector<std::string>;

struct Fixture
{
    Journal journal;
    FakePlayer player{&journal};
    QBasicMutex mutex;
    WavePlayerAdapter adapter{&player, &mutex, 44100};

    // Pulls blocks of 512 frames until the source ends or `limit` blocks were pulled; answers the
    // number of blocks that reported more to come.
    int pullUntilEnd(int limit)
    {
        const int channels = adapter.getFormat()->channels;
        std::vector<float> block(static_cast<size_t>(512 * channels));
        for (int i = 0; i < limit; ++i)
            if (!adapter.render(block.data(), static_cast<unsigned>(block.size()), 512))
                return i;
        return limit;
    }
};

TEST(WavePlayerAdapter, StartsWithVoicesAndEndsAfterTwelveSecondsOfSilence)
{
    Fixture f;
    EXPECT_EQ(f.player.getSource(), &f.adapter);
    EXPECT_EQ(f.adapter.getFormat()->channels, 1);
    EXPECT_EQ(f.adapter.getFormat()->samplesPerSec, 44100u);
    EXPECT_EQ(f.adapter.getLatencyMs(), 250);
    EXPECT_TRUE(f.journal.empty()) << "the first format is taken without a stop";

    f.adapter.setTones({});
    EXPECT_TRUE(f.journal.empty()) << "no voice, no start";
    f.adapter.setTones({Tone(57, 0, 440.f)});
    EXPECT_EQ(f.journal, (Journal{"player.start"}));

    f.pullUntilEnd(44); // 0.5 s: at the sustain level
    f.adapter.stopAll(false);
    // The voice fades out over 0.3 s (26 blocks), then 12 s of silence keep the stream open.
    const int blocks = f.pullUntilEnd(5000);
    const double seconds = blocks * 512 / 44100.0;
    EXPECT_NEAR(seconds, 12.3, 0.03);

    f.journal.clear();
    f.adapter.setTones({Tone(57, 0, 440.f)}); // the list still held 57: it restarts
    EXPECT_EQ(f.journal, (Journal{"player.start"}));
    EXPECT_GT(f.pullUntilEnd(100), 99);

    f.adapter.stopAll(true);
    EXPECT_EQ(f.journal.back(), "player.stop abort");
    EXPECT_EQ(f.adapter.getSynth().voiceCount(), 0);
    EXPECT_TRUE(f.adapter.getSynth().getCurrentTones().empty());
}

TEST(WavePlayerAdapter, FormatChangesStopThePlayerAndNewLayoutsDropVoices)
{
    Fixture f;
    f.adapter.setTones({Tone(1, 0, 300.f)});
    f.journal.clear();

    f.adapter.setFormat(44100, 250, 1); // unchanged
    EXPECT_TRUE(f.journal.empty());
    EXPECT_EQ(f.adapter.getSynth().voiceCount(), 1);

    f.adapter.setFormat(44100, 100, 1); // latency only
    EXPECT_EQ(f.journal, (Journal{"player.stop abort"}));
    EXPECT_EQ(f.adapter.getSynth().voiceCount(), 1);
    EXPECT_EQ(f.adapter.getLatencyMs(), 100);

    f.adapter.setFormat(48000, 100, 2); // new rate and stereo
    EXPECT_EQ(f.journal.size(), 2u);
    EXPECT_EQ(f.adapter.getSynth().voiceCount(), 0);
    EXPECT_EQ(f.adapter.getFormat()->channels, 2);
    EXPECT_TRUE(f.adapter.getSynth().isStereo());
    EXPECT_EQ(f.adapter.getSynth().getSampleRate(), 48000.f);
}

TEST(WavePlayerAdapter, LevelBelowOneScalesTheOutput)
{
    Fixture f;
    f.adapter.setTones({Tone(1, 0, 0.f)}); // 0 Hz: the output is the envelope itself
    std::vector<float> block(44100);
    f.adapter.render(block.data(), 44100, 44100);
    EXPECT_FLOAT_EQ(block.back(), 0.6f);
    f.adapter.setLevel(0.5f);
    EXPECT_EQ(f.adapter.getLevel(), 0.5f);
    f.adapter.render(block.data(), 512, 512);
    EXPECT_FLOAT_EQ(block[0], 0.3f);
}

TEST(SignalGenerator, SawtoothAndSquareSampleValues)
{
    SignalGenerator generator;
    generator.setFormat(44100, 20);
    EXPECT_EQ(generator.getFormat()->channels, 1);
    EXPECT_EQ(generator.getLatencyMs(), 20);
    generator.amplitude = 0.5;

    generator.setSignal(100.0, 0.5);
    std::vector<float> saw(882);
    EXPECT_TRUE(generator.render(saw.data(), 882, 882));
    EXPECT_EQ(saw[0], 0.0f);
    EXPECT_NEAR(saw[220], 0.998f * 0.5f, 1e-3f);
    EXPECT_NEAR(saw[221], -0.998f * 0.5f, 1e-3f);
    for (size_t i = 0; i < 441; ++i)
        ASSERT_NEAR(saw[i + 441], saw[i], 1e-5f) << "repeats every 441 samples";

    struct SquareCase
    {
        double parameter;
        int lastHigh; // of each 401-sample period (44100 / 110 = 400.9)
    };
    for (const SquareCase c : {SquareCase{0.5, 200}, SquareCase{0.1, 40}}) {
        generator.sawtooth = false;
        generator.setSignal(110.0, c.parameter);
        std::vector<float> square(401);
        generator.render(square.data(), 401, 401);
        for (int i = 0; i <= 400; ++i)
            ASSERT_EQ(square[static_cast<size_t>(i)], i <= c.lastHigh ? 0.5f : -0.5f) << c.parameter << " " << i;
    }
}

TEST(SignalGenerator, FrequencyChangeKeepsThePhaseAndSetSignalRestarts)
{
    SignalGenerator generator;
    generator.setFormat(44100, 0);
    generator.setSignal(100.0, 0.5);
    std::vector<float> first(100), second(100);
    generator.render(first.data(), 100, 100);
    generator.setFrequency(200.0);
    generator.render(second.data(), 100, 100);
    // The wave goes on from where it was, now rising twice as fast.
    const float step100 = first[99] - first[98];
    EXPECT_NEAR(second[0] - first[99], step100, 1e-5f);
    EXPECT_NEAR(second[1] - second[0], 2 * step100, 1e-5f);

    generator.setSignal(100.0, 0.5);
    generator.render(second.data(), 100, 100);
    EXPECT_EQ(second, first);
}

} // namespace WavePlayerAdapterTest
