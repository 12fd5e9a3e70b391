#pragma once
// FormantResonator: the settings and coefficients of one two-pole formant resonator,
//     y[n] = a x[n] + b y[n-1] + c y[n-2]   (unit gain at zero frequency),
// see FormantBandwidth.h for the coefficient formulas.
//
// A new resonator is enabled with every other field 0. setup fills in the flag, the normalised
// frequency and bandwidth and a, b, c; it leaves the other fields as they are.
//
// Threads: a plain value; no shared state.

struct FormantResonator
{
    /// Sets the resonator up for a sample rate (frames per second, must be above 0).
    /// `frequencyHz` and `bandwidthHz` are stored divided by the rate; a bandwidth of exactly 0
    /// is replaced by formantBandwidth(frequencyHz) first.
    void setup(int sampleRate, bool isEnabled, double frequencyHz, double bandwidthHz);

    bool enabled = true;
    /// Resonance frequency divided by the sample rate (cycles per sample).
    double frequency = 0.0;
    /// Bandwidth divided by the sample rate.
    double bandwidth = 0.0;
    /// Kept for whoever runs the resonator; setup does not touch them.
    double reserved[3] = {0.0, 0.0, 0.0};
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    /// The previous two outputs y[n-1] and y[n-2] of a running resonator; setup does not touch them.
    double y1 = 0.0;
    double y2 = 0.0;
};
