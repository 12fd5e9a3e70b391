#pragma once
// FreqViewModelInput: the time model of one session's frequency views (spectrum and spectrogram
// panes): which spectrogram columns are visible, how many frames a column advances (hop), the
// analysis window, the file length, the view width, the spectrum marker and the selection, and how
// much analysis is pending (the dirty level).
//
// Units: a frame is one sample frame of the session's audio; column c covers the frames from
// c * hop on; pixels are horizontal pixels of the frequency view; times are in seconds. round() is
// half away from zero, integer divisions truncate toward zero. Column ranges are [start, end).
//
// Dirty level: the lowest level raised since the last update, 8 meaning nothing pending; lower
// means more work: 0 frequency axis, 1 hop/window/analysis/reset/full refresh, 2 width/level
// range/display mode, 3 visible columns/file length/recording, 4 selection, 5 play cursor,
// 6 spectrum marker or hover switched off, 7 long-term average ready. Copies are merged by
// assignMerged, which keeps the lower level and or-s the analysisChanged and resetRequested flags,
// so no change is lost between two updates.
//
// What a column range means depends on the display mode (AnalyzerDisplayMode, called back at fixed
// points); how the view follows the reticule (play cursor or growing recording) depends on the
// reticule sync state (ReticuleSyncStates). Both are shared stateless objects, never owned.
//
// Threads: a plain value type without locks. The session's instance is changed on the main thread
// only; the analysis update threads keep copies, refreshed under their own mutex by assignMerged.

#include "Engine/analysis/FreqViewModelBase.h"
#include "core/FrameRange.h"
#include "core/TimeRange.h"

class FreqViewModelInput : public FreqViewModelBase
{
public:
    /// How the visible range follows the reticule. Stateless shared objects
    /// (ReticuleSyncStates::SynchronizeReticule, ReticuleSyncStates::FreqViewRangeFrozen).
    class ReticuleSyncState
    {
    public:
        /// Whether the frame is in view: hop * visible start <= frame < hop * visible end.
        virtual bool isFrameInView(const FreqViewModelInput& input, int frame) const;
        /// Scroll (or not) so that a frame handed over by the recording is shown.
        virtual void syncReticuleFrame(FreqViewModelInput& input, int frame) const = 0;
        /// Follow (or not) the play cursor at a frame.
        virtual void syncReticuleColumn(FreqViewModelInput& input, int frame) const = 0;
        virtual bool isSynchronized() const = 0;

    protected:
        ~ReticuleSyncState() = default;
    };

    /// The analysis intensity range in dB, as the session sets it and the analyzer takes it.
    struct LevelRange
    {
        double min = 0.0;
        double max = 0.0;
    };

    /// The hop a new input starts with (frames).
    static constexpr int defaultHop = 512;
    /// The dirty level that means nothing is pending.
    static constexpr int nothingPending = 8;

    /// Display mode 1 (spectrum only), SynchronizeReticule, dirty level 1, reset requested.
    FreqViewModelInput();

    /// Copies other into this, but dirtyLevel becomes the lower of the two and analysisChanged and
    /// resetRequested the or of the two; the derived view factors (visibleFrameSpan .. centrePixel)
    /// are kept. Self-assignment does nothing.
    void assignMerged(const FreqViewModelInput& other);

    /// What a change leaves to be redone, from the most work (0) to none (nothingPending); an
    /// update pass does everything at and above the lowest level marked since the last one.
    enum class DirtyLevel : int
    {
        FrequencyAxis = 0,
        AnalysisSource = 1,
        AnalysisParameters = 2,
        VisibleRange = 3,
        Selection = 4,
        Cursor = 5,
        SpectrumMarker = 6,
        Listeners = 7,
        Nothing = nothingPending,
    };

