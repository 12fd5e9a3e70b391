#pragma once
// ColumnGeometry: window and hop of the averaging columns of a spectrum analysis, and the
// conversions between frame ranges and column ranges.
//
// Column i is uncentred when its window ends at frame i * hop (it covers [i*hop - window, i*hop)),
// centred when it is centred on i * hop (it covers [i*hop - window/2, i*hop - window/2 + window),
// window / 2 truncated). Frames and columns are ints; ranges are end-exclusive.
// Threads: a plain value.

#include "core/FrameRange.h"

struct ColumnGeometry
{
    int window = 0;         ///< frames
    int hop = 0;            ///< frames
    double inverseHop = 0.0; ///< 1 / hop, 0 when hop < 1

    /// Sets window and hop (and the inverse hop).
    void set(int windowFrames, int hopFrames);

    /// The columns for the frames [s, e) of a source of `total` frames (see the .cpp for the
    /// rule); roundUp: an incomplete last column counts.
    FrameRange frameRangeToColumns(const FrameRange& frames, int total, bool roundUp, bool centred) const;
    /// The columns whose windows overlap the frames [s, e).
    FrameRange coveringColumns(const FrameRange& frames, bool centred) const;
    /// The frames the columns [first, end) cover: from the first window's start to the last
    /// column's position (uncentred) or its window's end (centred).
    FrameRange framesOfColumns(const FrameRange& columns, bool centred) const;
    /// The first frame of column i's window.
    int windowStart(int column, bool centred) const;
};
