// The frequency-axis row map: every bin its own point where bins are sparse, one maximum per row
// where they are dense, on linear and logarithmic axes; end extrapolation; the empty and fixed
// maps; nothing read or written outside the spectrum and the points.
#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/settings/LinLogConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace FrequencyRowMapTests {

constexpr float sentinel = -12345.0f;

LinLogConverter makeAxis(int mode, double lower, double upper, int rows)
{
    LinLogConverter axis(1.0);
    axis.setScaleMode(mode, false);
    axis.setRange(false, lower, upper);
    axis.setNumPixels(rows);
    return axis;
}

double binFrequency(int bin, int bins, double sampleRate)
{
    return bin == 0 ? 1e-12 : bin * sampleRate / (2.0 * bins);
}

// A spectrum with a distinct value per bin (so that a wrong bin shows), and one sentinel past its
// end that must never be read into a point.
std::vector<float> rampSpectrum(int bins)
{
    std::vector<float> s(static_cast<size_t>(bins) + 1);
    for (int i = 0; i < bins; ++i)
        s[i] = static_cast<float>((i * 7919) % 1000);
    s[bins] = 1e9f;
    return s;
}

// Maps the spectrum into a destination one longer than the points; checks the tail is untouched.
std::vector<float> mapped(const FrequencyRowMap& map, const std::vector<float>& spectrum)
{
    std::vector<float> d(static_cast<size_t>(map.getPointCount()) + 1, sentinel);
    EXPECT_EQ(map.mapSpectrum(spectrum.data(), d.data()), map.getPointCount());
    EXPECT_EQ(d.back(), sentinel) << "mapSpectrum wrote past the points";
    d.pop_back();
    return d;
}

TEST(FrequencyRowMapLinear, MoreRowsThanBinsGivesEveryBinItsOwnPoint)
{
    const int bins = 64;
    const LinLogConverter axis = makeAxis(LinLogConverter::linearMode, 0.0, 22050.0, 1000);
    FrequencyRowMap map;
    map.setup(1000, bins, 44100.0, axis, 0, 0);

    ASSERT_EQ(map.getPointCount(), bins);
    int start = -1;
    int count = -1;
    map.getDenseRange(start, count);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(count, 0) << "no dense part";
    for (int i = 0; i < bins; ++i)
        EXPECT_NEAR(map.getPointPositions()[i], axis.frequencyToPixel(binFrequency(i, bins, 44100.0)), 1e-3) << i;

    const std::vector<float> spectrum = rampSpectrum(bins);
    const std::vector<float> points = mapped(map, spectrum);
    EXPECT_EQ(points, std::vector<float>(spectrum.begin(), spectrum.end() - 1));
}

TEST(FrequencyRowMapLinear, FewerRowsThanBinsKeepsTheMaximumOfEachRow)
{
    const int bins = 2048;
    const int rows = 100;
    const LinLogConverter axis = makeAxis(LinLogConverter::linearMode, 0.0, 22050.0, rows);
    FrequencyRowMap map;
    map.setup(rows, bins, 44100.0, axis, 0, 0);

    // Every row from 0 to the top holds one point; the top row `rows` is the first bin beyond.
    ASSERT_EQ(map.getPointCount(), rows + 1);
    int start = -1;
    int count = -1;
    map.getDenseRange(start, count);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(count, rows + 1) << "all dense";

    // Reference: the maximum of the bins whose rounded row is r, for the bins up to endBin.
    std::vector<float> spectrum = rampSpectrum(bins);
    spectrum[3] = 5000.0f; // a narrow peak among the first bins of row 0
    std::map<long, float> rowMax;
    for (int i = 0; i <= map.getEndBin(); ++i) {
        const long r = std::lround(axis.frequencyToPixel(binFrequency(i, bins, 44100.0)));
        rowMax[r] = rowMax.count(r) ? std::max(rowMax[r], spectrum[i]) : spectrum[i];
    }
    const std::vector<float> points = mapped(map, spectrum);
    for (int p = 0; p < map.getPointCount(); ++p) {
        EXPECT_EQ(map.getPointPositions()[p], static_cast<float>(p));
        EXPECT_EQ(points[p], rowMax[p]) << "row " << p;
    }
    EXPECT_EQ(points[0], 5000.0f) << "the peak in row 0 is not lost";
}

