#pragma once
// TimeSelectionModel: the time selection, cursor and visible range of one document window, and the
// sampling rate they are measured at.
//
// This is the model as far as the sessions use it today: selection, cursor, visible range, rate,
// the invalidation of the window's ranges and following a growing recording. The views subsystem
// adds the follow modes, the selection drags and the listeners.
//
// Units: frames of the document's audio at getSampleRate(); seconds per frame = 1 / rate (1.0
// while the rate is not known).
//
// Threads: main thread only.

#include "core/FrameRange.h"

class FreqViewModelInput;
class ViewRange;

class TimeSelectionModel
{
public:
    /// Over the window's frequency-view input and its wave range model (neither owned).
    TimeSelectionModel(FreqViewModelInput& input, ViewRange& range);

    /// The selection [start, end); empty when start >= end.
    FrameRange getSelection() const { return selection; }
    /// Sets the selection; with `moveVisible` the visible range follows it when it lies outside.
    void setSelection(FrameRange range, bool moveVisible = false);
    void clearSelection() { selection = FrameRange(); }
    bool hasSelection() const { return !selection.isEmpty(); }

    int getCursor() const { return cursor; }
    /// Puts the cursor on `frame` (negative becomes 0); with `clearSelection` the selection goes.
    void setCursor(int frame, bool clearSelection = false);

    FrameRange getVisibleRange() const { return visibleRange; }
    void setVisibleRange(FrameRange range) { visibleRange = range; }

    void setSampleRate(int rate);
    int getSampleRate() const { return sampleRate; }
    double getSecondsPerFrame() const { return secondsPerFrame; }

    /// Lets the window's ranges be rebuilt from `level` on (0 full rebuild; ViewRange::invalidate).
    void invalidate(int level);
    /// A recording grew to `frames`: the visible range keeps its length and ends there when the
    /// end lies beyond it.
    void followRecording(int frames);
    /// The recording tick's form: the analysis input gets the new end frame; when the analysed
    /// end reaches the end of the visible range (or the range is shorter than one second), the
    /// visible range becomes [0, max(round(1.2 x end), end + one second)); with moveCursor the
    /// cursor goes to cursorFrame (endFrame when 0); the window's ranges are invalidated at level 1.
    void followRecording(int endFrame, bool moveCursor, int syncFlag, int cursorFrame);
    /// Set while the view was moved to show the recorded end at its right edge.
    void setEdgeFollow(bool on) { edgeFollow = on; }
    bool isEdgeFollow() const { return edgeFollow; }
    /// Where playback starts: the selection's start, else the cursor.
    int getPlayStartFrame() const { return hasSelection() ? selection.start : cursor; }

    FreqViewModelInput& getInput() { return input; }
    ViewRange& getRange() { return range; }

private:
    FreqViewModelInput& input;
    ViewRange& range;
    FrameRange selection;
    FrameRange visibleRange;
    int cursor = 0;
    int sampleRate = 0;
    double secondsPerFrame = 1.0;
    bool edgeFollow = false;
};
