#pragma once
// SpectrumResult: one computed spectrum of a spectrum pane, one of the three buffers of
// FreqViewModelSpectrum. Values are dB per bin (the FFT half size); the row values are the
// values pooled onto the pane's rows, made on demand by the painter (mapToRows).
// Threads: written only while it is the model's write buffer (the spectrum thread), read only
// while it is the read buffer (the views and the painter).

#include "core/FrameRange.h"
#include "platform/vector/aligned_allocator.h"

struct SpectrumResult
{
    /// Frames the spectrum covers.
    FrameRange frameRange;
    aligned_vector<float> values;
    /// The comparison source's spectrum (same size as values when there is one).
    aligned_vector<float> secondaryValues;
    aligned_vector<float> smoothedValues;
    aligned_vector<float> rowValues;
    aligned_vector<float> secondaryRowValues;
    float minLevel = 0.0f;
    float maxLevel = 0.0f;
    int minIndex = 0;
    int maxIndex = 0;
    /// rowValues match values.
    bool rowsValid = false;
    /// The row map was logarithmic when rowValues were made.
    bool rowsLogScale = true;
    /// Hz at the spectrum's time, 0 for none.
    double pitch = 0.0;
    /// The largest |sample| of the analysed frames.
    double peak = 0.0;
};
