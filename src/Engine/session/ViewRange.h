#pragma once
// ViewRange: the visible frame range of a time-based pane (the session's time window, the
// waveform pane's range), the pixels it is mapped onto, and a pending update level that tells the
// update pass how much must be redone: 0 geometry changed (rebuild everything), 1 range or
// selection changed, 2 display changed, 3 only the cursor moved, 4 nothing pending. Setters only
// ever lower the level; the update pass brings it back to 4.
//
// The five mapping doubles (frameSpan .. centrePixel) are copied in and out by the update pass:
// pixel = (frame - centreFrame) × pixelsPerFrame + centrePixel.
//
// The scale-label margin and the gap that setExtent takes off are process-wide pixel values set by
// the pane layouter (12 and 2 logical pixels times the UI scale).
//
// Units: frames of the session's audio, pixels of the pane. Threads: main thread only.

#include "core/FrameRange.h"

class ViewRange
{
public:
    static constexpr int nothingPending = 4;

    /// The pending update levels by name (the values of `level`).
    enum class Level : int
    {
        Geometry = 0,
        RangeOrSelection = 1,
        Display = 2,
        CursorOnly = 3,
        Nothing = nothingPending,
    };

    /// level = min(level, given); never raises it.
    void invalidate(int newLevel)
    {
        if (newLevel < level)
            level = newLevel;
    }
    void invalidate(Level newLevel) { invalidate(int(newLevel)); }
    /// level = min(level, 1).
    void invalidateRange() { invalidate(1); }
    /// Nothing pending.
    void markClean() { level = nothingPending; }
    /// Stores range and extent; nothing pending afterwards.
    void set(FrameRange newRange, int newExtent);
    /// False when equal to the range; else stores it with level at most 1.
    bool setRange(FrameRange newRange);
    /// Stores the pane width (pixels); level 0.
    void setWidth(int pixels);
    /// The extent becomes min(width, pixels), less margin and gap with reserveMargins; any change
    /// of it or of the two flags is level 0.
    void setExtent(int pixels, bool reserveMargins, bool alignedToColumns);
    /// The frame under a pixel, rounded; 0 when that is not positive.
    int pixelToFrame(int pixel) const;
    int getPendingLevel() const { return level; }

    /// The scale-label margin and the gap beside it (pixels), set by the pane layouter.
    static void setScaleMargins(int margin, int gap);
    static int scaleLabelMargin();
    static int scaleGap();

    FrameRange range;
    int width = 0;
    int extent = 0;
    bool reserveMargins = false;
    bool alignedToColumns = true;
    bool hasSpectrogram = true;
    int level = 0;
    double frameSpan = 1.0;
    double centreFrame = 0.5;
    double pixelsPerFrame = 1.0;
    double framesPerPixel = 1.0;
    double centrePixel = 0.5;
};
