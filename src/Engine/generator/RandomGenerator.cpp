#include "Engine/generator/RandomGenerator.h"

#include "Engine/generator/RNG_ipp.h"
#include "Engine/generator/RNG_mtRandDefault.h"
#include "Engine/generator/RNG_std.h"
#include "platform/vector/VectorOps.h"

#include <cmath>

std::unique_ptr<RandomGenerator> RandomGenerator::create(uint32_t seed, int kind, double a, double b)
{
    if (kind <= 1)
        return std::make_unique<RNG_ipp>(seed, static_cast<float>(a), static_cast<float>(b));
    if (kind == 3)
        return std::make_unique<RNG_std>(seed, a, b);
    if (a == 0.0 && b == 1.0)
        return std::make_unique<RNG_mtRandDefault>(seed);
    return std::make_unique<RNG_mtRand>(seed, a, b);
}

// ---- RNG_ipp ----

RNG_ipp::RNG_ipp(uint32_t seed, float low, float high) : engine(seed), low(low), high(high) {}

void RNG_ipp::fillFloat(float* dst, int n)
{
    const float span = high - low;
    for (int i = 0; i < n; ++i) {
        // 24 bits: exactly representable, so the unit value stays below 1.
        const float unit = static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f);
        float v = low + unit * span;
        if (v >= high && high > low)
            v = std::nextafter(high, low);
        dst[i] = v;
    }
}

void RNG_ipp::fillDouble(double* dst, int n)
{
    if (n <= 0)
        return;
    if (scratch.size() < static_cast<size_t>(n))
        scratch.resize(static_cast<size_t>(n));
    fillFloat(scratch.data(), n);
    vec::convert(scratch.data(), dst, n);
}

// ---- RNG_mtRand ----

RNG_mtRand::RNG_mtRand(uint32_t seed, double mean, double deviation) : mean(mean), deviation(deviation)
{
    random.seed(seed, true);
}

void RNG_mtRand::fillFloat(float* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = static_cast<float>(random.randNorm() * deviation + mean);
}

void RNG_mtRand::fillDouble(double* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = random.randNorm() * deviation + mean;
}

void RNG_mtRandDefault::fillFloat(float* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = static_cast<float>(random.randNorm());
}

void RNG_mtRandDefault::fillDouble(double* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = random.randNorm();
}

// ---- RNG_std ----

RNG_std::RNG_std(uint32_t seed, double mean, double deviation)
    : engine(seed), meanF(static_cast<float>(mean)), deviationF(static_cast<float>(deviation)), mean(mean),
      deviation(deviation)
{
}

float RNG_std::nextFloat()
{
    if (hasSpareF) {
        hasSpareF = false;
        return spareF;
    }
    float x1, x2, s;
    do {
        x1 = static_cast<float>(engine()) * 2.3283064365386963e-10f * 2.0f - 1.0f;
        x2 = static_cast<float>(engine()) * 2.3283064365386963e-10f * 2.0f - 1.0f;
        s = x1 * x1 + x2 * x2;
    } while (s > 1.0f || s == 0.0f);
    const float f = std::sqrt(-2.0f * std::log(s) / s);
    spareF = x2 * f;
    hasSpareF = true;
    return x1 * f;
}

double RNG_std::nextDouble()
{
    if (hasSpare) {
        hasSpare = false;
        return spare;
    }
    const auto uniform = [this] {
        const double first = engine();
        const double second = engine();
        return (second * 4294967296.0 + first) * 5.421010862427522e-20 * 2.0 - 1.0;
    };
    double x1, x2, s;
    do {
        x1 = uniform();
        x2 = uniform();
        s = x1 * x1 + x2 * x2;
    } while (s > 1.0 || s == 0.0);
    const double f = std::sqrt(-2.0 * std::log(s) / s);
    spare = x2 * f;
    hasSpare = true;
    return x1 * f;
}

void RNG_std::fillFloat(float* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = nextFloat() * deviationF + meanF;
}

void RNG_std::fillDouble(double* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = nextDouble() * deviation + mean;
}
