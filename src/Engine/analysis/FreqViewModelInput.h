#pragma once
// FreqViewModelInput: the time model of the frequency panes of one document window -- which
// columns of the spectrogram are visible, how many frames one column advances (the hop), how long
// the file is, and how much analysis work is pending (the dirty level).
//
// This is the model as far as the sessions use it today: the column range, the file length, the
// dirty level, the recording and hover flags and the frozen range. The analysis subsystem adds the
// display-mode strategy, the reticule following and the copies its update threads keep.
//
// Units: frames of the document's audio; column c starts at frame c × hop.
// Dirty levels: 0 (frequency axis changed, most work) .. 7 (a long-term spectrum is ready); 8
// means nothing pending. markDirty only ever lowers the level.
//
// Threads: a plain value; changed on the main thread.

#include "core/FrameRange.h"

class FreqViewModelInput
{
public:
    static constexpr int nothingPending = 8;
    static constexpr int defaultHop = 512;

    /// Lowers the pending level to `level` (never raises it).
    void markDirty(int level)
    {
        if (level < dirtyLevel)
            dirtyLevel = level;
    }
    /// Nothing pending afterwards.
    void clearDirty() { dirtyLevel = nothingPending; }
    int getDirtyLevel() const { return dirtyLevel; }

    /// The file was reset: no columns, no frames, level 1.
    void reset();
    /// Length of the file in frames (negative counts as 0); a change is level 3.
    void setTotalFrames(int frames);
    int getTotalFrames() const { return totalFrames; }
    /// Shows the frames of `range`: the columns from floor(start / hop) to ceil(end / hop).
    void setFrameRange(FrameRange range);
    /// The visible frames: hop × first column to hop × last column.
    FrameRange getFrameRange() const { return FrameRange(hop * firstVisibleColumn, hop * endVisibleColumn); }
    int getFirstVisibleColumn() const { return firstVisibleColumn; }
    int getEndVisibleColumn() const { return endVisibleColumn; }
    int getHop() const { return hop; }
    /// Columns across the view, centred on `centreFrame` (the view's width changed).
    void setVisibleColumns(int columns, int centreFrame);
    int getVisibleColumns() const { return visibleColumns; }

    /// While frozen the view stays where it is instead of following the cursor.
    void setRangeFrozen(bool frozen) { rangeFrozen = frozen; }
    bool isRangeFrozen() const { return rangeFrozen; }
    /// Recording: only complete analysis windows count (the windows sit centred on their column).
    void setCenterWindows(bool recording);
    bool isCenterWindows() const { return centerWindows; }
    /// The recording state's name for setCenterWindows.
    void setIsRecording(bool recording) { setCenterWindows(recording); }
    /// The frames the analysis may use: the whole file (the window sizes are not known here).
    int getAnalysisFrameCount() const { return totalFrames; }
    /// A growing recording reached `frame`: unless the range is frozen, a frame beyond the visible
    /// end moves the view to end there (followLock 2); otherwise followLock 0.
    void syncReticuleFrame(int frame);
    void freezeRange() { setRangeFrozen(true); }
    void synchronizeReticule() { setRangeFrozen(false); }

    /// 2 while the view was last moved to show a recorded frame at its right edge, else 0.
    int followLock = 0;
    /// The spectrum marker follows the mouse.
    void setUseHoverCursor(bool on);
    bool getUseHoverCursor() const { return useHoverCursor; }
    /// The spectrum marker's value (a frame position of the marker, -1 none).
    void setMarkerValue(float value) { markerValue = value; }
    float getMarkerValue() const { return markerValue; }

private:
    int hop = defaultHop;
    int visibleColumns = 500;
    int firstVisibleColumn = 0;
    int endVisibleColumn = 0;
    int totalFrames = 0;
    int dirtyLevel = 1;
    bool rangeFrozen = false;
    bool centerWindows = false;
    bool useHoverCursor = true;
    float markerValue = -1.0f;
};
