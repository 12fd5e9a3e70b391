// The sound generator on known profiles: overtone counts and amplitude tables, the click track,
// sweeps (read back from the frequency track), the pass length and block sizes of a looping
// pass, sine phase at the start, pitch changes, cancelling, and normalising silence.
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/generator/SoundGenerator.h"
#include "Engine/generator/SoundGeneratorDataSource.h"
#include "Engine/generator/SoundGeneratorJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace SoundGeneratorTests {

Options::ToneGeneratorOptions profile(int type, double from, double to, double seconds)
{
    Options::ToneGeneratorOptions p;
    p.fundamentalType = type;
    p.fundamentalFrom = from;
    p.fundamentalTo = to;
    p.duration = seconds;
    p.sampleRate = 44100.0;
    return p;
}

TEST(SoundGenerator, OvertoneCountsAndAmplitudeTables)
{
    Options::ToneGeneratorOptions p = profile(0, 55.0, 220.0, 1.0);
    p.overtoneNumberType = 1; // up to the maximum
    SoundGenerator all;
    all.setupAndPrepare(p, 1, 0);
    EXPECT_EQ(all.getOvertoneCount(), 400u) << "400 x 55 = 22000 lies below 22050, 401 x 55 does not";
    SoundGenerator live;
    live.setMaxOvertones(200);
    live.setupAndPrepare(p, 1, 0);
    EXPECT_EQ(live.getOvertoneCount(), 200u);

    p.overtoneNumberType = 0;
    p.numHarmonics = 50;
    p.overtoneAmplitudeType = 1;
    p.harmonicAmplitudeDelta = -6.0;
    SoundGenerator perOvertone;
    perOvertone.setupAndPrepare(p, 1, 0);
    EXPECT_EQ(perOvertone.getOvertoneCount(), 24u) << "144 / 6 partials";
    const std::vector<double>& a = perOvertone.getAmplitudes();
    EXPECT_NEAR(a[1] / a[0], std::pow(10.0, -6.0 / 20.0), 1e-12);
    double sum = 0;
    for (double x : a)
        sum += x;
    EXPECT_NEAR(sum, 1.0, 1e-12) << "scaled to sum 1";

    p.harmonicAmplitudeDelta = 0.0;
    SoundGenerator flat;
    flat.setupAndPrepare(p, 1, 0);
    EXPECT_EQ(flat.getOvertoneCount(), 50u);
    EXPECT_DOUBLE_EQ(flat.getAmplitudes()[0], flat.getAmplitudes()[49]);

    // Half intensity per octave: 1 / k before scaling; the editor's update keeps it unscaled.
    p.overtoneAmplitudeType = 2;
    SoundGenerator editor;
    editor.setup(p, 1, true, 0);
    editor.updateHarmonics();
    EXPECT_DOUBLE_EQ(editor.getAmplitudes()[3], 0.25);
}

TEST(SoundGenerator, ClickTrackBeatsAndStrongClicks)
{
    Options::ToneGeneratorOptions p = profile(12, 1000.0, 500.0, 2.5);
    p.clickTempo = 120.0;
    p.beatsPerMeasure = 4;
    p.clickDuration = 10;
    p.magnitudeType = 2;
    SoundGenerator g;
    g.setupAndPrepare(p, 1, 0);
    const unsigned n = g.generateBlock(nullptr);
    ASSERT_EQ(n, 110250u);
    const double* out = g.getOutput().data();
    // Beats every 22050 samples; a click is a whole number of half periods of at least 10 ms:
    // 20 half periods of 1000 Hz = 441 samples, 10 of 500 Hz = 441 samples.
    for (int beat = 0; beat < 5; ++beat) {
        const size_t start = size_t(beat) * 22050;
        const double f = beat % 4 == 0 ? 1000.0 : 500.0;
        EXPECT_EQ(out[start], 0.0) << beat;
        EXPECT_NEAR(out[start + 5], std::sin(5 * 2 * M_PI * f / 44100.0), 1e-9) << beat;
        EXPECT_EQ(out[start + 441], 0.0) << beat;
        EXPECT_EQ(out[start + 10000], 0.0) << beat;
    }
}

// The per-sample fundamental of a whole pass.
std::vector<double> frequencyTrack(const Options::ToneGeneratorOptions& p)
{
    SoundGenerator g(0);
    g.enableFrequencyTrack(true);
    g.setupAndPrepare(p, 1, 0);
    std::vector<double> track;
    for (unsigned n; (n = g.generateBlock(nullptr)) > 0;) {
        track.insert(track.end(), g.getFrequencyTrack().begin(), g.getFrequencyTrack().begin() + n);
        g.commitBlock(n);
    }
    return track;
}

