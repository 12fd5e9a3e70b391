#include "Engine/audio/PlaybackDataSource.h"

#include "Engine/audio/FadeCurveTable.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>

void PlaybackDataSource::readFrames(float* destination, int startFrame, int frameCount, bool mixToMono,
                                    bool alternateChannels)
{
    (void)destination;
    (void)startFrame;
    (void)frameCount;
    (void)mixToMono;
    (void)alternateChannels;
}

void PlaybackDataSource::applyFadeCurve(float* buffer, int frameCount, int curveOffset, const FadeCurveTable* curve)
{
    // Clamp to the table so that a job running past its curve never reads beyond it.
    if (!buffer || !curve || curveOffset < 0 || frameCount <= 0)
        return;
    const int available = static_cast<int>(curve->values.size()) - curveOffset;
    const int n = std::min(frameCount, available);
    if (n > 0)
        vec::mul(curve->values.data() + curveOffset, buffer, n);
}

bool PlaybackDataSource::processBuffer(float* buffer, int count)
{
    (void)buffer;
    (void)count;
    return false;
}
