#pragma once
// A tone-generator profile rendered whole, as Generate renders it (the job, normalised and kept
// below full scale as the profile and the generator's ceiling say) or as the generator itself
// renders it before that; its peak; a resonance filter of the profile's resonance list.
#include "Engine/generator/SoundGenerator.h"
#include "Engine/generator/SoundGeneratorJob.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace GeneratedSound {

/// The whole sound as the job renders it.
inline std::vector<float> render(const Options::ToneGeneratorOptions& p)
{
    SoundGenerator g;
    SoundGeneratorJob job(&g, false);
    job.start(p, 1, 0);
    std::vector<float> out;
    while (const unsigned n = job.generateNextBlock(nullptr))
        out.insert(out.end(), job.getOutput(), job.getOutput() + n);
    return out;
}

/// The whole sound as the generator renders it, before the job's normalisation and ceiling.
inline std::vector<float> renderUnlimited(const Options::ToneGeneratorOptions& p)
{
    SoundGenerator g;
    g.setupAndPrepare(p, 1, 0);
    std::vector<float> out;
    for (unsigned n; (n = g.generateBlock(nullptr)) > 0;) {
        out.insert(out.end(), g.getFloatOutput().begin(), g.getFloatOutput().begin() + n);
        g.commitBlock(n);
    }
    return out;
}

inline float peak(const std::vector<float>& x)
{
    float p = 0.0f;
    for (float v : x)
        p = std::max(p, std::fabs(v));
    return p;
}

inline Options::FilterParam resonance(double hz, double bandwidth, double gain)
{
    Options::FilterParam f;
    f.frequency = hz;
    f.bandwidth = bandwidth;
    f.gain = gain;
    f.enabled = true;
    return f;
}

} // namespace GeneratedSound
