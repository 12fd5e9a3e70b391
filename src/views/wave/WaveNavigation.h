#pragma once
// WaveNavigation: the time-axis requests of the waveform and time-ruler panes and their states
// (select, scroll, zoom, the zoom anchor, the hover spectrum frame), in one place. A selection goes
// into the pane's own document (FileSession::selectFrames); each other one is the engine's
// navigation operation of the same name (AppEngine), reached through the pane's session; the
// engine acts on its current session, which is the one whose panes receive input. Nothing of the
// engine's happens while the session's engine has no implementation.
//
// Units: frames of the session's audio; wheel deltas in 1/120 notches; columns of the frequency
// views (one hop of frames each).
// Threads: main thread only.

#include "core/FrameRange.h"

class FileSession;

class WaveNavigation
{
public:
    /// A selection between two frames in the pane's document (FileSession::selectFrames, as
    /// AppEngine::setSelection orders and clamps it, announced). followMode and offset let the
    /// frequency views' window follow a dragged edge.
    static void setSelection(FileSession* session, FrameRange range, int followMode = 0, int offset = 0);
    /// A wheel step over the time axis at `pixel` with the pointer at `seconds`: freeZoom scales
    /// the span, otherwise the frequency views' hop changes (AppEngine::zoomTimeAxis).
    static void zoomTimeAxis(FileSession* session, int delta, int pixel, bool freeZoom, double seconds);
    /// Moves the visible range by `columns` columns towards the start (negative: the end).
    static void scrollTime(FileSession* session, int columns);
    /// Scrolls by -delta / 120 tenths of the visible width.
    static void scrollTimeByWheel(FileSession* session, int delta);
    /// Brings frame `frame` into the frequency views (animated, centred), emptying the selection
    /// with clearSelection.
    static void showFrame(FileSession* session, int frame, bool clearSelection);
    /// The frame the next zoom in or out is anchored at (-1: none).
    static void setZoomAnchorFrame(FileSession* session, int frame);
    /// The hover spectrum frame is cleared.
    static void clearHoverSpectrumFrame(FileSession* session);
    /// The end of a drag of the frequency views' window: the drag flag is cleared and the
    /// frequency views follow the cursor again.
    static void ensureCursorVisible(FileSession* session);
    /// The engine's current state refreshes (nothing without a state).
    static void refreshState(FileSession* session, int level);
};
