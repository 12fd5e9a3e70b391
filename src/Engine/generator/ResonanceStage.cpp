#include "Engine/generator/ResonanceStage.h"

#include "Engine/generator/ResonanceResponse.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <algorithm>
#include <numbers>

namespace {
// Sample offset of control point c in a block of m samples (the last one at m - 1).
unsigned pointOffset(unsigned c, unsigned m)
{
    return std::min(c * ResonanceStage::controlStep, m - 1);
}
} // namespace

void ResonanceStage::prepare(const Options::ToneGeneratorOptions& options, double rate, double duration, unsigned capacity)
{
    filters.clear();
    positions.clear();
    const std::vector<Options::FilterParam>& list = options.DefaultNode.filters;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].enabled && list[i].frequency > 0.0) {
            filters.push_back(list[i]);
            positions.push_back(i);
        }
    }
    active = options.applyFormantFilter && options.waveformType == 0 && !filters.empty() && rate > 0.0;
    if (!active)
        return;
    model = options.formantModelType;
    sampleRate = rate;
    pathSamples = std::max(1.0, duration * rate);
    path.build(options);
    const size_t maxPoints = capacity / controlStep + 2;
    centres.assign(maxPoints * filters.size(), 0.0);
    weights.assign(maxPoints, 1.0);
    points = 0;
    blockLength = 0;
}

void ResonanceStage::beginBlock(unsigned start, unsigned m)
{
    blockLength = m;
    points = m == 0 ? 0 : std::min<unsigned>((m - 1) / controlStep + 2, unsigned(weights.size()));
    const size_t nf = filters.size();
    for (unsigned c = 0; c < points; ++c) {
        const double t = std::clamp((start + pointOffset(c, m)) / pathSamples, 0.0, 1.0);
        const FormantPathNode& node = path.applyAt(t);
        for (size_t k = 0; k < nf; ++k) {
            const size_t p = positions[k];
            centres[c * nf + k] = p < node.filters.size() ? node.filters[p].frequency : filters[k].frequency;
        }
    }
}

void ResonanceStage::weigh(double* signal, const double* steps, unsigned m)
{
    if (!active || m == 0 || m != blockLength)
        return;
    const double toHz = sampleRate / (2.0 * std::numbers::pi);
    const size_t nf = filters.size();
    for (unsigned c = 0; c < points; ++c) {
        const double hz = steps[pointOffset(c, m)] * toHz;
        double w = 1.0;
        for (size_t k = 0; k < nf; ++k) {
            Options::FilterParamBase f = filters[k];
            f.frequency = centres[c * nf + k];
            w *= ResonanceResponse::factor(model, f, hz, sampleRate);
        }
        weights[c] = w;
    }
    for (unsigned c = 0; c + 1 < points; ++c) {
        const unsigned from = pointOffset(c, m);
        const unsigned to = pointOffset(c + 1, m);
        const double w0 = weights[c];
        if (to == from) {
            signal[from] *= w0;
            continue;
        }
        const double slope = (weights[c + 1] - w0) / (to - from);
        // The last segment includes its end sample; the others leave it to the next one.
        const unsigned end = c + 2 == points ? to + 1 : to;
        for (unsigned j = from; j < end; ++j)
            signal[j] *= w0 + slope * (j - from);
    }
}
