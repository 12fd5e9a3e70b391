// The spectrum model: its set-up, the spectrum and the averaged spectrum at the cursor, the triple
// buffer between the worker and the views, smoothing, the rows of the pane and the harmonics of
// the pitch.
#include "../fakes/MemorySampleSource.h"
#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/AnalyzerHoverRecord.h"
#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/PitchDataSource.h"
#include "Engine/analysis/SpectrumHarmonics.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/AnalyzerDisplayType.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace SpectrumModelTests {

constexpr int rate = 44100;

class FixedPitch : public PitchDataSource
{
public:
    double getPitchAtFrame(int) override { return 220.0; }
    double getSlicePitchAtFrame(int) override { return 220.0; }
    int getPitchWindowSize() override { return 1024; }
};

// The session's spectrum set-up: the HD analysis (8192 points, a 3680-frame window at 44.1 kHz).
struct Rig
{
    explicit Rig(std::vector<float> samples, double radiusHz = 100.0, bool smoothing = true)
        : source(std::move(samples), rate)
    {
        analyzer.configure(Options::AnalyzerData(), 1, rate);
        model.setup(&source, &analyzer, &pitch, true, 60.0, 0.2, radiusHz, smoothing);
    }
    MemorySampleSource source;
    FixedPitch pitch;
    FrequencyAnalyzer analyzer;
    FreqViewModelSpectrum model;
};

LinLogConverter logAxis(int rows)
{
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::logarithmicMode, false);
    axis.setRange(false, 16.0, 4186.0);
    axis.setNumPixels(rows);
    return axis;
}

TEST(SpectrumModel, SetUpAtTheSessionSettings)
{
    Rig rig(MemorySampleSource::harmonicTone(220.0, 1.0, rate));
    EXPECT_EQ(rig.analyzer.getFrameCount(), 3680);
    EXPECT_EQ(rig.model.getPrimaryState().getDefaultHop(), 735) << "min(3680 / 2, 44100 / 60)";
    EXPECT_EQ(rig.model.getAveragingLength(), 8820) << "0.2 s";
    EXPECT_EQ(rig.model.currentResult().values.size(), 4096u);
    // Sigma 100 Hz * 8192 / 44100 = 18.6 bins; 2 * ceil(3 sigma) + 1 taps.
    EXPECT_EQ(rig.model.getSmoother().getLength(), 2 * 56 + 1);

    Rig narrow(MemorySampleSource::harmonicTone(220.0, 1.0, rate), 0.0);
    EXPECT_EQ(narrow.model.getSmoother().getSigma(), 0.2) << "at least 0.2 bins";
    EXPECT_EQ(narrow.model.getSmoother().getLength(), 3) << "2 * ceil(0.6) + 1";
}

TEST(SpectrumModel, ComputesAtTheCursorAndAveraged)
{
    Rig rig(MemorySampleSource::sine(1000.0, 1.0, rate));
    for (bool averaged : {false, true}) {
        rig.model.compute(30000, rig.source.getFrameCount(), averaged);
        ASSERT_TRUE(rig.model.getPrimaryState().getHasResult()) << averaged;
        rig.model.publish();
        const SpectrumResult& r = rig.model.acquireResult();
        const double binWidth = rate / 8192.0;
        EXPECT_NEAR(r.maxIndex * binWidth, 1000.0, binWidth) << averaged;
        EXPECT_FLOAT_EQ(r.maxLevel, 0.0f) << "normalised";
        EXPECT_EQ(r.values[static_cast<size_t>(r.maxIndex)], r.maxLevel);
        EXPECT_EQ(r.minLevel, *std::min_element(r.values.begin(), r.values.end()));
        EXPECT_EQ(r.pitch, 220.0) << "the pitch source at the window's centre, or the mean of the columns'";
        EXPECT_NEAR(r.peak, 0.5, 0.001);
        EXPECT_LE(*std::max_element(r.smoothedValues.begin(), r.smoothedValues.end()), 1e-6f) << "smoothed, normalised";
        // The averaged spectrum covers the averaging length up to the frame, in whole columns of
        // 735 frames: the last one ends at ceil(30000 / 735) * 735.
        EXPECT_EQ(r.frameRange.end, averaged ? 41 * 735 : 30000) << averaged;
    }
}

