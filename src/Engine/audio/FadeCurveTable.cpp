#include "Engine/audio/FadeCurveTable.h"

#include <cmath>
#include <numbers>

namespace {

// 1 minus the Hann window over points values: 1 at both ends, near 0 in the middle.
double raisedCosine(int i, int points)
{
    const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (points - 1.0));
    return 1.0 - hann;
}

} // namespace

void FadeCurveTable::build(int frames, bool linearRule)
{
    count = frames > 0 ? frames : 0;
    linear = linearRule;
    const int n = count;
    values.assign(static_cast<size_t>(2 * n), 0.0f);
    for (int i = 0; i < 2 * n; ++i) {
        double v;
        if (linear) {
            const double t = n > 1 ? static_cast<double>(i % n) / (n - 1) : 1.0;
            v = i < n ? 1.0 - t : t;
        } else {
            v = raisedCosine(i, 2 * n);
        }
        values[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    stereoValues.resize(values.size() * 2);
    for (size_t i = 0; i < values.size(); ++i)
        stereoValues[2 * i] = stereoValues[2 * i + 1] = values[i];
}

std::vector<double> FadeCurveTable::buildDouble(int frames)
{
    const int n = frames > 0 ? frames : 0;
    std::vector<double> out(static_cast<size_t>(2 * n));
    for (int i = 0; i < 2 * n; ++i)
        out[static_cast<size_t>(i)] = raisedCosine(i, 2 * n);
    return out;
}

std::vector<float> FadeCurveTable::fallingPiece(int length, int offset, int count, bool stereo)
{
    std::vector<float> out;
    if (count <= 0 || length <= 0)
        return out;
    out.reserve(static_cast<size_t>(stereo ? 2 * count : count));
    for (int i = 0; i < count; ++i) {
        const auto v = static_cast<float>(
            0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * (i + offset) / (2.0 * length - 1.0)));
        out.push_back(v);
        if (stereo)
            out.push_back(v);
    }
    return out;
}
