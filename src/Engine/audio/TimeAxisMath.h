#pragma once
// TimeAxisMath: the arithmetic of time-axis navigation, apart from the models it is applied to:
// the selection rule, the span of a factor zoom, the hop after wheel steps and the speed-up of
// repeated page scrolling. Rounding is half away from zero throughout.
//
// Units: frames of the session's file; wheel deltas in eighths of a degree (120 a notch).
// Plain functions; any thread.

#include "core/FrameRange.h"

#include <optional>

namespace TimeAxisMath {

/// Selections are never shorter than this many frames.
constexpr int minimumSelection = 100;
/// Hops stay within 1 .. maxHop frames per column.
constexpr int maxHop = 100000000;
/// A span of width x hop frames must stay below this.
constexpr long long maxSpan = 2147483646;
/// Paging speeds up by this factor per call while its animation runs, up to maxSpeedFactor.
constexpr double speedGrowth = 1.025;
constexpr double maxSpeedFactor = 25.0;

/// The selection a drag from `a` to `b` makes: ordered when the ends are more than 99 frames
/// apart, else 100 frames from a (backwards when b lies before a); clamped to [0, fileLength].
/// Empty when nothing is left after the clamp.
std::optional<FrameRange> selectionFor(int a, int b, int fileLength);

/// The visible range after zooming the span by factor around anchor: at least 100 frames and at
/// most fileLength; the anchor keeps its relative place; a negative start moves to 0.
FrameRange zoomedRange(FrameRange visible, int anchor, double factor, int fileLength);

/// The hop after the gesture's accumulated wheel delta, from the hop the gesture started with:
/// one step in per +120 (hop x 10/11, at least one frame less), one step out per -120 (hop x 1.1,
/// at least one frame more), the rest of a notch interpolated towards the next step.
int hopAfterWheel(int startHop, double accumulatedDelta);

/// The speed factor of a page or step scroll: 1 unless the previous scroll animation still runs,
/// then the stored factor grown by speedGrowth (at most maxSpeedFactor).
double nextSpeedFactor(bool animationRunning, double storedFactor);

/// Round half away from zero.
long long roundHalfAway(double value);

} // namespace TimeAxisMath
