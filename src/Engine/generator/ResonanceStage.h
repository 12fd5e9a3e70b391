#pragma once
// ResonanceStage: shapes the generator's partials by the profile's resonances when
// applyFormantFilter is on. The generator is additive, so each partial is weighted by the
// resonances' response at its instantaneous frequency (exact, no filter state). The enabled
// filters of the default node are followed along the resonance path (FormantPath: their
// frequencies move from node to node; bandwidth and gain are the default node's). Path and
// response are evaluated every `controlStep` samples and the weight interpolated linearly between.
//
// Noise (the noise waveform, breathiness) and the click track are not shaped.
//
// Threads: the generator's rendering thread; after prepare nothing is allocated.

#include "Engine/generator/FilterParamBase.h"
#include "Engine/generator/FormantPath.h"

#include <vector>

namespace Options {
class ToneGeneratorOptions;
}

class ResonanceStage
{
public:
    static constexpr unsigned controlStep = 64;

    /// Active when the profile applies its resonances to a tone and has an enabled filter; sized
    /// for blocks of up to `capacity` samples of a sound of `duration` seconds.
    void prepare(const Options::ToneGeneratorOptions& options, double sampleRate, double duration, unsigned capacity);
    bool isActive() const { return active; }
    /// The resonance frequencies along a block of m samples starting at sample `start` of the pass.
    void beginBlock(unsigned start, unsigned m);
    /// Multiplies m samples of a partial by the response at its frequency (steps: radians per sample).
    void weigh(double* signal, const double* steps, unsigned m);

private:
    bool active = false;
    int model = 1;
    double sampleRate = 0.0;
    double pathSamples = 0.0;
    FormantPath path;
    std::vector<Options::FilterParamBase> filters; ///< the enabled ones
    std::vector<size_t> positions;                 ///< their places in the node's list
    std::vector<double> centres;                   ///< per control point, one per filter (Hz)
    std::vector<double> weights;                   ///< per control point
    unsigned points = 0;
    unsigned blockLength = 0;
};
