#pragma once
// WaveViewModelOutput: what one wave pane draws of one lane of a track's wave summary.
//
// This is the output as far as the sessions use it today: the summary and lane it shows, and the
// two resets the sessions ask for (its per-track state, and a full redraw). The views subsystem
// adds the drawn columns.
//
// Threads: main thread; the render thread reads it only while the main thread is blocked.

class WaveViewData;

class WaveViewModelOutput
{
public:
    /// Shows `lane` of `data` (not owned).
    WaveViewModelOutput(WaveViewData* data, int lane) : data(data), lane(lane) {}

    WaveViewData* getData() const { return data; }
    int getLane() const { return lane; }
    /// Empties the per-track summary state.
    void resetTracks() { ++trackResets; }
    /// Marks the whole range invalid so that everything is drawn anew.
    void invalidateAll() { ++invalidations; }

    int getTrackResetCount() const { return trackResets; }
    int getInvalidationCount() const { return invalidations; }

private:
    WaveViewData* data; // not owned
    int lane;
    int trackResets = 0;
    int invalidations = 0;
};