TEST(SoundGenerator, SweepsAndStepsFollowTheirCurves)
{
    Options::ToneGeneratorOptions sweep = profile(6, 110.0, 220.0, 1.0);
    sweep.returnToStart = true;
    sweep.overtoneNumberType = 0;
    sweep.numHarmonics = 1;
    std::vector<double> track = frequencyTrack(sweep);
    ASSERT_EQ(track.size(), 44100u);
    EXPECT_NEAR(track[0], 110.0, 1e-9);
    EXPECT_NEAR(track[22050], 220.0, 1e-6) << "the top at half of the sound";
    EXPECT_NEAR(track[44099], 110.0, 0.01);

    Options::ToneGeneratorOptions logSweep = profile(7, 110.0, 440.0, 1.0);
    logSweep.numHarmonics = 1;
    track = frequencyTrack(logSweep);
    EXPECT_NEAR(track[22050], 220.0, 0.01) << "half way in cents is the octave";

    Options::ToneGeneratorOptions scale = profile(2, 220.0, 440.0, 2.0);
    scale.numHarmonics = 1;
    track = frequencyTrack(scale);
    // Ten slots of 8820 samples with transitions of 2646: the first note is held 7497 samples,
    // note i >= 1 from 10143 + (i - 1) x 8820 for 6174 samples.
    const double notes[] = {220.0, 246.94, 277.18, 293.66, 329.63, 369.99, 415.30, 440.0};
    for (int i = 0; i < 8; ++i) {
        const size_t middle = i == 0 ? 4000 : size_t(10143 + 8820 * (i - 1) + 3087);
        EXPECT_NEAR(track[middle], notes[i], 0.05) << "note " << i;
    }
}

TEST(SoundGenerator, EveryPartialStartsInSinePhase)
{
    Options::ToneGeneratorOptions p = profile(0, 440.0, 440.0, 0.1);
    p.numHarmonics = 8;
    p.magnitudeType = 2;
    SoundGenerator g;
    g.setupAndPrepare(p, 1, 0);
    ASSERT_GT(g.generateBlock(nullptr), 0u);
    EXPECT_EQ(g.getOutput()[0], 0.0);
    EXPECT_GT(g.getOutput()[1], 0.0) << "and rises";
}

// A thousand partials (all below half the sample rate, so no fades) against their closed form
// sum_k a_k sin(2 pi k f t), the samples as floats: the sine the partials go through may be the
// vector layer's fast one, but what comes out must be what std::sin gives, to float rounding.
TEST(SoundGenerator, AThousandPartialsMatchTheirClosedFormToFloatRounding)
{
    Options::ToneGeneratorOptions p = profile(0, 20.0, 20.0, 0.5);
    p.sampleRate = 48000.0;
    p.numHarmonics = 1000;
    p.magnitudeType = 2;
    SoundGenerator g;
    g.setupAndPrepare(p, 1, 0);
    ASSERT_EQ(g.getOvertoneCount(), 1000u);
    const unsigned n = g.generateBlock(nullptr);
    ASSERT_EQ(n, 24000u);
    const std::vector<double>& a = g.getAmplitudes();
    const double w = 2.0 * M_PI * 20.0 / 48000.0;
    std::vector<double> reference(n, 0.0);
    double peak = 0.0;
    for (unsigned t = 0; t < n; ++t) {
        double sum = 0.0;
        for (unsigned k = 1; k <= 1000; ++k)
            sum += a[k - 1] * std::sin(std::fmod(double(k) * double(t), 2400.0) * w);
        reference[t] = sum;
        peak = std::max(peak, std::fabs(sum));
    }
    ASSERT_GT(peak, 0.0);
    // Float rounding at the peak: the float samples may differ from the rounded reference by one
    // step of the float grid there, no more.
    const double grain = peak * std::ldexp(1.0, -23);
    double worst = 0.0;
    unsigned worstAt = 0;
    for (unsigned t = 0; t < n; ++t) {
        const double error = std::fabs(double(g.getFloatOutput()[t]) - reference[t]);
        if (error > worst) {
            worst = error;
            worstAt = t;
        }
    }
    EXPECT_LE(worst, grain) << "sample " << worstAt << " of " << n << ", peak " << peak;
}

TEST(SoundGenerator, ALoopingPassIsAWholeNumberOfLiveBlocks)
{
    // 3 s at 44100 Hz with a 0.05 s fade (L = 2208): the pass is
    // ceil((132300 + 2 x 2208) / 4096) x 4096 = 139264 samples; every block commits 4096
    // samples except the last, which holds nothing back and commits 8192.
    Options::ToneGeneratorOptions p = profile(2, 220.0, 440.0, 3.0);
    SoundGenerator g;
    g.setLoop(true);
    SoundGeneratorJob job(&g, true);
    job.start(p, 1, 0);
    EXPECT_EQ(g.getFadeLength(), 2208);
    EXPECT_EQ(g.getCapacity(), 4096u + 2 * 2208u);
    EXPECT_EQ(g.getTotalSamples(), 139264u);
    std::vector<unsigned> blocks;
    for (unsigned n; (n = job.generateNextBlock(nullptr)) > 0;)
        blocks.push_back(n);
    ASSERT_EQ(blocks.size(), 33u);
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
        EXPECT_EQ(blocks[i], 4096u) << i;
    EXPECT_EQ(blocks.back(), 8192u);

    // Through the data source in reads of 512: the sound restarts after 139264 samples and a read
    // never fails.
    Options::ToneGeneratorOptions playing = p;
    SoundGeneratorDataSource source(&playing);
    source.start();
    std::vector<float> buffer(512);
    int position = 0;
    for (int read = 0; read < 2 * 139264 / 512 + 10; ++read)
        ASSERT_TRUE(source.readNext(buffer.data(), 512, &position)) << read;
    EXPECT_EQ(position, (2 * 139264 / 512 + 10) * 512);
}

