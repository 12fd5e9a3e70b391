#include "Engine/analysis/ColorForFrequency.h"

#include <cmath>

QColor colorForFrequency(double frequency)
{
    // A frequency that is not finite has no place in an octave of light; doubling it would never
    // reach the band (NaN) or would give a wavelength of 0 (infinity).
    if (!(frequency > 0.0) || !std::isfinite(frequency))
        return QColor(Qt::black);
    constexpr double lowestLightFrequency = 394463760526315.75; // 760 nm
    while (frequency < lowestLightFrequency)
        frequency *= 2.0;
    return wavelengthToColor(2.99792458e17 / frequency, 0.8);
}

QColor wavelengthToColor(double wavelength, double gamma)
{
    const double w = wavelength;
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    if (w <= 440.0) {
        red = (w - 440.0) / -60.0;
        blue = 1.0;
    } else if (w <= 490.0) {
        green = (w - 440.0) / 50.0;
        blue = 1.0;
    } else if (w <= 510.0) {
        green = 1.0;
        blue = (w - 510.0) / -20.0;
    } else if (w <= 580.0) {
        red = (w - 510.0) / 70.0;
        green = 1.0;
    } else if (w <= 645.0) {
        red = 1.0;
        green = (w - 645.0) / -65.0;
    } else if (w <= 780.0) {
        red = 1.0;
    }

    double factor = 1.0;
    if (w > 700.0)
        factor = 0.3 + 0.7 * (780.0 - w) / 80.0;
    else if (w < 420.0)
        factor = 0.3 + 0.7 * (w - 380.0) / 40.0;

    // Inside the visible band every product lies in 0 .. 1; outside it (a caller's own wavelength)
    // a negative factor would make the power undefined, so the product is kept in range.
    const auto channel = [&](double value) {
        double v = value * factor;
        if (!(v > 0.0))
            v = 0.0;
        else if (v > 1.0)
            v = 1.0;
        return static_cast<float>(std::pow(v, gamma));
    };
    return QColor::fromRgbF(channel(red), channel(green), channel(blue), 1.0f);
}