TEST(FrequencyRowMapLogarithmic, LowBinsAreSparseHighBinsArePooled)
{
    // 16 .. 4186 Hz over 500 rows, 2048 bins at 44,100 Hz (10.77 Hz per bin).
    const int bins = 2048;
    const int rows = 500;
    const double rate = 44100.0;
    const LinLogConverter axis = makeAxis(LinLogConverter::logarithmicMode, 16.0, 4186.0, rows);
    FrequencyRowMap map;
    map.setup(rows, bins, rate, axis, 0, 0);

    EXPECT_EQ(map.getFirstBin(), 1) << "bin 1 (10.8 Hz) is the last one below the axis";
    EXPECT_EQ(map.getEndBin(), 387) << "bin 387 (4166.6 Hz, row 499.6) is the first one on row 500";
    EXPECT_EQ(map.getRequiredBinCount(), 388);

    int start = -1;
    int count = -1;
    map.getDenseRange(start, count);
    // Bins lie less than a row apart from about bin 90 (970 Hz, row 368) on.
    ASSERT_GT(start, 50);
    ASSERT_GT(count, 100);
    ASSERT_EQ(start + count, map.getPointCount());
    const float* p = map.getPointPositions();

    // The sparse points: one bin each at its fractional row; the dense part starts above the
    // highest gap of two rows or more.
    for (int i = 0; i < start; ++i) {
        EXPECT_NEAR(p[i], axis.frequencyToPixel(binFrequency(1 + i, bins, rate)), 1e-3) << i;
        if (i > 0) {
            EXPECT_GT(p[i], p[i - 1]) << i;
        }
    }
    EXPECT_GE(static_cast<long>(p[start]) - std::lround(p[start - 1]), 2);
    EXPECT_LT(p[0], -30.0f);
    // The dense points: consecutive whole rows up to the top.
    for (int i = start; i < start + count; ++i)
        EXPECT_EQ(p[i], p[start] + static_cast<float>(i - start)) << i;
    EXPECT_EQ(p[start + count - 1], static_cast<float>(rows));

    // The values: sparse bins copied, dense rows the maximum of their bins.
    const std::vector<float> spectrum = rampSpectrum(bins);
    const std::vector<float> points = mapped(map, spectrum);
    for (int i = 0; i < start; ++i)
        EXPECT_EQ(points[i], spectrum[1 + i]);
    const int denseStart = map.getRunTable().denseStart;
    std::map<long, float> rowMax;
    for (int b = denseStart; b <= map.getEndBin(); ++b) {
        const long r = std::lround(axis.frequencyToPixel(binFrequency(b, bins, rate)));
        rowMax[r] = rowMax.count(r) ? std::max(rowMax[r], spectrum[b]) : spectrum[b];
    }
    for (int i = start; i < start + count; ++i)
        EXPECT_EQ(points[i], rowMax[std::lround(p[i])]) << "row " << p[i];
}

TEST(FrequencyRowMapEnds, ExtrapolatesTheOuterPointsToTheAxisEnds)
{
    // 100 Hz per bin; a linear axis of 35 .. 1035 Hz over 100 rows puts bin 0 at row -3.5 and
    // every next bin 10 rows higher; bin 10 (1000 Hz) at 96.5 and bin 11 at 106.5.
    const LinLogConverter axis = makeAxis(LinLogConverter::linearMode, 35.0, 1035.0, 100);
    FrequencyRowMap map;
    map.setup(100, 64, 12800.0, axis, 0, 0);
    ASSERT_EQ(map.getPointCount(), 12);
    EXPECT_FLOAT_EQ(map.getPointPositions()[0], -3.5f);
    EXPECT_FLOAT_EQ(map.getPointPositions()[11], 106.5f);

    std::vector<float> v(12);
    for (int i = 0; i < 12; ++i)
        v[i] = 10.0f * i;
    v[0] = 20.0f;
    v[11] = 0.0f;
    EXPECT_EQ(map.extrapolateEnds(v.data()), 12);
    EXPECT_FLOAT_EQ(v[0], 20.0f + (10.0f - 20.0f) * 0.35f) << "the line through rows -3.5 and 6.5 at row 0";
    EXPECT_FLOAT_EQ(v[11], 100.0f + (0.0f - 100.0f) * 0.35f) << "the line through rows 96.5 and 106.5 at row 100";
    EXPECT_FLOAT_EQ(v[5], 50.0f) << "inner points stay";
}

TEST(FrequencyRowMapEmpty, FixedCountsAndUnusableInputsBuildNothing)
{
    const LinLogConverter axis = makeAxis(LinLogConverter::logarithmicMode, 16.0, 4186.0, 500);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        int rows;
        int bins;
        double rate;
        int fixed;
    };
    const Case cases[] = {
        {"fixed count 64", 500, 2048, 44100.0, 64},
        {"no rows", 0, 2048, 44100.0, 0},
        {"no bins", 500, 0, 44100.0, 0},
        {"negative bins", 500, -5, 44100.0, 0},
        {"negative sample rate", 500, 2048, -44100.0, 0},
        {"NaN sample rate", 500, 2048, nan, 0},
        {"infinite sample rate", 500, 2048, std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case& c : cases) {
        FrequencyRowMap map;
        map.setup(500, 2048, 44100.0, axis, 0, 0); // a built map first: setup must clear it
        map.setup(c.rows, c.bins, c.rate, axis, c.fixed, 4);
        EXPECT_EQ(map.getPointCount(), 0) << c.what;
        EXPECT_EQ(map.getRequiredBinCount(), 0) << c.what;
        EXPECT_EQ(map.getFixedCount(), c.fixed) << c.what;
        EXPECT_EQ(map.getExtraCount(), 4) << c.what;
        int start = -1;
        int count = -1;
        map.getDenseRange(start, count);
        EXPECT_EQ(start, 0) << c.what;
        EXPECT_EQ(count, 0) << c.what;
        float d = sentinel;
        EXPECT_EQ(map.mapSpectrum(nullptr, &d), 0) << c.what;
        EXPECT_EQ(d, sentinel) << c.what;
        EXPECT_EQ(map.extrapolateEnds(&d), 0) << c.what;
    }
}

TEST(FrequencyRowMapEmpty, AnAxisAboveEveryBinStillReadsOnlyExistingBins)
{
    // 20 kHz .. 21 kHz at 8 kHz: every bin lies below the axis.
    const LinLogConverter axis = makeAxis(LinLogConverter::logarithmicMode, 20000.0, 21000.0, 50);
    FrequencyRowMap map;
    map.setup(50, 256, 8000.0, axis, 0, 0);
    EXPECT_LE(map.getRequiredBinCount(), 256);
    const std::vector<float> spectrum = rampSpectrum(256);
    const std::vector<float> points = mapped(map, spectrum);
    for (float v : points)
        EXPECT_NE(v, 1e9f) << "read past the spectrum";
}

} // namespace FrequencyRowMapTests
