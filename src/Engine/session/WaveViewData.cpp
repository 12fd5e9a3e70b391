#include "Engine/session/WaveViewData.h"

#include "Engine/audio/WaveViewModelDataSource.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "core/Logger.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace WaveViewDataDetail {

void pushEntry(WaveSummaryLevel& level, float max, float min, float rms, float sumSquares)
{
    level.max.push_back(max);
    level.min.push_back(min);
    level.rms.push_back(rms);
    level.sumSquares.push_back(sumSquares);
}

} // namespace WaveViewDataDetail

WaveViewData::WaveViewData(WaveViewModelDataSource* source_) : source(source_)
{
    resizeLevels(1);
}

WaveViewData::~WaveViewData() = default;

void WaveViewData::resizeLevels(int count)
{
    count = std::clamp(count, 1, maxFileChannels);
    channels.assign(static_cast<size_t>(count), WaveSummaryChannel());
    blockChannels.assign(static_cast<size_t>(count), std::vector<float>(blockFrames, 0.0f));
    blockPointers.resize(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c)
        blockPointers[static_cast<size_t>(c)] = blockChannels[static_cast<size_t>(c)].data();
    blockInterleaved.assign(static_cast<size_t>(count) * blockFrames, 0.0f);
    frameCount = 0;
    peak = 0.0f;
    peakValid = false;
    tailsStale = false;
}

void WaveViewData::resetAll()
{
    frameCount = 0;
    peak = 0.0f;
    peakValid = false;
    tailsStale = false;
    for (WaveSummaryChannel& ch : channels) {
        for (WaveSummaryLevel& level : ch.levels)
            level.clear();
        for (WaveSummaryAccumulator& acc : ch.accumulators)
            acc.clear();
    }
}

int WaveViewData::sourceFrames() const
{
    return source ? std::max(source->getFrameCount(), 0) : 0;
}

void WaveViewData::readBlock(int start, int count)
{
    // Only what the source holds is asked for; the rest of the block is silence, so a summary
    // whose frame count runs past the audio never takes in stale buffer contents.
    const int available = std::clamp(readableFrames - start, 0, count);
    const size_t lanes = channels.size();
    if (lanes == 1) {
        float* dst = blockPointers[0];
        if (available > 0)
            source->readFrames(dst, start, available, true, false);
        std::fill(dst + available, dst + count, 0.0f);
        return;
    }
    const int stride = std::max(source ? source->getReadChannelCount() : 1, 1);
    blockInterleaved.resize(static_cast<size_t>(stride) * blockFrames);
    if (available > 0)
        source->readFrames(blockInterleaved.data(), start, available, false, false);
    for (size_t c = 0; c < lanes; ++c) {
        float* dst = blockPointers[c];
        const size_t from = std::min(c, static_cast<size_t>(stride - 1));
        for (int f = 0; f < available; ++f)
            dst[f] = blockInterleaved[static_cast<size_t>(f) * stride + from];
        std::fill(dst + available, dst + count, 0.0f);
    }
}

void WaveViewData::computeBlockEntries(int block, int count)
{
    for (size_t c = 0; c < channels.size(); ++c) {
        WaveSummaryLevel& level = channels[c].levels[0];
        const float* samples = blockPointers[c];
        float low = 0.0f;
        float high = 0.0f;
        vec::minMax(samples, count, &low, &high);
        level.min[static_cast<size_t>(block)] = low;
        level.max[static_cast<size_t>(block)] = high;
        level.sumSquares[static_cast<size_t>(block)] = static_cast<float>(vec::dotProduct(samples, samples, count));
    }
}

bool WaveViewData::initCache(WaveViewLoadListener* progress)
{
    resetAll();
    frameCount = sourceFrames();
    logf(3, "Initializing wave summary cache for file size %i", frameCount);
    for (WaveSummaryChannel& ch : channels)
        ch.levels[0].resize(frameCount / blockFrames);
    const bool completed = computeLevel0(progress);
    if (completed)
        rebuildLevels();
    return completed;
}

