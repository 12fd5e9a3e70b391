#pragma once
// Constants and rounding shared by the note conversion (FrequencyConverter), the frequency axis
// (LinLogConverter) and the note labels.
//
// Notes are equal-tempered semitones; a piano key unit is a quarter of a white key, 28 per octave.
// Cents are 1200 per octave: cents(f1, f2) = 1200 / ln 2 × ln(f1 / f2).
// No state; safe from any thread.

#include <climits>
#include <cmath>

namespace NoteMath {

/// 1200 / ln 2: cents per natural-log unit of a frequency ratio.
inline constexpr double centsPerLn = 1731.2340490667561;
/// 12 / ln 2: semitones per natural-log unit.
inline constexpr double semitonesPerLn = 17.312340490667562;
/// 28 / ln 2: key units per natural-log unit.
inline constexpr double keyUnitsPerLn = 40.39546114489097;
/// 2^(1/12): the frequency ratio of one semitone.
inline constexpr double semitoneRatio = 1.0594630943592953;
/// 2^(1/28): the frequency ratio of one key unit.
inline constexpr double keyUnitRatio = 1.0250642119658746;
/// 2^(-57/12): the lowest note (index 0) is the concert A times this.
inline constexpr double lowestNoteFactor = 0.03716272234383494;
/// 2^(57/12): the concert A over the lowest note.
inline constexpr double concertAOverLowestNote = 26.908685288118864;

/// The deviation of f1 from f2 in cents.
inline double cents(double f1, double f2)
{
    return centsPerLn * std::log(f1 / f2);
}

/// x rounded half away from zero. NaN gives 0; values beyond the int range give its nearest limit
/// (a plain conversion would be undefined there).
inline int roundToInt(double x)
{
    if (!(x == x))
        return 0;
    const double r = std::round(x);
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}

/// x cut toward zero, with the same guards as roundToInt.
inline int truncToInt(double x)
{
    if (!(x == x))
        return 0;
    if (x >= double(INT_MAX))
        return INT_MAX;
    if (x <= double(INT_MIN))
        return INT_MIN;
    return int(x);
}

} // namespace NoteMath
