// FrequencyFilterData::fitFrequency: where a new filter goes near a preferred frequency.
#include "Engine/analysis/FrequencyFilterData.h"

#include "Engine/settings/LinLogConverter.h"

#include <algorithm>
#include <cmath>

double FrequencyFilterData::fitFrequency(const LinLogConverter& axis, double hz) const
{
    const double bottom = axis.valueToFrequency(axis.getMinValue());
    const double top = axis.valueToFrequency(axis.getMaxValue());
    if (hz > bottom && hz < top)
        return hz;
    // A band of half width c pixels goes from c to 1.6 c above the last filter's upper edge (kept
    // on the axis), or above pixel 0 without filters; its centre is the answer.
    const double c = std::round(axis.getPixelLength() / 15.0);
    double anchor = 0.0;
    if (!filters.empty()) {
        const double upper = std::clamp(static_cast<double>(filters.back().upperFrequency), std::min(bottom, top),
                                        std::max(bottom, top));
        anchor = std::round(axis.frequencyToPixel(upper));
    }
    return axis.pixelToFrequency(anchor + 1.3 * c);
}
