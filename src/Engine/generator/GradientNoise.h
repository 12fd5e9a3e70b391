#pragma once
// GradientNoise: one-dimensional gradient noise at sample positions, summed over octaves: the
// source of the tone generator's irregularity modifiers. The lattice has two points per period
// of the base frequency and the noise is 0 on every lattice point. With a fixed seed the same
// settings give the same noise.
//
// Units: baseFrequency in Hz, sample positions in samples at the rate given to init.
// Threads: built on the generator's thread; sample() allocates nothing and reads only the
// permutation table.

#include <array>
#include <cstdint>

namespace Options {
class NoiseParam;
}

class GradientNoise
{
public:
    /// From the parameter's frequency, numOvertones, lacunarity and dbDelta, with `amplitude`
    /// as given (the generator passes 12 x the parameter's amplitude). A seed of 0 takes
    /// randomDeviceValue(). Octaves: how many of f, f L, f L^2 ... lie below half the sample
    /// rate (stopping at the first that does not), at most numOvertones; 1 for f <= 0.
    void init(const Options::NoiseParam& param, double amplitude, int seed, double sampleRate);
    /// Fills the table with i mod 256 and shuffles it with MT19937(seed) (rejection-sampled
    /// indexes, a fixed order of draws so a seed always gives the same table).
    void buildPermutation(uint32_t seed);

    /// The noise at sample n; 0 when no octave lies below half the sample rate.
    double sample(int n) const;
    /// The permutation byte at position mod 65536.
    uint8_t latticeValue(int position) const { return permutation[static_cast<uint16_t>(position)]; }
    /// One octave at coordinate t, without the amplitude.
    double octaveValue(double t) const;
    float octaveValueFloat(float t) const;

    int getOctaves() const { return octaves; }

private:
    double baseFrequency = 0.0;
    double coordinateScale = 0.0;
    double amplitude = 0.0;
    double lacunarity = 2.0;
    double octaveGain = 0.5;
    int octaves = 0;
    std::array<uint8_t, 65536> permutation{};
};
