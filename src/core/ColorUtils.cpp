#include "core/ColorUtils.h"

#include <cmath>
#include <numbers>

namespace ColorUtilsImpl {

inline double sinSquaredClamped(double x)
{
    const double s = std::sin(x);
    // fmax/fmin also turn a NaN into 0, which QColor would not accept.
    return std::fmin(std::fmax(s * s, 0.0), 1.0);
}

constexpr double kVisibleLow = 3.8e14; // Hz, the red end of visible light
constexpr double kVisibleSpan = 4e14;  // Hz

} // namespace ColorUtilsImpl

QColor sinebowColor(double t)
{
    using std::numbers::pi;
    const double u = t + 0.5;
    return QColor::fromRgbF(static_cast<float>(ColorUtilsImpl::sinSquaredClamped(pi * u)),
                            static_cast<float>(ColorUtilsImpl::sinSquaredClamped(pi * (1.0 / 3.0 - u))),
                            static_cast<float>(ColorUtilsImpl::sinSquaredClamped(pi * (2.0 / 3.0 - u))),
                            1.0f);
}

QColor frequencyColor(double hz)
{
    // Zero, negative and non-finite values would never reach the visible band by doubling.
    if (!(hz > 0.0) || !std::isfinite(hz))
        return sinebowColor(0.0);
    while (hz < ColorUtilsImpl::kVisibleLow)
        hz *= 2.0;
    return sinebowColor((hz - ColorUtilsImpl::kVisibleLow) / ColorUtilsImpl::kVisibleSpan);
}
