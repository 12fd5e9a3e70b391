#pragma once
// RangeModel: the bookkeeping of a view that keeps one computed record per visible column in a
// circular buffer (the spectrogram's columns, the waveform's column summaries): which columns the
// view shows (columnRange), which of them are still valid after a scroll or a change of the data's
// extent, which runs (at most two) must be computed, and where the first visible column sits in
// the circular buffer (ringOffset), so that columns that stay visible are never recomputed.
//
// Ranges are [start, end) column pairs; an empty result is stored as (0, 0).
//
// This is the model as far as the wave outputs use it today; the analysis subsystem adds what its
// spectrogram model needs.
//
// Threads: none of its own; each derived model states its own.

#include "core/FrameRange.h"

class RangeModel
{
public:
    RangeModel() = default;
    virtual ~RangeModel() = default;
    RangeModel(const RangeModel&) = default;
    RangeModel& operator=(const RangeModel&) = default;

    /// Ends a cycle: both flags cleared, the valid range, the shift and the invalid runs emptied.
    virtual void clearChanges();
    /// The name the wave outputs use for clearChanges.
    void clearPending() { clearChanges(); }
    /// Everything must be computed again: invalidateAll, invalidRange0 = columnRange.
    void invalidate();
    /// After columnRange (and fileColumns, validBounds) took their new values: works out the runs
    /// to compute and turns the ring, from the old range R and the old bounds B; `full` computes
    /// the whole range.
    void updateRanges(FrameRange oldRange, FrameRange oldBounds, bool full);
    /// updateRanges with the data's bounds unchanged.
    void updateInvalidRanges(FrameRange oldRange, bool full) { updateRanges(oldRange, validBounds, full); }
    /// Invalid run `index` (0 or 1; others empty); while wholeRangeInvalid, run 0 is columnRange
    /// clipped to the file's columns.
    FrameRange getInvalidRange(int index) const;
    /// The selection in columns relative to the start of columnRange (rounded); 0 when disabled.
    void setSelection(bool enabled, FrameRange frames, double framesPerColumn);
    /// The circular buffer holds n records; the first visible column is in slot 0.
    void setRingSize(int n)
    {
        ringSize = n;
        ringOffset = 0;
    }

    FrameRange columnRange;
    /// The columns the data covers, as a range [first, total).
    FrameRange fileColumns;
    FrameRange validBounds;
    FrameRange oldValidRange;
    int previousStart = 0;
    int shift = 0;
    FrameRange invalidRange0;
    FrameRange invalidRange1;
    int ringSize = 0;
    int ringOffset = 0;
    FrameRange selectionColumns;
    double selectionPositions[2] = {0.0, 0.0};
    bool invalidateAll = true;
    bool wholeRangeInvalid = true;
};
