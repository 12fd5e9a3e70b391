#include "Engine/audio/TimeAxisMath.h"

#include <algorithm>
#include <cmath>

namespace TimeAxisMath {

long long roundHalfAway(double value)
{
    return static_cast<long long>(std::round(value));
}

std::optional<FrameRange> selectionFor(int a, int b, int fileLength)
{
    FrameRange range;
    if (std::abs(static_cast<long long>(b) - a) > minimumSelection - 1)
        range = FrameRange(std::min(a, b), std::max(a, b));
    else if (b < a)
        range = FrameRange(a - minimumSelection, a);
    else
        range = FrameRange(a, a + minimumSelection);
    range.start = std::max(range.start, 0);
    range.end = std::min(range.end, fileLength);
    if (range.end < range.start)
        return std::nullopt;
    return range;
}

FrameRange zoomedRange(FrameRange visible, int anchor, double factor, int fileLength)
{
    const int span = std::max(visible.length(), 1);
    long long newSpan = roundHalfAway(factor * span);
    newSpan = std::min<long long>(std::max<long long>(newSpan, minimumSelection), fileLength);
    const long long start =
        anchor - roundHalfAway(static_cast<double>(newSpan) * (anchor - visible.start) / span);
    if (start < 0)
        return FrameRange(0, static_cast<int>(newSpan));
    return FrameRange(static_cast<int>(start), static_cast<int>(start + newSpan));
}

namespace {

int stepIn(int hop)
{
    return std::max(1, std::min(hop - 1, static_cast<int>(roundHalfAway(hop * 0.9090909090909091))));
}

int stepOut(int hop)
{
    if (hop > maxHop)
        return hop;
    return static_cast<int>(std::max<long long>(hop + 1LL, roundHalfAway(hop * 1.1)));
}

} // namespace

int hopAfterWheel(int startHop, double accumulatedDelta)
{
    const bool in = accumulatedDelta > 0;
    const double notches = std::min(std::fabs(accumulatedDelta) / 120.0, 4096.0);
    const int whole = static_cast<int>(std::floor(notches));
    const double rest = notches - whole;
    int hop = startHop;
    for (int i = 0; i < whole; ++i) {
        const int next = in ? stepIn(hop) : stepOut(hop);
        if (next == hop)
            break;
        hop = next;
    }
    double result = hop;
    if (rest > 0.0) {
        const int next = in ? stepIn(hop) : stepOut(hop);
        result = hop + (next - hop) * rest;
    }
    return static_cast<int>(std::clamp<long long>(roundHalfAway(result), 1, maxHop));
}

double nextSpeedFactor(bool animationRunning, double storedFactor)
{
    if (!animationRunning)
        return 1.0;
    return std::min(storedFactor * speedGrowth, maxSpeedFactor);
}

} // namespace TimeAxisMath
