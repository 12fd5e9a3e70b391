// The frequency analyzer: dB references (fitted and measured), levels of known sines, the display
// level range, spectrogram columns through a row map, zeroing of segments, sizes it cannot use
// as given, and configuration copies.
#include "Engine/analysis/AnalyzerColumnContext.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/analysis/WindowFunction.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/LinLogConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace FrequencyAnalyzerTests {

constexpr float sentinel = -12345.0f;
constexpr double rate = 44100.0;

// amplitude * cos(2 pi bin n / points): a sine centred on a bin.
std::vector<float> binSine(int bin, int points, int frames, double amplitude = 1.0)
{
    std::vector<float> x(static_cast<size_t>(frames));
    for (int n = 0; n < frames; ++n)
        x[n] = static_cast<float>(amplitude * std::cos(2.0 * std::numbers::pi * bin * n / points));
    return x;
}

// Output buffer of `count` values and a sentinel after them.
std::vector<float> outputOf(int count)
{
    return std::vector<float>(static_cast<size_t>(count) + 1, sentinel);
}

LinLogConverter logAxis(int rows)
{
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::logarithmicMode, false);
    axis.setRange(false, 16.0, 4186.0);
    axis.setNumPixels(rows);
    return axis;
}

TEST(FrequencyAnalyzerReference, FittedReferencesOfKnownSizes)
{
    struct Case
    {
        int window, points, frames;
        double expected;
    };
    const Case cases[] = {
        {WindowFunction::Rectangular, 1024, 1024, -54.19}, // 20 log10(1/512) = -54.185
        {WindowFunction::DolphChebyshev, 8192, 8192, -63.41},
        {WindowFunction::DolphChebyshev, 8192, 4096, -57.38},
        {WindowFunction::DolphChebyshev, 8192, 2048, -51.36},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(FrequencyAnalyzer::fittedReference(c.window, c.points, c.frames), c.expected, 0.005);
        FrequencyAnalyzer analyzer;
        analyzer.init(c.points, c.frames, c.window, rate, 0.0);
        EXPECT_NEAR(analyzer.getDBReference(), c.expected, 0.005) << "window " << c.window << ", " << c.frames;
    }
    EXPECT_EQ(FrequencyAnalyzer::fittedReference(12, 1024, 1024), 0.0) << "no fit for unknown windows";

    FrequencyAnalyzer given;
    given.init(1024, 1024, WindowFunction::Hann, rate, -42.5);
    EXPECT_EQ(given.getDBReference(), -42.5) << "a reference passed in is kept";
}

TEST(FrequencyAnalyzerReference, AFullScaleBinCentredSineReadsAboutZeroDb)
{
    struct Size
    {
        int points, frames;
    };
    const Size sizes[] = {{1024, 1024}, {4096, 4096}, {8192, 3680}, {2048, 1500}, {256, 256}};
    // Windows 0 .. 11 use the fitted reference; 12 and above measure it on a tone at the bin
    // centre nearest 440 Hz, which is exact for that bin (and, rectangular, for every bin).
    for (int window = 0; window <= 12; ++window) {
        for (const Size& s : sizes) {
            FrequencyAnalyzer analyzer;
            analyzer.init(s.points, s.frames, window, rate, 0.0);
            const int bin = s.points / 8;
            const std::vector<float> x = binSine(bin, s.points, s.frames);
            std::vector<float> level = outputOf(s.points / 2);
            analyzer.computeLevelSpectrum(x.data(), level.data());
            ASSERT_EQ(level[s.points / 2], sentinel) << "exactly points/2 values";
            const float peak = *std::max_element(level.begin(), level.end() - 1);
            EXPECT_EQ(peak, level[bin]);
            // Over these sizes the fit (and, for window 12, the tone measured at another bin with
            // a window shorter than the transform) stays within 0.05 dB; 0.1 dB leaves margin.
            EXPECT_NEAR(level[bin], 0.0, 0.1) << "window " << window << ", " << s.points << "/" << s.frames;
        }
    }
}

