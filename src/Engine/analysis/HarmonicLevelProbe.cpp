#include "Engine/analysis/HarmonicLevelProbe.h"

#include <algorithm>
#include <cmath>

double HarmonicLevelProbe::harmonicScore(int count, double f0) const
{
    if (count <= 0)
        return 0.0;
    // 10 / ln 10 as the float arithmetic of the level paths rounds it.
    constexpr double dBPerNeper = 4.342944758723105;
    constexpr double weightStep = -0.08333333333333333;
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        // Half away from zero, as std::round does.
        const double bin = std::round(f0 * (i + 1) * binsPerHz);
        double g = 0.0;
        // A negative or NaN bin (a negative or NaN f0, or an unusable sample rate) would index
        // before the spectrum: it counts like a bin past its end.
        if (spectrum && bin >= 0.0 && bin < binCount) {
            const float power = spectrum[static_cast<int>(bin)];
            const double level = std::log(power) * dBPerNeper + dBOffset;
            g = static_cast<float>(std::max(level, floor)) + 120.0;
        }
        sum += (1.0 + i * weightStep) * g;
    }
    return sum;
}