bool WaveViewData::buildCache(bool& savesLater, WaveViewLoadListener* progress)
{
    savesLater = false;
    return initCache(progress);
}

bool WaveViewData::computeLevel0(WaveViewLoadListener* progress)
{
    const int n = channels[0].levels[0].size();
    if (n == 0)
        return true;
    if (progress)
        progress->onLoadStartedId(loadingTextId);
    readableFrames = sourceFrames();
    float runningMin = 0.0f;
    float runningMax = 0.0f;
    for (int i = 0; i < n; ++i) {
        readBlock(i * blockFrames, blockFrames);
        computeBlockEntries(i, blockFrames);
        for (const WaveSummaryChannel& ch : channels) {
            runningMin = std::min(runningMin, ch.levels[0].min[static_cast<size_t>(i)]);
            runningMax = std::max(runningMax, ch.levels[0].max[static_cast<size_t>(i)]);
        }
        if (progress && !progress->onLoadProgress(i * 100.0 / n))
            return false;
    }
    peak = std::max(std::fabs(runningMin), std::fabs(runningMax));
    peakValid = true;
    return true;
}

void WaveViewData::buildLevelFromLower(WaveSummaryChannel& ch, int level)
{
    const WaveSummaryLevel& lower = ch.levels[static_cast<size_t>(level - 1)];
    WaveSummaryLevel& upper = ch.levels[static_cast<size_t>(level)];
    const int n = std::min(upper.size(), lower.size() / 4);
    for (int k = 0; k < n; ++k) {
        const size_t i = static_cast<size_t>(4 * k);
        upper.max[static_cast<size_t>(k)] = std::max({lower.max[i], lower.max[i + 1], lower.max[i + 2], lower.max[i + 3]});
        upper.min[static_cast<size_t>(k)] = std::min({lower.min[i], lower.min[i + 1], lower.min[i + 2], lower.min[i + 3]});
        upper.sumSquares[static_cast<size_t>(k)] =
            lower.sumSquares[i] + lower.sumSquares[i + 1] + lower.sumSquares[i + 2] + lower.sumSquares[i + 3];
    }
}

void WaveViewData::rebuildLevels()
{
    const int expected = frameCount / blockFrames;
    for (WaveSummaryChannel& ch : channels) {
        if (ch.levels[0].size() != expected) {
            logf(1, "Wrong level 0 size in WaveViewData: expected %i but was %u.", expected,
                 static_cast<unsigned>(ch.levels[0].size()));
            ch.levels[0].resize(expected);
        }
        for (int level = 1; level < numLevels; ++level)
            ch.levels[static_cast<size_t>(level)].resize(frameCount / levelBlockFrames(level));
    }
    for (int level = 1; level < numLevels; ++level)
        for (WaveSummaryChannel& ch : channels)
            buildLevelFromLower(ch, level);
    for (WaveSummaryChannel& ch : channels)
        for (int level = 0; level < numLevels; ++level) {
            WaveSummaryLevel& l = ch.levels[static_cast<size_t>(level)];
            const float scale = 1.0f / static_cast<float>(levelBlockFrames(level));
            for (size_t k = 0; k < l.rms.size(); ++k)
                l.rms[k] = std::sqrt(l.sumSquares[k] * scale);
        }
    rebuildTails();
}

void WaveViewData::rebuildTails()
{
    tailsStale = false;
    for (WaveSummaryChannel& ch : channels)
        for (WaveSummaryAccumulator& acc : ch.accumulators)
            acc.clear();
    const int tail = frameCount % blockFrames;
    if (tail > 0) {
        readableFrames = sourceFrames();
        readBlock(frameCount - tail, tail);
        for (size_t c = 0; c < channels.size(); ++c) {
            appendToAccumulator(static_cast<int>(c), blockPointers[c], tail);
            // The frames after the last block are samples of the track too: the peak covers them.
            const WaveSummaryAccumulator& acc = channels[c].accumulators[0];
            peak = std::max({peak, std::fabs(acc.max), std::fabs(acc.min)});
        }
    }
    for (int level = 1; level < numLevels; ++level)
        for (WaveSummaryChannel& ch : channels)
            fillTailAccumulator(ch, level);
}

