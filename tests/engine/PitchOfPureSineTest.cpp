// The pitch line of a pure sine through the pitch cache at the default settings: the sine has one
// partial and nothing else, so every slice must show that partial, never a subharmonic whose only
// support is the partial itself plus the leakage of the analysis window around it.
#include "PitchCacheTestSupport.h"

#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/VibratoDisplaySettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace PitchOfPureSineTests {

using namespace PitchCacheTestSupport;

std::vector<float> sine(double frequency, int sampleRate, double seconds)
{
    std::vector<float> x(static_cast<size_t>(seconds * sampleRate));
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate));
    return x;
}

TEST(PitchOfPureSine, EverySliceShowsTheSineItselfAcrossTheRange)
{
    const double frequencies[] = {70.0, 100.0, 147.0, 220.0, 330.0, 440.0, 660.0, 880.0, 1200.0};
    for (int sampleRate : {44100, 48000}) {
        for (double frequency : frequencies) {
            SCOPED_TRACE(testing::Message() << frequency << " Hz at " << sampleRate << " Hz");
            MemorySampleSource source(sine(frequency, sampleRate, 1.5), sampleRate);
            PitchCache cache(&source, 2, nullptr);
            bool finished = false;
            QObject::connect(&cache, &PitchCache::updateFinished, [&] { finished = true; });
            cache.setAnalyzerData(Options::AnalyzerData(), Options::VibratoDisplaySettings(), false);
            cache.recompute(false);
            ASSERT_TRUE(runEventsUntil([&] { return finished; }));

            // Every slice whose analysis window lies inside the tone is voiced and within 50 cents.
            const PitchTrack& track = cache.getTrack();
            const int hop = cache.getHop();
            const int first = (cache.getWindowLength() + hop - 1) / hop;
            const int last = track.size() - 1;
            ASSERT_GT(last - first, 50);
            int wrong = 0;
            double firstWrong = 0.0;
            for (int i = first; i < last; ++i) {
                const double f = track.pitch[static_cast<size_t>(i)];
                if (!(f > 0.0) || std::fabs(1200.0 * std::log2(f / frequency)) > 50.0) {
                    if (wrong++ == 0)
                        firstWrong = f;
                }
            }
            EXPECT_EQ(wrong, 0) << "of " << last - first << " slices; the first wrong one shows " << firstWrong
                                << " Hz";
        }
    }
}

} // namespace PitchOfPureSineTests