    /// Lowers the dirty level to `level` (never raises it).
    void markDirty(int level);
    void markDirty(DirtyLevel level) { markDirty(int(level)); }
    int getDirtyLevel() const { return dirtyLevel; }
    /// Level 8, analysisChanged and resetRequested cleared.
    void clearDirty();
    /// The name the view update pass uses for clearDirty.
    void markClean() { clearDirty(); }
    /// File length forgotten: firstColumn, totalColumns, totalFrames 0; level 1; reset requested.
    void reset();

    // ---- analysis parameters ----
    /// Pixels; negative becomes 0. On a change: analysisChanged, level 2, the mode re-fits.
    void setWidth(int pixels);
    /// windowSize = min(frames, 2 * bins); binCount = bins; analysisChanged; level 1.
    void setWindow(int frames, int bins);
    /// Lowest and highest level shown (dB); on a change: analysisChanged, level 2.
    void setLevelRange(double min, double max);
    /// Frames per column (below 1 counts as 1). On a change: column count, level 1,
    /// analysisChanged, continuous following forced when hop * width / windowSize < 12, averaging
    /// columns recomputed.
    void setHop(int frames);
    /// On a change: firstColumn 0, column count, level 3.
    void setTotalFrames(int frames);
    int getTotalFrames() const { return totalFrames; }
    /// On a change: level 3, column count (only complete windows count while recording).
    void setIsRecording(bool recording);
    /// The older names of setIsRecording and isRecording.
    void setCenterWindows(bool recording) { setIsRecording(recording); }
    bool isCenterWindows() const { return isRecording; }
    /// The analysable frames N: totalFrames; while recording only frames whose window is complete
    /// (hop >= window: totalFrames + window / 2; else max(0, totalFrames + hop - window + window / 2)).
    int getAnalysisFrameCount() const;

    // ---- spectrum marker and pixels ----
    void setUseHoverCursor(bool use);
    bool getUseHoverCursor() const { return useHoverCursor; }
    void setSpectrumFrame(int frame);
    void setSpectrumPixel(int x);
    /// -1 for a negative frame; else the pixel, at most width, -1 when negative.
    int frameToPixel(int frame) const;
    /// The frame under a pixel, within [0, totalFrames].
    int pixelToFrame(int x) const;
    /// hop * round(frame / hop).
    int snapToHop(int frame) const;
    /// Seconds of spectrum averaging; averagingColumns follows.
    void setAveragingDuration(float seconds);
    void setPageScrolling(bool pageScrolling);

    // ---- ranges (frames in, columns pending) ----
    void setFrameRange(int start, int end);
    /// The session's form: the pending columns become the whole columns covering `frames`
    /// (floor(start / hop) .. ceil(end / hop), a negative start shifted to 0, an inverted range
    /// empty), without the file-length clamp, since a window may show a range before its file
    /// length is known; level 3 on a change.
    void setFrameRange(const FrameRange& frames);
    /// The frames of the pending columns: hop * start .. hop * end.
    FrameRange getFrameRange() const;
    int getFirstVisibleColumn() const { return visibleColumnRange.start; }
    int getEndVisibleColumn() const { return visibleColumnRange.end; }
    int getHop() const { return hop; }
    int getVisibleColumns() const { return visibleColumns; }
    /// The session's view geometry: `columns` columns across (at least 1, also the width in
    /// pixels), centred on `centreFrame`; level 2 on a change. The hop is kept. A new width marks
    /// the analysis changed, as setWidth does (the spectrogram's ring takes the new width).
    void setVisibleColumns(int columns, int centreFrame);
    /// Pending columns = [start / hop, end / hop), a negative start shifted to 0; level 3; returns
    /// the pending end.
    int setFrameRangeFromView(const FrameRange& frames);
    /// Pending = range, clamped; true (and level 3) when it differs from the visible range.
    bool setColumnRange(const FrameRange& columns);
    void setTimeRangeFromFrames(const FrameRange& frames);
    /// The mode fits hop and pending columns to the time range (width and time range not empty).
    void refit();
    void fitFrameRange(const FrameRange& frames);
    /// The name the display modes and the selection use for fitFrameRange.
    void previewFrameRange(const FrameRange& frames) { fitFrameRange(frames); }
    void setSpectrogramTimeRange(const FrameRange& frames);
    /// Hop and span from the mode for the range's length, then the range snapped to the hop;
    /// returns hop * pending start.
    int setFrameRangeAndHop(const FrameRange& frames);
    void zoomInAt(int frame);
    void zoomOutAt(int frame);
    void centreAt(int frame);
    void zoomToSpanAt(int frame, int halfSpan);
    /// Moves the view by steps tenths of its width (at least one column per step) and applies it.
    void scrollByTenths(double steps);
    void resetColumnRange();
    /// Visible = pending, the view factors recomputed. Writes width and framesPerPixel when given.
    void applyPendingRange(int* widthOut = nullptr, double* framesPerPixelOut = nullptr);
    bool hasPendingRange() const { return pendingColumnRange != visibleColumnRange; }
    /// The page of the visible length holding the frame, and the page after it (either may be
    /// null when not wanted).
    void getPageAt(int frame, FrameRange* page, FrameRange* nextPage) const;
    /// Installs display mode number `mode` (AnalyzerDisplayMode::get); false when it was current.
    bool setDisplayMode(int mode, int frame);
    const AnalyzerDisplayMode* getDisplayMode() const { return displayMode; }

