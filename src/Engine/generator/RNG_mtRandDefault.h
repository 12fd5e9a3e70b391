#pragma once
// RNG_mtRandDefault: standard Gaussian values (mean 0, deviation 1) from MTRand.
//
// Threads: one user at a time.

#include "Engine/generator/RNG_mtRand.h"

class RNG_mtRandDefault : public RNG_mtRand
{
public:
    explicit RNG_mtRandDefault(uint32_t seed) : RNG_mtRand(seed, 0.0, 1.0) {}
    void fillFloat(float* dst, int n) override;
    void fillDouble(double* dst, int n) override;
};
