#pragma once
// FreqViewModelInput: the time model of the frequency panes of one document window -- which
// columns of the spectrogram are visible and which are asked for next (the pending range), how
// many frames one column advances (the hop), how long the analysis window and the file are, how
// wide the view is in pixels, where the spectrum marker and the selection are, and how much
// analysis work is pending (the dirty level).
//
// What a column range means depends on the analyzer display mode: the input holds the current
// AnalyzerDisplayMode and calls it back when its time range, hop or width change. How the range
// follows the play cursor depends on the reticule state (synchronised or frozen).
//
// This is the model as far as the sessions and the views use it today; the analysis subsystem
// adds the merging copies of its update threads and the cursor following of playback.
//
// Units: frames of the document's audio; column c starts at frame c × hop; times in seconds.
// Dirty levels: 0 (frequency axis changed, most work) .. 7 (a long-term spectrum is ready); 8
// means nothing pending. markDirty only ever lowers the level. Rounding is half away from zero,
// integer divisions truncate.
//
// Threads: a plain value; changed on the main thread.

#include "core/FrameRange.h"

class AnalyzerDisplayMode;

class FreqViewModelInput
{
public:
    static constexpr int nothingPending = 8;
    static constexpr int defaultHop = 512;

    /// A time range in seconds, start <= end.
    struct TimeRange
    {
        double start = 0.0;
        double end = 0.0;
        bool isEmpty() const { return !(start < end); }
    };

    /// Spectrum display, synchronised reticule, level 1, a reset requested.
    FreqViewModelInput();

    // ---- dirty level ----
    /// Lowers the pending level to `level` (never raises it).
    void markDirty(int level)
    {
        if (level < dirtyLevel)
            dirtyLevel = level;
    }
    /// Nothing pending afterwards; the analysis-changed and reset requests are taken too.
    void clearDirty();
    /// The name the view update pass uses for clearDirty.
    void markClean() { clearDirty(); }
    int getDirtyLevel() const { return dirtyLevel; }

    // ---- file, hop and width ----
    /// The file was reset: no columns, no frames, level 1, a reset requested.
    void reset();
    /// Length of the file in frames (negative counts as 0); a change is level 3.
    void setTotalFrames(int frames);
    int getTotalFrames() const { return totalFrames; }
    /// Recording: only frames whose window is complete count; a change is level 3.
    void setIsRecording(bool recording);
    /// The old name of setIsRecording.
    void setCenterWindows(bool recording) { setIsRecording(recording); }
    bool isCenterWindows() const { return isRecording; }
    /// The frames that can be analysed: all of them, or while recording those with a complete
    /// window (hop >= window: total + window / 2; else max(0, total + hop - window + window / 2)).
    int getAnalysisFrameCount() const;
    /// Frames per column; nothing when unchanged, else level 1 and the display mode's
    /// recomputation of the averaging columns.
    void setHop(int frames);
    int getHop() const { return hop; }
    /// Analysis window in frames (at most twice the bins); level 1.
    void setWindow(int frames, int bins);
    /// Pixel width of the view (negative becomes 0); a change is level 2 and a re-fit.
    void setWidth(int pixels);
    /// Columns across the view, centred on `centreFrame` (the view's width changed); the visible
    /// and the pending range move at once.
    void setVisibleColumns(int columns, int centreFrame);
    int getVisibleColumns() const { return visibleColumns; }

