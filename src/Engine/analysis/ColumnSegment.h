#pragma once
// ColumnSegment: a run of consecutive spectrogram columns [first, end) with their values, as the
// column store hands them from the update thread to the painter. Column x (first <= x < end)
// starts at (x - first + lead) * valuesPerColumn in values and (x - first + lead) * extraPerColumn
// in extra. `lead` column places before first leave room for prepending (scrolling back) or keep
// columns clipped off the front in place, so that no column value ever moves.
//
// Sizes are in columns; values and extra are floats. Buffers are reused: reuse() and clipping only
// resize.
// Threads: owned by a ColumnSlot; touched by the thread that holds the slot (see
// SpectrogramColumnStore).

#include "core/FrameRange.h"
#include "platform/vector/aligned_allocator.h"

class ColumnSegment
{
public:
    /// As reuse().
    ColumnSegment(int valuesPerColumn, int extraPerColumn, bool preallocate, int capacity);

    /// Emptied for new columns: with preallocation `capacity` zero columns are reserved in front
    /// (lead = capacity) for prepending; without, the buffers are emptied and lead is 0. A capacity
    /// below 1 counts as 1, so that prepending always makes progress.
    void reuse(int valuesPerColumn, int extraPerColumn, bool preallocate, int capacity);
    /// Extends the run to r.end (r.start = end, or any r when empty); new space is zero.
    void append(const FrameRange& r);
    /// Takes as many columns at the end of r as there are lead places; returns the part of r not
    /// placed ((0, 0) when all were). r.end = first unless the segment is empty.
    FrameRange prepend(const FrameRange& r);
    /// The run becomes its intersection with valid; columns cut off the front stay in place.
    void clipToRange(const FrameRange& valid);

    bool isEmpty() const { return first >= end; }
    bool holds(int column) const { return first <= column && column < end; }
    /// The values of column x, or null outside the run.
    float* columnValues(int column);
    const float* columnValues(int column) const;
    /// The extra values of column x, or null outside the run or without extra values.
    float* columnExtra(int column);

    int first = 0;
    int end = 0;
    int lead = 0;
    int capacity = 0;
    int valuesPerColumn = 0;
    int extraPerColumn = 0;
    aligned_vector<float> values;
    aligned_vector<float> extra;

private:
    void resizeColumns(int columns);
};
