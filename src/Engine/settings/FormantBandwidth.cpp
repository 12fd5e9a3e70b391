#include "Engine/settings/FormantBandwidth.h"

#include <cmath>
#include <numbers>

double formantBandwidth(double frequencyHz)
{
    const double f = frequencyHz;
    return f * f / 240000.0 + f / 61.0 + 42.0;
}

void resonatorCoefficients(double& a, double& b, double& c, double normalizedFrequency,
                           double normalizedBandwidth)
{
    const double r = std::exp(-std::numbers::pi * normalizedBandwidth);
    c = -(r * r);
    b = 2.0 * r * std::cos(2.0 * std::numbers::pi * normalizedFrequency);
    a = 1.0 - b - c;
}
