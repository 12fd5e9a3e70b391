// A generated tone never reaches full scale, and what keeps it below leaves its harmonics' levels
// to each other as the settings make them. A table of tone settings (harmonic counts, amplitude
// slopes, vibrato, fundamentals, levels, resonances with normalising before them or none) is
// rendered as Generate renders it (the whole sound in one pass) and as live playback does (blocks
// of 4096 through the looping data source). At the default level of 0 dB the peak lies just below
// full scale, and no sample rounds to full scale at the 16 bits a take is recorded with. The
// harmonics' levels are read from the power spectrum of a stretch after the start, summed over each
// harmonic's band so that a vibrato's spread counts with it.
#include "Engine/generator/SoundGeneratorDataSource.h"
#include "engine/generator/GeneratedSound.h"
#include "platform/vector/RealFftPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace SoundGeneratorPeakTests {

using GeneratedSound::peak;
using GeneratedSound::resonance;

constexpr double rate = 44100.0;
constexpr int fftOrder = 16;
constexpr size_t fftSize = size_t(1) << fftOrder;
constexpr size_t stretchStart = 11025; // a quarter of a second in: the partials have settled

struct Case
{
    const char* what;
    double f0;
    int harmonics; // 0: every harmonic up to the top of the band
    int amplitudeType;
    double delta; // dB per octave or per overtone
    double vibratoHz;
    double vibratoCents;
    int magnitudeType;
    double level; // dB
    std::vector<Options::FilterParam> resonances;
};

Options::ToneGeneratorOptions profileOf(const Case& c)
{
    Options::ToneGeneratorOptions p;
    p.fundamentalType = 0;
    p.fundamentalFrom = c.f0;
    p.fundamentalTo = 2 * c.f0;
    p.duration = 2.0;
    p.sampleRate = rate;
    p.overtoneNumberType = c.harmonics > 0 ? 0 : 1;
    p.numHarmonics = std::max(c.harmonics, 1);
    p.overtoneAmplitudeType = c.amplitudeType;
    p.harmonicAmplitudeDelta = c.delta;
    if (c.vibratoHz > 0.0)
        p.SineWaveParams[0] = Options::SineWaveParam(true, c.vibratoHz, c.vibratoCents);
    p.magnitudeType = c.magnitudeType;
    p.fromMagnitude = c.level;
    if (!c.resonances.empty()) {
        p.applyFormantFilter = true;
        p.DefaultNode.filters = c.resonances;
        p.numVisibleFilterParams = int(c.resonances.size());
    }
    return p;
}

// The sound's duration as live playback plays it.
std::vector<float> renderLive(const Options::ToneGeneratorOptions& p)
{
    Options::ToneGeneratorOptions playing = p;
    SoundGeneratorDataSource source(&playing);
    source.start();
    std::vector<float> out(size_t(p.duration * rate));
    int position = 0;
    EXPECT_TRUE(source.readNext(out.data(), int(out.size()), &position));
    return out;
}

// Samples that a 16-bit take holds at full scale (the tone-generator recorder's rounding).
int atFullScale(const std::vector<float>& x)
{
    int count = 0;
    for (float v : x) {
        const long s = std::lround(double(v) * 32768.0);
        count += s >= 32767 || s <= -32768 ? 1 : 0;
    }
    return count;
}

// Level in dB of harmonics 1 .. count relative to the fundamental: the power of a Hann-windowed
// stretch summed over each harmonic's band, half a fundamental to either side.
std::vector<double> harmonicLevels(const std::vector<float>& x, double f0, int count)
{
    std::vector<double> windowed(fftSize);
    for (size_t n = 0; n < fftSize; ++n)
        windowed[n] = double(x[stretchStart + n]) * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(n) / fftSize));
    vec::RealFftPlan<double> fft;
    EXPECT_TRUE(fft.init(fftOrder, vec::FftScaling::NoScaling));
    std::vector<double> spectrum(fftSize + 2);
    fft.forwardCCS(windowed.data(), spectrum.data());
    const double binHz = rate / double(fftSize);
    std::vector<double> power(size_t(count) + 1, 0.0);
    for (size_t bin = 1; bin <= fftSize / 2; ++bin) {
        const long k = std::lround(double(bin) * binHz / f0);
        if (k >= 1 && k <= count)
            power[size_t(k)] += spectrum[2 * bin] * spectrum[2 * bin] + spectrum[2 * bin + 1] * spectrum[2 * bin + 1];
    }
    std::vector<double> levels;
    for (int k = 1; k <= count; ++k)
        levels.push_back(10.0 * std::log10(power[size_t(k)] / power[1]));
    return levels;
}

