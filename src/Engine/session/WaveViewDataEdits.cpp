// The summary after edits of the audio: level 0 is patched (block-aligned edits shift its arrays
// without reading; others recompute the blocks from the edit to the end) and the upper levels and
// the tails are derived again. A recorded take grows the summary at its end (appendTakeFrames).
#include "Engine/session/WaveViewData.h"

#include "Engine/audio/WaveViewModelDataSource.h"

#include <algorithm>

namespace WaveViewDataEditsDetail {

bool aligned(int frames)
{
    return frames % WaveViewData::blockFrames == 0;
}

} // namespace WaveViewDataEditsDetail

using WaveViewDataEditsDetail::aligned;

void WaveViewData::onFramesInserted(FrameRange range, int newFrameCount)
{
    frameCount = std::max(newFrameCount, 0);
    const int blocks = frameCount / blockFrames;
    for (WaveSummaryChannel& ch : channels)
        ch.levels[0].resize(blocks);
    recomputeLevel0Range(std::max(range.start, 0) / blockFrames * blockFrames, blocks * blockFrames);
    rebuildLevels();
}

void WaveViewData::onFramesRemoved(FrameRange range, int newFrameCount)
{
    const int end = std::clamp(range.end, 0, frameCount);
    const int start = std::clamp(range.start, 0, end);
    frameCount = std::max(newFrameCount, 0);
    if (aligned(start) && aligned(end)) {
        for (WaveSummaryChannel& ch : channels)
            ch.levels[0].eraseRange(start / blockFrames, std::min(end / blockFrames, ch.levels[0].size()));
    } else {
        const int blocks = frameCount / blockFrames;
        for (WaveSummaryChannel& ch : channels)
            ch.levels[0].resize(blocks);
        recomputeLevel0Range(start / blockFrames * blockFrames, blocks * blockFrames);
    }
    rebuildLevels();
}

void WaveViewData::onCropped(FrameRange kept, int newFrameCount)
{
    const int end = std::clamp(kept.end, 0, frameCount);
    const int start = std::clamp(kept.start, 0, end);
    frameCount = std::max(newFrameCount, 0);
    if (aligned(start) && aligned(end)) {
        for (WaveSummaryChannel& ch : channels) {
            WaveSummaryLevel& level = ch.levels[0];
            if (level.size() > end / blockFrames)
                level.resize(end / blockFrames);
            if (start >= blockFrames)
                level.eraseRange(0, std::min(start / blockFrames, level.size()));
        }
        rebuildLevels();
        return;
    }
    for (WaveSummaryChannel& ch : channels)
        ch.levels[0].resize(frameCount / blockFrames);
    computeLevel0(nullptr);
    rebuildLevels();
}

void WaveViewData::onFramesModified(FrameRange range)
{
    const int first = std::max(range.start, 0) / blockFrames * blockFrames;
    const long long end = (static_cast<long long>(std::max(range.end, 0)) + blockFrames - 1) / blockFrames * blockFrames;
    recomputeLevel0Range(first, static_cast<int>(std::min<long long>(end, 0x7fffffff)));
    rebuildLevels();
}

void WaveViewData::onFramesReplaced(FrameRange range, int insertedFrames, int newFrameCount)
{
    frameCount = std::max(newFrameCount, 0);
    const int start = std::max(range.start, 0);
    const int end = std::max(range.end, start);
    if (aligned(start) && aligned(end) && insertedFrames >= 0 && aligned(insertedFrames)) {
        const int inserted = insertedFrames / blockFrames;
        for (WaveSummaryChannel& ch : channels) {
            WaveSummaryLevel& level = ch.levels[0];
            level.eraseRange(start / blockFrames, std::min(end / blockFrames, level.size()));
            level.insertZeros(start / blockFrames, static_cast<unsigned>(inserted));
        }
        recomputeLevel0Range(start, start + insertedFrames);
    } else {
        const int blocks = frameCount / blockFrames;
        for (WaveSummaryChannel& ch : channels)
            ch.levels[0].resize(blocks);
        recomputeLevel0Range(start / blockFrames * blockFrames, blocks * blockFrames);
    }
    rebuildLevels();
}

void WaveViewData::reserveTakeStep(int count)
{
    // Ten minutes at 48 kHz: a steady take reallocates a level only once per step instead of at
    // every doubling, and never within the recording tick between steps.
    constexpr int stepFrames = 10 * 60 * 48000;
    for (WaveSummaryChannel& ch : channels)
        for (int level = 0; level < numLevels; ++level) {
            WaveSummaryLevel& l = ch.levels[static_cast<size_t>(level)];
            const size_t needed = l.max.size() + static_cast<size_t>(count / levelBlockFrames(level)) + 1;
            if (l.max.capacity() >= needed && l.min.capacity() >= needed && l.rms.capacity() >= needed
                && l.sumSquares.capacity() >= needed)
                continue;
            const size_t target = std::max(needed, l.max.size() + static_cast<size_t>(stepFrames / levelBlockFrames(level)));
            l.max.reserve(target);
            l.min.reserve(target);
            l.rms.reserve(target);
            l.sumSquares.reserve(target);
        }
}

void WaveViewData::appendTakeFrames(const float* mono, int count)
{
    if (count <= 0 || !mono || channels.empty())
        return;
    reserveTakeStep(count);
    if (channels.size() == 1) {
        appendFrames(mono, count, true);
        return;
    }
    const size_t lanes = channels.size();
    const int stride = std::max(source ? source->getReadChannelCount() : 1, 1);
    const size_t values = static_cast<size_t>(count) * static_cast<size_t>(stride);
    const size_t laneValues = static_cast<size_t>(count) * lanes;
    // Grown only, so that blocks of a steady size allocate once.
    if (takeInterleaved.size() < values)
        takeInterleaved.resize(values);
    if (takeLanes.size() < laneValues)
        takeLanes.resize(laneValues);
    // Without a source only the mono mix is known: it goes to the first channel.
    if (source)
        readInterleaved(takeInterleaved.data(), frameCount, count);
    for (int f = 0; f < count; ++f)
        for (size_t c = 0; c < lanes; ++c)
            takeLanes[static_cast<size_t>(f) * lanes + c] =
                source ? takeInterleaved[static_cast<size_t>(f) * static_cast<size_t>(stride)
                                         + std::min(c, static_cast<size_t>(stride - 1))]
                       : (c == 0 ? mono[f] : 0.0f);
    appendFrames(takeLanes.data(), count, true);
}
