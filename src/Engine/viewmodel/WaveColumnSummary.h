#pragma once
// WaveColumnSummary: what one pixel column of a waveform shows -- the largest and smallest sample,
// the RMS and the peak in dB (-150 .. 0) of the frames [firstFrame, endFrame) it covers, filled by
// WaveViewData::fillColumns, and the envelope smoothed over its neighbours that the wave output
// computes (WaveViewModelOutput::update).
//
// A new or reset record has every float 0 and both frames -1.
//
// Threads: none of its own; the records live in a wave output's ring (main thread; the render
// thread reads them while the main thread is blocked).

#include <cstdint>

struct WaveColumnSummary
{
    float max = 0.0f;
    float min = 0.0f;
    float rms = 0.0f;
    float peakDb = 0.0f;
    int32_t firstFrame = -1;
    int32_t endFrame = -1;
    float smoothedMax = 0.0f;
    float smoothedMin = 0.0f;
    float smoothedRms = 0.0f;
};
