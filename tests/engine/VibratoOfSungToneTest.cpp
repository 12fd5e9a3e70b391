// The vibrato analysis of a whole recording, from the sound through the pitch cache: a sung tone
// with vibrato is found at its rate and extent, clean and in white noise at 10 dB SNR.
#include "PitchCacheTestSupport.h"

#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/VibratoDisplaySettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace VibratoOfSungToneTests {

using namespace PitchCacheTestSupport;

constexpr double centre = 220.0;
constexpr double vibratoRate = 5.5;   // Hz
constexpr double vibratoExtent = 50.0; // cents, half the swing
constexpr double seconds = 4.0;

double trueF0(double t)
{
    return centre * std::exp2(vibratoExtent / 1200.0 * std::sin(2.0 * std::numbers::pi * vibratoRate * t));
}

// 20 harmonics falling by 6 dB per octave, the phase integrated from the vibrato contour, plus
// white Gaussian noise snrDb below the tone's RMS (no noise when snrDb is infinite). The noise is
// drawn from a fixed seed by Box-Muller, so the samples are the same on every run.
std::vector<float> sungTone(double snrDb)
{
    const size_t n = static_cast<size_t>(seconds * rate);
    std::vector<double> x(n);
    double phase = 0.0;
    double power = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double v = 0.0;
        for (int k = 1; k <= 20; ++k)
            v += std::sin(k * phase) / k;
        x[i] = 0.2 * v;
        power += x[i] * x[i];
        phase += 2.0 * std::numbers::pi * trueF0(static_cast<double>(i) / rate) / rate;
    }
    if (std::isfinite(snrDb)) {
        const double sigma = std::sqrt(power / n) * std::pow(10.0, -snrDb / 20.0);
        std::mt19937_64 random(52);
        const auto uniform = [&] { return (static_cast<double>(random() >> 11) + 0.5) / 9007199254740992.0; };
        for (size_t i = 0; i < n; ++i)
            x[i] += sigma * std::sqrt(-2.0 * std::log(uniform())) * std::cos(2.0 * std::numbers::pi * uniform());
    }
    return std::vector<float>(x.begin(), x.end());
}

TEST(VibratoOfSungTone, FoundAtItsRateAndExtentCleanAndInNoise)
{
    struct Case
    {
        const char* name;
        double snrDb;
        double extentTolerance; // cents
    };
    // The extent of a cycle is half the distance between the extreme pitches of two half-waves.
    // Without noise the averaging over the analysis window leaves it almost a cent short; noise
    // on the pitch line pushes each extreme outwards, which here about makes up for that.
    const Case cases[] = {{"clean", INFINITY, 1.0}, {"white noise 10 dB", 10.0, 1.0}};
    for (const Case& c : cases) {
        MemorySampleSource source(sungTone(c.snrDb), rate);
        PitchCache cache(&source, 2, nullptr);
        bool finished = false;
        QObject::connect(&cache, &PitchCache::updateFinished, [&] { finished = true; });
        cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
        cache.recompute(false);
        ASSERT_TRUE(runEventsUntil([&] { return finished; })) << c.name;

        // The pitch line is right: every slice whose window lies inside the tone is voiced and
        // within 50 cents.
        const PitchTrack& track = cache.getTrack();
        const int first = (window + hop - 1) / hop;
        const int last = track.size() - 1;
        int wrong = 0;
        for (int i = first; i < last; ++i) {
            const double f = track.pitch[static_cast<size_t>(i)];
            const double t = (static_cast<double>(i) * hop - window / 2.0) / rate;
            if (!(f > 0.0) || std::fabs(1200.0 * std::log2(f / trueF0(t))) > 50.0)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.name;

        // One unbroken run of cycles over the tone: one per half-wave from the third on, about 11
        // per second (the mean's lag at the ends gives none).
        const VibratoAnalysis& vibrato = cache.getVibrato();
        double rates = 0.0;
        double extents = 0.0;
        int cycles = 0;
        for (size_t k = 0; k < vibrato.getCycleRates().size(); ++k) {
            EXPECT_GT(vibrato.getCycleRates()[k], 0.0) << c.name << ": a break at cycle " << k;
            rates += vibrato.getCycleRates()[k];
            extents += vibrato.getCycleExtents()[k];
            ++cycles;
        }
        ASSERT_GE(cycles, 36) << c.name;
        EXPECT_NEAR(rates / cycles, vibratoRate, 0.02) << c.name;
        EXPECT_NEAR(extents / cycles, vibratoExtent, c.extentTolerance) << c.name;
    }
}

} // namespace VibratoOfSungToneTests