TEST(SpectrumModel, TripleBufferHandOver)
{
    Rig rig(MemorySampleSource::harmonicTone(220.0, 1.0, rate));
    const int total = rig.source.getFrameCount();
    const SpectrumResult* first = &rig.model.acquireResult();
    EXPECT_EQ(&rig.model.acquireResult(), first) << "nothing new: the same buffer again";

    rig.model.compute(10000, total, false);
    rig.model.publish();
    rig.model.compute(20000, total, false);
    rig.model.publish();
    const SpectrumResult& newest = rig.model.acquireResult();
    EXPECT_EQ(newest.frameRange.end, 20000) << "the second publish replaced the first as the waiting one";
    EXPECT_NE(&newest, first);
    EXPECT_EQ(&rig.model.acquireResult(), &newest);

    // The worker goes on writing while the views keep their buffer.
    rig.model.compute(30000, total, false);
    EXPECT_EQ(rig.model.currentResult().frameRange.end, 20000);
    rig.model.publish();
    EXPECT_EQ(rig.model.acquireResult().frameRange.end, 30000);
}

TEST(SpectrumModel, SmoothingKernels)
{
    GaussFilterConv<float> smoother;
    smoother.generateGaussianKernel(18.6, 113);
    double sum = 0.0;
    for (float v : smoother.getKernel())
        sum += v;
    EXPECT_NEAR(sum, 1.0, 1e-5);
    EXPECT_EQ(smoother.getKernel()[0], smoother.getKernel()[112]) << "symmetric";

    aligned_vector<float> flat(200, -40.0f);
    aligned_vector<float> out;
    smoother.convolve(flat.data(), 200, out);
    ASSERT_EQ(out.size(), 200u);
    // Reflection at the ends keeps a constant spectrum constant.
    EXPECT_NEAR(out[0], -40.0f, 1e-3f);
    EXPECT_NEAR(out[199], -40.0f, 1e-3f);

    aligned_vector<float> peak(200, 0.0f);
    peak[100] = 1.0f;
    smoother.convolve(peak.data(), 200, out);
    EXPECT_NEAR(out[100], smoother.getKernel()[56], 1e-7f) << "centred on its input";

    GaussFilterConv<float> wide;
    wide.generateGaussianKernel(16.7, 101);
    aligned_vector<float> forty(40);
    for (int i = 0; i < 40; ++i)
        forty[static_cast<size_t>(i)] = static_cast<float>(i);
    wide.convolve(forty.data(), 40, out);
    EXPECT_EQ(std::vector<float>(out.begin(), out.end()), std::vector<float>(forty.begin(), forty.end()))
        << "101 taps on 40 bins: copied unchanged";
}

TEST(SpectrumModel, RowsAreMappedOncePerChange)
{
    Rig rig(MemorySampleSource::harmonicTone(220.0, 1.0, rate));
    SpectrogramColumnSettings settings;
    settings.pixelRows = 300;
    settings.bins = 4096;
    settings.sampleRate = rate;
    settings.axis = logAxis(300);
    rig.model.setColumnSettings(settings);
    rig.model.compute(30000, rig.source.getFrameCount(), false);
    rig.model.publish();
    SpectrumResult& r = rig.model.acquireResult();
    rig.model.mapToRows(r, rig.model.getRowMap());
    ASSERT_EQ(r.rowValues.size(), 300u);
    EXPECT_TRUE(r.rowsValid);
    const std::vector<float> rows(r.rowValues.begin(), r.rowValues.end());

    r.values.assign(r.values.size(), -99.0f);
    rig.model.mapToRows(r, rig.model.getRowMap());
    EXPECT_EQ(std::vector<float>(r.rowValues.begin(), r.rowValues.end()), rows) << "mapped only once";
    r.rowsValid = false;
    rig.model.mapToRows(r, rig.model.getRowMap());
    EXPECT_EQ(r.rowValues[150], -99.0f) << "mapped again after a change";
    EXPECT_FALSE(rig.model.mapSecondaryToRows(r, rig.model.getRowMap())) << "no second source";
}

