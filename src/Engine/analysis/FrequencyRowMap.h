#pragma once
// FrequencyRowMap: maps a spectrum (one value per FFT bin, evenly spaced in frequency) onto the
// pixel rows of a linear or logarithmic frequency axis. Built once per axis change by setup(),
// then used for any number of spectra.
//
// Where the axis spreads bins apart (the low end of a logarithmic axis) every bin is its own
// "sparse" point at its exact fractional row. Where the bins lie at most one row apart (the
// "dense" part, up to the top) the bins of each row are pooled into one point holding their
// maximum, so narrow peaks are never lost; the dense points sit at consecutive whole rows.
//
// Rows are in axis coordinates (pixel 0 at the axis' low end, as LinLogConverter::frequencyToPixel
// gives them). Bin i has the frequency i * sampleRate / (2 * bins) (bin 0 counts as 1e-12 Hz).
// The points cover the bins firstBin .. endBin: firstBin is the first bin on the row of the last
// bin at or below row 0, endBin the first bin at or above row `rows` (or the last bin), so the
// first and last points may lie outside 0 .. rows; extrapolateEnds() moves their values to the
// ends.
//
// Cost: setup is O(bins) with a logarithm per bin; mapSpectrum is a copy plus one maximum per
// dense run and reads only the bins firstBin .. endBin (getRequiredBinCount()).
// Threads: none inside. Built and read by one thread at a time; read-only between setups.

#include "Engine/settings/LinLogConverter.h"
#include "platform/vector/aligned_allocator.h"

#include <vector>

class FrequencyRowMap
{
public:
    /// Sparse rows and dense run lengths.
    struct RunTable
    {
        /// The whole covered range is sparse and its last bin lies at or above the top row.
        bool lastBinBeyondTop = false;
        /// Whole row of the first dense point.
        int denseStartRow = 0;
        /// First bin of the dense part (one past the last sparse bin).
        int denseStart = 0;
        /// Number of sparse bins (= sparse points), from firstBin on.
        int sparseCount = 0;
        /// The rounded rows of the sparse bins, then the length in bins of each dense run.
        std::vector<int> entries;
    };

    /// Empty: no rows, no points, a default logarithmic axis.
    FrequencyRowMap();

    /// Builds the map for `rows` pixel rows, `bins` spectrum values at `sampleRate` (Hz) and the
    /// axis (copied). With fixedCount > 0 nothing is built: each spectrum keeps that many values
    /// (the consumer copies them itself). extraCount is carried for the column store: extra values
    /// per column beyond the points. No rows, no bins, or a sample rate that is not a positive
    /// finite number give an empty map.
    void setup(int rows, int bins, double sampleRate, const LinLogConverter& axis, int fixedCount, int extraCount);

    /// Writes one value per point into destination (getPointCount() values): the sparse bins'
    /// values, then each dense run's maximum. Reads spectrum[firstBin .. endBin]. Returns the
    /// number of points written (0 for an empty map).
    int mapSpectrum(const float* spectrum, float* destination) const;

    /// Over getPointCount() values: when the first point lies below row 0 its value becomes the
    /// value at row 0 of the line through the first two points; when the last lies above `rows`
    /// its value becomes the value at row `rows` of the line through the last two. Returns the
    /// point count.
    int extrapolateEnds(float* values) const;

    /// (start, count) of the dense points: (denseOffset, points - denseOffset), (0, points) when
    /// everything is dense, (0, 0) when there is no dense part.
    void getDenseRange(int& start, int& count) const;

    int getPointCount() const { return static_cast<int>(pointPositions.size()); }
    /// Row of each point (getPointCount() values).
    const float* getPointPositions() const { return pointPositions.data(); }
    /// Spectrum values mapSpectrum reads: endBin + 1 (0 for an empty map).
    int getRequiredBinCount() const { return runs.entries.empty() ? 0 : endBin + 1; }

    int getRows() const { return rows; }
    int getFirstBin() const { return firstBin; }
    int getEndBin() const { return endBin; }
    int getDenseOffset() const { return denseOffset; }
    int getFixedCount() const { return fixedCount; }
    int getExtraCount() const { return extraCount; }
    bool isLogarithmic() const { return axis.isLogarithmic(); }
    const LinLogConverter& getAxis() const { return axis; }
    const RunTable& getRunTable() const { return runs; }
    /// Rounded and fractional row of each bin (bins values each; empty with a fixed count).
    const std::vector<int>& getBinRows() const { return binRows; }
    const std::vector<float>& getBinPositions() const { return binPositions; }

private:
    void clearMap();
    void buildRunTable();
    void buildPointPositions();

    int rows = 0;
    int firstBin = 0;
    int endBin = 0;
    RunTable runs;
    std::vector<int> binRows;
    std::vector<float> binPositions;
    aligned_vector<float> pointPositions;
    int denseOffset = -1;
    LinLogConverter axis;
    int fixedCount = 0;
    int extraCount = 0;
};
