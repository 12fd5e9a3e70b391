// The generator's resonances: a filter on a harmonic raises it by the filter's gain times the
// resonance's own height (about frequency / bandwidth) for every filter model, and less the further
// a harmonic lies from it; the built-in /a/ profile's resonances of gain 1.0 shape its harmonics; a
// path of two nodes moves the resonance along the sound, and the loudness is normalised before or
// after the resonances as the profile says.
#include "engine/generator/BuiltInToneProfiles.h"
#include "engine/generator/GeneratedSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace SoundGeneratorResonancesTests {

using GeneratedSound::peak;
using GeneratedSound::render;
using GeneratedSound::renderUnlimited;
using GeneratedSound::resonance;

constexpr double rate = 44100.0;
constexpr double f0 = 220.0;

// A steady 220 Hz tone of 12 equally strong harmonics, not normalised.
Options::ToneGeneratorOptions tone(double seconds)
{
    Options::ToneGeneratorOptions p;
    p.fundamentalType = 0;
    p.fundamentalFrom = f0;
    p.fundamentalTo = 2 * f0;
    p.duration = seconds;
    p.sampleRate = rate;
    p.numHarmonics = 12;
    p.overtoneAmplitudeType = 3;
    p.magnitudeType = 2;
    return p;
}

// Level in dB of harmonic k over [begin, begin + count): a whole number of periods, so the
// harmonics are orthogonal.
double levelDb(const std::vector<float>& x, int k, size_t begin, size_t count)
{
    std::complex<double> sum;
    const double w = 2.0 * std::numbers::pi * k * f0 / rate;
    for (size_t n = 0; n < count; ++n)
        sum += double(x[begin + n]) * std::polar(1.0, -w * double(n));
    return 20.0 * std::log10(2.0 * std::abs(sum) / double(count));
}

TEST(SoundGeneratorResonances, AResonanceRaisesItsHarmonicByItsGainTimesItsOwnHeightInEveryModel)
{
    // The resonances raise this tone far above full scale, where the job would bring the whole
    // sound down: their rise is measured on the generator's own samples.
    Options::ToneGeneratorOptions off = tone(1.0);
    const std::vector<float> plain = renderUnlimited(off);
    ASSERT_EQ(plain.size(), 44100u);

    // A resonance of 1320 Hz and 60 Hz rises 22 times (26.8 dB) over its surroundings, as a pole
    // pair of that frequency and bandwidth does over 0 Hz; the gain is a factor on that height.
    const double ownHeight = 6 * f0 / 60.0;
    struct Case
    {
        int model;
        double gain;
    };
    const Case cases[] = {{0, 3.0}, {1, 3.0}, {2, 3.0}, {3, 3.0}, {1, 0.5}, {3, 0.25}, {0, 1.0}, {1, 1.0}, {2, 1.0}};
    for (const Case& c : cases) {
        Options::ToneGeneratorOptions p = tone(1.0);
        p.formantModelType = c.model;
        p.DefaultNode.filters = {resonance(6 * f0, 60.0, c.gain), resonance(8000.0, 60.0, 5.0)};
        p.DefaultNode.filters[1].enabled = false;
        p.numVisibleFilterParams = 1;

        // Resonances present but not applied: the very same samples.
        EXPECT_EQ(renderUnlimited(p), plain) << c.model;

        p.applyFormantFilter = true;
        const std::vector<float> shaped = renderUnlimited(p);
        ASSERT_EQ(shaped.size(), plain.size());
        const auto rise = [&](int k) { return levelDb(shaped, k, 0, 44100) - levelDb(plain, k, 0, 44100); };
        // 0.5 dB leaves room for frequency / bandwidth standing for the exact height (0.01 dB)
        // and the float samples.
        EXPECT_NEAR(rise(6), 20.0 * std::log10(c.gain * ownHeight), 0.5) << "model " << c.model << " gain " << c.gain;
        // Away from the centre the rise falls off on both sides, and five harmonics away (1100 Hz,
        // eighteen bandwidths) every model is within 1 dB of flat.
        for (int k = 6; k > 1; --k)
            EXPECT_LE(rise(k - 1), rise(k) + 0.05) << "model " << c.model << " gain " << c.gain << " harmonic " << k - 1;
        for (int k = 6; k < 12; ++k)
            EXPECT_LE(rise(k + 1), rise(k) + 0.05) << "model " << c.model << " gain " << c.gain << " harmonic " << k + 1;
        for (int k : {1, 11, 12})
            EXPECT_NEAR(rise(k), 0.0, 1.0) << "model " << c.model << " gain " << c.gain << " harmonic " << k;
    }
}