TEST(SoundGenerator, ConstantPitchChangesGlideUnlessBelowOneCent)
{
    Options::ToneGeneratorOptions p = profile(0, 220.0, 220.0, 1.0);
    SoundGenerator g;
    g.setupAndPrepare(p, 1, 0);
    Options::ToneGeneratorOptions tiny = p;
    tiny.fundamentalFrom = 220.05;
    EXPECT_FALSE(g.changeFundamental(tiny));
    EXPECT_EQ(g.getOptions().fundamentalFrom, 220.0) << "nothing changed";

    Options::ToneGeneratorOptions fifth = p;
    fifth.fundamentalFrom = 330.0;
    ASSERT_TRUE(g.changeFundamental(fifth));
    EXPECT_EQ(g.getNominalSamples(), 11025u) << "a glide of 0.25 s";
    g.enableFrequencyTrack(true);
    g.prepare(0.25); // the track needs its buffer; prepare again for the same glide
    ASSERT_TRUE(g.changeFundamental(p)); // back from 330 to 220
    std::vector<double> track;
    for (unsigned n; (n = g.generateBlock(nullptr)) > 0;) {
        track.insert(track.end(), g.getFrequencyTrack().begin(), g.getFrequencyTrack().begin() + n);
        g.commitBlock(n);
    }
    ASSERT_FALSE(track.empty());
    EXPECT_NEAR(track.front(), 330.0, 0.01);
    EXPECT_NEAR(track.back(), 220.0, 0.01);
}

class CancelAtFirstReport : public WaveViewLoadListener
{
public:
    bool onLoadProgress(double percent) override
    {
        ++reports;
        last = percent;
        return false;
    }
    int reports = 0;
    double last = -1;
};

TEST(SoundGenerator, CancelEmptyPassAndSilentNormalisation)
{
    Options::ToneGeneratorOptions p = profile(0, 220.0, 220.0, 1.0);
    SoundGenerator g;
    SoundGeneratorJob job(&g, false);
    job.start(p, 1, 0);
    CancelAtFirstReport cancel;
    EXPECT_EQ(job.generateNextBlock(&cancel), 0u);
    EXPECT_GE(cancel.reports, 1);
    EXPECT_EQ(g.getRemainingSamples(), 44100u) << "a cancelled block keeps what is left";

    p.duration = 0.0;
    job.start(p, 1, 0);
    EXPECT_EQ(job.generateNextBlock(nullptr), 0u) << "an empty pass";

    // A level of -6.02 dB: every block peaks at about 0.5.
    p.duration = 1.0;
    p.fromMagnitude = -6.02;
    SoundGenerator live;
    SoundGeneratorJob liveJob(&live, true);
    liveJob.start(p, 1, 0);
    for (int b = 0; b < 5; ++b) {
        const unsigned n = liveJob.generateNextBlock(nullptr);
        float peak = 0;
        for (unsigned i = 0; i < n; ++i)
            peak = std::max(peak, std::fabs(liveJob.getOutput()[i]));
        EXPECT_NEAR(peak, 0.5, 0.001) << b;
    }

    // Silence (every partial at amplitude 0) normalised before or after the filter stage, whole
    // or in chunks, stays silence: no division by a zero peak.
    for (int magnitude : {0, 1}) {
        for (bool chunks : {false, true}) {
            Options::ToneGeneratorOptions silent = profile(0, 220.0, 220.0, 0.5);
            silent.overtoneAmplitudeType = 4; // custom, and no custom values
            silent.magnitudeType = magnitude;
            silent.compressDynamicRange = chunks;
            SoundGenerator s;
            SoundGeneratorJob sJob(&s, false);
            sJob.start(silent, 1, 0);
            const unsigned n = sJob.generateNextBlock(nullptr);
            ASSERT_EQ(n, 22050u);
            for (unsigned i = 0; i < n; ++i) {
                ASSERT_TRUE(std::isfinite(sJob.getOutput()[i])) << magnitude << chunks << " at " << i;
                ASSERT_EQ(sJob.getOutput()[i], 0.0f);
            }
        }
    }
}

} // namespace SoundGeneratorTests
