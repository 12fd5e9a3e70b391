// The peak under a picked place of a spectrum: the loudest bin drawn at the picked row, the snap
// to the nearest peak (nearest on screen with an axis, louder without), its parabolic refinement,
// and the spectra where no snapping is possible.
#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/AnalyzerHoverRecord.h"
#include "Engine/analysis/FFTPointsBase.h"
#include "Engine/analysis/HoverCurveSource.h"
#include "Engine/analysis/SpectrumPeakFinder.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/LinLogConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace SpectrumPeakFinderTests {

FFTPointsBase gridOf(int bins, double binWidth)
{
    FFTPointsBase g;
    g.halfPoints = bins;
    g.binWidth = binWidth;
    g.binsPerHz = 1.0 / binWidth;
    return g;
}

std::vector<int> ownRows(int bins)
{
    std::vector<int> rows(size_t(bins), 0);
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

struct Result
{
    double position = -99.0;
    double frequency = 0.0;
    float level = 0.0f;
};

Result pick(const std::vector<float>& values, const std::vector<int>& rows, double f, bool snap, double binWidth = 10.0,
            const LinLogConverter* axis = nullptr)
{
    const FFTPointsBase grid = gridOf(int(values.size()), binWidth);
    SpectrumPeakFinder finder(values.data(), grid, axis);
    Result r;
    r.frequency = f;
    finder.findPeak(rows, r.position, r.frequency, r.level, snap);
    return r;
}


TEST(SpectrumPeakFinder, PicksTheLoudestBinDrawnAtThePickedRow)
{
    //                              0    1    2    3    4    5    6    7
    const std::vector<float> v = {-50, -40, -30, -30, -45, -20, -60, -70};
    const std::vector<int> rows = {0, 1, 1, 1, 1, 2, 3, 4}; // bins 1..4 share row 1
    struct Case
    {
        double picked;
        double frequency;
        float level;
        double position;
    } cases[] = {
        {-5.0, 0.0, -50, 0},  // at or below 0: bin 0
        {0.0, 0.0, -50, 0},
        {41.0, 20.0, -30, 1}, // bin 4's row: bins 2 and 3 are equal, the lower one wins
        {1e6, 70.0, -70, 4},  // beyond the last bin: the last bin
    };
    for (const Case& c : cases) {
        const Result r = pick(v, rows, c.picked, false);
        EXPECT_DOUBLE_EQ(r.frequency, c.frequency) << c.picked;
        EXPECT_EQ(r.level, c.level) << c.picked;
        EXPECT_DOUBLE_EQ(r.position, c.position) << c.picked;
    }
    // A descending table (axis drawn from the top) counts the row one less.
    const std::vector<int> down = {4, 3, 3, 3, 3, 2, 1, 0};
    const Result r = pick(v, down, 41.0, false);
    EXPECT_DOUBLE_EQ(r.frequency, 20.0);
    EXPECT_DOUBLE_EQ(r.position, 2.0);
}

TEST(SpectrumPeakFinder, SnapsToTheNearestPeakAndRefinesIt)
{
    // Peaks at bins 2 (level -10) and 8 (level -20), valley at 5.
    const std::vector<float> v = {-60, -30, -10, -30, -40, -50, -40, -30, -20, -30, -60, -70};
    const std::vector<int> rows = ownRows(int(v.size()));
    // On the strict maximum: the bin itself, refined by the parabola (symmetric: no shift).
    Result r = pick(v, rows, 20.0, true);
    EXPECT_DOUBLE_EQ(r.frequency, 20.0);
    EXPECT_FLOAT_EQ(r.level, -10.0f);
    // Between the peaks without an axis: the louder one, even from nearer the other one.
    r = pick(v, rows, 60.0, true);
    EXPECT_DOUBLE_EQ(r.frequency, 20.0);
    // With a linear axis: the peak nearer on screen.
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::linearMode, false);
    axis.setRange(false, 0.0, 120.0);
    axis.setNumPixels(120);
    r = pick(v, rows, 60.0, true, 10.0, &axis);
    EXPECT_DOUBLE_EQ(r.frequency, 80.0);
    EXPECT_DOUBLE_EQ(r.position, axis.countedPixel(axis.frequencyToPixel(80.0)));
    // Equally far on screen (bin 5 from 2 and 8): the higher-frequency one.
    r = pick(v, rows, 50.0, true, 10.0, &axis);
    EXPECT_DOUBLE_EQ(r.frequency, 80.0);
    // Equal levels without an axis: the right one.
    std::vector<float> twins = v;
    twins[8] = -10.0f;
    r = pick(twins, rows, 40.0, true);
    EXPECT_DOUBLE_EQ(r.frequency, 80.0);
    // An asymmetric top is moved toward its louder neighbour: k' = 8 + (a - c) / 2d.
    std::vector<float> skew = v;
    skew[9] = -25.0f; // a = -30, b = -20, c = -25, d = -15
    r = pick(skew, rows, 80.0, true);
    EXPECT_NEAR(r.frequency, (8.0 + (-30.0 + 25.0) / (2.0 * -15.0)) * 10.0, 1e-4);
    EXPECT_NEAR(r.level, -20.0 + 25.0 / 120.0, 1e-5);
}

