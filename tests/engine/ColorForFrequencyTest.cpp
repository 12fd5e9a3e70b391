// The colour of a frequency as light: known wavelengths and the frequencies without a colour.
#include "Engine/analysis/ColorForFrequency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ColorForFrequency, RaisesTheFrequencyIntoLightAndRampsByWavelength)
{
    // 440 Hz doubled 40 times is about 619.68 nm: red 1, green (645 - 619.68) / 65 = 0.3895,
    // which gamma 0.8 makes about 0.4704; blue 0.
    const QColor a = colorForFrequency(440.0);
    EXPECT_FLOAT_EQ(float(a.redF()), 1.0f);
    EXPECT_NEAR(a.greenF(), 0.4704, 0.001); // QColor keeps 16 bits per channel
    EXPECT_EQ(a.blue(), 0);
    EXPECT_EQ(a.alpha(), 255);

    // The octave above has the same colour.
    EXPECT_EQ(colorForFrequency(880.0), a);

    // 760 nm exactly: red dimmed by 0.3 + 0.7 * 20 / 80 = 0.475.
    const QColor deepRed = wavelengthToColor(760.0, 0.8);
    EXPECT_NEAR(deepRed.redF(), std::pow(0.475, 0.8), 0.001);
    EXPECT_EQ(deepRed.green(), 0);
    EXPECT_EQ(wavelengthToColor(800.0, 0.8), QColor(Qt::black));
    EXPECT_EQ(wavelengthToColor(300.0, 0.8).blue(), 0); // outside the band: no undefined power
}

TEST(ColorForFrequency, FrequenciesWithoutAPlaceInLightAreBlack)
{
    const double cases[] = {0.0, -440.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    for (double f : cases)
        EXPECT_EQ(colorForFrequency(f), QColor(Qt::black)) << f;
}
