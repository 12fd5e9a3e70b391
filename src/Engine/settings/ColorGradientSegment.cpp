#include "Engine/settings/ColorGradientSegment.h"

#include "Engine/settings/ColorGradientRounding.h"

#include <cmath>
#include <numbers>

ColorGradientSegment::ColorGradientSegment(const ColorGradientStop& from, const ColorGradientStop& to)
    : start(from.pos)
    , invLength(1.0 / (static_cast<double>(to.pos) - static_cast<double>(from.pos)))
    , end(to.pos)
    , redStart(from.r)
    , redDifference(to.r - from.r)
    , redEnd(to.r)
    , greenStart(from.g)
    , greenDifference(to.g - from.g)
    , greenEnd(to.g)
    , blueStart(from.b)
    , blueDifference(to.b - from.b)
    , blueEnd(to.b)
{
}

double ColorGradientSegment::parameterAt(double x) const
{
    const double t = (x - start) * invLength;
    return std::isnan(t) ? 1.0 : t;
}

std::uint32_t ColorGradientSegment::colorAt(double x, int interpolation) const
{
    return colorAtParameter(parameterAt(x), interpolation);
}

std::uint32_t ColorGradientSegment::colorAtParameter(double t, int interpolation) const
{
    using namespace ColorGradientRounding;
    if (interpolation == 0) {
        const bool takeEnd = !(t < 0.5);
        const double red = takeEnd ? redEnd : redStart;
        const double green = takeEnd ? greenEnd : greenStart;
        const double blue = takeEnd ? blueEnd : blueStart;
        return pack(lowByte(rounded(red * 255.0)), lowByte(rounded(green * 255.0)), lowByte(rounded(blue * 255.0)));
    }
    if (interpolation == 2) {
        const double w = (1.0 - std::cos(t * std::numbers::pi)) * 0.5;
        const auto channel = [w](double from, double to) {
            return lowByte(roundedAway((from * (1.0 - w) + to * w) * 255.0));
        };
        return pack(channel(redStart, redEnd), channel(greenStart, greenEnd), channel(blueStart, blueEnd));
    }
    const auto channel = [t](double from, double difference) {
        return lowByte(rounded((from + difference * t) * 255.0));
    };
    return pack(channel(redStart, redDifference), channel(greenStart, greenDifference), channel(blueStart, blueDifference));
}
