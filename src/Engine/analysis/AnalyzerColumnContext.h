#pragma once
// AnalyzerColumnContext: what an analyzer is told about the spectrogram column it computes. Each
// column slot of the spectrogram column store owns one and refills it for every column.
//
// The analyzers read rowMap (the rows the column is pooled onto), zeroBefore and zeroFrom (offsets
// inside the analysis window; -1 for none: samples before zeroBefore and from zeroFrom on are
// zeroed after windowing, see SegmentBoundaries) and, for the long-term average, the absolute
// column. The rest describes the column for the consumers of its extra values.
//
// Threads: belongs to its slot, used by the spectrogram update thread.

#include "core/FrameRange.h"

class FrequencyRowMap;
class SpectralPeakExtractor;

struct AnalyzerColumnContext
{
    /// Pools a power spectrum onto the pixel rows of the column; none: nothing is written.
    const FrequencyRowMap* rowMap = nullptr;
    /// Optional peak extraction into `extra` (nothing attaches one yet).
    SpectralPeakExtractor* peakExtractor = nullptr;
    /// Index of the column within the current step, and its absolute column index.
    int columnInStep = 0;
    int column = 0;
    /// Frames of the column's analysis window.
    FrameRange window;
    /// Offsets inside the window, -1 for none.
    int zeroBefore = -1;
    int zeroFrom = -1;
    /// Destination of the column's extra values (rowMap's extraCount of them), or none.
    float* extra = nullptr;
};
