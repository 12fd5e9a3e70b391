#include "Engine/audio/FadeCurveTable.h"

#include <cmath>
#include <numbers>

void FadeCurveTable::build(int frames, bool linear)
{
    count = frames > 0 ? frames : 0;
    const int n = count;
    values.assign(static_cast<size_t>(2 * n), 0.0f);
    for (int i = 0; i < 2 * n; ++i) {
        double v;
        if (linear) {
            const double t = n > 1 ? static_cast<double>(i % n) / (n - 1) : 1.0;
            v = i < n ? 1.0 - t : t;
        } else {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (2.0 * n - 1.0));
            v = 1.0 - hann;
        }
        values[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    stereoValues.resize(values.size() * 2);
    for (size_t i = 0; i < values.size(); ++i)
        stereoValues[2 * i] = stereoValues[2 * i + 1] = values[i];
}
