// The frequency axis: ranges with their clamps and piano-key snapping, the pixel mapping, scrolling
// within the limits, zooming (refused below 300 cents and beyond 200 kHz), wheel gestures and
// centring.
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace LinLogConverterTestHelpers {

const double linLogNaN = std::numeric_limits<double>::quiet_NaN();
const double linLogInfinity = std::numeric_limits<double>::infinity();

LinLogConverter linLogAxis(int mode, double lowest, double lower, double upper, int pixels = 100)
{
    LinLogConverter c(lowest);
    c.setScaleMode(mode, false);
    c.setRange(false, lower, upper);
    c.setNumPixels(pixels);
    return c;
}

double visibleLower(const LinLogConverter& c)
{
    return c.pixelToFrequency(c.getPixelOrigin());
}

double visibleUpper(const LinLogConverter& c)
{
    return c.pixelToFrequency(c.getPixelEnd());
}

} // namespace LinLogConverterTestHelpers

using namespace LinLogConverterTestHelpers;

TEST(LinLogConverterRange, ConstructorDefaults)
{
    LinLogConverter c(16.0);
    EXPECT_EQ(c.getScaleMode(), 1);
    EXPECT_EQ(c.getPixelLength(), 100.0);
    EXPECT_EQ(c.getCentrePixel(), 50.0);
    EXPECT_EQ(c.getRequiredMin(), 16.0);
    EXPECT_EQ(c.getRequiredMax(), 4186.0);
    EXPECT_FALSE(c.getAdjustPianoKeys());
    EXPECT_TRUE(c.isChanged());
    EXPECT_TRUE(c.getSortRanges());
    EXPECT_FALSE(c.getCountFromEnd());
    EXPECT_NEAR(visibleLower(c), 16.0, 1e-9);
    EXPECT_NEAR(visibleUpper(c), 4186.0, 1e-9);

    EXPECT_EQ(LinLogConverter(20.0).getRequiredMin(), 20.0) << "a log axis never starts below its lowest";

    c.setScaleMode(0, false);
    c.setRange(true, 65.0, 4186.0);
    c.setNumPixels(300);
    c.setDefaults();
    EXPECT_EQ(c.getScaleMode(), 1);
    EXPECT_EQ(c.getPixelLength(), 100.0);
    EXPECT_EQ(c.getRequiredMin(), 16.0);
    EXPECT_EQ(c.getLowestFrequency(), 16.0);
}

