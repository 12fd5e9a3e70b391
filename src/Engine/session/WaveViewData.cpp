#include "Engine/session/WaveViewData.h"

#include "Engine/audio/WaveViewModelDataSource.h"
#include "Engine/filestore/WaveViewLoadListener.h"

#include <algorithm>
#include <cmath>

namespace WaveViewDataDetail {
constexpr int blockFrames = 64 * WaveViewData::framesPerColumn;
/// Ten minutes at 48 kHz.
constexpr size_t reserveStepColumns = 10 * 60 * 48000 / WaveViewData::framesPerColumn;
}

WaveViewData::WaveViewData(WaveViewModelDataSource* source_) : source(source_) {}

void WaveViewData::resizeLevels(int count)
{
    lanes = std::clamp(count, 1, 2);
    reset();
}

void WaveViewData::reset()
{
    frames = 0;
    columns.assign(static_cast<size_t>(lanes), {});
}

bool WaveViewData::initCache(WaveViewLoadListener* progress)
{
    using WaveViewDataDetail::blockFrames;
    reset();
    ++builds;
    if (!source)
        return true;
    const int total = source->getFrameCount();
    const int channels = std::max(source->getReadChannelCount(), 1);
    const bool split = lanes == 2 && channels >= 2;
    std::vector<float> buffer(static_cast<size_t>(blockFrames) * (split ? channels : 1));
    for (int start = 0; start < total; start += blockFrames) {
        const int count = std::min(blockFrames, total - start);
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        source->readFrames(buffer.data(), start, count, !split, false);
        for (int first = 0; first < count; first += framesPerColumn) {
            const int last = std::min(first + framesPerColumn, count);
            for (int lane = 0; lane < lanes; ++lane) {
                auto sample = [&](int f) {
                    if (split)
                        return buffer[static_cast<size_t>(f) * channels + lane];
                    return lane == 0 ? buffer[static_cast<size_t>(f)] : 0.0f;
                };
                float low = sample(first);
                float high = low;
                for (int f = first + 1; f < last; ++f) {
                    low = std::min(low, sample(f));
                    high = std::max(high, sample(f));
                }
                columns[static_cast<size_t>(lane)].emplace_back(low, high);
            }
        }
        if (progress) {
            const double percent = 100.0 * (start + count) / total;
            if (!progress->onLoadProgress(percent) || progress->isLoadCanceled()) {
                reset();
                return false;
            }
        }
    }
    frames = total;
    return true;
}

std::pair<float, float> WaveViewData::computeChannelMinMax(FrameRange range) const
{
    float peaks[2] = {0.0f, 0.0f};
    const int first = std::max(range.start, 0) / framesPerColumn;
    const int end = (std::min(range.end, frames) + framesPerColumn - 1) / framesPerColumn;
    for (int lane = 0; lane < lanes; ++lane)
        for (int c = first; c < end && c < static_cast<int>(columns[static_cast<size_t>(lane)].size()); ++c) {
            const auto& column = columns[static_cast<size_t>(lane)][static_cast<size_t>(c)];
            peaks[lane] = std::max({peaks[lane], std::fabs(column.first), std::fabs(column.second)});
        }
    return {peaks[0], peaks[1]};
}

float WaveViewData::computeMinMax(FrameRange range) const
{
    const auto peaks = computeChannelMinMax(range);
    return std::max(peaks.first, peaks.second);
}

void WaveViewData::insertRange(FrameRange range, int newFrames)
{
    (void)range;
    (void)newFrames;
    initCache(nullptr);
}

void WaveViewData::removeRange(FrameRange range, int newFrames)
{
    (void)range;
    (void)newFrames;
    initCache(nullptr);
}

void WaveViewData::updateRange(FrameRange range)
{
    (void)range;
    initCache(nullptr);
}

void WaveViewData::cropTo(FrameRange range, int newFrames)
{
    (void)range;
    (void)newFrames;
    initCache(nullptr);
}

std::pair<float, float> WaveViewData::getColumn(int lane, int column) const
{
    if (lane < 0 || lane >= lanes || column < 0 || column >= static_cast<int>(columns[static_cast<size_t>(lane)].size()))
        return {0.0f, 0.0f};
    return columns[static_cast<size_t>(lane)][static_cast<size_t>(column)];
}

int WaveViewData::getColumnCount() const
{
    return columns.empty() ? 0 : static_cast<int>(columns.front().size());
}

void WaveViewData::appendFrames(const float* mono, int count)
{
    if (count <= 0 || !mono)
        return;
    const int channels = source ? std::max(source->getReadChannelCount(), 1) : 1;
    const bool split = lanes == 2 && channels >= 2;
    if (split) {
        const size_t values = static_cast<size_t>(count) * static_cast<size_t>(channels);
        if (appendScratch.size() < values)
            appendScratch.resize(values);
        source->readFrames(appendScratch.data(), frames, count, false, false);
    }
    for (int lane = 0; lane < lanes; ++lane) {
        auto& laneColumns = columns[static_cast<size_t>(lane)];
        if (laneColumns.capacity() - laneColumns.size() < static_cast<size_t>(count / framesPerColumn + 2))
            laneColumns.reserve(laneColumns.size() + WaveViewDataDetail::reserveStepColumns);
        auto sample = [&](int f) {
            if (split)
                return appendScratch[static_cast<size_t>(f) * static_cast<size_t>(channels) + static_cast<size_t>(lane)];
            return lane == 0 ? mono[f] : 0.0f;
        };
        int position = frames; // source frame of sample 0
        for (int f = 0; f < count; ++f, ++position) {
            const float value = sample(f);
            if (position % framesPerColumn == 0 || laneColumns.empty()) {
                laneColumns.emplace_back(value, value);
                continue;
            }
            auto& column = laneColumns.back();
            column.first = std::min(column.first, value);
            column.second = std::max(column.second, value);
        }
    }
    frames += count;
}
