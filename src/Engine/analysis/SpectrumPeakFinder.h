#pragma once
// SpectrumPeakFinder: the frequency and level under a picked place of a spectrum pane's frequency
// axis. The loudest bin drawn at the picked pixel row is found first; with snapping the nearest
// spectral peak (nearest on screen when the axis is known, else the louder neighbour) replaces it,
// refined by the parabola through its neighbours. A short-lived value built for one query: it
// keeps pointers to the spectrum, the transform grid and the axis and owns nothing.
//
// Threads: none inside; the caller keeps the spectrum unchanged during the query.

#include <vector>

class FFTPointsBase;
class FrequencyRowMap;
class LinLogConverter;

class SpectrumPeakFinder
{
public:
    /// values: one level per bin, grid.halfPoints of them (at least 1). axis may be null.
    SpectrumPeakFinder(const float* values, const FFTPointsBase& grid, const LinLogConverter* axis);

    /// frequency in: the picked frequency (Hz); out: the result. level out: the result's level.
    /// position out: the result's pixel on the axis (its counted pixel), or its row in the table
    /// when there is no axis. The row map's bin rows must hold one row per bin.
    void findPeak(const FrequencyRowMap& rowMap, double& position, double& frequency, float& level, bool snap) const;
    /// The same over a bin-row table directly (rounded axis row of every bin, monotonic).
    void findPeak(const std::vector<int>& binRows, double& position, double& frequency, float& level, bool snap) const;

private:
    struct Extent
    {
        bool ok = false;
        int left = 0;
        int right = 0;
    };

    int loudestBinAtPixel(const std::vector<int>& binRows, double frequency, int& key, double& correction, float& level) const;
    Extent peakExtent(int bin) const;
    bool choosePeak(int bin, int& peakBin) const;

    const float* values = nullptr;
    int binCount = 0;
    const FFTPointsBase* grid = nullptr;
    const LinLogConverter* axis = nullptr;
};
