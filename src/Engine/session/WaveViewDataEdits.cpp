// The summary after edits of the audio: level 0 is patched (block-aligned edits shift its arrays
// without reading; others recompute the blocks from the edit to the end) and the upper levels and
// the tails are derived again.
#include "Engine/session/WaveViewData.h"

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
