#pragma once
// WaveViewModelOutput: what one waveform lane draws of one channel of a track's wave summary. It
// maps a ViewRange onto pixel columns, keeps one WaveColumnSummary per pixel of the pane in a ring
// that turns with the range (column c lives in slot (c - first + ringOffset) mod ringSize), fills
// only the columns that became visible (WaveViewData::fillColumns), and derives what the painter
// draws:
//   sample mode (a column covers 12 frames or fewer): `values` holds the raw samples;
//   column mode: the column summaries, with a smoothed envelope, or -- when fewer than 30 % of
//   the ring's records touch zero -- `values` holds one signed peak per column (line mode).
//
// The RangeModel part: columnRange is the visible columns [first, end), fileColumns the columns of
// the data [0, total), ringSize and ringOffset the ring; invalidateAll is the rebuild flag and
// wholeRangeInvalid the all-invalid flag. After each update the caller ends the cycle with
// clearPending.
//
// Units: frames of the summary's source, pixels of the pane. The five mapping doubles read as
// pixel = (frame - centreFrame) × pixelsPerFrame + centrePixel.
//
// Threads: main thread; the render thread reads it only while the main thread is blocked.

#include "Engine/analysis/RangeModel.h"
#include "Engine/viewmodel/WaveColumnSummary.h"

#include <vector>

class ViewRange;
class WaveViewData;

class WaveViewModelOutput : public RangeModel
{
public:
    /// A column covering more frames than this uses the column summaries.
    static constexpr double sampleModeMaxFrames = 12.0;
    /// Line mode when fewer than this share of the ring's records touch zero.
    static constexpr double lineModeZeroShare = 0.3;

    /// Over `source` (not owned), showing summary channel `channel`.
    explicit WaveViewModelOutput(WaveViewData* source, int channel = 0);

    /// Maps the range onto columns; marks the columns to fill.
    void setRange(const ViewRange& range);
    /// Fills what the mapping left pending and derives values, lineMode and the envelope.
    void update();
    /// The track's audio changed: every record reset, everything pending.
    void resetTracks();

    WaveViewData* getData() const { return source; }
    int getLane() const { return channel; }
    /// The ring slot of column `column` of the visible range.
    int slotOf(int column) const;

    WaveViewData* source; // not owned
    int columns = 1;
    bool hasSpectrogram = true;
    bool reserveMargins = false;
    std::vector<WaveColumnSummary> ring;
    bool columnMode = true;
    bool lineMode = false;
    std::vector<float> values;
    double framesPerColumn = 1.0;
    int channel = 0;
    FrameRange dataColumns;
    double frameSpan = 1.0;
    double centreFrame = 0.5;
    double pixelsPerFrame = 1.0;
    double framesPerPixel = 1.0;
    double centrePixel = 0.5;

private:
    void smoothEnvelope();
};