TEST(FrequencyAnalyzerReference, SilenceReadsTheFloor)
{
    FrequencyAnalyzer analyzer;
    analyzer.init(1024, 1024, WindowFunction::Hann, rate, 0.0);
    const std::vector<float> silence(1024, 0.0f);
    std::vector<float> level = outputOf(512);
    analyzer.computeLevelSpectrum(silence.data(), level.data());
    const double floor = 10.0 * std::log10(FLT_MIN) + analyzer.getDBReference(); // about -379.3 dB + reference
    for (int k = 0; k < 512; ++k)
        ASSERT_NEAR(level[k], floor, 1e-3) << k;
    std::vector<float> power = outputOf(512);
    analyzer.computePowerSpectrum(silence.data(), power.data());
    EXPECT_EQ(power[0], FLT_MIN);
    EXPECT_EQ(power[512], sentinel);
}

TEST(FrequencyAnalyzerLevels, LevelRangeMapsDecibelsOntoZeroToOne)
{
    FrequencyAnalyzer analyzer;
    analyzer.init(1024, 1024, WindowFunction::BlackmanNuttall, rate, 0.0);
    analyzer.setLevelRange(-20.0, 60.0);
    const IntensityConverter& convert = analyzer.getIntensityConverter();
    struct Case
    {
        double dB, level;
    };
    for (const Case c : {Case{-80.0, 0.0}, Case{-20.0, 1.0}, Case{-50.0, 0.5}, Case{0.0, 80.0 / 60.0}}) {
        const double power = convert.toPower(c.dB);
        EXPECT_NEAR(convert.toDecibels(power), c.dB, 1e-9);
        EXPECT_NEAR(convert.toLevel(power), c.level, 1e-9) << c.dB << " dB";
        float single = static_cast<float>(power);
        analyzer.powerToDb(&single, 1, true);
        EXPECT_NEAR(single, c.level, 1e-5) << c.dB << " dB in single precision";
        single = static_cast<float>(power);
        analyzer.powerToDb(&single, 1, false);
        EXPECT_NEAR(single, c.dB, 1e-4);
        double twice = power;
        analyzer.powerToDbDouble(&twice, 1);
        EXPECT_NEAR(twice, c.dB, 1e-9);
    }

    analyzer.setLevelRange(-20.0, 0.0);
    for (double dB : {-200.0, -20.0, 0.0})
        EXPECT_EQ(convert.toLevel(convert.toPower(dB)), 0.5) << "a zero range maps everything to 0.5";
}

TEST(FrequencyAnalyzerColumns, ASineLandsInItsRowWithItsLevel)
{
    // 4096 points at 44.1 kHz onto 500 logarithmic rows of 16 .. 4186 Hz.
    const int points = 4096;
    const int rows = 500;
    const LinLogConverter axis = logAxis(rows);
    FrequencyRowMap map;
    map.setup(rows, points / 2, rate, axis, 0, 0);
    AnalyzerColumnContext context;
    context.rowMap = &map;

    FrequencyAnalyzer analyzer;
    analyzer.init(points, points, WindowFunction::BlackmanNuttall, rate, 0.0);
    analyzer.setLevelRange(-20.0, 60.0);

    struct Case
    {
        const char* what;
        int bin;
        double amplitude;
        double level; // (dB + 80) / 60
    };
    const Case cases[] = {
        {"1001 Hz, dense part, full scale", 93, 1.0, 80.0 / 60.0},
        {"1001 Hz, dense part, -20 dB", 93, 0.1, 1.0},
        {"215 Hz, sparse part, -40 dB", 20, 0.01, 40.0 / 60.0},
    };
    for (const Case& c : cases) {
        const std::vector<float> x = binSine(c.bin, points, points, c.amplitude);
        std::vector<float> column = outputOf(map.getPointCount());
        ASSERT_EQ(analyzer.analyze(x.data(), column.data(), context), map.getPointCount());
        ASSERT_EQ(column.back(), sentinel);
        const auto peak = std::max_element(column.begin(), column.end() - 1);
        const int point = static_cast<int>(peak - column.begin());
        const double expectedRow = axis.frequencyToPixel(c.bin * rate / points);
        const float row = map.getPointPositions()[point];
        if (point < map.getDenseOffset()) {
            EXPECT_NEAR(row, expectedRow, 1e-3) << c.what << ": the bin's own point";
        } else {
            EXPECT_EQ(row, static_cast<float>(std::lround(expectedRow))) << c.what << ": the bin's row";
        }
        // The reference is good to 0.1 dB (see above): 0.1 / 60 of the level range.
        EXPECT_NEAR(*peak, c.level, 0.1 / 60.0) << c.what;
        EXPECT_LT(column[point - 3], *peak - 0.3) << c.what << ": three points below is well down the skirt";
    }
}

