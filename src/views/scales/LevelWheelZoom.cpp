#include "views/scales/LevelWheelZoom.h"

#include "Engine/audio/WheelZoomAccumulator.h"

#include <cmath>

namespace LevelWheelZoom {

namespace {

constexpr double notch = 120.0;
constexpr double notchFactor = 1.1;

bool continues(const WheelZoomAccumulator& z, double pixel, double extent, Range current)
{
    return z.valid && z.reference1 == pixel && z.reference2 == extent && z.lastStart == current.low &&
           z.lastEnd == current.high;
}

} // namespace

Range step(WheelZoomAccumulator& z, double pixel, double extent, Range current, double anchor, double delta)
{
    if (!continues(z, pixel, extent, current)) {
        z.clear();
        z.valid = true;
        z.reference1 = pixel;
        z.reference2 = extent;
        z.gestureStart = current.low;
        z.gestureEnd = current.high;
    }
    z.anchor = anchor;
    z.accumulatedDelta += delta;
    const double factor = std::pow(notchFactor, -z.accumulatedDelta / notch);
    return Range{anchor - (anchor - z.gestureStart) * factor, anchor + (z.gestureEnd - anchor) * factor};
}

void keepApplied(WheelZoomAccumulator& z, Range applied)
{
    z.lastStart = applied.low;
    z.lastEnd = applied.high;
}

void undoStep(WheelZoomAccumulator& z, double delta)
{
    z.accumulatedDelta -= delta;
}

} // namespace LevelWheelZoom
