// Playing rendered audio at another speed: the length follows the speed either way; stretching keeps
// the pitch and the level of a steady tone, varispeed moves the pitch with the speed like tape.
#include "Engine/audio/AudioTimeStretch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace AudioTimeStretchTests {

constexpr int rate = 48000;

// A stereo tone, the right channel half as loud.
std::vector<float> tone(double hz, int frames)
{
    std::vector<float> out(size_t(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float s = float(0.5 * std::sin(2.0 * M_PI * hz * i / rate));
        out[size_t(i) * 2] = s;
        out[size_t(i) * 2 + 1] = 0.5f * s;
    }
    return out;
}

// The frequency of one channel between 10 % and 90 % of its length, from its upward zero crossings,
// and its RMS there.
struct Measured
{
    double hz = 0.0;
    double rms = 0.0;
};

Measured measure(const std::vector<float>& samples, int channel)
{
    const size_t frames = samples.size() / 2;
    const size_t from = frames / 10, to = frames * 9 / 10;
    std::vector<double> crossings;
    double square = 0.0;
    for (size_t i = from; i < to; ++i) {
        const float a = samples[(i - 1) * 2 + size_t(channel)], b = samples[i * 2 + size_t(channel)];
        square += double(b) * b;
        if (a < 0.0f && b >= 0.0f)
            crossings.push_back(double(i - 1) + a / (a - b));
    }
    Measured m;
    if (crossings.size() >= 2)
        m.hz = double(crossings.size() - 1) * rate / (crossings.back() - crossings.front());
    m.rms = std::sqrt(square / double(to - from));
    return m;
}

TEST(AudioTimeStretch, TheLengthFollowsTheSpeedAndOnlyVarispeedMovesThePitch)
{
    const int frames = rate * 2;
    const std::vector<float> source = tone(220.0, frames);
    const double sourceRms = measure(source, 0).rms;
    for (double speed : {0.5, 0.75, 1.5, 2.0}) {
        const std::vector<float> stretched = AudioTimeStretch::stretch(source, frames, 2, rate, speed);
        EXPECT_EQ(stretched.size(), size_t(std::llround(frames / speed)) * 2) << speed;
        const Measured left = measure(stretched, 0);
        EXPECT_NEAR(left.hz, 220.0, 0.5) << "stretched at " << speed;
        EXPECT_NEAR(left.rms, sourceRms, 0.05 * sourceRms) << "stretched at " << speed;
        EXPECT_NEAR(measure(stretched, 1).rms, 0.5 * sourceRms, 0.05 * sourceRms) << "right, " << speed;

        const std::vector<float> tape = AudioTimeStretch::varispeed(source, frames, 2, speed);
        EXPECT_EQ(tape.size(), stretched.size()) << speed;
        EXPECT_NEAR(measure(tape, 0).hz, 220.0 * speed, 0.5) << "varispeed at " << speed;
    }
}

TEST(AudioTimeStretch, AnUnusableSpeedPlaysAtNormalSpeedAndNothingStaysNothing)
{
    const std::vector<float> source = tone(220.0, 4800);
    for (double speed : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(AudioTimeStretch::usableSpeed(speed), 1.0);
        EXPECT_EQ(AudioTimeStretch::varispeed(source, 4800, 2, speed), source) << speed;
        EXPECT_EQ(AudioTimeStretch::stretch(source, 4800, 2, rate, speed).size(), source.size()) << speed;
    }
    EXPECT_TRUE(AudioTimeStretch::stretch({}, 0, 2, rate, 0.5).empty());
    EXPECT_TRUE(AudioTimeStretch::varispeed({}, 0, 2, 0.5).empty());
}

} // namespace AudioTimeStretchTests
