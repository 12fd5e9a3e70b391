#pragma once
// WaveSummaryAccumulator: the partial block at the end of one level of a wave summary channel --
// the largest and smallest sample, the sum of squares and the frames it covers so far.
//
// Empty: frames 0, sumSquares 0, max the smallest positive normal float and min the largest finite
// float; while frames is 0 the first data overwrites max and min instead of merging with them.
//
// Threads: none of its own; owned by its WaveViewData.

#include <cstdint>
#include <limits>

struct WaveSummaryAccumulator
{
    float max = std::numeric_limits<float>::min();
    float min = std::numeric_limits<float>::max();
    float sumSquares = 0.0f;
    int32_t frames = 0;

    void clear() { *this = WaveSummaryAccumulator(); }
    bool isEmpty() const { return frames == 0; }
    /// Takes in a stretch with the given extremes and sum of squares covering `count` frames.
    void add(float high, float low, float squares, int32_t count)
    {
        if (frames == 0) {
            max = high;
            min = low;
        } else {
            if (high > max)
                max = high;
            if (low < min)
                min = low;
        }
        sumSquares += squares;
        frames += count;
    }
};