TEST(FrequencyAnalyzerColumns, ZeroedSegmentsLeaveOnlyWhatIsKept)
{
    // A constant signal through a rectangular window: its DC power is proportional to the square
    // of the kept samples, so keeping half of them reads 6.02 dB lower.
    const int points = 1024;
    LinLogConverter axis(1.0);
    axis.setScaleMode(LinLogConverter::linearMode, false);
    axis.setRange(false, 0.0, rate / 2);
    axis.setNumPixels(points / 2);
    FrequencyRowMap map;
    map.setup(points / 2, points / 2, rate, axis, 0, 0);
    FrequencyAnalyzer analyzer;
    analyzer.init(points, points, WindowFunction::Rectangular, rate, 0.0);
    analyzer.setLevelRange(0.0, 100.0); // level = (dB + 100) / 100
    const std::vector<float> ones(points, 1.0f);
    const double dcFull = 20.0 * std::log10(points) + analyzer.getDBReference();
    const double silence = 10.0 * std::log10(FLT_MIN) + analyzer.getDBReference();
    const double half = 20.0 * std::log10(0.5);

    struct Case
    {
        const char* what;
        int zeroBefore, zeroFrom;
        double dB;
    };
    const Case cases[] = {
        {"0 and 0 zero nothing", 0, 0, dcFull},
        {"-1 and -1 zero nothing", -1, -1, dcFull},
        {"zeroFrom keeps the first half", -1, points / 2, dcFull + half},
        {"zeroBefore keeps the second half", points / 2, -1, dcFull + half},
        {"both keep the middle", points / 4, 3 * points / 4, dcFull + half},
        {"zeroBefore beyond the frame zeroes all", 5 * points, -1, silence},
        {"zeroFrom beyond the frame zeroes nothing", -1, 5 * points, dcFull},
    };
    for (const Case& c : cases) {
        AnalyzerColumnContext context;
        context.rowMap = &map;
        context.zeroBefore = c.zeroBefore;
        context.zeroFrom = c.zeroFrom;
        std::vector<float> column = outputOf(map.getPointCount());
        analyzer.analyzeSegment(ones.data(), column.data(), context);
        EXPECT_EQ(map.getPointPositions()[0], 0.0f);
        EXPECT_NEAR(column[0], (c.dB + 100.0) / 100.0, 1e-4) << c.what;
        EXPECT_EQ(column.back(), sentinel);
    }
}

TEST(FrequencyAnalyzerColumns, ARowMapForMoreBinsGetsSilenceInsteadOfAnOverrun)
{
    FrequencyRowMap map;
    map.setup(500, 4096, rate, logAxis(500), 0, 0); // built for 8192 points
    FrequencyAnalyzer analyzer;
    analyzer.init(1024, 1024, WindowFunction::Hann, rate, 0.0);
    analyzer.setLevelRange(-20.0, 60.0);
    AnalyzerColumnContext context;
    context.rowMap = &map;
    const std::vector<float> x = binSine(40, 1024, 1024);
    std::vector<float> column = outputOf(map.getPointCount());
    EXPECT_EQ(analyzer.analyze(x.data(), column.data(), context), map.getPointCount());
    const float silence = static_cast<float>(analyzer.getIntensityConverter().toLevel(0.0));
    for (int i = 0; i < map.getPointCount(); ++i)
        ASSERT_FLOAT_EQ(column[i], silence) << i;
    EXPECT_EQ(column.back(), sentinel);

    context.rowMap = nullptr;
    EXPECT_EQ(analyzer.analyze(x.data(), column.data(), context), 0) << "no row map, no column";
}

