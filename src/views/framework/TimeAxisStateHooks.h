#pragma once
// What the shared time-axis state templates (EnterDragSelectTempl, DragSelectTempl,
// MoveCursorTempl) need from a family's state base, besides GuiState. A family base provides these
// members (non-virtual names are looked up in the base at instantiation):
//
//   RangedViewBase* rangedPane() const      the pane (not owned)
//   FileSession* session() const            the pane's session
//   int timeCoordinate(const QPoint&)       the point's position along the time axis
//   int timeExtent() const                  the pane's extent along the time axis (pixels)
//   double frameAtPixel(double) const       the frame under a pixel of the time axis
//   double pixelOfFrame(double) const       and back
//   double framesPerPixel() const
//   void placeCursor(modifiers, int coordinate, bool mayAnimate, bool flag)
//   void applySelection(FrameRange, int followMode, int offset)   the engine's selection rules
//   void scrollColumns(int columns)         scrolls the time axis (positive: towards the start)
//   void familyDragStep(modifiers, QPoint)  runs after a move of a drag without edge scrolling
//   bool familyTimer()                      the timer of a drag without edge scrolling
//
// TimeAxisSnap holds the frame snapping all drags share.
//
// Threads: main thread only.

#include "Engine/settings/NoteMath.h"

#include <cmath>
#include <cstdlib>

namespace TimeAxisSnap {
/// Frames snap to multiples of this near them.
constexpr int grid = 256;

/// The frame at pixel p: a multiple of 256 when its pixel lies within 2 pixels of p, else the
/// frame under p rounded half away from zero.
template <class State>
int snappedFrame(const State& state, int p)
{
    const double c = state.frameAtPixel(p);
    const double g = NoteMath::roundToInt(c / grid) * double(grid);
    if (std::abs(p - NoteMath::roundToInt(state.pixelOfFrame(g))) < 2)
        return static_cast<int>(g);
    return NoteMath::roundToInt(c);
}
} // namespace TimeAxisSnap
