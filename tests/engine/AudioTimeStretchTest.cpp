// Playing rendered audio at another speed: the length follows the speed either way; stretching keeps
// the pitch and the level of a steady tone, varispeed moves the pitch with the speed like tape.
#include "Engine/audio/AudioTimeStretch.h"
#include "Engine/audio/AudioTimeStretchStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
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

// The stream fed in pieces of random sizes and read in others.
std::vector<float> throughStream(const std::vector<float>& source, int frames, double speed, bool keepPitch,
                                 unsigned seed)
{
    std::mt19937 random(seed);
    AudioTimeStretchStream stream;
    stream.prepare(2, rate, speed);
    stream.reset(speed, keepPitch);
    std::vector<float> out;
    std::vector<float> piece(2 * 3000);
    int fed = 0;
    while (!stream.finished()) {
        const int asked = 1 + int(random() % 3000);
        const int got = stream.produce(piece.data(), asked);
        out.insert(out.end(), piece.begin(), piece.begin() + 2 * got);
        if (got == asked)
            continue;
        int room = 0;
        float* space = stream.inputSpace(room);
        if (room <= 0)
            break;
        const int n = std::min({room, frames - fed, 1 + int(random() % 700)});
        std::copy_n(source.begin() + 2 * fed, 2 * n, space);
        fed += n;
        stream.inputWritten(n, fed >= frames);
    }
    return out;
}

TEST(AudioTimeStretch, AStreamGivesTheSameSamplesHoweverItsInputAndOutputAreCut)
{
    const int frames = rate / 2 + 123;
    std::vector<float> source = tone(330.0, frames);
    std::mt19937 random(7);
    for (float& s : source)
        s += 0.1f * (float(random() % 1000) / 500.0f - 1.0f);
    unsigned seed = 1;
    for (double speed : {0.25, 0.5, 1.0, 1.7, 4.0}) {
        EXPECT_EQ(throughStream(source, frames, speed, true, ++seed), AudioTimeStretch::stretch(source, frames, 2, rate, speed))
            << "stretched at " << speed;
        EXPECT_EQ(throughStream(source, frames, speed, false, ++seed), AudioTimeStretch::varispeed(source, frames, 2, speed))
            << "like tape at " << speed;
    }
}

// A ramp played like tape: each output frame is its position in the input, so a restart at another
// speed shows as a change of slope -- a skip or a repeat would show as a step.
TEST(AudioTimeStretch, ARestartedStreamGoesOnFromWhereItWas)
{
    const int frames = 20000;
    std::vector<float> ramp(size_t(frames) * 2);
    for (int i = 0; i < frames; ++i)
        ramp[size_t(i) * 2] = ramp[size_t(i) * 2 + 1] = float(i) / 16384.0f;
    AudioTimeStretchStream stream;
    stream.prepare(2, rate, 2.0);
    stream.reset(0.5, false);
    std::vector<float> out;
    std::vector<float> piece(2 * 256);
    int fed = 0;
    bool restarted = false;
    while (!stream.finished()) {
        if (!restarted && out.size() >= 2 * 5000) {
            stream.restart(2.0, false);
            restarted = true;
        }
        // Exactly 5000 frames before the restart.
        const int asked = restarted ? 256 : std::min(256, 5000 - int(out.size() / 2));
        const int got = stream.produce(piece.data(), asked);
        out.insert(out.end(), piece.begin(), piece.begin() + 2 * got);
        if (got == asked || stream.finished())
            continue;
        int room = 0;
        float* space = stream.inputSpace(room);
        ASSERT_GT(room, 0);
        const int n = std::min({room, frames - fed, 300});
        std::copy_n(ramp.begin() + 2 * fed, 2 * n, space);
        fed += n;
        stream.inputWritten(n, fed >= frames);
    }
    ASSERT_TRUE(restarted);
    // 5000 frames at half speed took 2500 input frames; the other 17500 at double speed give 8750.
    EXPECT_NEAR(double(out.size() / 2), 5000.0 + 8750.0, 2.0);
    for (size_t f = 1; f < out.size() / 2; ++f) {
        const float step = (out[f * 2] - out[(f - 1) * 2]) * 16384.0f;
        ASSERT_GE(step, 0.0f) << "frame " << f;
        ASSERT_LE(step, 2.0f + 1e-3f) << "frame " << f;
    }
    EXPECT_FLOAT_EQ(out[2 * 4999] * 16384.0f, 2499.5f);
    EXPECT_NEAR(out[out.size() - 2] * 16384.0f, float(frames - 1), 2.0f);
}

} // namespace AudioTimeStretchTests