// The readout under the pointer snaps to the nearest peak of the spectrum at the cursor; a flat
// spectrum (the digital silence a take often starts with, where the cursor stands after an open)
// has no peak: the readout keeps the pointer's own frequency instead of the last bin (22045 Hz at
// 44.1 kHz) at a level nobody measured.
TEST(SpectrumModel, TheHoverSnapsOnlyToASpectrumWithAPeak)
{
    std::vector<float> samples(size_t(rate / 2), 0.0f); // half a second of digital silence
    const std::vector<float> tone = MemorySampleSource::sine(1000.0, 1.0, rate);
    samples.insert(samples.end(), tone.begin(), tone.end());
    Rig rig(samples);
    SpectrogramColumnSettings settings;
    settings.pixelRows = 300;
    settings.bins = 4096;
    settings.sampleRate = rate;
    settings.axis = logAxis(300);
    rig.model.setColumnSettings(settings);
    Options::AnalyzerDisplayType display;

    const struct
    {
        const char* what;
        int computedAt; // the spectrum's window ends here (cursor + half a window)
        bool snaps;
    } cases[] = {
        {"the tone", 50000, true},
        {"the silence", 1840, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rig.model.compute(c.computedAt, rig.source.getFrameCount(), false);
        rig.model.publish();
        rig.model.acquireResult();
        for (int mode : {2, 3}) { // spectrogram, spectrogram and spectrum
            AnalyzerHoverRecord hover;
            hover.curves = &rig.model;
            hover.display = &display;
            hover.frequency = 1003.0;
            AnalyzerDisplayMode::get(mode)->snapHoverToCurve(hover);
            if (c.snaps) {
                EXPECT_EQ(hover.curveKind, 1) << mode;
                EXPECT_NEAR(hover.frequency, 1000.0, 6.0) << mode;
                EXPECT_GT(hover.level, -20.0) << mode;
            } else {
                EXPECT_EQ(hover.curveKind, 0) << mode;
                EXPECT_EQ(hover.frequency, 1003.0) << mode << ": the pointer's own frequency";
            }
        }
    }
}

TEST(SpectrumModel, HarmonicsOfThePitch)
{
    Rig rig(MemorySampleSource::harmonicTone(220.0, 1.0, rate));
    rig.model.compute(30000, rig.source.getFrameCount(), false);
    rig.model.publish();
    const SpectrumResult& r = rig.model.acquireResult();
    std::vector<std::pair<float, float>> all;
    ASSERT_TRUE(findSpectrumHarmonics(r, rig.analyzer, all, 0.0));
    // Harmonics of 220 Hz up to the last bin (22050 Hz): 100 of them.
    ASSERT_EQ(all.size(), 100u);
    EXPECT_FLOAT_EQ(all[2].first, 660.0f);
    EXPECT_GT(all[1].second, all[0].second) << "the second harmonic is the strongest";
    std::vector<std::pair<float, float>> loud;
    findSpectrumHarmonics(r, rig.analyzer, loud, -30.0);
    EXPECT_LT(loud.size(), all.size());
    for (const auto& h : loud)
        EXPECT_GE(h.second, -30.0f);

    SpectrumResult unpitched = r;
    unpitched.pitch = 0.0;
    std::vector<std::pair<float, float>> none;
    EXPECT_FALSE(findSpectrumHarmonics(unpitched, rig.analyzer, none, 0.0));
}

TEST(SpectrumModel, ASecondSourceForComparison)
{
    Rig rig(MemorySampleSource::sine(1000.0, 1.0, rate));
    MemorySampleSource other(MemorySampleSource::sine(2000.0, 1.0, rate), rate);
    rig.model.setDataSource(&rig.source, &other);
    ASSERT_NE(rig.model.getSecondaryState(), nullptr);
    rig.model.compute(30000, rig.source.getFrameCount(), false);
    rig.model.publish();
    const SpectrumResult& r = rig.model.acquireResult();
    ASSERT_EQ(r.secondaryValues.size(), r.values.size());
    const auto peak = std::max_element(r.secondaryValues.begin(), r.secondaryValues.end()) - r.secondaryValues.begin();
    EXPECT_NEAR(peak * rate / 8192.0, 2000.0, rate / 8192.0);
    rig.model.setDataSource(&rig.source, nullptr);
    EXPECT_EQ(rig.model.getSecondaryState(), nullptr);
}

} // namespace SpectrumModelTests
