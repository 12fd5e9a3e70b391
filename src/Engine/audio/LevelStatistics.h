#pragma once
// LevelStatistics: the two numbers the input level meters show, from the sample extremes of each
// block of recorded audio: the mean of the last 6 block peaks ("average level") and the largest of
// the last 60 block peaks ("held peak"). A block peak is max(|minimum|, |maximum|) of the block;
// the block length is whatever the caller converted in one go, so the hold time in seconds
// follows the caller's block rate.
//
// Threads: addBlock is called by one writer at a time: the recorder's audio thread while the
// input is monitored, the main thread while recording. It takes a private mutex for the few
// arithmetic steps (never held across anything else), so a hand-over between those two writers is
// safe too. The results are published through atomics: averageLevel() and heldPeak() may be read
// from any thread without a lock (each value is whole; the pair may straddle one block).

#include "Engine/audio/RunningMax.h"

#include <array>
#include <atomic>
#include <mutex>

class LevelStatistics
{
public:
    /// What addBlock computed: the block's peak and the new sum of the average window.
    struct BlockResult
    {
        float peak = 0.0f;
        double sum = 0.0;
    };

    static constexpr int windowLength = 6;   // block peaks in the average
    static constexpr int peakHoldLength = 60; // block peaks the held peak looks back over

    LevelStatistics();

    /// Adds one block given its smallest and largest sample (full scale is 1.0).
    BlockResult addBlock(float blockMinimum, float blockMaximum);

    /// sum / count of the last up to 6 block peaks; 0 before the first block. Any thread.
    float averageLevel() const { return publishedAverage.load(std::memory_order_acquire); }
    /// The largest block peak of the last 60 blocks; 0 before the first block. Any thread.
    float heldPeak() const { return publishedPeak.load(std::memory_order_acquire); }

private:
    std::mutex writerMutex; // guards the members below up to `window`
    float blockMinimum = 0.0f;
    float blockMaximum = 0.0f;
    RunningMax peakHold{peakHoldLength};
    int count = 0; // block peaks in the average window, up to windowLength
    int index = 0; // next place of the average window
    double sum = 0.0;
    std::array<double, windowLength> window{};

    std::atomic<float> publishedAverage{0.0f};
    std::atomic<float> publishedPeak{0.0f};
};
