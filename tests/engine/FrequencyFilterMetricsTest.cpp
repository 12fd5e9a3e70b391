// The control strip of a frequency filter band: control spans and the strength slider at display
// scales 1 and 2 in both orientations, the slider's length limit, the strength scale's round trip
// and its ends, and the band frames and strength marker the filter set draws.
#include "Engine/analysis/FilterControlLayout.h"
#include "Engine/analysis/FilterDrawEnvironment.h"
#include "Engine/analysis/FrequencyFilterData.h"
#include "Engine/analysis/FrequencyFilterMetrics.h"
#include "Engine/settings/ColorTable.h"
#include "fakes/FakeFilterDrawContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace FrequencyFilterMetricsTests {

struct LayoutCase
{
    double ratio;
    int length;
    bool vertical;
    int handleSize;    // expected s
    int sliderStart;   // expected; 0 and 0: no slider
    int sliderEnd;
};

// Slider ends worked out by hand from the edge length, s = round(15 r) made odd and the room
// left between the buttons (for example r 1, vertical, 400 px: room 300.73, gap 37.59, start
// round(75.09), end round(75 + min(160, 200 - 15 - 75 - 37.59))).
const LayoutCase layoutCases[] = {
    {1.0, 400, true, 15, 75, 147},
    {1.0, 400, false, 15, 238, 324},
    {2.0, 800, true, 31, 152, 295},
    {2.0, 900, false, 31, 534, 738},
    // The shortest edges with a slider, and one pixel less.
    {1.0, 120, true, 15, 40, 42},
    {1.0, 119, true, 15, 0, 0},
    {1.0, 212, false, 15, 133, 148},
    {1.0, 211, false, 15, 0, 0},
    {1.0, 30, true, 15, 0, 0},
};

TEST(FrequencyFilterMetrics, LaysOutControlsAndSliderAtBothScales)
{
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(testing::Message() << "r " << c.ratio << ", length " << c.length << (c.vertical ? ", vertical" : ""));
        const FrequencyFilterMetrics metrics(c.ratio, 1.5 * c.ratio);
        FilterControlLayout layout;
        const int unity = metrics.layout(layout, c.length, c.vertical, 0);
        const double s = c.handleSize;
        const double L = c.length;
        EXPECT_EQ(layout.handleSize, c.handleSize);
        EXPECT_EQ(layout.sliderStart, c.sliderStart);
        EXPECT_EQ(layout.sliderEnd, c.sliderEnd);
        EXPECT_EQ(unity, layout.unityPixel);
        EXPECT_DOUBLE_EQ(layout.inclusiveButton.start, 0.5 * s);
        EXPECT_DOUBLE_EQ(layout.exclusiveButton.end, 2.5 * s);
        EXPECT_DOUBLE_EQ(layout.moveHandle.start, L - 4.118 * s);
        EXPECT_DOUBLE_EQ(layout.moveHandle.end, L - 2.118 * s);
        EXPECT_DOUBLE_EQ(layout.farMargin, L - 0.25 * s);
        // The delete button sits 0.618 s from the solo toggle on either side of the strip.
        if (c.vertical) {
            EXPECT_DOUBLE_EQ(layout.enableToggle.start, L - 4.118 * s);
            EXPECT_NEAR(layout.deleteButton.start - layout.soloToggle.end, 0.618 * s, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(layout.enableToggle.start, 3.118 * s);
            EXPECT_NEAR(layout.soloToggle.start - layout.deleteButton.end, 0.618 * s, 1e-9);
        }
        if (!layout.hasSlider()) {
            EXPECT_EQ(unity, 0);
            EXPECT_EQ(FrequencyFilterMetrics::strengthToPixel(layout, 1.0), 0);
            EXPECT_EQ(FrequencyFilterMetrics::pixelToStrength(layout, 5.0), 1.0);
            continue;
        }
        // Strength 1 lies in the middle of the slider (value 17.35 of 1..301 on a log scale).
        EXPECT_NEAR(unity, (c.sliderStart + c.sliderEnd) / 2.0, 1.0);
        EXPECT_LE(c.sliderEnd - c.sliderStart, int(160 * c.ratio));
    }
}