TEST(SpectrumPeakFinder, FlatTopsEdgesAndBadLevelsAreNotRefined)
{
    const std::vector<int> rows = ownRows(8);
    // A flat top: the picked bin stays.
    const std::vector<float> flat = {-60, -30, -10, -10, -10, -30, -50, -60};
    Result r = pick(flat, rows, 30.0, true);
    EXPECT_DOUBLE_EQ(r.frequency, 30.0);
    EXPECT_FLOAT_EQ(r.level, -10.0f);
    // Peaks at bin 0, binCount - 2 and binCount - 1 keep their bin.
    const std::vector<float> edges0 = {-5, -20, -30, -40, -50, -60, -70, -80};
    EXPECT_DOUBLE_EQ(pick(edges0, rows, 0.0, true).frequency, 0.0);
    const std::vector<float> edgeM2 = {-80, -70, -60, -50, -40, -30, -5, -20};
    r = pick(edgeM2, rows, 60.0, true);
    EXPECT_DOUBLE_EQ(r.frequency, 60.0);
    EXPECT_FLOAT_EQ(r.level, -5.0f);
    const std::vector<float> edgeM1 = {-80, -70, -60, -50, -40, -30, -20, -5};
    EXPECT_DOUBLE_EQ(pick(edgeM1, rows, 70.0, true).frequency, 70.0);
    // A level that is not a number at the picked bin: no snap, the unsnapped bin.
    std::vector<float> bad = {-60, -30, -10, -30, -20, -30, -50, -60};
    bad[4] = std::numeric_limits<float>::quiet_NaN();
    r = pick(bad, rows, 40.0, true);
    EXPECT_DOUBLE_EQ(r.frequency, 40.0);
    bad[4] = std::numeric_limits<float>::infinity();
    EXPECT_DOUBLE_EQ(pick(bad, rows, 40.0, true).frequency, 40.0);
}

TEST(SpectrumPeakFinder, OnlyASnappedFrequencyIsRoundedToSinglePrecision)
{
    // A bin width of 1/3 Hz: bin 3 lies at 1 Hz, bin 7 at 7/3 Hz, which a float cannot hold.
    const std::vector<float> v = {-60, -50, -40, -30, -20, -30, -40, -10, -40, -50, -60, -70};
    const std::vector<int> rows = ownRows(int(v.size()));
    const double width = 1.0 / 3.0;
    EXPECT_EQ(pick(v, rows, 7.0 / 3.0, false, width).frequency, 7 * width);
    EXPECT_EQ(pick(v, rows, 7.0 / 3.0, true, width).frequency, double(float(7 * width)));
    EXPECT_NE(double(float(7 * width)), 7 * width);
}

// A source that probes a spectrum with the finder, as the spectrum model does.
class ProbedSpectrum : public HoverCurveSource
{
public:
    std::vector<float> values = {-60, -30, -10, -30, -40, -50, -40, -30, -20, -30, -60, -70};
    FFTPointsBase grid = gridOf(12, 10.0);
    std::vector<int> rows = ownRows(12);
    mutable int probes = 0;

    bool hasData() const override { return true; }
    void findPeaks(int, int, std::vector<Peak>& out) const override { out = {{999.0, 0.0, QPointF(0, 0)}}; }
    bool peakAt(int kind, int, double frequency, bool snap, Peak& out) const override
    {
        ++probes;
        if (kind != 2)
            return false;
        SpectrumPeakFinder finder(values.data(), grid, nullptr);
        float level = 0.0f;
        double position = 0.0;
        out.frequency = frequency;
        finder.findPeak(rows, position, out.frequency, level, snap);
        out.level = level;
        return true;
    }
};

TEST(SpectrumPeakFinder, HoverAndSliderSnappingProbeThroughTheFinder)
{
    ProbedSpectrum curves;
    Options::AnalyzerDisplayType display;
    AnalyzerHoverRecord hover;
    hover.curves = &curves;
    hover.display = &display;
    hover.frequency = 83.0; // bin 8, the peak, refined by its (symmetric) neighbours
    AnalyzerDisplayMode::get(1)->snapHoverToCurve(hover);
    EXPECT_EQ(hover.curveKind, 2);
    EXPECT_DOUBLE_EQ(hover.frequency, 80.0);
    EXPECT_FLOAT_EQ(float(hover.level), -20.0f);
    // The slider's snap: the peak nearest the cursor, found the same way.
    EXPECT_DOUBLE_EQ(AnalyzerDisplayMode::get(2)->peakAtCursor(&curves, 28.0, 0.0), 20.0);
    EXPECT_GT(curves.probes, 0);
}

} // namespace SpectrumPeakFinderTests