TEST(FrequencyAnalyzerSizes, SizesItCannotUseAsGivenNeverOverrun)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        int points, frames, window;
        double sampleRate;
        int expectedPoints, expectedFrames;
    };
    const Case cases[] = {
        {"not a power of two: the one below", 1000, 1000, 6, rate, 512, 512},
        {"frames above points are cut", 2048, 5000, 6, rate, 2048, 2048},
        {"negative frames", 4096, -3, 6, rate, 4096, 0},
        {"no points", 0, 100, 6, rate, 0, 0},
        {"negative points", -5, 100, 6, rate, 0, 0},
        {"one point", 1, 1, 6, rate, 0, 0},
        {"NaN sample rate, measured reference", 1024, 1024, 12, nan, 1024, 1024},
        {"negative sample rate, measured reference", 1024, 1024, 12, -rate, 1024, 1024},
        {"a size above the largest", (1 << 25) + 5, 64, 0, rate, FrequencyAnalyzer::maxPoints, 64},
    };
    for (const Case& c : cases) {
        FrequencyAnalyzer analyzer;
        analyzer.init(c.points, c.frames, c.window, c.sampleRate, 0.0);
        EXPECT_EQ(analyzer.getPoints(), c.expectedPoints) << c.what;
        EXPECT_EQ(analyzer.getFrameCount(), c.expectedFrames) << c.what;
        EXPECT_EQ(analyzer.halfPoints, c.expectedPoints / 2) << c.what;
        EXPECT_TRUE(std::isfinite(analyzer.getDBReference())) << c.what;
        if (c.points > (1 << 20))
            continue; // the size is what matters here; no need to analyse 16M points

        // Input and output as a caller sized them from what it asked for.
        const int asked = std::max(c.points, 0);
        const std::vector<float> input(static_cast<size_t>(std::max(c.frames, 0)), 0.5f);
        std::vector<float> output = outputOf(asked / 2);
        analyzer.computeLevelSpectrum(input.data(), output.data());
        EXPECT_EQ(output.back(), sentinel) << c.what;
        for (int k = 0; k < c.expectedPoints / 2; ++k)
            ASSERT_TRUE(std::isfinite(output[k])) << c.what << ", bin " << k;
        analyzer.computePowerSpectrum(input.data(), output.data());
        analyzer.computePowerSpectrumInternal(input.data());
        analyzer.clearBuffers();
        EXPECT_EQ(output.back(), sentinel) << c.what;
    }
}

TEST(FrequencyAnalyzerSizes, TheHarmonicProbeReadsTheSpectrumWithSafeBinIndices)
{
    FrequencyAnalyzer analyzer;
    analyzer.init(4096, 4096, WindowFunction::DolphChebyshev, rate, 0.0);
    HarmonicLevelProbe* probe = analyzer.getHarmonicProbe();
    EXPECT_EQ(probe->spectrum, analyzer.getSpectrum());
    EXPECT_EQ(probe->binCount, 2048);
    EXPECT_DOUBLE_EQ(probe->binsPerHz, 4096 / rate);
    EXPECT_EQ(probe->dBOffset, static_cast<float>(analyzer.getDBReference()));
    EXPECT_EQ(probe->floor, -60.0);

    const std::vector<float> x = binSine(93, 4096, 4096);
    analyzer.computePowerSpectrumInternal(x.data());
    const long bin = std::lround(1001.3 * probe->binsPerHz);
    EXPECT_EQ(bin, 93);
    EXPECT_EQ(*std::max_element(probe->spectrum, probe->spectrum + probe->binCount), probe->spectrum[bin]);

    // Frequencies become bin indices through binsPerHz: an unusable sample rate maps them all to
    // bin 0 instead of to negative or undefined indices.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), -rate, 0.0}) {
        analyzer.init(4096, 4096, WindowFunction::DolphChebyshev, bad, 0.0);
        EXPECT_EQ(analyzer.getHarmonicProbe(), probe) << "the probe's address never changes";
        EXPECT_EQ(probe->binsPerHz, 0.0) << bad;
    }
}

