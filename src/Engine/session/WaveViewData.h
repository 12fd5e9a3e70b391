#pragma once
// WaveViewData: the wave summary of one track -- per lane (channel shown), the smallest and largest
// sample of every column of framesPerColumn frames -- built from the track's read cache.
//
// This is the summary as far as the sessions use it today: its lanes, building it from the audio
// (with progress and cancel), the peak queries of normalisation and the updates after frames were
// inserted, removed, replaced or cropped (each rebuilds from the source). The views subsystem adds
// the level lists of every zoom step, the peak file and the incremental updates of a take.
//
// Lanes: with one lane the channels are mixed (the source's mono read); with two lanes, lane i is
// channel i of a two-channel source.
// Units: frames of the source; sample values as floats.
//
// Threads: main thread; the source takes its own locks.

#include "core/FrameRange.h"

#include <utility>
#include <vector>

class WaveViewLoadListener;
class WaveViewModelDataSource;

class WaveViewData
{
public:
    static constexpr int framesPerColumn = 256;

    /// Over `source` (not owned, may be null), one lane, nothing built.
    explicit WaveViewData(WaveViewModelDataSource* source);

    WaveViewModelDataSource* getSource() const { return source; }
    /// Sets the number of lanes (1 or 2); the summary must be built again.
    void resizeLevels(int lanes);
    int getNumLanes() const { return lanes; }

    /// Builds the summary from the whole source. Reports percentages to `progress` (may be null);
    /// false, with the summary emptied, when the listener cancels.
    bool initCache(WaveViewLoadListener* progress);
    /// Empties the summary.
    void reset();

    /// The largest absolute sample of all lanes in `range` (0 for nothing).
    float computeMinMax(FrameRange range) const;
    /// The largest absolute sample per lane in `range` (the second is 0 with one lane).
    std::pair<float, float> computeChannelMinMax(FrameRange range) const;

    /// The source changed: frames of `range` were inserted / removed / replaced, or the source was
    /// cropped to `range`; `frames` is its new length.
    void insertRange(FrameRange range, int frames);
    void removeRange(FrameRange range, int frames);
    void updateRange(FrameRange range);
    void cropTo(FrameRange range, int frames);
    /// A take grew the source by `count` frames at its end; `mono` holds them as one float a frame.
    /// One lane is updated from `mono`, two lanes from the source's channels. Storage grows in
    /// steps of ten minutes of columns, so a steady take allocates only at those steps.
    void appendFrames(const float* mono, int count);

    /// Frames summarised by the last build.
    int getFrameCount() const { return frames; }
    /// Builds since construction.
    int getBuildCount() const { return builds; }
    /// Column `column` of `lane`: (smallest, largest) sample.
    std::pair<float, float> getColumn(int lane, int column) const;
    int getColumnCount() const;

private:
    WaveViewModelDataSource* source; // not owned
    int lanes = 1;
    int frames = 0;
    int builds = 0;
    std::vector<std::vector<std::pair<float, float>>> columns; // per lane
    std::vector<float> appendScratch; // the channels of an appended block (two lanes)
};
