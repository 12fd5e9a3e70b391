#pragma once
// PitchCache: the pitch track of one document, computed from its analysis source.
//
// This is the cache as far as the sessions use it today: its source, its analysis settings, the
// requests to recompute (all, a range, after frames were inserted or removed, while a take grows)
// and the client that hears when a computation finished. The analysis subsystem adds the pitch
// workers and the values; until then no pitch is known (every query answers 0) and a requested
// computation finishes at once.
//
// Units: frames of the analysis source.
//
// Threads: main thread. The workers, once they exist, report through the client on the main
// thread.

#include "core/FrameRange.h"

class WaveViewModelDataSource;
class WaveViewLoadListener;
namespace Options {
class AnalyzerData;
}

class PitchCache
{
public:
    /// Told when a computation finished.
    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void onPitchCacheFinished() = 0;
    };

    /// Over `source` (not owned, may be null), reporting to `client` (not owned, may be null).
    PitchCache(WaveViewModelDataSource* source, Client* client);

    /// Takes the analysis settings (the transform size) and whether pitch is shown; true when they
    /// differ from the ones held.
    bool setAnalyzerData(const Options::AnalyzerData& settings, bool pitchShown, bool flag);
    /// Recomputes the whole track (withProgress: under the caller's progress dialog; full: also
    /// what is still valid). False on failure or cancel.
    bool recompute(bool withProgress, bool full);
    /// Recomputes with a progress listener that may cancel: false when it cancels.
    bool recompute(WaveViewLoadListener* progress);
    /// A new source (not owned); the workers stop first; with `recomputeNow` the track is computed
    /// again.
    void setDataSource(WaveViewModelDataSource* source, int channel, bool recomputeNow);
    WaveViewModelDataSource* getDataSource() const { return dataSource; }
    void stopWorkers();

    /// Frames of `range` were inserted into / removed from the source; `frames` its new length.
    void insertRange(FrameRange range, int frames);
    void removeRange(FrameRange range, int frames);
    /// The frames of `range` changed.
    void recomputeRange(FrameRange range);
    /// Recorded frames arrived / the take ended.
    void onDataArrived(int frames);
    void onTakeEnded();
    /// The recording session's names: frames were appended to the source (onDataArrived with its
    /// frame count) / the take ended (onTakeEnded).
    void appendRecordedData();
    void resetVibratoAnalysis() { onTakeEnded(); }

    /// The two pitch values at `frame` (Hz, 0 when none); true when the first is above 0.
    bool getPitch(int frame, float& first, float& second) const;
    /// Median of the voiced pitch values in `range` (Hz); 0 when none.
    double selectionPitch(FrameRange range) const;

    /// The number of computations requested since construction (recompute, ranges, arrivals).
    int getRequestCount() const { return requests; }
    int getFrameCount() const { return frames; }
    bool isPitchShown() const { return pitchShown; }

private:
    void finished();

    WaveViewModelDataSource* dataSource; // not owned
    Client* client;                      // not owned
    int pointsPerTransform = 0;
    bool pitchShown = false;
    bool settingsKnown = false;
    int channel = 0;
    int frames = 0;
    int requests = 0;
};
