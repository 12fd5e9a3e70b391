#include "Engine/settings/WindowSizeCalculator.h"

#include "Engine/settings/AnalyzerData.h"

#include <cmath>

namespace Options {

WindowSizeCalculator::~WindowSizeCalculator() = default;

void WindowSizeCalculator::setMode(int m)
{
    mode = m;
}

void WindowSizeCalculator::setModeIfValid(unsigned int m)
{
    if (m <= 2)
        mode = static_cast<int>(m);
}

void WindowSizeCalculator::reset()
{
    value = defaultValue;
    factor = defaultFactor;
    mode = 4;
}

void WindowSizeCalculator::setValue(double x)
{
    value = x < minValue ? minValue : (x < maxValue ? x : maxValue);
}

void WindowSizeCalculator::setValueFromMilliseconds(double x)
{
    if (x > 0.0)
        setValue(1000.0 / x);
}

void WindowSizeCalculator::convertValue(double x)
{
    if (mode == 0)
        setValue(x);
    else if (mode == 1)
        setValueFromMilliseconds(x);
}

double WindowSizeCalculator::getDisplayValue() const
{
    return mode == 1 ? 1000.0 / value : value;
}

int WindowSizeCalculator::getNumPoints(double sampleRate, int cap) const
{
    if (mode == 2)
        return cap;
    // The rate may come unchecked from a settings file; zero, negative or NaN rates would give an
    // infinite or negative size, which callers allocate from.
    double rate = value;
    if (!(rate >= minValue))
        rate = minValue;
    else if (rate > maxValue)
        rate = maxValue;
    const double half = sampleRate / rate * 0.5;
    if (!(half < cap)) // also keeps the rounding below in the int range
        return cap;
    const int n = 2 * static_cast<int>(std::round(half));
    return n < cap ? n : cap;
}

bool WindowSizeCalculator::equals(const WindowSizeCalculator& other) const
{
    return mode == other.mode && std::fabs(value - other.value) < 1e-11 &&
           std::fabs(factor - other.factor) < 1e-11;
}

void WindowSizeCalculator::assignFrom(const AnalyzerData& data)
{
    const WindowSizeCalculator& normal = data;
    mode = normal.mode;
    value = normal.value;
    factor = normal.factor;
}

} // namespace Options