TEST(LinLogConverterRange, SetRangeClampsAndSnaps)
{
    struct Case
    {
        const char* what;
        int mode;
        bool sort;
        bool snap;
        double min, max;
        double requiredMin, requiredMax;
        double workingMin, workingMax;
    };
    const Case cases[] = {
        {"empty range widened", 0, true, false, 100, 100, 100, 101, 100, 101},
        {"reversed sorted", 0, true, false, 500, 100, 100, 500, 100, 500},
        {"reversed kept", 0, false, false, 500, 100, 500, 100, 500, 100},
        {"log below lowest", 1, true, false, 5, 10, 16, 17, 16, 17},
        {"log NaN lower end", 1, true, false, linLogNaN, 1000, 16, 1000, 16, 1000},
        {"linear NaN lower end", 0, true, false, linLogNaN, 1000, 0, 1000, 0, 1000},
        {"linear infinite upper end", 0, true, false, 100, linLogInfinity, 0, 100, 0, 100},
        {"snapped to key edges", 1, true, true, 65, 4186, 65, 4186, 63.807116, 4508.721148},
        {"snapped linear", 0, true, true, 65, 4186, 65, 4186, 63.807116, 4508.721148},
        {"ends outside 16..18000 not snapped", 0, true, true, 10, 20000, 10, 20000, 10, 20000},
        {"only the inner end snapped", 1, true, true, 16, 19000, 16, 19000, 15.951779, 19000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LinLogConverter c(16.0);
        c.setScaleMode(k.mode, false);
        c.setSortRanges(k.sort);
        c.setChanged(false);
        c.setRange(k.snap, k.min, k.max);
        EXPECT_TRUE(c.isChanged());
        EXPECT_EQ(c.getAdjustPianoKeys(), k.snap);
        EXPECT_NEAR(c.getRequiredMin(), k.requiredMin, 1e-9);
        EXPECT_NEAR(c.getRequiredMax(), k.requiredMax, 1e-9);
        EXPECT_NEAR(c.getWorkingMin(), k.workingMin, 1e-4);
        EXPECT_NEAR(c.getWorkingMax(), k.workingMax, 1e-4);
        EXPECT_NEAR(c.pixelToFrequency(0.0), k.workingMin, 1e-4);
        EXPECT_NEAR(c.pixelToFrequency(100.0), k.workingMax, 1e-4);
    }
}

TEST(LinLogConverterRange, ScaleModeAndPixels)
{
    LinLogConverter c(1.0);
    c.setRange(false, 65.0, 4186.0);
    c.setChanged(false);
    c.setScaleMode(1, true);
    EXPECT_FALSE(c.isChanged()) << "the same mode changes nothing";
    EXPECT_FALSE(c.getAdjustPianoKeys());

    c.setScaleMode(0, true);
    EXPECT_TRUE(c.isChanged());
    EXPECT_FALSE(c.isLogarithmic());
    EXPECT_TRUE(c.getAdjustPianoKeys()) << "switching with reapply snaps to piano keys";
    EXPECT_NEAR(c.getWorkingMin(), 63.807, 1e-3);
    EXPECT_NEAR(c.frequencyToPixel(c.getWorkingMin() + c.getValueSpan() / 2.0), 50.0, 1e-9);

    c.setNumPixels(0);
    EXPECT_EQ(c.getPixelLength(), 1.0);
    EXPECT_EQ(c.getPixelEnd(), 1.0);
    EXPECT_EQ(c.getCentrePixel(), 0.5);
    EXPECT_NEAR(c.getValuePerPixel(), c.getValueSpan(), 1e-9);

    c.setNumPixels(301);
    EXPECT_EQ(c.getCentrePixel(), 150.5);

    c.setPixelRange(400.0, 100.0);
    EXPECT_EQ(c.getPixelOrigin(), 100.0);
    EXPECT_EQ(c.getPixelEnd(), 400.0);
    EXPECT_EQ(c.getCentrePixel(), 250.0);
    EXPECT_NEAR(c.pixelToFrequency(100.0), c.getWorkingMin(), 1e-9);
    c.setSortRanges(false);
    c.setPixelRange(400.0, 100.0);
    EXPECT_EQ(c.getPixelOrigin(), 400.0);
    EXPECT_EQ(c.getPixelLength(), -300.0);
    EXPECT_NEAR(c.pixelToFrequency(400.0), c.getWorkingMin(), 1e-9) << "a reversed pixel range flips the axis";
}

TEST(LinLogConverterMapping, LogAndLinearMappingsAndCountingFromTheEnd)
{
    LinLogConverter log = linLogAxis(1, 1.0, 100.0, 1600.0, 400); // 4 octaves, 100 px each
    EXPECT_NEAR(log.frequencyToPixel(100.0), 0.0, 1e-9);
    EXPECT_NEAR(log.frequencyToPixel(200.0), 100.0, 1e-9);
    EXPECT_NEAR(log.frequencyToPixel(0.0), log.valueToPixel(0.0), 1e-12) << "f <= 0 has axis value 0";
    EXPECT_NEAR(log.pixelToFrequency(150.0), 200.0 * std::sqrt(2.0), 1e-9);
    EXPECT_EQ(log.countedPixel(10.0), 10.0);
    log.setCountFromEnd(true);
    EXPECT_EQ(log.countedPixel(10.0), 389.0);

    const LinLogConverter lin = linLogAxis(0, 1.0, 0.0, 1000.0, 200);
    EXPECT_NEAR(lin.frequencyToPixel(500.0), 100.0, 1e-9);
    EXPECT_NEAR(lin.pixelToFrequency(20.0), 100.0, 1e-9);
}

TEST(LinLogConverterScroll, ScrollingStaysWithinTheLimits)
{
    struct Case
    {
        const char* what;
        int mode;
        double lower, upper, dx;
        double newLower, newUpper;
    };
    const Case cases[] = {
        {"log up an octave in ten pixels", 1, 100, 200, -10, 100 * std::exp2(0.1), 200 * std::exp2(0.1)},
        {"log down past the lowest keeps the octaves", 1, 32, 512, 1000, 16, 256},
        {"log up past 200 kHz", 1, 1000, 16000, -1000, 12500, 200000},
        {"linear down", 0, 1000, 2000, 10, 900, 1900},
        {"linear down past the lowest", 0, 100, 1100, 1000, 16, 1016},
        {"linear up past 20 kHz", 0, 100, 1100, -10000, 19000, 20000},
        {"linear span wider than the limit", 0, 100, 30000, 1000, 16, 20000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LinLogConverter c = linLogAxis(k.mode, 16.0, k.lower, k.upper);
        EXPECT_TRUE(c.scrollByPixels(k.dx));
        EXPECT_NEAR(visibleLower(c), k.newLower, k.newLower * 1e-9);
        EXPECT_NEAR(visibleUpper(c), k.newUpper, k.newUpper * 1e-9);
    }

    LinLogConverter snapped(16.0);
    snapped.setRange(true, 65.0, 4186.0);
    snapped.scrollByPixels(0.0);
    EXPECT_FALSE(snapped.getAdjustPianoKeys()) << "scrolling leaves the piano-key snapping off";
    EXPECT_NEAR(snapped.getRequiredMin(), 63.807, 1e-3);
}

TEST(LinLogConverterZoom, ZoomAtPixel)
{
    // Zooming in by 2 at the centre of a log axis halves the octaves around the centre frequency.
    LinLogConverter c = linLogAxis(1, 16.0, 100.0, 1600.0);
    ASSERT_TRUE(c.zoomAtPixel(false, 50.0, 0.0, 2.0));
    EXPECT_NEAR(visibleLower(c), 200.0, 1e-9);
    EXPECT_NEAR(visibleUpper(c), 800.0, 1e-9);

    // Refused: the range would span 300 cents or less; nothing changes.
    LinLogConverter narrow = linLogAxis(1, 16.0, 400.0, 500.0);
    EXPECT_FALSE(narrow.zoomAtPixel(false, 50.0, 0.0, 2.0));
    EXPECT_NEAR(visibleLower(narrow), 400.0, 1e-9);
    EXPECT_NEAR(visibleUpper(narrow), 500.0, 1e-9);
    EXPECT_TRUE(narrow.zoomAtPixel(false, 50.0, 0.0, 0.5)) << "zooming out is always allowed";

    // Zooming out beyond 200 kHz is refused unless allowed, and then stops at 200 kHz.
    LinLogConverter wide = linLogAxis(1, 16.0, 1000.0, 100000.0);
    EXPECT_FALSE(wide.zoomAtPixel(false, 50.0, 0.0, 0.5));
    EXPECT_NEAR(visibleUpper(wide), 100000.0, 1e-6);
    EXPECT_TRUE(wide.zoomAtPixel(true, 50.0, 0.0, 0.5));
    EXPECT_NEAR(visibleUpper(wide), 200000.0, 1e-6);

    // Below the lowest frequency the upper end is raised by the difference.
    LinLogConverter low = linLogAxis(0, 16.0, 20.0, 120.0);
    ASSERT_TRUE(low.zoomAtPixel(false, 50.0, 0.0, 0.5)); // would show -30 .. 170 Hz
    EXPECT_NEAR(visibleLower(low), 16.0, 1e-9);
    EXPECT_NEAR(visibleUpper(low), 170.0 + 46.0, 1e-9);

    // An anchor frequency stays under the zoom pixel.
    LinLogConverter anchored = linLogAxis(1, 16.0, 100.0, 1600.0);
    const double anchor = anchored.pixelToFrequency(40.0); // would move to pixel 45
    ASSERT_TRUE(anchored.zoomAtPixel(false, 30.0, anchor, 1.5));
    EXPECT_NEAR(anchored.frequencyToPixel(anchor), 30.0, 0.5);
}

TEST(LinLogConverterZoom, WheelStepsAddUpWithoutDrift)
{
    LinLogConverter stepped = linLogAxis(1, 16.0, 50.0, 5000.0, 400);
    LinLogConverter single = stepped;
    FrequencyZoomState steps;
    FrequencyZoomState once;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(stepped.wheelZoom(steps, 120.0, 7.0, 120.0));
    ASSERT_TRUE(single.wheelZoom(once, 120.0, 7.0, 360.0));
    EXPECT_NEAR(visibleLower(stepped), visibleLower(single), visibleLower(single) * 1e-9);
    EXPECT_NEAR(visibleUpper(stepped), visibleUpper(single), visibleUpper(single) * 1e-9);
    EXPECT_EQ(steps.accumulatedDelta, 360.0);
    EXPECT_EQ(steps.startLower, 50.0);
    // 1.1^3 around pixel 120.
    const double factor = std::pow(1.1, 3.0);
    LinLogConverter expected = linLogAxis(1, 16.0, 50.0, 5000.0, 400);
    ASSERT_TRUE(expected.zoomAtPixel(true, 120.0, 0.0, factor));
    EXPECT_NEAR(visibleLower(stepped), visibleLower(expected), 1e-9);

    // Another key starts a new gesture from the current range.
    ASSERT_TRUE(stepped.wheelZoom(steps, 200.0, 8.0, -120.0));
    EXPECT_EQ(steps.accumulatedDelta, -120.0);
    EXPECT_EQ(steps.anchorPixel, 200.0);

    // A refused step keeps neither the range nor the delta.
    LinLogConverter narrow = linLogAxis(1, 16.0, 400.0, 480.0, 400);
    FrequencyZoomState state;
    EXPECT_FALSE(narrow.wheelZoom(state, 200.0, 1.0, 120.0));
    EXPECT_EQ(state.accumulatedDelta, 0.0);
    EXPECT_NEAR(visibleLower(narrow), 400.0, 1e-9);
}

TEST(LinLogConverterScroll, CentreOnFrequencyInBothOrientations)
{
    for (bool fromEnd : {false, true}) {
        SCOPED_TRACE(fromEnd);
        LinLogConverter c = linLogAxis(1, 16.0, 100.0, 1600.0, 400);
        c.setCountFromEnd(fromEnd);
        const double f = c.pixelToFrequency(fromEnd ? 60.0 : 340.0); // near the high end either way
        c.centreOnFrequency(f);
        EXPECT_NEAR(c.countedPixel(c.frequencyToPixel(f)), 200.0, 1.0);
        EXPECT_NEAR(c.getValueSpan(), 4.0, 1e-9) << "scrolling keeps the span";
    }
}

TEST(LinLogConverterRange, AssignKeepingPixels)
{
    LinLogConverter engineScale = linLogAxis(1, 16.0, 65.0, 4186.0, 300);
    LinLogConverter view = linLogAxis(0, 1.0, 0.0, 10.0, 120);
    view.setCountFromEnd(true);
    view.assignKeepingPixels(engineScale);
    EXPECT_TRUE(view.isLogarithmic());
    EXPECT_EQ(view.getPixelLength(), 120.0);
    EXPECT_TRUE(view.getCountFromEnd());
    EXPECT_NEAR(visibleLower(view), 65.0, 1e-9);
    EXPECT_NEAR(visibleUpper(view), 4186.0, 1e-6);
    EXPECT_EQ(view.getLowestFrequency(), 16.0) << "every field is taken over";

    LinLogConverter same = linLogAxis(0, 1.0, 0.0, 10.0, 300);
    same.assignKeepingPixels(engineScale);
    EXPECT_EQ(same.getPixelLength(), 300.0);
    EXPECT_NEAR(visibleUpper(same), 4186.0, 1e-6);
}

TEST(LinLogConverterRange, NoteRowsOfTheRequiredRange)
{
    LinLogConverter c(16.0);
    c.setRange(true, 65.0, 4186.0);
    const FrequencyConverter& notes = FrequencyConverter::getInstance();
    EXPECT_EQ(notes.getNaturalNoteList()[std::size_t(c.getMinNoteRow())], 24);
    EXPECT_EQ(notes.getNaturalNoteList()[std::size_t(c.getMaxNoteRow())], 96);
    c.setRange(false, 16.0, 100000.0);
    EXPECT_EQ(c.getMaxNoteRow(), -1);
}
