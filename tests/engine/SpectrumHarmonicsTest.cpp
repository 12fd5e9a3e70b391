// The harmonics read off a spectrum: on a synthetic spectrum whose harmonic k of a known pitch
// stands at -6k dB in its own bin, which harmonics are listed (nearest bin, the threshold, the
// stop before the last bin) and when nothing can be read (no pitch, a spectrum of another size).
#include "Engine/analysis/FFTPointsBase.h"
#include "Engine/analysis/SpectrumHarmonics.h"
#include "Engine/analysis/SpectrumResult.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace SpectrumHarmonicsTests {

using Harmonics = std::vector<std::pair<float, float>>;

// 100 bins of 10 Hz: bin b holds b * 10 Hz; bin 99 (990 Hz) is the last.
FFTPointsBase grid()
{
    FFTPointsBase g;
    g.binWidth = 10.0;
    g.binsPerHz = 0.1;
    g.halfPoints = 100;
    return g;
}

/// -100 dB everywhere but at the nearest bin of each harmonic k of f0, which reads -6k dB.
SpectrumResult spectrumOf(double f0, int bins = 100)
{
    SpectrumResult s;
    s.values.assign(static_cast<size_t>(bins), -100.0f);
    s.pitch = f0;
    for (int k = 1; f0 > 0.0; ++k) {
        const long bin = std::lround(k * f0 * 0.1);
        if (bin >= bins)
            break;
        s.values[static_cast<size_t>(bin)] = -6.0f * static_cast<float>(k);
    }
    return s;
}

TEST(SpectrumHarmonics, ListsTheLevelOfTheBinNearestEachHarmonicBelowTheLastBin)
{
    struct Case
    {
        const char* name;
        double f0;
        double threshold;
        Harmonics expected;
    };
    const Case cases[] = {
        {"harmonic series up to the bin before the last",
         100.0,
         0.0,
         {{100, -6}, {200, -12}, {300, -18}, {400, -24}, {500, -30}, {600, -36}, {700, -42}, {800, -48}, {900, -54}}},
        {"a threshold keeps the harmonics that reach it", 100.0, -30.0,
         {{100, -6}, {200, -12}, {300, -18}, {400, -24}, {500, -30}}},
        {"off-grid pitch reads the nearest bins", 104.0, -20.0, {{104, -6}, {208, -12}, {312, -18}}},
        {"the harmonic in the last bin is not listed", 330.0, 0.0, {{330, -6}, {660, -12}}},
        {"a fundamental in the last bin lists nothing", 990.0, 0.0, {}},
        {"beyond the spectrum lists nothing", 5000.0, 0.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harmonics found{{1.0f, 1.0f}}; // emptied first
        ASSERT_TRUE(findSpectrumHarmonics(spectrumOf(c.f0), grid(), found, c.threshold));
        EXPECT_EQ(found, c.expected);
    }
}

TEST(SpectrumHarmonics, FailsWithoutPitchOrWithASpectrumOfAnotherSize)
{
    struct Case
    {
        const char* name;
        SpectrumResult state;
    };
    SpectrumResult noPitch = spectrumOf(100.0);
    noPitch.pitch = 0.0;
    SpectrumResult negative = spectrumOf(100.0);
    negative.pitch = -100.0;
    SpectrumResult undefined = spectrumOf(100.0);
    undefined.pitch = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"no fundamental", noPitch},
        {"negative fundamental", negative},
        {"undefined fundamental", undefined},
        {"one bin short", spectrumOf(100.0, 99)},
        {"empty spectrum", spectrumOf(100.0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harmonics found{{1.0f, 1.0f}};
        EXPECT_FALSE(findSpectrumHarmonics(c.state, grid(), found, 0.0));
        EXPECT_TRUE(found.empty());
    }
}

} // namespace SpectrumHarmonicsTests