void WaveViewData::fillTailAccumulator(WaveSummaryChannel& ch, int level)
{
    const int e = frameCount % levelBlockFrames(level);
    if (e == 0)
        return;
    const int lowerFrames = levelBlockFrames(level - 1);
    const int g = e / lowerFrames;
    const int first = (frameCount - e) / lowerFrames;
    const WaveSummaryLevel& lower = ch.levels[static_cast<size_t>(level - 1)];
    if (lower.size() != first + g)
        return;
    WaveSummaryAccumulator& acc = ch.accumulators[static_cast<size_t>(level)];
    for (int k = first; k < first + g; ++k)
        acc.add(lower.max[static_cast<size_t>(k)], lower.min[static_cast<size_t>(k)],
                lower.sumSquares[static_cast<size_t>(k)], lowerFrames);
}

void WaveViewData::appendToAccumulator(int channel, const float* samples, int count)
{
    WaveSummaryAccumulator& acc = channels[static_cast<size_t>(channel)].accumulators[0];
    while (count > 0) {
        const int chunk = std::min(count, blockFrames - acc.frames);
        float low = 0.0f;
        float high = 0.0f;
        vec::minMax(samples, chunk, &low, &high);
        acc.add(high, low, static_cast<float>(vec::dotProduct(samples, samples, chunk)), chunk);
        samples += chunk;
        count -= chunk;
        if (acc.frames >= blockFrames)
            flushAccumulator(channel, 0);
    }
}

void WaveViewData::flushAccumulator(int channel, int level)
{
    WaveSummaryChannel& ch = channels[static_cast<size_t>(channel)];
    WaveSummaryAccumulator& acc = ch.accumulators[static_cast<size_t>(level)];
    WaveViewDataDetail::pushEntry(ch.levels[static_cast<size_t>(level)], acc.max, acc.min,
                                  std::sqrt(acc.sumSquares / static_cast<float>(acc.frames)), acc.sumSquares);
    if (level == 0)
        peak = std::max({peak, std::fabs(acc.max), std::fabs(acc.min)});
    if (level == numLevels - 1) {
        acc.clear();
        return;
    }
    WaveSummaryAccumulator& next = ch.accumulators[static_cast<size_t>(level + 1)];
    next.add(acc.max, acc.min, acc.sumSquares, acc.frames);
    if (next.frames >= levelBlockFrames(level + 1))
        flushAccumulator(channel, level + 1);
    acc.clear();
}

void WaveViewData::appendFrames(const float* interleaved, int frames, bool grow)
{
    if (frames <= 0 || !interleaved)
        return;
    if (tailsStale)
        rebuildTails();
    if (grow)
        frameCount += frames;
    const size_t lanes = channels.size();
    if (lanes == 1) {
        appendToAccumulator(0, interleaved, frames);
        return;
    }
    for (size_t c = 0; c < lanes; ++c) {
        std::vector<float>& buffer = blockChannels[c];
        if (buffer.size() < static_cast<size_t>(frames))
            buffer.resize(static_cast<size_t>(frames));
        blockPointers[c] = buffer.data();
        for (int f = 0; f < frames; ++f)
            buffer[static_cast<size_t>(f)] = interleaved[static_cast<size_t>(f) * lanes + c];
    }
    for (size_t c = 0; c < lanes; ++c)
        appendToAccumulator(static_cast<int>(c), blockPointers[c], frames);
}

void WaveViewData::recomputeLevel0Range(int first, int end)
{
    const int size = channels[0].levels[0].size();
    const int firstBlock = std::max(first, 0) / blockFrames;
    const int endBlock = std::min(std::max(end, 0) / blockFrames, size);
    if (firstBlock >= size || firstBlock >= endBlock)
        return;
    readableFrames = sourceFrames();
    for (int block = firstBlock; block < endBlock; ++block) {
        readBlock(block * blockFrames, blockFrames);
        computeBlockEntries(block, blockFrames);
    }
    peakValid = false;
}
