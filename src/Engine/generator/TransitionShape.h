#pragma once
// transitionShape: the shape of an eased transition from a smoothness percentage. The formant-path
// smoothing eases from one path node to the next with a cubic bezier curve whose control points
// come from `handle`, over `fraction` of the segment.
//
// Threads: no state; any thread.

struct TransitionShape
{
    double fraction = 0; ///< part of the segment the transition takes, 0 .. 1
    double handle = 0;   ///< control-point parameter, between low and high
};

/// fraction = (smoothness - 50) x 0.015 + 0.75 with handle = low; once the fraction reaches 1 it
/// stays 1 and the rest of the smoothness moves the handle from low towards high:
/// t = 0.75 when fraction - 1 > 1, else max(fraction - 1, 0) - 0.25; handle = t x 2 x (high - low)
/// + (low + high) / 2. smoothness in percent (50: fraction 0.75, handle low).
TransitionShape transitionShape(double smoothness, double low, double high);
