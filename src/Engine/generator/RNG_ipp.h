#pragma once
// RNG_ipp: uniform values in [low, high) from a 32-bit Mersenne Twister (MT19937, standard
// seeding). Each value takes 24 random bits, so a float never reaches `high` for the unit range.
// fillDouble widens the float values of the same stream.
//
// Threads: one user at a time.

#include "Engine/generator/RandomGenerator.h"
#include "platform/vector/aligned_allocator.h"

#include <random>

class RNG_ipp : public RandomGenerator
{
public:
    RNG_ipp(uint32_t seed, float low, float high);
    void fillFloat(float* dst, int n) override;
    void fillDouble(double* dst, int n) override;

private:
    std::mt19937 engine;
    float low;
    float high;
    aligned_vector<float> scratch;
};