// "Default Settings", the built-in /a/ on 220 Hz, applies five resonances of gain 1.0 (800, 1150,
// 2900, 3900 and 4950 Hz): its harmonics near the first two stand out against the tone without
// them, the fundamental and the second harmonic, far below, keep their relation.
TEST(SoundGeneratorResonances, TheBuiltInVowelProfileIsShapedByItsResonances)
{
    Options::ToneGeneratorOptions vowel;
    for (const auto& [name, profile] : BuiltInToneProfiles::profiles())
        if (name == "Default Settings")
            vowel = profile;
    ASSERT_TRUE(vowel.applyFormantFilter);
    ASSERT_EQ(vowel.DefaultNode.filters.size(), 5u);
    vowel.duration = 1.0;
    vowel.sampleRate = rate;
    const std::vector<float> shaped = render(vowel);
    Options::ToneGeneratorOptions plainProfile = vowel;
    plainProfile.applyFormantFilter = false;
    const std::vector<float> plain = render(plainProfile);
    ASSERT_EQ(shaped.size(), plain.size());
    ASSERT_EQ(shaped.size(), 44100u);

    // Levels relative to the fundamental: the whole sound is normalised either way.
    const auto relative = [&](const std::vector<float>& x, int k) {
        return levelDb(x, k, 0, 44100) - levelDb(x, 1, 0, 44100);
    };
    const auto lift = [&](int k) { return relative(shaped, k) - relative(plain, k); };
    std::string table;
    for (int k = 1; k <= 12; ++k)
        table += "h" + std::to_string(k) + " " + std::to_string(lift(k)) + " dB\n";
    EXPECT_NEAR(lift(2), 0.0, 0.5) << table;
    EXPECT_GT(lift(4), 3.0) << "880 Hz, 80 Hz above the first resonance\n" << table;
    EXPECT_GT(lift(5), 6.0) << "1100 Hz, 50 Hz below the second resonance\n" << table;
    EXPECT_GT(lift(5), lift(7) + 3.0) << "1540 Hz lies between the resonances\n" << table;
}

TEST(SoundGeneratorResonances, APathOfTwoNodesMovesTheResonanceAlongTheSound)
{
    Options::ToneGeneratorOptions p = tone(2.0);
    p.applyFormantFilter = true;
    p.formantModelType = 3;
    p.DefaultNode.filters = {resonance(3 * f0, 60.0, 4.0)};
    p.numVisibleFilterParams = 1;
    FormantPathNode first;
    first.timeFraction = 0.0;
    first.filters = {resonance(3 * f0, 60.0, 4.0)};
    FormantPathNode second = first;
    second.timeFraction = 0.5;
    second.filters[0].frequency = 8 * f0;
    p.Nodes = {first, second};
    const std::vector<float> x = render(p);
    ASSERT_EQ(x.size(), 88200u);

    // Half a second at each end: before the second node, and after its transition (30 % of the
    // rest of the sound). The moving resonance keeps its 60 Hz bandwidth, so its height, gain x
    // frequency / bandwidth, grows from 44 at 660 Hz to 117 at 1760 Hz; 1 dB leaves room for its
    // skirt on the other harmonic (below 0.7 dB).
    const size_t window = 22050;
    const double start3 = levelDb(x, 3, 0, window);
    const double start8 = levelDb(x, 8, 0, window);
    const double end3 = levelDb(x, 3, x.size() - window, window);
    const double end8 = levelDb(x, 8, x.size() - window, window);
    EXPECT_NEAR(start3 - start8, 20.0 * std::log10(4.0 * 3 * f0 / 60.0), 1.0);
    EXPECT_NEAR(end8 - end3, 20.0 * std::log10(4.0 * 8 * f0 / 60.0), 1.0);
}

TEST(SoundGeneratorResonances, LoudnessIsNormalisedBeforeOrAfterTheResonances)
{
    Options::ToneGeneratorOptions p = tone(0.5);
    p.formantModelType = 1;
    p.DefaultNode.filters = {resonance(6 * f0, 60.0, 3.0)};
    p.numVisibleFilterParams = 1;
    // A level low enough that the resonance's rise stays below full scale.
    p.fromMagnitude = -20.0;
    const float target = float(std::pow(10.0, -20.0 / 20.0));
    const float plainPeak = peak(renderUnlimited(p));
    p.applyFormantFilter = true;
    const float shapedPeak = peak(renderUnlimited(p));
    ASSERT_GT(shapedPeak, plainPeak * 1.2f) << "the resonance adds to the peak";

    // After: the shaped sound peaks at the target. Before: the sound without resonances does,
    // and the resonances then raise it as they did unnormalised (to float rounding of the peaks).
    p.magnitudeType = 0;
    EXPECT_NEAR(peak(render(p)), target, 1e-4);
    p.magnitudeType = 1;
    EXPECT_NEAR(peak(render(p)), target * shapedPeak / plainPeak, 1e-3);
    for (bool chunks : {false, true}) {
        p.compressDynamicRange = chunks;
        p.breathiness = 30.0;
        const std::vector<float> x = render(p);
        for (float v : x)
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_GT(peak(x), target * 1.05f) << "breath mixed in, chunks " << chunks;
    }
}

} // namespace SoundGeneratorResonancesTests
