#pragma once
// ResonanceResponse: the amplitude factor one resonance filter gives a sine at a frequency, for
// each filter model of the tone generator's profile (formantModelType).
//
// A resonance's height is its own: the peak a pole pair of that frequency and bandwidth rises over
// its level at 0 Hz (about frequency / bandwidth; 10, or 20 dB, for 800 Hz and 80 Hz). The
// filter's gain is a factor on that peak, so 1.0 sounds the resonance as its frequency and
// bandwidth make it, 2.0 raises it 6 dB more and 0.0 cuts the band out. Vowel paths, the built-in
// profiles and "Reset Gains" all use 1.0, and with it a resonance still shapes the sound.
//
// The models, each reaching gain x own peak at the centre frequency:
//   0 "Fant":    the excess of Fant's resonator (a pole pair with unity gain at 0 Hz) over its
//                level at 0 Hz, cut at 0 where the resonator falls below unity; at gain 1.0 this
//                is the resonator itself wherever it rises;
//   1 "BiQuad":  the digital peaking biquad of the audio EQ cookbook (Q = frequency / bandwidth,
//                evaluated at the sample rate); 1 at 0 Hz and at half the sample rate;
//   2 "Cos":     a raised-cosine band, 0 at a bandwidth from the centre;
//   3 "Lorentz": a Lorentzian with a half-height width of the bandwidth.
// Models 0, 2 and 3 are 1 + (peak - 1) x band shape, so far from the centre every model tends to
// 1 (no change). A filter with no frequency or bandwidth, or at or above half the sample rate,
// changes nothing.
//
// Threads: pure functions.

#include "Engine/generator/FilterParamBase.h"

namespace ResonanceResponse {

/// The resonance's own peak over its level at 0 Hz (at least 1): what a gain of 1.0 gives at the
/// centre frequency.
double ownPeak(double frequency, double bandwidth);

/// Amplitude factor of one filter at `hz` (Hz) for the model code; unknown codes act as BiQuad.
double factor(int model, const Options::FilterParamBase& filter, double hz, double sampleRate);

} // namespace ResonanceResponse
