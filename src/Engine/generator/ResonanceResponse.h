#pragma once
// ResonanceResponse: the amplitude factor one resonance filter gives a sine at a frequency, for
// each filter model of the tone generator's profile (formantModelType):
//   0 "Fant":    the excess of Fant's resonator (a pole pair with unity gain at 0 Hz) over its
//                level at 0 Hz, scaled to 1 at the centre and cut at 0 where the resonator falls
//                below unity;
//   1 "BiQuad":  the digital peaking biquad of the audio EQ cookbook (Q = frequency / bandwidth,
//                evaluated at the sample rate); 1 at 0 Hz and at half the sample rate;
//   2 "Cos":     a raised-cosine band, 1 at the centre, 0 at a bandwidth from it;
//   3 "Lorentz": a Lorentzian with a half-height width of the bandwidth.
// Every model gives exactly `gain` at the centre frequency and tends to 1 (no change) far from it;
// models 0, 2 and 3 are 1 + (gain - 1) x band shape. A filter with no frequency or bandwidth, or
// at or above half the sample rate, changes nothing.
//
// Threads: pure functions.

#include "Engine/generator/FilterParamBase.h"

namespace ResonanceResponse {

/// Amplitude factor of one filter at `hz` (Hz) for the model code; unknown codes act as BiQuad.
double factor(int model, const Options::FilterParamBase& filter, double hz, double sampleRate);

} // namespace ResonanceResponse