    // ---- column ranges ----
    /// Shows the frames of `range` at once: the visible and pending columns run from
    /// floor(start / hop) to ceil(end / hop); level 3 when they changed.
    void setFrameRange(FrameRange range);
    /// Asks for the frames [start, end): the time range is stored and committed by the display
    /// mode, the pending columns become [start / hop, end / hop), clamped; level 3 when they
    /// differ from the visible ones.
    void setFrameRange(int start, int end);
    /// The visible frames: hop × first visible column to hop × end visible column.
    FrameRange getFrameRange() const { return FrameRange(hop * visibleColumnRange.start, hop * visibleColumnRange.end); }
    int getFirstVisibleColumn() const { return visibleColumnRange.start; }
    int getEndVisibleColumn() const { return visibleColumnRange.end; }
    /// The time range from the frames (sorted), pending = [start / hop, end / hop) with a negative
    /// start moved to 0 (length kept); level 3. Returns the pending end.
    int setFrameRangeFromView(FrameRange range);
    /// Pending = range, clamped; true (and level 3) when it differs from the visible range.
    bool setColumnRange(FrameRange columns);
    /// The time range from the frames (sorted), committed by the display mode.
    void setTimeRangeFromFrames(FrameRange range);
    /// Lets the display mode fit hop and pending columns to the time range (when there is a width
    /// and a time range).
    void refit();
    /// Nothing for width 0 or an empty range; else the time range from the frames and the display
    /// mode's fit of hop and pending columns.
    void fitFrameRange(FrameRange range);
    /// The name the time model uses for fitFrameRange.
    void previewFrameRange(FrameRange range) { fitFrameRange(range); }
    /// The display mode chooses hop and covered frames for the range; a new hop is applied (level
    /// 1); with frames covered the pending columns become [hop × round(start / hop), + covered).
    /// Returns hop × the first pending column.
    int setFrameRangeAndHop(FrameRange range);
    /// The pending range becomes the visible one and the pixel mapping is recomputed. Answers the
    /// width.
    int applyPendingRange();
    bool hasPendingRange() const { return pendingColumnRange != visibleColumnRange; }
    /// With L the visible frame length: page = [floor(frame / L) × L, + L), nextPage the one after.
    void getPageAt(int frame, FrameRange* page, FrameRange* nextPage) const;
    /// Installs the mode of that number (AnalyzerDisplayMode::get). The same mode only re-fits
    /// and answers false; another one is entered (level 2, reset requested), its pending columns
    /// become visible, and the answer is true.
    bool setDisplayMode(int mode, int cursorFrame);
    const AnalyzerDisplayMode* getDisplayMode() const { return displayMode; }

    // ---- reticule following ----
    /// While frozen the view stays where it is instead of following the reticule.
    void setRangeFrozen(bool frozen) { rangeFrozen = frozen; }
    bool isRangeFrozen() const { return rangeFrozen; }
    void freezeRange() { setRangeFrozen(true); }
    void synchronizeReticule() { setRangeFrozen(false); }
    /// Whether the reticule state counts the frame as shown (synchronised: always).
    bool isFrameInView(int frame) const;
    /// The growing end of a recording: synchronised, the display mode shows the frame; frozen,
    /// the follow mode becomes 0.
    void syncReticuleFrame(int frame);
    /// The play cursor: synchronised, the display mode centres on it; frozen, nothing.
    void syncReticuleColumn(int frame);
    /// Remembers the frame for the next re-fit when its column is not the centre column.
    void requestCenterOnFrame(int frame);

    // ---- spectrum marker and hover ----
    /// The spectrum marker follows the mouse; switching it off clears the marker pixel (level 6).
    void setUseHoverCursor(bool on);
    bool getUseHoverCursor() const { return useHoverCursor; }
    /// The marker's frame and its pixel (frameToPixel); level 6.
    void setSpectrumFrame(int frame);
    /// -1 for a negative frame; else the pixel of the frame, at most the width, -1 when negative.
    int frameToPixel(int frame) const;
    /// The frame of a pixel, limited to [0, total frames].
    int pixelToFrame(double pixel) const;
    /// The spectrum marker's value (a frame position of the marker, -1 none).
    void setMarkerValue(float value) { markerValue = value; }
    float getMarkerValue() const { return markerValue; }

    /// Spectrum averaging duration in seconds; the display mode recomputes the averaging columns.
    void setAveragingDuration(float seconds);

    // ---- members (the update pass, the display modes and the views read them directly) ----
    int width = 0;
    int visibleColumns = 500;
    int windowSize = 512;
    int hop = defaultHop;
    int binCount = 0;
    const AnalyzerDisplayMode* displayMode;
    int firstColumn = 0;
    int totalColumns = 0;
    FrameRange visibleColumnRange;
    int appliedHop = 0;
    int totalFrames = 0;
    TimeRange timeRange;
    double secondsPerFrame = 1.0;
    FrameRange pendingColumnRange;
    TimeRange spectrogramTimeRange;
    int spectrumPixel = -1;
    int spectrumFrame = -1;
    bool useHoverCursor = true;
    bool isRecording = false;
    bool analysisChanged = true;
    int dirtyLevel = 1;
    bool resetRequested = true;
    bool rangeFrozen = false;
    bool followContinuously = true;
    bool continuousPreferred = true;
    /// 0 free; 1 the window follows the cursor keeping its offset; 2 the window ends at the cursor.
    int followLock = 0;
    int reticuleFrame = 0;
    FrameRange selection;
    double visibleFrameSpan = 1.0;
    double centreFrame = 0.5;
    double pixelsPerFrame = 1.0;
    double framesPerPixel = 1.0;
    double centrePixel = 0.5;
    float averagingDuration = 0.0f;
    int averagingColumns = 1;
    float markerValue = -1.0f;

private:
    void recomputeTotalColumns();
    FrameRange clampColumns(FrameRange columns) const;
    void storeTimeRange(FrameRange frames);
};
