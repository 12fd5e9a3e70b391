#pragma once
// RNG_std: Gaussian values of mean a and deviation b by the polar method on a 32-bit MT19937,
// separately for floats (single precision, one 32-bit output per uniform value) and doubles (two
// outputs per uniform value, low half first); each keeps its own spare.
//
// Threads: one user at a time.

#include "Engine/generator/RandomGenerator.h"

#include <random>

class RNG_std : public RandomGenerator
{
public:
    RNG_std(uint32_t seed, double mean, double deviation);
    void fillFloat(float* dst, int n) override;
    void fillDouble(double* dst, int n) override;

private:
    float nextFloat();
    double nextDouble();

    std::mt19937 engine;
    float meanF;
    float deviationF;
    double mean;
    double deviation;
    float spareF = 0.0f;
    bool hasSpareF = false;
    double spare = 0.0;
    bool hasSpare = false;
};
