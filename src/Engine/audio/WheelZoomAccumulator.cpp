#include "Engine/audio/WheelZoomAccumulator.h"

#include <algorithm>
#include <cmath>

bool WheelZoomAccumulator::nearlyEqual(double x, double y)
{
    return std::fabs(x - y) <= std::max({1.0, std::fabs(x), std::fabs(y)}) * 1e-9;
}

WheelZoomAccumulator::Range WheelZoomAccumulator::step(Range current, double anchorValue, double ref1, double ref2,
                                                       double delta)
{
    const bool continues = valid && nearlyEqual(reference1, ref1) && nearlyEqual(reference2, ref2) &&
                           nearlyEqual(lastStart, current.start) && nearlyEqual(lastEnd, current.end);
    if (!continues) {
        clear();
        valid = true;
        gestureStart = lastStart = current.start;
        gestureEnd = lastEnd = current.end;
        anchor = anchorValue;
        reference1 = ref1;
        reference2 = ref2;
    }
    accumulatedDelta += delta;
    const double factor = std::pow(1.1, -accumulatedDelta / 120.0);
    return Range{anchor - (anchor - gestureStart) * factor, anchor + (gestureEnd - anchor) * factor};
}

void WheelZoomAccumulator::keepApplied(Range applied)
{
    lastStart = applied.start;
    lastEnd = applied.end;
}
