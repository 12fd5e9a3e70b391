// The analysis settings: window sizes from update rates, transform-size rules, the range setters,
// the pitch block sizes and the comparisons.
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/WindowSizeCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace AnalyzerDataTests {

using Options::AnalyzerData;
using Options::WindowSizeCalculator;

WindowSizeCalculator calculator(int mode, double value)
{
    WindowSizeCalculator c;
    c.mode = mode;
    c.value = value;
    return c;
}

TEST(WindowSizeCalculator, NumPointsFromTheUpdateRate)
{
    struct Case
    {
        double sampleRate;
        int mode;
        double value;
        int cap;
        int expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {44100, 0, 12.0, 8192, 3676},   // 1837.5 rounds up
        {44100, 0, 20.0, 8192, 2206},   // 1102.5 rounds away from zero, not to even
        {44100, 0, 11.984, 8192, 3680}, // the default rate
        {44100, 0, 3.0, 8192, 8192},    // 14700 is above the cap
        {44100, 0, 1000.0, 8192, 44},
        {44100, 2, 300.0, 8192, 8192},  // mode 2: always the cap
        {44100, 1, 12.0, 8192, 3676},   // mode 1 only changes how the value is shown
        {44100, 4, 12.0, 8192, 3676},   // not configured yet: like mode 0
        {48000, 0, 10.0, 8192, 4800},
        {48000, 0, 12.0, 8192, 4000},
        {48000, 0, 11.984, 8192, 4006},
        {48000, 0, 10.0, 4096, 4096},
        {48000, 0, 12.0, 4000, 4000},   // equal to the cap gives the cap
        // Rates a settings file may hold unchecked count as the nearest end of 0.01..1000.
        {48000, 0, 0.0, 8192, 8192},
        {48000, 0, -12.0, 8192, 8192},
        {48000, 0, nan, 8192, 8192},
        {48000, 0, 1e9, 8192, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sampleRate << " Hz, mode " << c.mode << ", " << c.value);
        EXPECT_EQ(calculator(c.mode, c.value).getNumPoints(c.sampleRate, c.cap), c.expected);
    }
}

TEST(WindowSizeCalculator, ValuesAreKeptInRangeAndShownPerMode)
{
    WindowSizeCalculator c;
    EXPECT_EQ(c.mode, 0);
    EXPECT_DOUBLE_EQ(c.value, 11.984);
    EXPECT_DOUBLE_EQ(c.factor, 3.0);

    c.setValue(0.001);
    EXPECT_DOUBLE_EQ(c.value, 0.01);
    c.setValue(5000);
    EXPECT_DOUBLE_EQ(c.value, 1000.0);

    // Mode 1 shows and takes milliseconds.
    c = calculator(1, 20.0);
    EXPECT_DOUBLE_EQ(c.getDisplayValue(), 50.0);
    c.convertValue(25.0);
    EXPECT_DOUBLE_EQ(c.value, 40.0);
    c.convertValue(0.0); // no window length: unchanged
    EXPECT_DOUBLE_EQ(c.value, 40.0);
    c.convertValue(0.5); // 2000 per second, kept at 1000
    EXPECT_DOUBLE_EQ(c.value, 1000.0);

    c = calculator(0, 20.0);
    EXPECT_DOUBLE_EQ(c.getDisplayValue(), 20.0);
    c.convertValue(25.0);
    EXPECT_DOUBLE_EQ(c.value, 25.0);
    for (int mode : {2, 4}) {
        c = calculator(mode, 20.0);
        c.convertValue(25.0);
        EXPECT_DOUBLE_EQ(c.value, 20.0) << mode;
    }

    c.setModeIfValid(3);
    EXPECT_EQ(c.mode, 4);
    c.setModeIfValid(1);
    EXPECT_EQ(c.mode, 1);

    c.factor = 7.0;
    c.reset();
    EXPECT_EQ(c.mode, 4);
    EXPECT_DOUBLE_EQ(c.value, 11.984);
    EXPECT_DOUBLE_EQ(c.factor, 3.0);
}

TEST(WindowSizeCalculator, EqualsWithinTolerance)
{
    const WindowSizeCalculator a = calculator(0, 12.0);
    WindowSizeCalculator b = a;
    b.value += 1e-12;
    b.factor -= 1e-12;
    EXPECT_TRUE(a.equals(b));
    b.value = 12.0 + 1e-10;
    EXPECT_FALSE(a.equals(b));
    b = a;
    b.mode = 1;
    EXPECT_FALSE(a.equals(b));
}

TEST(AnalyzerDataTransformSize, SettersClampAndKeepPowersOfTwo)
{
    struct Case
    {
        int requested;
        int expected;
    };
    const Case cases[] = {
        {100, 256}, {256, 256}, {257, 512}, {-5, 256}, {0, 256}, {3000, 4096},
        {4096, 4096}, {8191, 8192}, {8192, 8192}, {20000, 8192}, {131072, 8192},
        {std::numeric_limits<int>::max(), 8192}, {std::numeric_limits<int>::min(), 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        AnalyzerData data;
        data.setNumPointsPerHDTransform(c.requested);
        EXPECT_EQ(data.getNumPointsPerHDTransform(), c.expected);
        data.setNumPointsPerTransform(c.requested);
        EXPECT_EQ(data.getNumPointsPerTransform(), c.expected);
        EXPECT_EQ(AnalyzerData::validTransformSize(c.requested), c.expected);
    }

    int lowest = 0;
    int highest = 0;
    AnalyzerData::getTransformSizeExponentRange(lowest, highest);
    EXPECT_EQ(lowest, 8);
    EXPECT_EQ(highest, 13);
    EXPECT_EQ(AnalyzerData::getMaxNumPoints(), 8192);
}

TEST(AnalyzerDataTransformSize, NormalSizeRaisesTheHDSizeOnly)
{
    AnalyzerData data;
    data.setNumPointsPerHDTransform(2048);
    data.setNumPointsPerTransform(4096);
    EXPECT_EQ(data.getNumPointsPerHDTransform(), 4096);
    data.setNumPointsPerHDTransform(1024);
    EXPECT_EQ(data.getNumPointsPerHDTransform(), 1024);
    EXPECT_EQ(data.getNumPointsPerTransform(), 4096);
    data.setNumPointsPerTransform(512);
    EXPECT_EQ(data.getNumPointsPerHDTransform(), 1024);
}

TEST(AnalyzerDataTransformSize, WindowOfTheNormalAndHDAnalysis)
{
    AnalyzerData data;
    data.value = 10.0;
    data.hdCalculator.value = 300.0;
    EXPECT_EQ(data.getNumPointsPerTransform(48000, false), 4800);
    EXPECT_EQ(data.getNumPointsPerTransform(48000, true), 4800); // linked: the normal calculator

    data.setNumPointsPerHDTransform(4096);
    EXPECT_EQ(data.getNumPointsPerTransform(48000, false), 4096); // cap: the smaller size
    data.setLinkWindowSizes(false);
    EXPECT_EQ(data.getNumPointsPerTransform(48000, false), 4096);
    EXPECT_EQ(data.getNumPointsPerTransform(48000, true), 160); // the HD calculator at 300 Hz
    data.hdCalculator.mode = 2;
    EXPECT_EQ(data.getNumPointsPerTransform(48000, true), 4096);

    int points = 0;
    EXPECT_DOUBLE_EQ(data.getFrequencyResolution(48000, true, &points), 48000.0 / 4096);
    EXPECT_EQ(points, 4096);
    EXPECT_DOUBLE_EQ(data.getFrequencyResolution(48000, false, &points), 48000.0 / 8192);
    EXPECT_EQ(points, 8192);

    AnalyzerData twelve;
    twelve.value = 12.0;
    double ms = 0;
    const double hz = twelve.getWindowInfo(44100, ms, points, false);
    EXPECT_EQ(points, 3676);
    EXPECT_DOUBLE_EQ(ms, 3676 * 1000.0 / 44100);
    EXPECT_DOUBLE_EQ(hz, 1000.0 / ms);
}

TEST(AnalyzerDataWindowSizeType, AModeSetThroughEitherBaseReachesBothCalculators)
{
    AnalyzerData data;
    WindowSizeCalculator& normal = data;
    normal.setMode(1);
    EXPECT_EQ(data.mode, 1);
    EXPECT_EQ(data.hdCalculator.mode, 1);
    normal.setModeIfValid(3);
    EXPECT_EQ(data.mode, 1);
    EXPECT_EQ(data.hdCalculator.mode, 1);
    normal.setModeIfValid(2);
    EXPECT_EQ(data.hdCalculator.mode, 2);
    data.setWindowSizeTypeIfValid(7);
    EXPECT_EQ(data.mode, 2);
    data.setWindowSizeType(0);
    EXPECT_EQ(data.mode, 0);
    EXPECT_EQ(data.hdCalculator.mode, 0);

    WindowSizeCalculator copy;
    data.value = 33.0;
    data.factor = 5.0;
    copy.assignFrom(data);
    EXPECT_EQ(copy.mode, 0);
    EXPECT_DOUBLE_EQ(copy.value, 33.0);
    EXPECT_DOUBLE_EQ(copy.factor, 5.0);
}

TEST(AnalyzerDataRanges, SettersClampWhereTheyShould)
{
    struct Case
    {
        void (AnalyzerData::*setter)(double);
        double AnalyzerData::*field;
        double input;
        double expected;
    };
    const Case cases[] = {
        {&AnalyzerData::setColorMapTop, &AnalyzerData::colorMapTop, 5.0, 0.0},
        {&AnalyzerData::setColorMapTop, &AnalyzerData::colorMapTop, -70.0, -50.0},
        {&AnalyzerData::setColorMapTop, &AnalyzerData::colorMapTop, -30.0, -30.0},
        {&AnalyzerData::setColorMapRange, &AnalyzerData::colorMapRange, 1.0, 5.0},
        {&AnalyzerData::setColorMapRange, &AnalyzerData::colorMapRange, 300.0, 200.0},
        {&AnalyzerData::setNormalizedSpectrumRange, &AnalyzerData::normalizedSpectrumRange, 1.0, 5.0},
        {&AnalyzerData::setNormalizedSpectrumRange, &AnalyzerData::normalizedSpectrumRange, 201.0, 200.0},
        {&AnalyzerData::setResonanceIntensityTop, &AnalyzerData::resonanceIntensityTop, 40.0, 40.0},
        {&AnalyzerData::setResonanceIntensityRange, &AnalyzerData::resonanceIntensityRange, 900.0, 900.0},
        {&AnalyzerData::setPitchUpdatesPerSecond, &AnalyzerData::pitchUpdatesPerSecond, 1.0, 5.0},
        {&AnalyzerData::setPitchUpdatesPerSecond, &AnalyzerData::pitchUpdatesPerSecond, 2000.0, 1000.0},
        {&AnalyzerData::setPitchUpdatesPerSecond, &AnalyzerData::pitchUpdatesPerSecond, 100.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        AnalyzerData data;
        (data.*c.setter)(c.input);
        EXPECT_DOUBLE_EQ(data.*c.field, c.expected);
    }
}

TEST(AnalyzerDataPitch, BlockSizesFollowTheRateAndStayBounded)
{
    AnalyzerData data;
    int exponent = 0;
    EXPECT_EQ(data.getPitchBlockSize(44100, &exponent), 1024); // 882 samples per update
    EXPECT_EQ(exponent, 10);
    EXPECT_EQ(data.getPitchBlockSize(48000), 1024); // 960

    // A rate read unchecked from a file counts as kept in 5..1000.
    for (double rate : {0.0, -50.0, 1e-300, std::numeric_limits<double>::quiet_NaN()}) {
        data.pitchUpdatesPerSecond = rate;
        EXPECT_EQ(data.getPitchBlockSize(44100), 16384) << rate; // 44100 / 5 = 8820
    }
    data.pitchUpdatesPerSecond = 1e9;
    EXPECT_EQ(data.getPitchBlockSize(44100), 64); // 44.1

    data.setPitchUpdatesFromBlockSize(1024, 44100);
    EXPECT_DOUBLE_EQ(data.pitchUpdatesPerSecond, 44100.0 / 1024);
    data.setPitchUpdatesFromBlockSize(4, 44100);
    EXPECT_DOUBLE_EQ(data.pitchUpdatesPerSecond, 1000.0);
    data.setPitchUpdatesFromBlockSize(0, 44100);
    data.setPitchUpdatesFromBlockSize(1024, 0);
    EXPECT_DOUBLE_EQ(data.pitchUpdatesPerSecond, 1000.0);

    struct Range
    {
        int sampleRate;
        int lowest;
        int highest;
    };
    const Range ranges[] = {{44100, 8, 13}, {48000, 8, 13}, {8000, 6, 10}, {1000, 3, 7}, {100, 8, 13}, {0, 8, 13}};
    for (const Range& r : ranges) {
        int lowest = 0;
        int highest = 0;
        AnalyzerData::getPitchBlockSizeExponentRange(r.sampleRate, lowest, highest);
        EXPECT_EQ(lowest, r.lowest) << r.sampleRate;
        EXPECT_EQ(highest, r.highest) << r.sampleRate;
    }
}

TEST(AnalyzerDataPitch, ConfigureForPitchMakesTheWindowTwiceThePitchBlock)
{
    AnalyzerData data;
    data.setWindowSizeType(2);
    data.setNumPointsPerTransform(512);
    data.setNumPointsPerHDTransform(1024);
    data.windowFunction = 3;
    data.configureForPitch(44100);

    EXPECT_EQ(data.mode, 0);
    EXPECT_EQ(data.hdCalculator.mode, 0);
    EXPECT_EQ(data.windowFunction, 8);
    EXPECT_EQ(AnalyzerData::getPitchWindowFunction(), 8);
    EXPECT_EQ(data.getNumPointsPerTransform(), 8192);
    EXPECT_EQ(data.getNumPointsPerHDTransform(), 8192);
    EXPECT_DOUBLE_EQ(data.value, 44100.0 / 1024 / 2);
    EXPECT_EQ(data.getNumPointsPerTransform(44100, false), 2048);
}

TEST(AnalyzerDataCompare, EqualityCoversTheListedFieldsOnly)
{
    const AnalyzerData base;
    EXPECT_TRUE(base == AnalyzerData(base));

    struct Case
    {
        const char* label;
        void (*change)(AnalyzerData&);
        bool equal;
        bool pitchEqual;
    };
    const Case cases[] = {
        {"HD rate", [](AnalyzerData& d) { d.hdCalculator.value = 100; }, true, true},
        {"link", [](AnalyzerData& d) { d.linkWindowSizes = false; }, true, true},
        {"peaks", [](AnalyzerData& d) { d.numSpectrogramPeaks = 5; }, true, true},
        {"colour map", [](AnalyzerData& d) { d.colorMapTop = -30; }, false, true},
        {"mode", [](AnalyzerData& d) { d.mode = 1; }, false, true},
        {"HD points", [](AnalyzerData& d) { d.setNumPointsPerHDTransform(256); }, false, true},
        {"high-pass", [](AnalyzerData& d) { d.useHighPassFilterBeforePitch = true; }, false, true},
        {"threshold", [](AnalyzerData& d) { d.pitchThreshold = 0.9; }, false, false},
        {"vibrato", [](AnalyzerData& d) { d.vibratoTimeResolution = 50; }, false, false},
        {"harmonic", [](AnalyzerData& d) { d.preferHarmonicFundamental = false; }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AnalyzerData changed;
        c.change(changed);
        EXPECT_EQ(changed == base, c.equal);
        EXPECT_EQ(changed.pitchSettingsEqual(base), c.pitchEqual);
    }
}

TEST(AnalyzerDataDefaults, ResetKeepsTheSchemaPartAndCopiesKeepEverything)
{
    AnalyzerData data;
    data.category = "Presets";
    data.description = "Mine";
    data.readOnly = true;
    data.hdCalculator.value = 99;
    data.setWindowSizeType(2);
    data.setNumPointsPerTransform(512);
    data.smoothedCurveRadiusHz = 3;

    const AnalyzerData copy = data;
    EXPECT_EQ(copy.description, "Mine");
    EXPECT_EQ(copy.hdCalculator.mode, 2);
    EXPECT_EQ(copy.getNumPointsPerTransform(), 512);

    data.setAnalysisDefaults();
    EXPECT_TRUE(data == AnalyzerData());
    EXPECT_EQ(data.hdCalculator.mode, 0);
    EXPECT_DOUBLE_EQ(data.hdCalculator.value, 11.984);
    EXPECT_DOUBLE_EQ(data.smoothedCurveRadiusHz, 100.0);
    EXPECT_EQ(data.category, "Presets");
    EXPECT_EQ(data.description, "Mine");
    EXPECT_TRUE(data.readOnly);
}

TEST(AnalyzerDataSmoothing, RadiusFollowsTheDynamicSwitch)
{
    AnalyzerData data;
    data.smoothedCurveRadiusPercent = 40;
    data.smoothedCurveRadiusHz = 70;
    EXPECT_DOUBLE_EQ(data.getSmoothedCurveRadius(), 70.0);
    data.setSmoothedCurveRadius(80);
    EXPECT_DOUBLE_EQ(data.smoothedCurveRadiusHz, 80.0);

    data.dynamicSmoothingRadius = true;
    EXPECT_DOUBLE_EQ(data.getSmoothedCurveRadius(), 40.0);
    data.setSmoothedCurveRadius(60);
    EXPECT_DOUBLE_EQ(data.smoothedCurveRadiusPercent, 60.0);
    EXPECT_DOUBLE_EQ(data.smoothedCurveRadiusHz, 80.0);

    EXPECT_EQ(AnalyzerData::getFreqDisplayDigitsFixed(), 0);
    EXPECT_FALSE(AnalyzerData::getDisabledFlag());
}

} // namespace AnalyzerDataTests
