#include "Engine/generator/GradientNoise.h"

#include "Engine/generator/NoiseParam.h"
#include "core/RandomDevice.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace {

inline double gradient(uint8_t g)
{
    const double v = (g & 7) + 1;
    return (g & 8) ? -v : v;
}

} // namespace

void GradientNoise::init(const Options::NoiseParam& param, double amplitudeIn, int seed, double sampleRate)
{
    baseFrequency = param.frequency;
    coordinateScale = 2.0 / sampleRate;
    // 0.947553 is the largest magnitude one octave reaches: the noise then peaks near the amplitude.
    amplitude = amplitudeIn / 0.947553;
    lacunarity = param.lacunarity;
    octaveGain = std::pow(10.0, param.dbDelta * 0.05);
    if (baseFrequency > 0.0) {
        int below = 0;
        double f = baseFrequency;
        // A lacunarity <= 1 would never leave the range: count at most numOvertones.
        while (f < sampleRate * 0.5 && below < std::max(param.numOvertones, 0)) {
            ++below;
            f *= lacunarity;
        }
        octaves = below;
    } else {
        octaves = 1;
    }
    buildPermutation(seed == 0 ? randomDeviceValue() : static_cast<uint32_t>(seed));
}

void GradientNoise::buildPermutation(uint32_t seed)
{
    for (size_t i = 0; i < permutation.size(); ++i)
        permutation[i] = static_cast<uint8_t>(i & 255);
    std::mt19937 twister(seed);
    const uint32_t size = static_cast<uint32_t>(permutation.size());
    for (uint32_t p = 0; p + 1 < size; ++p) {
        const uint32_t r = size - p;
        uint32_t mask = 1;
        while (mask < r)
            mask <<= 1;
        --mask;
        uint32_t j;
        do {
            j = twister() & mask;
        } while (j >= r);
        if (j != 0)
            std::swap(permutation[p], permutation[p + j]);
    }
}

double GradientNoise::octaveValue(double t) const
{
    const double i = std::floor(t);
    const double f = t - i;
    const long long index = static_cast<long long>(i);
    const uint8_t g0 = permutation[static_cast<uint16_t>(index)];
    const uint8_t g1 = permutation[static_cast<uint16_t>(index + 1)];
    const double a = 1.0 - f * f;
    const double b = 1.0 - (f - 1.0) * (f - 1.0);
    const double a4 = a * a * a * a;
    const double b4 = b * b * b * b;
    return (gradient(g0) * f * a4 + gradient(g1) * (f - 1.0) * b4) * 0.3950617283950617;
}

float GradientNoise::octaveValueFloat(float t) const
{
    const float i = std::floor(t);
    const float f = t - i;
    const long long index = static_cast<long long>(i);
    const uint8_t g0 = permutation[static_cast<uint16_t>(index)];
    const uint8_t g1 = permutation[static_cast<uint16_t>(index + 1)];
    const float a = 1.0f - f * f;
    const float b = 1.0f - (f - 1.0f) * (f - 1.0f);
    return (static_cast<float>(gradient(g0)) * f * a * a * a * a +
            static_cast<float>(gradient(g1)) * (f - 1.0f) * b * b * b * b) *
           0.395f;
}

double GradientNoise::sample(int n) const
{
    if (octaves <= 0)
        return 0.0;
    const double t = baseFrequency * n * coordinateScale;
    if (octaves == 1)
        return octaveValue(t) * amplitude;
    double sum = 0.0;
    double weights = 0.0;
    double weight = 1.0;
    double frequency = baseFrequency;
    for (int k = 0; k < octaves; ++k) {
        sum += weight * octaveValue(frequency * n * coordinateScale);
        weights += weight;
        weight *= octaveGain;
        frequency *= lacunarity;
    }
    return sum / weights * amplitude;
}