    // ---- reticule ----
    void setRangeFrozen(bool frozen);
    bool isRangeFrozen() const;
    /// Whether the reticule state counts the frame as shown (synchronised: always).
    bool isFrameInView(int frame) const { return reticuleSyncState->isFrameInView(*this, frame); }
    void freezeRange() { setRangeFrozen(true); }
    void synchronizeReticule() { setRangeFrozen(false); }
    void syncReticuleFrame(int frame);
    void syncReticuleColumn(int frame);
    void requestCenterOnFrame(int frame);
    /// Keeps the play cursor in view (page or continuous following).
    void followCursor(int frame);

    // ---- helpers shared with the display modes ----
    /// Clamps a column range: a negative start moves it to 0, a start past the file end moves it to
    /// totalFrames / hop; the length is kept, the end is not limited.
    FrameRange clampColumnRange(const FrameRange& columns) const;
    /// timeRange from frames (sorted) and the mode told.
    void setTimeRangeFromFramesSorted(int start, int end);
    /// The time range in frames, each end rounded.
    FrameRange timeRangeInFrames(const TimeRange& seconds) const;
    void recomputeTotalColumns();

    // ---- members (initial values of the constructor) ----
    int firstColumn = 0;
    int totalColumns = 0;
    int followedFirstColumn = 0;
    int followedTotalColumns = 0;
    FrameRange visibleColumnRange;
    int appliedHop = 0;
    int totalFrames = 0;
    float scrollFraction = 0.0f;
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
    const ReticuleSyncState* reticuleSyncState = nullptr;
    bool followContinuously = true;
    bool continuousPreferred = true;
    /// 0 free; 1 the cursor is held at the view centre; 2 the view was moved to show a frame at its
    /// right edge.
    int followLock = 0;
    int reticuleFrame = 0;
    FrameRange selection;
    bool spectrumOption = true;
    /// A file followed instead of this one (not owned); null in normal use.
    const void* followedFile = nullptr;
    double visibleFrameSpan = 1.0;
    double centreFrame = 0.5;
    double pixelsPerFrame = 1.0;
    double framesPerPixel = 1.0;
    double centrePixel = 0.5;
    LevelRange levelRange;
    float averagingDuration = 0.0f;
    int averagingColumns = 1;

private:
    /// Whether hop * width / windowSize (integers) is below 12: columns so wide that paging would jump.
    bool forcesContinuous() const;
    /// The page rule of followCursor: jump to the page holding the frame when it left the pending span.
    void followPage(int frame);
};
