#include "Engine/analysis/SpectrumHarmonics.h"

#include "Engine/analysis/FFTPointsBase.h"
#include "Engine/analysis/SpectrumResult.h"

#include <algorithm>
#include <cmath>

bool findSpectrumHarmonics(const SpectrumResult& state, const FFTPointsBase& grid,
                           std::vector<std::pair<float, float>>& list, double threshold)
{
    list.clear();
    const int bins = grid.halfPoints;
    if (bins < 1 || static_cast<int>(state.values.size()) != bins || !(state.pitch > 0.0))
        return false;
    for (int k = 1;; ++k) {
        const double frequency = k * state.pitch;
        const double nearest = std::round(std::max(0.0, frequency * grid.binsPerHz));
        const int bin = static_cast<int>(std::min<double>(bins - 1, nearest));
        if (bin >= bins - 1)
            break;
        const float level = state.values[static_cast<size_t>(bin)];
        if (threshold == 0.0 || level >= threshold)
            list.emplace_back(static_cast<float>(frequency), level);
    }
    return true;
}
