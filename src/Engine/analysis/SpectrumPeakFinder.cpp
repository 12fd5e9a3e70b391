#include "Engine/analysis/SpectrumPeakFinder.h"

#include "Engine/analysis/FFTPointsBase.h"
#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/settings/LinLogConverter.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <functional>

SpectrumPeakFinder::SpectrumPeakFinder(const float* spectrum, const FFTPointsBase& transformGrid, const LinLogConverter* frequencyAxis)
    : values(spectrum),
      binCount(transformGrid.halfPoints),
      grid(&transformGrid),
      axis(frequencyAxis)
{
}

void SpectrumPeakFinder::findPeak(const FrequencyRowMap& rowMap, double& position, double& frequency, float& level, bool snap) const
{
    findPeak(rowMap.getBinRows(), position, frequency, level, snap);
}

int SpectrumPeakFinder::loudestBinAtPixel(const std::vector<int>& binRows, double frequency, int& key, double& correction,
                                          float& level) const
{
    const int count = std::min(binCount, int(binRows.size()));
    const double picked = std::max(0.0, frequency * grid->binsPerHz) + 0.5;
    const int bin = picked >= double(count - 1) ? count - 1 : int(picked);
    key = binRows[size_t(bin)];
    const auto begin = binRows.begin();
    const auto end = begin + count;
    const bool descending = binRows.front() > binRows[size_t(count - 1)];
    correction = descending ? -1.0 : 0.0;
    const auto range = descending ? std::equal_range(begin, end, key, std::greater<int>()) : std::equal_range(begin, end, key);
    const int first = int(range.first - begin);
    int index = 0;
    vec::maxIndex(values + first, int(range.second - range.first), &level, &index);
    return first + index;
}

SpectrumPeakFinder::Extent SpectrumPeakFinder::peakExtent(int i) const
{
    Extent e;
    const float v = values[i];
    if (!std::isfinite(v))
        return e;
    e.ok = true;
    const int last = std::max(binCount - 1, i);
    int plateauLeft = i;
    while (plateauLeft > 0 && values[plateauLeft - 1] == v)
        --plateauLeft;
    int plateauRight = i;
    while (plateauRight < last && values[plateauRight + 1] == v)
        ++plateauRight;
    if (plateauLeft > 0 && plateauRight < binCount - 1 && v > values[plateauLeft - 1] && v > values[plateauRight + 1]) {
        e.left = e.right = i;
        return e;
    }
    // Down to the valley (while the values do not rise), then up to the next top (while they do
    // not fall), on each side.
    int j = i;
    while (j > 0 && values[j - 1] <= values[j])
        --j;
    while (j > 0 && values[j - 1] >= values[j])
        --j;
    e.left = j;
    j = i;
    while (j < last && values[j + 1] <= values[j])
        ++j;
    while (j < last && values[j + 1] >= values[j])
        ++j;
    e.right = j;
    return e;
}

bool SpectrumPeakFinder::choosePeak(int i, int& peakBin) const
{
    const Extent e = peakExtent(i);
    if (!e.ok)
        return false;
    if (e.left == e.right) {
        peakBin = e.left;
    } else if (axis != nullptr) {
        const double here = axis->frequencyToPixel(i * grid->binWidth);
        const double toLeft = std::fabs(axis->frequencyToPixel(e.left * grid->binWidth) - here);
        const double toRight = std::fabs(axis->frequencyToPixel(e.right * grid->binWidth) - here);
        peakBin = toLeft < toRight ? e.left : e.right;
    } else {
        peakBin = values[e.left] > values[e.right] ? e.left : e.right;
    }
    return true;
}

void SpectrumPeakFinder::findPeak(const std::vector<int>& binRows, double& position, double& frequency, float& level, bool snap) const
{
    if (values == nullptr || binCount < 1 || binRows.empty())
        return;
    int key = 0;
    double correction = 0.0;
    const int bin = loudestBinAtPixel(binRows, frequency, key, correction, level);
    int k = 0;
    if (snap && choosePeak(bin, k)) {
        double refined = k;
        level = values[k];
        if (k > 0 && k < binCount - 2) {
            const double a = values[k - 1];
            const double b = values[k];
            const double c = values[k + 1];
            const double d = a + c - 2.0 * b;
            if (d != 0.0) {
                refined = k + (a - c) / (2.0 * d);
                level = float(b + (a - c) * (a - c) / (-8.0 * d));
            }
        }
        frequency = double(float(refined * grid->binWidth));
    } else {
        frequency = bin * grid->binWidth;
    }
    position = std::max(0, key) + correction;
    if (axis != nullptr)
        position = axis->countedPixel(axis->frequencyToPixel(frequency));
}
