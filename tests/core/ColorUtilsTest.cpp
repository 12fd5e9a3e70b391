#include "core/ColorUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// QColor keeps 16 bits per channel: 1e-4 is a few steps of 1/65535.
constexpr double kColorTolerance = 1e-4;

TEST(ColorUtilsSinebow, EndsAndMiddleOfTheRamp)
{
    const struct { double t, r, g, b; } cases[] = {
        {0.0, 1.0, 0.25, 0.25},
        {1.0, 1.0, 0.25, 0.25},  // one full turn: the ramp closes on itself
        {0.5, 0.0, 0.75, 0.75},
        {0.25, 0.5, 0.9330127, 0.0669873},
        {-0.5, 0.0, 0.75, 0.75}, // period 1 also below 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const QColor color = sinebowColor(c.t);
        EXPECT_NEAR(color.redF(), c.r, kColorTolerance);
        EXPECT_NEAR(color.greenF(), c.g, kColorTolerance);
        EXPECT_NEAR(color.blueF(), c.b, kColorTolerance);
        EXPECT_EQ(color.alphaF(), 1.0f);
    }
}

TEST(ColorUtilsFrequency, OctavesShareAColourAndBadInputDoesNotHang)
{
    EXPECT_EQ(frequencyColor(3.8e14), sinebowColor(0.0));
    EXPECT_EQ(frequencyColor(7.4e14).name(), sinebowColor(0.9).name());
    // Raising by octaves: 440 Hz, 880 Hz and 55 Hz land on the same light frequency.
    EXPECT_EQ(frequencyColor(440.0), frequencyColor(880.0));
    EXPECT_EQ(frequencyColor(440.0), frequencyColor(55.0));
    EXPECT_NE(frequencyColor(440.0), frequencyColor(660.0));

    for (double bad : {0.0, -440.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(frequencyColor(bad), sinebowColor(0.0));
    }
}
