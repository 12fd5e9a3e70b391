#pragma once
// WaveNavigation: the time-axis requests of the waveform and time-ruler panes and their states
// (select, scroll, zoom, the zoom anchor, the hover spectrum frame), in one place. Each operation
// acts on the session's own time models and then lets the engine's current state refresh; the
// engine's navigation operations are meant to take these over one by one, each body then
// becoming a call of the engine operation of the same name.
//
// Units: frames of the session's audio; wheel deltas in 1/120 notches; columns of the frequency
// views (one hop of frames each).
// Threads: main thread only.

#include "core/FrameRange.h"

class FileSession;

class WaveNavigation
{
public:
    /// A selection between two frames. Ends more than 99 frames apart are ordered; closer ones
    /// give a 100-frame selection starting at `a` (ending at `a` when b < a). The start is kept
    /// at 0 or above, the end at the file length or below; an end then below the start changes
    /// nothing. followMode and offset go to TimeSelectionModel::setSelection.
    static void setSelection(FileSession* session, FrameRange range, int followMode = 0, int offset = 0);
    /// Zooms the time axis around the frame at `seconds`: the frequency views' hop (frames per
    /// column) changes by 1.1^(-delta / 120), at least one frame, and the window is laid so that
    /// the frame stays in its column. Zooming out stops once the window shows twice the file.
    /// Answers whether the range changed.
    static bool zoomTimeAxis(FileSession* session, int delta, double seconds);
    /// Moves the visible range by `columns` columns towards the start (negative: the end).
    static void scrollTime(FileSession* session, int columns);
    /// Scrolls by -delta / 120 tenths of the visible width.
    static void scrollTimeByWheel(FileSession* session, int delta);
    /// Brings frame `frame` into the frequency views (centred), emptying the selection with
    /// clearSelection.
    static void showFrame(FileSession* session, int frame, bool clearSelection);
    /// The frame the next zoom in or out is anchored at (-1: none).
    static void setZoomAnchorFrame(int frame);
    static int zoomAnchorFrame();
    /// The hover spectrum frame is cleared.
    static void clearHoverSpectrumFrame(FileSession* session);
    /// The end of a drag of the frequency views' window: the drag flag is cleared and the
    /// frequency views' reticule follows the cursor again.
    static void ensureCursorVisible(FileSession* session);
    /// The engine's current state refreshes (nothing without a state).
    static void refreshState(FileSession* session, int level);
};
