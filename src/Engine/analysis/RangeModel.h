#pragma once
// RangeModel: the bookkeeping of which columns of a view's column range are already computed and
// which must be (at most two runs), as a view scrolls or its file grows; the base of the
// spectrogram model (and of the wave view's output model). It also keeps where the first visible
// column sits in the painter's circular column buffer, so that scrolling rotates that buffer
// instead of refilling it.
//
// Units: columns are absolute column numbers of the file; ranges are [start, end), empty ones
// stored as (0, 0); ringSize and ringOffset are places of the painter's circular buffer.
// Threads: no lock; used by the one thread that steps the model.

#include "core/FrameRange.h"

#include <utility>

class RangeModel
{
public:
    /// Everything 0, invalidateAll and wholeRangeInvalid set.
    RangeModel();
    virtual ~RangeModel();

    /// invalidateAll and wholeRangeInvalid cleared; oldValidRange, shift and both invalid runs 0.
    virtual void clearChanges();
    /// The name the wave view model uses for clearChanges.
    void clearPending() { clearChanges(); }
    /// The next step recomputes everything: invalidRange0 = columnRange.
    void invalidate();
    /// Works out the invalid runs after columnRange changed from oldRange and the file bounds from
    /// oldBounds (full: everything invalid); see the implementation for the rules.
    void updateRanges(const FrameRange& oldRange, const FrameRange& oldBounds, bool full);

    /// The member, or empty / 0 / 0 while the whole range is invalid.
    FrameRange getOldValidRange() const;
    int getShift() const;
    int getPreviousStart() const;
    /// Index 0 while the whole range is invalid: columnRange within the file; otherwise the stored
    /// run (index 0 or 1; anything else is empty).
    FrameRange getInvalidRange(int index) const;
    /// The selection (frames) in columns relative to the start of columnRange, rounded and not;
    /// cleared when disabled or hop <= 0.
    void setSelection(bool enabled, const FrameRange& frames, int hop);
    /// ringSize = n (negative counts as 0), ringOffset = 0.
    void setRingSize(int n);
    /// One line on standard output: "OldValidRange: s, e  InvalidRange0: s, e  InvalidRange1: s, e".
    void dump() const;

    FrameRange columnRange;
    FrameRange fileColumns;
    FrameRange validBounds;
    FrameRange oldValidRange;
    int previousStart = 0;
    int shift = 0;
    FrameRange invalidRange0;
    FrameRange invalidRange1;
    int ringSize = 0;
    /// Always within [0, ringSize) (0 without a ring).
    int ringOffset = 0;
    FrameRange selectionColumns;
    std::pair<double, double> selectionPositions{0.0, 0.0};
    bool invalidateAll = true;
    bool wholeRangeInvalid = true;

private:
    /// The two runs within columnRange, sorted and merged, then within fileColumns.
    void normalizeRuns();
};
