#include "views/scales/ScaleTickSteps.h"

#include <cmath>

int decimalsForStep(double step)
{
    // A reversed or empty range hands in a step of 0 or below; its labels need no decimals,
    // and -log10 of it has no integer value.
    if (!(step > 0.0))
        return 0;
    if (step > 1.0)
        return 0;
    return static_cast<int>(std::ceil(-std::log10(step)));
}

ScaleTickSteps::ScaleTickSteps(double start, double end)
{
    setRange(start, end);
}

void ScaleTickSteps::setRange(double start, double end)
{
    rangeStart = start;
    rangeLength = end - start;
    decimals = decimalsForStep(rangeLength);
}

void ScaleTickSteps::setDecimalsForStep(double step)
{
    decimals = decimalsForStep(step);
}

double ScaleTickSteps::minimumStep(int labelExtent, double pixelLength) const
{
    if (labelExtent <= 0)
        return 0.0;
    const double labelsFit = std::floor(pixelLength / labelExtent);
    const double minStep = rangeLength / labelsFit;
    if (!(minStep > 0.0) || !std::isfinite(minStep) || !std::isfinite(rangeStart))
        return 0.0;
    return minStep;
}

void ScaleTickSteps::setNoTicks()
{
    midTickEvery = 100;
    minorPerMajor = 10;
    phase = 10;
    minorStep = 0.0;
    firstTick = INFINITY;
}

bool ScaleTickSteps::computeLinearSteps(int labelExtent, double pixelLength)
{
    const double minStep = minimumStep(labelExtent, pixelLength);
    if (minStep == 0.0) {
        setNoTicks();
        return true;
    }
    const int needed = decimalsForStep(minStep);
    if (decimals < needed) {
        decimals = needed;
        return false;
    }
    midTickEvery = 5;
    minorPerMajor = 10;
    double major = std::pow(10.0, std::ceil(std::log10(minStep)));
    minorStep = 0.1 * major;
    if (major / 2.0 > minStep && decimalsForStep(major / 2.0) <= decimals) {
        // Five minor steps of a tenth of the unhalved power of ten.
        midTickEvery = 100;
        minorPerMajor = 5;
        major /= 2.0;
    }
    decimals = decimalsForStep(major);
    double firstMajor = std::ceil(rangeStart / major) * major;
    firstTick = std::ceil(rangeStart / minorStep) * minorStep;
    if (firstMajor < firstTick)
        firstMajor += major;
    phase = minorPerMajor - static_cast<int>((firstMajor - firstTick) / minorStep + 0.5);
    return true;
}

bool ScaleTickSteps::computeTimeSteps(int labelExtent, double pixelLength)
{
    const double minStep = minimumStep(labelExtent, pixelLength);
    if (minStep == 0.0) {
        setNoTicks();
        return true;
    }
    midTickEvery = 5;
    minorPerMajor = 10;
    int n = 10;
    double major = std::pow(10.0, std::ceil(std::log10(minStep)));
    // Below one minute the minor step is a power of ten in seconds.
    double minor = major < 1.0 ? major / 6.0 : 0.1 * major;
    const double half = 0.5 * major;
    if (half > minStep) {
        midTickEvery = 100;
        minorPerMajor = 5;
        n = 5;
        major = half;
    }
    if (major == 0.5 && minor == 0.1 && half > minStep) {
        // 30-second majors of three 10-second minors.
        minorPerMajor = 3;
        n = 3;
        minor = 1.0 / 6.0;
    } else if (major == 1.0 && minor == 0.1 && !(half > minStep)) {
        // 1-minute majors of six 10-second minors, a middle tick at 30 seconds.
        midTickEvery = 3;
        minorPerMajor = 6;
        n = 6;
        minor = 1.0 / 6.0;
    }
    const double majorStep = n * minor;
    const int oldDecimals = decimals;
    decimals = decimalsForStep(60.0 * majorStep);
    const double firstMinor = std::ceil(rangeStart / minor) * minor;
    const double firstMajor = std::ceil(rangeStart / majorStep) * majorStep;
    phase = n - static_cast<int>((firstMajor - firstMinor) / minor + 0.5);
    minorStep = 60.0 * minor;
    firstTick = 60.0 * firstMinor;
    return oldDecimals >= decimals;
}
