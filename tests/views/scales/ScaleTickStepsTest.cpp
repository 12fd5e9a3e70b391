// Tick steps of linear and time axes: decimals, major, minor and middle steps, the phase that puts
// major ticks on multiples of the major step, and axes on which no step is usable.
#include "views/scales/ScaleTickSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ScaleTickStepsTests {

enum class Tick { Minor, Middle, Major };

struct WalkedTick
{
    double value;
    Tick kind;
};

// The walk every tick builder makes over the steps (see ScaleTickSteps.h).
std::vector<WalkedTick> walk(const ScaleTickSteps& s, double end)
{
    std::vector<WalkedTick> ticks;
    if (!(s.minorStep > 0.0) || !(end >= s.firstTick))
        return ticks;
    int counter = s.phase;
    for (int i = 0; i < 10000; ++i) {
        const double value = s.firstTick + i * s.minorStep;
        if (counter == s.midTickEvery) {
            ticks.push_back({value, Tick::Middle});
            ++counter;
        } else if (counter == s.minorPerMajor) {
            ticks.push_back({value, Tick::Major});
            counter = 1;
        } else {
            ticks.push_back({value, Tick::Minor});
            ++counter;
        }
        if (value > end)
            break;
    }
    return ticks;
}

bool isMultiple(double value, double step)
{
    const double q = value / step;
    return std::fabs(q - std::round(q)) < 1e-6;
}

