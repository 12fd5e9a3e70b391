#pragma once
// EdgeAutoScroll: the border regions of a time-axis pane in which a drag scrolls the view, and
// the snapping of dragged frames to multiples of 256 frames, shared by the drag state templates.
//
// Pixels along the pane's time axis; frames of the session's audio.
// Threads: main thread only.

#include "Engine/settings/NoteMath.h"

#include <cmath>
#include <cstdlib>

struct EdgeAutoScroll
{
    /// Panes narrower than this never auto-scroll.
    static constexpr int minExtent = 31;

    bool active = false;
    bool towardsEnd = false;
    int distance = 0;

    /// The region for the pointer's time coordinate t in a pane of extent E whose visible
    /// columns [first, end) lie in `columns` columns. Answers whether a scroll became active
    /// that was not before (the caller then starts the repeat timer).
    bool update(int t, int extent, int firstColumn, int endColumn, int columns)
    {
        const bool wasActive = active;
        active = false;
        if (extent < minExtent)
            return false;
        if (t <= 14 && firstColumn >= 16) {
            active = true;
            towardsEnd = false;
            distance = t - 15;
        } else if (t > extent - 15 && endColumn - 1 < columns - 15) {
            active = true;
            towardsEnd = true;
            distance = extent - t - 15;
        }
        return active && !wasActive;
    }

    /// Pixels of one scroll step of a selection drag: |distance|, 15 when 16 <= it < 100.
    int selectionStep() const
    {
        const int n = std::abs(distance);
        return (n >= 16 && n < 100) ? 15 : n;
    }
    /// Pixels of one scroll step of a cursor drag: 7 when 16 <= |distance| < 100, else half (>= 1).
    int cursorStep() const
    {
        const int n = std::abs(distance);
        if (n >= 16 && n < 100)
            return 7;
        return n / 2 > 0 ? n / 2 : 1;
    }

    /// The frame at a pixel, snapped to the nearest multiple of 256 frames when that multiple's
    /// pixel lies within 2 pixels of p; `frameAt` and `pixelOf` are the pane's mapping.
    template <typename FrameAt, typename PixelOf>
    static int snappedFrame(double p, FrameAt frameAt, PixelOf pixelOf)
    {
        const double c = frameAt(p);
        const double g = NoteMath::roundToInt(c / 256.0) * 256.0;
        if (std::abs(p - NoteMath::roundToInt(pixelOf(g))) < 2)
            return int(g);
        return NoteMath::roundToInt(c);
    }
};
