#pragma once
// ColumnAverage: the long-term average spectrum (LTAS) of a column range of a spectrum analysis
// state: the mean of the column power spectra, optionally in dB and normalised to a 0 dB peak,
// with the mean pitch of the voiced columns and the largest column peak amplitude.
//
// It keeps the running sum of the columns of `currentRange`. When the range moves, setRange works
// out which columns left and which entered; removeColumns subtracts the ones that left (each
// computed again from the audio: no column spectra are stored) and addColumns adds the new ones,
// so dragging a selection by k columns costs 2k column analyses. A jump, or a change that removes
// as many columns as the new range holds, starts afresh. Sums are in double so that long runs of
// additions and subtractions do not drift.
//
// Units: columns of the state's geometry; power (or dB after finish when the state converts);
// pitch in Hz; peak amplitude as a sample value.
// Threads: no lock of its own; its callers hold the state's analyzer mutex.

#include "core/FrameRange.h"
#include "platform/vector/aligned_allocator.h"

#include <vector>

class SpectrumAnalysisState;

class ColumnAverage
{
public:
    /// Sums below this are no spectrum worth normalising (dB).
    static constexpr double normaliseAbove = -150.0;
    /// From this many columns on, a part of the range is summed by the state in one go (on
    /// several threads) instead of column by column.
    static constexpr int bulkColumns = 512;

    /// Empty: no columns, all ranges empty; the sum and work vectors of `bins` zeros; the output
    /// too (resized) when withOutput and there is one.
    void init(int bins, bool withOutput);
    /// Starts afresh: init, then all of `range` (ends ordered) is to be added.
    void reset(const FrameRange& range);
    /// Asks for a new range (see the class comment); a change leaves updates pending.
    void setRange(const FrameRange& range);
    /// Subtracts the columns that left; stops at the first column the source cannot give.
    void removeColumns();
    /// Adds the columns that entered (nothing when no update is pending) and finishes.
    void addColumns(bool normalize);
    /// The average of the sum into `work` (and the output when copyOut): dB when the source
    /// converts, shifted to a 0 dB maximum when normalize and that maximum lies above -150 dB;
    /// the mean of the voiced column values and the largest column peak.
    void finish(bool normalize, bool copyOut);

    int pendingUpdates = 0;
    SpectrumAnalysisState* source = nullptr; // not owned: the state that embeds this
    int bins = 0;
    int columnCount = 0;
    std::vector<double> sum;
    std::vector<double> work;
    aligned_vector<float>* output = nullptr; // not owned
    /// Per column of the requested range (index = column - requestedRange.start).
    std::vector<double> columnValues;
    double averageValue = 0.0;
    std::vector<float> columnPeaks;
    float maxPeak = 0.0f;
    FrameRange currentRange;
    FrameRange requestedRange;
    FrameRange removedLeft;
    FrameRange removedRight;
    FrameRange addedLeft;
    FrameRange addedRight;

private:
    bool accumulate(const FrameRange& columns, double sign, bool keepValues);
};
