#include "Engine/analysis/HarmonicLevelProbe.h"

#include <algorithm>
#include <cmath>

bool HarmonicLevelProbe::peakNear(int bin) const
{
    // A bin that is a local maximum (ties count, so a flat stretch is its own peak) within
    // peakReach bins either way; the ends of the spectrum compare with their one neighbour only.
    const int from = std::max(bin - peakReach, 0);
    const int to = std::min(bin + peakReach, binCount - 1);
    for (int j = from; j <= to; ++j) {
        const bool aboveLeft = j == 0 || spectrum[j] >= spectrum[j - 1];
        const bool aboveRight = j == binCount - 1 || spectrum[j] >= spectrum[j + 1];
        if (aboveLeft && aboveRight)
            return true;
    }
    return false;
}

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
            // A harmonic counts with its level only where the spectrum has a peak of its own: on the
            // flank of another partial's peak it holds nothing but the window's leakage, and
            // counting that would let a subharmonic of a lone partial outscore the partial itself
            // (a pure 220 Hz sine read as 73 Hz through the leakage at 147 and 293 Hz).
            const double level = peakNear(static_cast<int>(bin)) ? std::log(power) * dBPerNeper + dBOffset : floor;
            g = static_cast<float>(std::max(level, floor)) + 120.0;
        }
        sum += (1.0 + i * weightStep) * g;
    }
    return sum;
}