TEST(FrequencyFilterMetrics, StrengthScaleRoundTripsAndStaysOnTheSlider)
{
    for (bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        const FrequencyFilterMetrics metrics(1.0, 1.5);
        FilterControlLayout layout;
        metrics.layout(layout, 400, vertical, 0);
        ASSERT_TRUE(layout.hasSlider());
        const int count = layout.sliderEnd - layout.sliderStart;
        // One pixel of a 72-pixel log scale over 1..301 is a factor of 301^(1/72) = 1.08 in value.
        EXPECT_NEAR(FrequencyFilterMetrics::pixelToStrength(layout, layout.unityPixel), 1.0, 0.1);
        for (double strength : {0.0, 0.25, 1.0, 4.0, 12.0, 18.3}) {
            const int pixel = FrequencyFilterMetrics::strengthToPixel(layout, strength);
            const double back = FrequencyFilterMetrics::pixelToStrength(layout, pixel);
            EXPECT_EQ(FrequencyFilterMetrics::strengthToPixel(layout, back), pixel) << strength;
        }
        const int low = FrequencyFilterMetrics::strengthToPixel(layout, 0.0);
        const int high = FrequencyFilterMetrics::strengthToPixel(layout, 300.0 / FrequencyFilterMetrics::strengthFactor);
        EXPECT_EQ(low, vertical ? layout.sliderStart : layout.sliderStart + count - 1);
        EXPECT_EQ(std::abs(high - low), count);
        // Stored strengths outside the scale (or not a number) show at its ends.
        EXPECT_EQ(FrequencyFilterMetrics::strengthToPixel(layout, -4.0), low);
        EXPECT_EQ(FrequencyFilterMetrics::strengthToPixel(layout, NAN), low);
        EXPECT_EQ(FrequencyFilterMetrics::strengthToPixel(layout, 1e9), high);
        // A drag past either end reads that end's strength: never a negative gain.
        const double beforeLow = vertical ? layout.sliderStart - 50.0 : layout.sliderEnd + 50.0;
        const double beyondHigh = vertical ? layout.sliderEnd + 50.0 : layout.sliderStart - 50.0;
        EXPECT_NEAR(FrequencyFilterMetrics::pixelToStrength(layout, beforeLow), 0.0, 1e-9);
        EXPECT_NEAR(FrequencyFilterMetrics::pixelToStrength(layout, beyondHigh), 300.0 / FrequencyFilterMetrics::strengthFactor,
                    1e-6);
    }
}

// A linear axis of one hertz per pixel over 0..100 Hz; pane 200 x 100.
struct BandScene
{
    BandScene(bool vertical) : metrics(1.0, 1.5)
    {
        axis.setScaleMode(LinLogConverter::linearMode, false);
        axis.setRange(false, 0.0, 100.0);
        axis.setNumPixels(100);
        metrics.layout(layout, vertical ? 200 : 100, vertical, 0);
        environment = {&axis, 200, 100, vertical, &context, &layout, &metrics};
        data.filters = {FrequencyFilter(20.0f, 30.0f, 1.0f), FrequencyFilter(50.0f, 70.0f, 1.0f)};
        data.filters[1].enabled = false;
        data.activeFilter = &data.filters[0];
    }
    LinLogConverter axis{1.0};
    FrequencyFilterMetrics metrics;
    FilterControlLayout layout;
    FakeFilterDrawContext context;
    FilterDrawEnvironment environment;
    FrequencyFilterData data;
};

/// The recorder's line for setColor with a colour-table entry's packed colour.
std::string colorCall(int entry)
{
    std::ostringstream text;
    text << "color " << double(ColorTable::getArgb(entry));
    return text.str();
}

TEST(FrequencyFilterDrawing, FramesEveryBandAndMarksTheActiveOnesStrength)
{
    {
        SCOPED_TRACE("frequency axis vertical");
        BandScene scene(true);
        scene.data.drawAll(scene.environment, true);
        // A 200-pixel edge: slider 50..72, strength 1 on pixel 61.
        ASSERT_EQ(scene.layout.sliderStart, 50);
        ASSERT_EQ(scene.layout.sliderEnd, 72);
        ASSERT_EQ(scene.layout.unityPixel, 61);
        const std::vector<std::string> expected = {
            colorCall(53),
            // Rows counted from the top: 30 Hz on row 70, 20 Hz on row 80; the active band thicker.
            "frame 2 70 198 80 2.25",
            "fill 255 0 0 128",
            "width 1.5",
            // The groove along the upper edge, 1.5 px beyond the slider's ends.
            "frame 48.5 70 73.5 70 1.5",
            colorCall(53),
            "vline 61.5 65 75",
            "width 1.3",
            "vline 48.5 65 75",
            "vline 73.5 65 75",
            colorCall(54),
            "frame 2 30 198 50 1.5",
        };
        EXPECT_EQ(scene.context.calls, expected);
    }
    {
        SCOPED_TRACE("frequency axis horizontal, no controls");
        BandScene scene(false);
        scene.data.drawAll(scene.environment, false);
        const std::vector<std::string> expected = {colorCall(53), "frame 20 2 30 98 2.25", colorCall(54),
                                                   "frame 50 2 70 98 1.5"};
        EXPECT_EQ(scene.context.calls, expected);
    }
    {
        SCOPED_TRACE("frequency axis horizontal: the marker on the lower edge, as a black line");
        BandScene scene(false);
        scene.layout.sliderStart = 10;
        scene.layout.sliderEnd = 40;
        scene.layout.unityPixel = 25;
        scene.data.drawAll(scene.environment, true);
        const std::vector<std::string> expected = {
            colorCall(53), "frame 20 2 30 98 2.25", "fill 0 0 0 128", "width 1.5", "vline 20 8.5 41.5",
            colorCall(53), "hline 25.5 15 25",      "width 1.3",      "hline 8.5 15 25", "hline 41.5 15 25",
            colorCall(54), "frame 50 2 70 98 1.5"};
        EXPECT_EQ(scene.context.calls, expected);
    }
    {
        SCOPED_TRACE("no context: nothing, no crash");
        BandScene scene(true);
        scene.environment.context = nullptr;
        scene.data.drawAll(scene.environment, true);
        EXPECT_TRUE(scene.context.calls.empty());
    }
}

} // namespace FrequencyFilterMetricsTests
