#pragma once
// Options::FilterParamBase: one resonance (formant filter) of the tone generator, as plain values.
//
// The rulers of the frequency views are built from the enabled resonances (their frequency and
// intensity); the filter-parameter editor reads and writes these fields directly.
//
// Threads: plain values; whoever holds the list guards it.

namespace Options {

struct FilterParamBase
{
    /// Centre frequency of the resonance in Hz.
    double frequency = 0.0;
    /// Bandwidth in Hz.
    double bandwidth = 50.0;
    /// Gain factor (1.0 leaves the level unchanged).
    double gain = 1.0;
    /// The filter takes part.
    bool enabled = false;
    /// An explicit level is set (a custom level, set by dragging on a chart).
    bool hasIntensity = false;
    /// The explicit level in dB; -10000 means none.
    double intensity = -10000.0;
};

} // namespace Options
