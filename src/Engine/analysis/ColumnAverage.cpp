#include "Engine/analysis/ColumnAverage.h"

#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/SpectrumAnalysisState.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <limits>

namespace ColumnAverageImpl {

FrameRange ordered(const FrameRange& r)
{
    return r.start <= r.end ? r : FrameRange(r.end, r.start);
}

} // namespace ColumnAverageImpl

void ColumnAverage::init(int newBins, bool withOutput)
{
    columnCount = 0;
    bins = std::max(newBins, 0);
    sum.assign(static_cast<size_t>(bins), 0.0);
    work.assign(static_cast<size_t>(bins), 0.0);
    if (withOutput && output)
        output->assign(static_cast<size_t>(bins), 0.0f);
    pendingUpdates = 0;
    currentRange = requestedRange = FrameRange();
    removedLeft = removedRight = addedLeft = addedRight = FrameRange();
    columnValues.clear();
    columnPeaks.clear();
    averageValue = 0.0;
    maxPeak = 0.0f;
}

void ColumnAverage::reset(const FrameRange& range)
{
    init(bins, true);
    pendingUpdates = 1;
    requestedRange = ColumnAverageImpl::ordered(range);
    addedLeft = requestedRange;
    columnValues.assign(static_cast<size_t>(requestedRange.length()), 0.0);
    columnPeaks.assign(static_cast<size_t>(requestedRange.length()), 0.0f);
}

void ColumnAverage::setRange(const FrameRange& range)
{
    if (range == currentRange)
        return;
    const FrameRange wanted = ColumnAverageImpl::ordered(range);
    requestedRange = wanted;
    ++pendingUpdates;

    const bool overlap = !currentRange.isEmpty() && !wanted.isEmpty() && currentRange.start < wanted.end
        && wanted.start < currentRange.end;
    removedLeft = removedRight = addedLeft = addedRight = FrameRange();
    if (overlap) {
        if (currentRange.start < wanted.start)
            removedLeft = FrameRange(currentRange.start, wanted.start);
        if (currentRange.end > wanted.end)
            removedRight = FrameRange(wanted.end, currentRange.end);
    } else if (!currentRange.isEmpty()) {
        if (currentRange.start >= wanted.end)
            removedRight = currentRange;
        else
            removedLeft = currentRange;
    }
    const int removed = removedLeft.length() + removedRight.length();
    if (!overlap || removedLeft.start < 0 || removedRight.start < 0 || removed >= wanted.length()) {
        reset(wanted);
        return;
    }

    if (wanted.start < currentRange.start)
        addedLeft = FrameRange(wanted.start, currentRange.start);
    if (wanted.end > currentRange.end)
        addedRight = FrameRange(currentRange.end, wanted.end);
    // The per-column values follow the range.
    const auto follow = [&](auto& values) {
        values.erase(values.end() - std::min<int>(removedRight.length(), static_cast<int>(values.size())), values.end());
        values.erase(values.begin(), values.begin() + std::min<int>(removedLeft.length(), static_cast<int>(values.size())));
        values.insert(values.begin(), static_cast<size_t>(addedLeft.length()), 0);
        values.insert(values.end(), static_cast<size_t>(addedRight.length()), 0);
    };
    follow(columnValues);
    follow(columnPeaks);
}

bool ColumnAverage::accumulate(const FrameRange& columns, double sign, bool keepValues)
{
    const int first = columns.start - requestedRange.start;
    const bool valuesFit = first >= 0 && first + columns.length() <= static_cast<int>(columnValues.size());
    if (source && columns.length() >= bulkColumns && (!keepValues || valuesFit)) {
        // work is free until finish: the range's sum, then added to or taken from the total.
        std::fill(work.begin(), work.end(), 0.0);
        if (!source->sumColumns(columns, work.data(), keepValues ? columnValues.data() + first : nullptr,
                                keepValues ? columnPeaks.data() + first : nullptr))
            return false;
        if (sign > 0.0)
            vec::add(work.data(), sum.data(), bins);
        else
            vec::sub(work.data(), sum.data(), sum.data(), bins);
        columnCount += sign > 0.0 ? columns.length() : -columns.length();
        return true;
    }
    for (int c = columns.start; c < columns.end; ++c) {
        double value = 0.0;
        float peak = 0.0f;
        const float* spectrum = source ? source->columnAt(c, keepValues ? &value : nullptr, keepValues ? &peak : nullptr)
                                       : nullptr;
        if (!spectrum)
            return false;
        if (keepValues) {
            const int index = c - requestedRange.start;
            if (index >= 0 && index < static_cast<int>(columnValues.size())) {
                columnValues[static_cast<size_t>(index)] = value;
                columnPeaks[static_cast<size_t>(index)] = peak;
            }
        }
        // work is free until finish: the column in double, added to or taken from the sum.
        vec::convert(spectrum, work.data(), bins);
        if (sign > 0.0)
            vec::add(work.data(), sum.data(), bins);
        else
            vec::sub(work.data(), sum.data(), sum.data(), bins);
        columnCount += sign > 0.0 ? 1 : -1;
    }
    return true;
}

void ColumnAverage::removeColumns()
{
    if (accumulate(removedLeft, -1.0, false))
        accumulate(removedRight, -1.0, false);
}

void ColumnAverage::addColumns(bool normalize)
{
    if (pendingUpdates == 0)
        return;
    --pendingUpdates;
    if (accumulate(addedLeft, 1.0, true))
        accumulate(addedRight, 1.0, true);
    currentRange = requestedRange;
    finish(normalize, true);
}

void ColumnAverage::finish(bool normalize, bool copyOut)
{
    averageValue = 0.0;
    if (columnCount <= 0) {
        std::fill(work.begin(), work.end(), 0.0);
        if (output)
            std::fill(output->begin(), output->end(), 0.0f);
        return;
    }
    const double scale = 1.0 / columnCount;
    for (int k = 0; k < bins; ++k)
        work[static_cast<size_t>(k)] = sum[static_cast<size_t>(k)] * scale;
    if (source && source->convertsToDb() && source->getAnalyzer())
        source->getAnalyzer()->powerToDbDouble(work.data(), bins);
    if (normalize && bins > 0) {
        // From the lowest double: an average whose peak lies below 0 dB is normalised too.
        double top = std::numeric_limits<double>::lowest();
        for (double v : work)
            top = std::max(top, v);
        if (top > normaliseAbove) {
            for (double& v : work)
                v -= top;
        }
    }
    if (copyOut && output) {
        output->resize(static_cast<size_t>(bins));
        for (int k = 0; k < bins; ++k)
            (*output)[static_cast<size_t>(k)] = static_cast<float>(work[static_cast<size_t>(k)]);
    }
    double voicedSum = 0.0;
    int voiced = 0;
    for (double v : columnValues) {
        if (v > 0.0) {
            voicedSum += v;
            ++voiced;
        }
    }
    averageValue = voiced > 0 ? voicedSum / voiced : 0.0;
    maxPeak = 0.0f;
    if (!columnPeaks.empty())
        maxPeak = *std::max_element(columnPeaks.begin(), columnPeaks.end());
}
