#pragma once
// WaveSummaryChannel: the wave summary of one channel -- five levels of complete blocks (256,
// 1024, 4096, 16384 and 65536 frames) and, per level, the accumulator of the partial block after
// them. Accumulator 0 holds the frames after the last complete level-0 block; accumulator L
// (L >= 1) holds the complete level-(L-1) blocks that follow the last complete level-L block.
//
// Threads: none of its own; owned by its WaveViewData.

#include "Engine/generator/WaveSummaryLevel.h"
#include "Engine/viewmodel/WaveSummaryAccumulator.h"

#include <array>

struct WaveSummaryChannel
{
    static constexpr int numLevels = 5;

    std::array<WaveSummaryLevel, numLevels> levels;
    std::array<WaveSummaryAccumulator, numLevels> accumulators;
};