TEST(ScaleTickSteps, DecimalsForStep)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double step;
        int decimals;
    } cases[] = {{1, 0}, {0.5, 1}, {0.1, 1}, {0.05, 2}, {0.01, 2}, {2, 0}, {500, 0}, {0.003, 3},
                 // A reversed or empty range gives steps at or below zero: no decimals, no
                 // undefined integer conversion.
                 {0, 0}, {-0.5, 0}, {-100, 0}, {nan, 0}, {-inf, 0}, {inf, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(decimalsForStep(c.step), c.decimals) << c.step;
}

TEST(ScaleTickSteps, LinearStepsRaiseDecimalsThenChooseTheMajorStep)
{
    // 0..3 on 500 pixels, labels 50 wide: ten fit, minStep 0.3.
    ScaleTickSteps three(0.0, 3.0);
    EXPECT_FALSE(three.computeLinearSteps(50, 500.0));
    EXPECT_EQ(three.decimals, 1);
    ASSERT_TRUE(three.computeLinearSteps(50, 500.0));
    EXPECT_EQ(three.decimals, 1);
    EXPECT_DOUBLE_EQ(three.minorStep, 0.1);
    EXPECT_EQ(three.minorPerMajor, 5);
    EXPECT_EQ(three.midTickEvery, 100) << "no middle tick on a halved major step";

    // 0..5: minStep 0.5 does not halve (strict test); the decimals fall back to 0.
    ScaleTickSteps five(0.0, 5.0);
    EXPECT_FALSE(five.computeLinearSteps(50, 500.0));
    ASSERT_TRUE(five.computeLinearSteps(50, 500.0));
    EXPECT_EQ(five.decimals, 0);
    EXPECT_DOUBLE_EQ(five.minorStep, 0.1);
    EXPECT_EQ(five.minorPerMajor, 10);
    EXPECT_EQ(five.midTickEvery, 5);

    // 0..700 with seven labels fitting: majors of 100, minors of 10, middle ticks at 50.
    ScaleTickSteps seven(0.0, 700.0);
    ASSERT_TRUE(seven.computeLinearSteps(100, 700.0));
    EXPECT_DOUBLE_EQ(seven.minorStep, 10.0);
    EXPECT_EQ(seven.minorPerMajor, 10);
    EXPECT_EQ(seven.midTickEvery, 5);
    EXPECT_EQ(seven.decimals, 0);

    // A frequency scale over 0..4000 Hz on 400 pixels, label extent 34: eleven labels fit, the
    // step is 500 of five minor steps of 100.
    ScaleTickSteps freq(0.0, 4000.0);
    ASSERT_TRUE(freq.computeLinearSteps(34, 400.0));
    EXPECT_DOUBLE_EQ(freq.minorStep, 100.0);
    EXPECT_EQ(freq.minorPerMajor, 5);
    EXPECT_EQ(freq.phase, 5) << "a start on a major step makes the first tick major";
}

TEST(ScaleTickSteps, WalkPutsMajorAndMiddleTicksOnTheirMultiples)
{
    const struct
    {
        double start, end;
        int extent;
        double pixels;
    } cases[] = {{0.0, 3.0, 50, 500.0},    {0.25, 3.0, 50, 500.0},  {-144.0, 0.0, 30, 300.0},
                 {13.0, 4000.0, 34, 400.0}, {-1.0, 1.0, 20, 200.0}, {0.37, 0.61, 40, 400.0}};
    for (const auto& c : cases) {
        ScaleTickSteps s(c.start, c.end);
        for (int pass = 0; pass < 4 && !s.computeLinearSteps(c.extent, c.pixels); ++pass) {
        }
        const double major = s.minorStep * (s.minorPerMajor == 5 ? 5 : 10);
        const auto ticks = walk(s, c.end);
        ASSERT_GE(ticks.size(), 3u) << c.start;
        EXPECT_GE(ticks.front().value, c.start - 1e-9);
        EXPECT_GT(ticks.back().value, c.end - 1e-9) << "the tick after the last one is walked too";
        int majors = 0;
        for (const WalkedTick& t : ticks) {
            if (t.kind == Tick::Major) {
                ++majors;
                EXPECT_TRUE(isMultiple(t.value, major)) << c.start << " major at " << t.value;
            } else if (t.kind == Tick::Middle) {
                EXPECT_TRUE(isMultiple(t.value, major / 2) && !isMultiple(t.value, major))
                    << c.start << " middle at " << t.value;
            } else {
                EXPECT_FALSE(isMultiple(t.value, major)) << c.start << " minor at " << t.value;
            }
        }
        EXPECT_GE(majors, 1) << c.start;
    }
}

TEST(ScaleTickSteps, TimeStepsByMinimumStep)
{
    // With one label fitting, the minimum step is the range length (minutes).
    const struct
    {
        double minStepMinutes;
        double majorSeconds, minorSeconds;
        int midTickEvery;
        int decimals;
    } cases[] = {
        {0.003, 0.5, 0.1, 100, 1}, {0.007, 1.0, 0.1, 5, 0},   {0.02, 5.0, 1.0, 100, 0},
        {0.05, 10.0, 1.0, 5, 0},   {0.07, 10.0, 1.0, 5, 0},   {0.3, 30.0, 10.0, 100, 0},
        {0.7, 60.0, 10.0, 3, 0},   {3.0, 300.0, 60.0, 100, 0}, {7.0, 600.0, 60.0, 5, 0},
        {20.0, 3000.0, 600.0, 100, 0}, {70.0, 6000.0, 600.0, 5, 0},
    };
    for (const auto& c : cases) {
        ScaleTickSteps s(0.0, c.minStepMinutes);
        s.setDecimalsForStep(c.minStepMinutes * 60.0);
        s.computeTimeSteps(100, 100.0);
        EXPECT_NEAR(s.minorStep, c.minorSeconds, 1e-9) << c.minStepMinutes;
        EXPECT_NEAR(s.minorStep * s.minorPerMajor, c.majorSeconds, 1e-9) << c.minStepMinutes;
        EXPECT_EQ(s.midTickEvery, c.midTickEvery) << c.minStepMinutes;
        EXPECT_EQ(s.decimals, c.decimals) << c.minStepMinutes;
        EXPECT_EQ(s.phase, s.minorPerMajor) << "a range from 0 starts on a major tick";
        EXPECT_DOUBLE_EQ(s.firstTick, 0.0);
    }
}

TEST(ScaleTickSteps, TimeStepsReportRisingDecimals)
{
    // 0..0.18 s: the range needs 1 decimal, the 0.05-second majors need 2.
    ScaleTickSteps s(0.0, 0.003);
    s.setDecimalsForStep(0.18);
    EXPECT_EQ(s.decimals, 1);
    EXPECT_FALSE(s.computeTimeSteps(100, 1000.0));
    EXPECT_EQ(s.decimals, 2);
    EXPECT_TRUE(s.computeTimeSteps(100, 1000.0));
}

TEST(ScaleTickSteps, UnusableAxesHaveNoTickInTheRange)
{
    const struct
    {
        double start, end;
        int extent;
        double pixels;
    } cases[] = {
        {0.0, 10.0, 50, 40.0},  // shorter than one label
        {10.0, 0.0, 20, 400.0}, // reversed
        {5.0, 5.0, 20, 400.0},  // empty
        {0.0, 10.0, 0, 400.0},  // no label room: would make a step of 0
        {0.0, std::numeric_limits<double>::infinity(), 20, 400.0},
    };
    for (const auto& c : cases) {
        ScaleTickSteps linear(c.start, c.end);
        EXPECT_TRUE(linear.computeLinearSteps(c.extent, c.pixels));
        EXPECT_TRUE(walk(linear, c.end).empty()) << c.start << ".." << c.end;
        ScaleTickSteps time(c.start / 60.0, c.end / 60.0);
        EXPECT_TRUE(time.computeTimeSteps(c.extent, c.pixels));
        EXPECT_TRUE(walk(time, c.end).empty()) << c.start << ".." << c.end;
    }
}

} // namespace ScaleTickStepsTests
