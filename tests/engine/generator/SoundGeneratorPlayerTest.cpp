// The live player on a device-less output player: it plays the profile at its frequency, a
// constant pitch plays until stopped, a pitch change from another thread (as MIDI sends it) is
// taken over between blocks while the audio thread renders, and the player renders from its own
// copy of the profile while the edited one changes, except for its resonances, which are heard at
// once when the engine says the options changed.
#include "Engine/generator/SoundGeneratorPlayer2.h"

#include "fakes/PullingPlayer.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <chrono>
#include <cmath>
#include <complex>
#include <numbers>
#include <thread>
#include <vector>

namespace SoundGeneratorPlayerTests {

constexpr int rate = 48000;

// Frequency from the upward zero crossings of samples[from, to).
double frequencyOf(const std::vector<float>& s, size_t from, size_t to)
{
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            const double t = double(i - 1) + s[i - 1] / double(s[i - 1] - s[i]);
            if (first < 0)
                first = t;
            last = t;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
}

// Level in dB of a sine of `hz` over samples[from, from + count) (a whole number of its periods).
double levelDb(const std::vector<float>& s, double hz, size_t from, size_t count)
{
    std::complex<double> sum;
    for (size_t n = 0; n < count; ++n)
        sum += double(s[from + n]) * std::polar(1.0, -2.0 * std::numbers::pi * hz * double(n) / rate);
    return 20.0 * std::log10(2.0 * std::abs(sum) / double(count));
}

struct Rig
{
    Options::ToneGeneratorOptions edited;
    PullingPlayer* output = nullptr;
    std::unique_ptr<SoundGeneratorPlayer2> player;

    Rig()
    {
        edited.fundamentalFrom = 440.0;
        edited.fundamentalTo = 880.0;
        edited.numHarmonics = 1;
        edited.sampleRate = rate;
        edited.duration = 1.0;
        player = std::make_unique<SoundGeneratorPlayer2>(nullptr, &edited, [this](QBasicMutex* lock) {
            output = new PullingPlayer(lock, 512, std::chrono::microseconds(200));
            return output;
        });
        player->setSampleRate(rate);
    }
    // Everything pulled so far, as one stream.
    std::vector<float> pulled()
    {
        QMutexLocker guard(player->getFadePlayer().getMutex());
        std::vector<float> all;
        for (const auto& block : output->blocks)
            all.insert(all.end(), block.begin(), block.end());
        return all;
    }
    void waitForSamples(size_t n)
    {
        for (int i = 0; i < 2000 && pulled().size() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

TEST(SoundGeneratorPlayer, PlaysTheProfileAndTakesPitchChangesFromAnyThread)
{
    Rig rig;
    rig.player->play(0, 10, nullptr, 1.0f);
    rig.waitForSamples(rate / 2);
    std::vector<float> s = rig.pulled();
    ASSERT_GE(s.size(), size_t(rate / 2));
    EXPECT_NEAR(frequencyOf(s, rate / 10, rate / 2), 440.0, 0.5);

    // The edited profile changes on this thread; the player keeps rendering its copy.
    rig.edited.fundamentalFrom = 1000.0;
    rig.edited.numHarmonics = 40;
    const size_t before = rig.pulled().size();
    rig.waitForSamples(before + rate / 4);
    s = rig.pulled();
    EXPECT_NEAR(frequencyOf(s, before, s.size()), 440.0, 0.5);

    // A constant pitch glides to a new pitch requested from another thread. The change is taken
    // over at the next block the player renders, and the output may already hold a few rendered
    // blocks, so the new pitch is checked a second after the request plus the 0.25 s glide.
    std::thread midi([&] { rig.player->changeFundamental(660.0, 1320.0); });
    midi.join();
    const size_t changed = rig.pulled().size();
    rig.waitForSamples(changed + 2 * rate);
    s = rig.pulled();
    EXPECT_NEAR(frequencyOf(s, changed + 3 * rate / 2, changed + 2 * rate), 660.0, 0.5) << "after the 0.25 s glide";

    rig.player->stopAll();
    EXPECT_FALSE(rig.output->isActive(true));
}

TEST(SoundGeneratorPlayer, ResonancesSwitchedOnWhilePlayingAreHeardAtOnce)
{
    Rig rig;
    rig.edited.fundamentalFrom = 240.0; // 200 samples a period
    rig.edited.numHarmonics = 8;
    rig.edited.overtoneAmplitudeType = 3; // all equally strong
    rig.edited.magnitudeType = 2;
    Options::FilterParam f;
    f.frequency = 5 * 240.0;
    f.bandwidth = 60.0;
    f.gain = 4.0;
    f.enabled = true;
    rig.edited.DefaultNode.filters = {f};
    rig.edited.numVisibleFilterParams = 1;
    rig.player->play(0, 10, nullptr, 1.0f);
    rig.waitForSamples(rate / 2);
    std::vector<float> s = rig.pulled();
    const size_t window = rate / 5;
    EXPECT_NEAR(levelDb(s, 1200.0, rate / 4, window) - levelDb(s, 480.0, rate / 4, window), 0.0, 0.5);

    // As the engine does after an edit of the resonance page: its copy, then the player told.
    rig.edited.applyFormantFilter = true;
    rig.edited.fundamentalFrom = 300.0; // not taken before the next play: 480 Hz stays a harmonic
    rig.player->optionsChanged();
    const size_t changed = rig.pulled().size();
    rig.waitForSamples(changed + rate);
    s = rig.pulled();
    const size_t later = changed + rate / 2;
    // Gain 4 on the resonance's own height of 1200 / 60: 38 dB, less its skirt at 480 Hz (0.2 dB).
    EXPECT_NEAR(levelDb(s, 1200.0, later, window) - levelDb(s, 480.0, later, window), 20.0 * std::log10(4.0 * 1200.0 / 60.0), 0.5);
    rig.player->stopAll();
}

} // namespace SoundGeneratorPlayerTests
