#pragma once
// findSpectrumHarmonics: the levels of the harmonics of a spectrum's pitch, read off the spectrum
// itself: for k = 1, 2, ... the bin nearest k * f0 (f0 the pitch at the spectrum's time) gives the
// level of harmonic k. The tone generator matches its overtones to a voice with it.
//
// Units: frequencies in Hz, levels in dB as the spectrum holds them.
// Threads: a pure function; the caller makes sure nobody writes the spectrum meanwhile.

#include <utility>
#include <vector>

class FFTPointsBase;
struct SpectrumResult;

/// (frequency, level) of harmonic k = 1, 2, ... of the state's pitch while the bin nearest k * f0
/// (at most bins - 1) lies below the last bin; a harmonic is listed when `threshold` is 0 or its
/// level reaches it. `grid` is the analyzer the spectrum was computed with (bins = its halfPoints).
/// `list` is emptied first. False, with nothing listed, when the state's spectrum does not hold
/// the analyzer's number of bins or it has no pitch (f0 <= 0); otherwise true, also when nothing
/// was listed.
bool findSpectrumHarmonics(const SpectrumResult& state, const FFTPointsBase& grid,
                           std::vector<std::pair<float, float>>& list, double threshold);
