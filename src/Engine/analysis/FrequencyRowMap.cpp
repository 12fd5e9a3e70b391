#include "Engine/analysis/FrequencyRowMap.h"

#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace FrequencyRowMapImpl {

// Frequency standing for bin 0, which has no logarithm.
constexpr double bin0Frequency = 1e-12;
// Rows beyond this are far outside any axis; the clamp keeps the rounding to int defined.
constexpr double rowLimit = 1e9;
// Dense runs longer than this use the vector layer's maximum.
constexpr int shortRun = 15;

inline double clampedRow(double position)
{
    if (std::isnan(position))
        return -rowLimit;
    return std::clamp(position, -rowLimit, rowLimit);
}

// Two neighbouring bins belong to the dense part when the upper one lies on the same row or on
// the next one.
inline bool adjacentRows(int lower, int upper)
{
    const int step = upper - lower;
    return step >= 0 && step <= 1;
}

} // namespace FrequencyRowMapImpl


FrequencyRowMap::FrequencyRowMap() : axis(1.0) {}

void FrequencyRowMap::clearMap()
{
    firstBin = 0;
    endBin = 0;
    runs = RunTable();
    binRows.clear();
    binPositions.clear();
    pointPositions.clear();
    denseOffset = -1;
}

void FrequencyRowMap::setup(int rowCount, int bins, double sampleRate, const LinLogConverter& axisSettings,
                            int fixed, int extra)
{
    axis = axisSettings;
    rows = rowCount;
    fixedCount = fixed;
    extraCount = extra;
    clearMap();
    if (fixedCount > 0)
        return;
    // A sample rate that is negative or NaN would give negative or undefined bin frequencies;
    // no map is better than one whose rows run backwards.
    if (rows <= 0 || bins <= 0 || !(sampleRate > 0.0) || !std::isfinite(sampleRate))
        return;

    binRows.resize(static_cast<size_t>(bins));
    binPositions.resize(static_cast<size_t>(bins));
    const double binWidth = sampleRate / (2.0 * bins);
    for (int i = 0; i < bins; ++i) {
        const double f = i == 0 ? FrequencyRowMapImpl::bin0Frequency : i * binWidth;
        const double position = FrequencyRowMapImpl::clampedRow(axis.frequencyToPixel(f));
        const int row = static_cast<int>(std::lround(position)); // half away from zero
        binPositions[i] = static_cast<float>(position);
        binRows[i] = row;
        if (row <= 0)
            firstBin = i;
        if (row < rows)
            endBin = i;
    }
    // The bins sharing firstBin's row (row 0 on a linear axis starting at 0 Hz) all belong to
    // that row: start at the first of them, so that their maximum, not just the last bin's value,
    // stands for the row.
    while (firstBin > 0 && binRows[firstBin - 1] == binRows[firstBin])
        --firstBin;
    if (endBin < bins - 1)
        ++endBin;
    // An axis whose rows fall with frequency leaves nothing between the ends.
    if (endBin < firstBin)
        return;

    buildRunTable();
    buildPointPositions();
}

void FrequencyRowMap::buildRunTable()
{
    // The dense part: walk down from endBin while each bin lies on the row of the bin above it or
    // on the row below.
    const int lowest = std::max(1, firstBin);
    int c = endBin;
    while (c > lowest && FrequencyRowMapImpl::adjacentRows(binRows[c - 1], binRows[c]))
        --c;
    if (firstBin == 0 && c == 1 && FrequencyRowMapImpl::adjacentRows(binRows[0], binRows[1]))
        c = 0;

    runs.denseStart = c;
    runs.denseStartRow = binRows[c];
    if (c >= endBin) {
        // No dense part: every bin of the range is its own point.
        runs.sparseCount = endBin - firstBin + 1;
        runs.lastBinBeyondTop = binRows[endBin] >= rows;
        runs.denseStart = endBin + 1;
        runs.entries.assign(binRows.begin() + firstBin, binRows.begin() + endBin + 1);
        return;
    }

    runs.sparseCount = c - firstBin;
    runs.entries.assign(binRows.begin() + firstBin, binRows.begin() + c);
    int runLength = 1;
    for (int bin = c + 1; bin <= endBin; ++bin) {
        if (binRows[bin] == binRows[bin - 1]) {
            ++runLength;
        } else {
            runs.entries.push_back(runLength);
            runLength = 1;
        }
    }
    runs.entries.push_back(runLength);
}

void FrequencyRowMap::buildPointPositions()
{
    pointPositions.clear();
    denseOffset = -1;
    if (runs.entries.empty())
        return;
    pointPositions.reserve(runs.entries.size());
    for (int i = 0; i < runs.sparseCount; ++i)
        pointPositions.push_back(binPositions[static_cast<size_t>(firstBin + i)]);
    const int denseRuns = static_cast<int>(runs.entries.size()) - runs.sparseCount;
    if (denseRuns > 0) {
        denseOffset = runs.sparseCount;
        for (int r = 0; r < denseRuns; ++r)
            pointPositions.push_back(static_cast<float>(runs.denseStartRow + r));
    }
}

int FrequencyRowMap::mapSpectrum(const float* spectrum, float* destination) const
{
    if (runs.entries.empty())
        return 0;
    const int sparse = runs.sparseCount;
    const float* s = spectrum + firstBin;
    for (int i = 0; i < sparse; ++i)
        destination[i] = s[i];

    const int* run = runs.entries.data() + sparse;
    const int* runEnd = runs.entries.data() + runs.entries.size();
    const float* bin = spectrum + runs.denseStart;
    float* d = destination + sparse;
    for (; run != runEnd; ++run, ++d) {
        const int length = *run;
        float m = bin[0];
        if (length > FrequencyRowMapImpl::shortRun) {
            m = vec::max(bin, length);
        } else {
            for (int k = 1; k < length; ++k)
                m = bin[k] > m ? bin[k] : m;
        }
        *d = m;
        bin += length;
    }
    return static_cast<int>(d - destination);
}

int FrequencyRowMap::extrapolateEnds(float* values) const
{
    const int n = getPointCount();
    if (n <= 1)
        return n;
    // Both ends are taken from the values as they came (with two points, one line serves both).
    const float* p = pointPositions.data();
    const double v0 = values[0];
    const double v1 = values[1];
    const double vLast = values[n - 1];
    const double vBefore = values[n - 2];
    if (p[0] < 0.0f && p[1] != p[0]) {
        const double t = (0.0 - p[0]) / (static_cast<double>(p[1]) - p[0]);
        values[0] = static_cast<float>(v0 + (v1 - v0) * t);
    }
    if (p[n - 1] > static_cast<float>(rows) && p[n - 1] != p[n - 2]) {
        const double t = (rows - static_cast<double>(p[n - 2])) / (static_cast<double>(p[n - 1]) - p[n - 2]);
        values[n - 1] = static_cast<float>(vBefore + (vLast - vBefore) * t);
    }
    return n;
}

void FrequencyRowMap::getDenseRange(int& start, int& count) const
{
    if (denseOffset < 0) {
        start = 0;
        count = 0;
    } else {
        start = denseOffset;
        count = getPointCount() - denseOffset;
    }
}
