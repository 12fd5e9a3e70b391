#pragma once
// smoothedSpectrumResonances: resonance frequencies read off a level spectrum (dB per bin). The
// levels are taken back to power, tilted up by 12 dB per octave above 50 Hz (which undoes the fall
// of the voice source, so that a resonance on the falling source is a hump of its own), smoothed by
// a Gaussian of sigmaHz that bridges the harmonics, and the `count` strongest peaks of the smoothed
// curve within minFrequency .. maxFrequency are returned, lowest first (fewer when there are fewer).
//
// Threads: no state; any thread.

#include "Engine/analysis/FFTPointsBase.h"

#include <vector>

std::vector<double> smoothedSpectrumResonances(const float* levels, int bins, const FFTPointsBase& grid, double sigmaHz, int count,
                                               double minFrequency, double maxFrequency);

/// The smoothing width for a voice of fundamental f0 (Hz; 0 when unknown): half of it, at least
/// 60 Hz (100 Hz without a pitch), so that the harmonics merge into one hump per resonance.
double resonanceSmoothingSigma(double f0);
