#pragma once
// TimeSelectionModel: the time model of one document window: the visible time window, the
// selection, the play cursor and the length of one frame in seconds. Every view, state and engine
// operation that moves the window, the selection or the cursor goes through it.
//
// A change does no work by itself: it lowers the pending update levels of the models it affects --
// its own visible range, the frequency views' input (FreqViewModelInput dirty levels) and the
// waveform's range -- and the view update pass (TimeRulerEventManager::update) later turns the
// levels into analysis requests and pane notifications, and publishes the state (snapshot).
//
// It owns the time-ruler mark of the frequency views' window (TimeRulerMarkers::FreqViewMarker).
//
// Units: frames of the document's audio (cursor -1: none); seconds per frame = 1 / sample rate.
// Threads: main thread only. The update threads receive copies, never this object.

#include "Engine/session/ViewRange.h"
#include "core/FrameRange.h"

#include <memory>

class FreqViewModelInput;

namespace TimeRulerMarkers {
class FreqViewMarker;
}

class TimeSelectionModel
{
public:
    /// Over the window's frequency-view input and the waveform's range (neither owned); creates
    /// the frequency views' mark at frames 0 .. 10000.
    TimeSelectionModel(FreqViewModelInput* frequencyModel, ViewRange* waveRange);
    ~TimeSelectionModel();
    TimeSelectionModel(const TimeSelectionModel&) = delete;
    TimeSelectionModel& operator=(const TimeSelectionModel&) = delete;

    /// A range starting below 0 is moved to start at 0 (length kept), then set on visibleRange.
    void setVisibleRange(FrameRange range);
    /// Makes the frequency views' pending window visible in the time window (see the .cpp);
    /// true when the window changed or its level is already below 2.
    bool ensurePendingRangeVisible();
    /// secondsPerFrame = 1 / rate, here and in the frequency input.
    void setSampleRate(int rate);
    /// Lets the frequency input switch to the display mode; on a change the waveform's range is
    /// rebuilt (level 0), the visible range redrawn (level 2) and the waveform told whether the
    /// mode shows a spectrogram.
    void setDisplayMode(int mode);
    /// Stores the tag; a new frame moves the cursor (levels: visible 3, frequency input 5,
    /// waveform 3). The tag alone still counts as a cursor change for the fan-out.
    void setCursor(int frame, bool tag = false);
    /// Stores the selection (also in the frequency input, level 4; waveform and visible range 1).
    /// A follow mode other than 0 moves the frequency views' window with the dragged edge
    /// (1, 2: the end; -1, -2: the start), `offset` frames from the window's edge.
    void setSelection(FrameRange selection, int followMode = 0, int offset = 0);
    /// A recording reached `totalFrames` frames: the frequency input follows, the window grows
    /// from frame 0 when the analysed end reaches it, and with moveCursor the cursor goes to
    /// cursorFrame (0 means totalFrames).
    void followRecording(int totalFrames, bool moveCursor, bool syncReticule, int cursorFrame);
    void freezeFrequencyRange();
    void synchronizeReticule();
    /// Previews the frequency views on the selection and freezes their range; false for an empty
    /// selection, else whether the frequency input has work pending.
    bool previewSelection();
    /// Publishes the state (called by the update pass): visibleRange clean, publishedCursor, and
    /// with withSelection publishedSelection.
    void snapshot(bool withSelection);

    // ---- conveniences of the session code ----
    FrameRange getSelection() const { return selection; }
    bool hasSelection() const { return !selection.isEmpty(); }
    void clearSelection() { setSelection(FrameRange()); }
    int getCursor() const { return cursorFrame; }
    FrameRange getVisibleRange() const { return visibleRange.range; }
    int getSampleRate() const { return sampleRate; }
    double getSecondsPerFrame() const { return secondsPerFrame; }
    /// Lowers the levels of the visible range and the waveform's range (0: rebuild everything).
    void invalidate(int level);
    /// Set by the recording tick while the frequency views were moved to show the recorded end at
    /// their right edge.
    void setEdgeFollow(bool on) { edgeFollow = on; }
    bool isEdgeFollow() const { return edgeFollow; }
    /// Where playback starts: the selection's start, else the cursor (never below 0).
    int getPlayStartFrame() const { return hasSelection() ? selection.start : (cursorFrame > 0 ? cursorFrame : 0); }

    ViewRange visibleRange;
    FrameRange publishedSelection;
    FrameRange selection;
    double secondsPerFrame = 0.1;
    bool alignWaveWithFrequencyView = true;
    int cursorFrame = -1;
    bool cursorTag = false;
    int publishedCursor = -1;
    /// Set while the frequency views' window is moved or resized on the time ruler: the update
    /// pass then leaves the time ruler's model and the published state alone.
    bool frameDragActive = false;
    FreqViewModelInput* frequencyModel; // not owned
    ViewRange* waveRange;               // not owned
    std::unique_ptr<TimeRulerMarkers::FreqViewMarker> marker;

private:
    int sampleRate = 0;
    bool edgeFollow = false;
};