// The levels of the same tone far below full scale, where nothing but its settings shapes it.
std::vector<double> quietLevels(const Case& c, int count)
{
    Options::ToneGeneratorOptions quiet = profileOf(c);
    quiet.magnitudeType = 0;
    quiet.fromMagnitude = -30.0;
    return harmonicLevels(GeneratedSound::render(quiet), c.f0, count);
}

// The levels the amplitude table gives, relative to the fundamental.
std::vector<double> tableLevels(const Options::ToneGeneratorOptions& p, int count)
{
    SoundGenerator g;
    g.setupAndPrepare(p, 1, 0);
    const std::vector<double>& a = g.getAmplitudes();
    std::vector<double> levels;
    for (int k = 1; k <= count; ++k)
        levels.push_back(20.0 * std::log10(a[size_t(k) - 1] / a[0]));
    return levels;
}

TEST(SoundGeneratorPeak, ToneSettingsStayBelowFullScaleWithTheirHarmonicsLevels)
{
    const std::vector<Options::FilterParam> vowelA = {resonance(800.0, 80.0, 1.0), resonance(1150.0, 90.0, 1.0),
                                                      resonance(2900.0, 120.0, 1.0), resonance(3900.0, 130.0, 1.0),
                                                      resonance(4950.0, 140.0, 1.0)};
    const Case cases[] = {
        {"the default tone: 220 Hz, 12 harmonics at half intensity per octave, vibrato 5 Hz / 50 cents", 220.0, 12, 2,
         -6.02, 5.0, 50.0, 0, 0.0, {}},
        {"a steady 220 Hz, 12 harmonics at half intensity per octave", 220.0, 12, 2, -6.02, 0.0, 0.0, 0, 0.0, {}},
        {"110 Hz, 24 harmonics tilted -3 dB per octave", 110.0, 24, 0, -3.0, 0.0, 0.0, 0, 0.0, {}},
        {"165 Hz, 16 harmonics at -2 dB per overtone, vibrato 5.5 Hz / 25 cents", 165.0, 16, 1, -2.0, 5.5, 25.0, 0,
         0.0, {}},
        {"330 Hz, 8 flat harmonics, vibrato 6 Hz / 30 cents", 330.0, 8, 3, 0.0, 6.0, 30.0, 0, 0.0, {}},
        {"440 Hz, every harmonic up to the top of the band", 440.0, 0, 2, -6.02, 0.0, 0.0, 0, 0.0, {}},
        {"880 Hz, 6 harmonics, vibrato 5 Hz / 50 cents", 880.0, 6, 2, -6.02, 5.0, 50.0, 0, 0.0, {}},
        {"220 Hz at a level of -6 dB", 220.0, 12, 2, -6.02, 5.0, 50.0, 0, -6.0, {}},
        {"the vowel /a/ on 220 Hz, normalised before its resonances", 220.0, 12, 2, -6.02, 0.0, 0.0, 1, 0.0, vowelA},
        {"220 Hz, not normalised, a resonance of gain 3 on the 6th harmonic", 220.0, 12, 3, 0.0, 0.0, 0.0, 2, 0.0,
         {resonance(1320.0, 60.0, 3.0)}},
    };
    const double ceilingDb = 20.0 * std::log10(SoundGenerator::peakCeiling);
    for (const Case& c : cases) {
        const Options::ToneGeneratorOptions p = profileOf(c);
        // The harmonics compared: those of the settings up to the 12th.
        const int compared = std::min(c.harmonics > 0 ? c.harmonics : 12, 12);
        const std::vector<double> expected = c.resonances.empty() ? tableLevels(p, compared) : quietLevels(c, compared);
        for (const bool live : {false, true}) {
            const std::string what = std::string(c.what) + (live ? ", live" : ", generated");
            const std::vector<float> x = live ? renderLive(p) : GeneratedSound::render(p);
            ASSERT_EQ(x.size(), size_t(2 * rate)) << what;
            EXPECT_EQ(atFullScale(x), 0) << what;
            EXPECT_LE(peak(x), float(SoundGenerator::peakCeiling)) << what;
            // The level the settings ask for, no lower than needed: 0 dB is just below full
            // scale, and a sound that would rise above it is brought down to just below.
            EXPECT_NEAR(20.0 * std::log10(peak(x)), std::min(c.level, ceilingDb), 0.01) << what;
            const std::vector<double> levels = harmonicLevels(x, c.f0, compared);
            for (int k = 2; k <= compared; ++k)
                EXPECT_NEAR(levels[size_t(k) - 1], expected[size_t(k) - 1], 0.3) << what << ", harmonic " << k;
        }
    }
}

} // namespace SoundGeneratorPeakTests