TEST(FrequencyAnalyzerSizes, TransformUnwindowedGivesMagnitudesOrBins)
{
    const int points = 1024;
    FrequencyAnalyzer analyzer;
    analyzer.init(points, 512, WindowFunction::Hann, rate, 0.0);
    const std::vector<float> x = binSine(10, points, points); // no window: all 1024 samples count
    std::vector<float> magnitudes = outputOf(points / 2);
    analyzer.transformUnwindowed(x.data(), magnitudes.data(), true);
    EXPECT_NEAR(magnitudes[10], points / 2, 1e-2);
    EXPECT_NEAR(magnitudes[11], 0.0, 1e-2);
    EXPECT_EQ(magnitudes.back(), sentinel);
    std::vector<float> bins = outputOf(points);
    analyzer.transformUnwindowed(x.data(), bins.data(), false);
    EXPECT_NEAR(bins[20], points / 2, 1e-2) << "bin 10, real part";
    EXPECT_NEAR(bins[21], 0.0, 1e-2) << "bin 10, imaginary part";
    EXPECT_EQ(bins.back(), sentinel);
}

TEST(FrequencyAnalyzerConfiguration, ConfigureTakesTheSettingsSizesAndWindow)
{
    Options::AnalyzerData settings;
    settings.setNumPointsPerTransform(4096);
    settings.windowFunction = WindowFunction::BlackmanHarris;
    FrequencyAnalyzer analyzer;
    analyzer.configure(settings, 0, rate);
    EXPECT_EQ(analyzer.getPoints(), 4096);
    EXPECT_EQ(analyzer.getFrameCount(), settings.getNumPointsPerTransform(44100, false));
    EXPECT_EQ(analyzer.getWindowType(), WindowFunction::BlackmanHarris);
    EXPECT_NEAR(analyzer.getDBReference(), FrequencyAnalyzer::fittedReference(7, 4096, analyzer.getFrameCount()), 1e-12);
    EXPECT_TRUE(analyzer.getWindowSizeCalculator().equals(settings));
}

TEST(FrequencyAnalyzerConfiguration, CopyConfigurationCopiesOnlyWhenSomethingDiffers)
{
    FrequencyAnalyzer source;
    source.init(2048, 1500, WindowFunction::Hann, rate, 0.0);
    source.setLevelRange(-20.0, 60.0);

    FrequencyAnalyzer same;
    same.init(2048, 1500, WindowFunction::Hann, rate, 0.0);
    same.setLevelRange(-30.0, 100.0);
    const double scale = same.getLevelScale();
    same.copyConfiguration(source);
    EXPECT_EQ(same.getLevelScale(), scale) << "the level range alone is not compared";

    FrequencyAnalyzer other;
    other.init(1024, 1024, WindowFunction::Gaussian, 48000.0, 0.0);
    other.copyConfiguration(source);
    EXPECT_EQ(other.getPoints(), 2048);
    EXPECT_EQ(other.getFrameCount(), 1500);
    EXPECT_EQ(other.getWindowType(), WindowFunction::Hann);
    EXPECT_EQ(other.getSampleRate(), rate);
    EXPECT_EQ(other.getDBReference(), source.getDBReference());
    EXPECT_EQ(other.getLevelScale(), source.getLevelScale());
    EXPECT_EQ(other.getLevelOffset(), source.getLevelOffset());
    EXPECT_EQ(other.getWindow(), source.getWindow());
}

} // namespace FrequencyAnalyzerTests
