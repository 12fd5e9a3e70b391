#pragma once
// RNG_mtRand: Gaussian values of mean `mean` and deviation `deviation`, from MTRand's polar-method
// draw (the spare of one draw is returned by the next, across calls).
//
// Threads: one user at a time.

#include "Engine/generator/RandomGenerator.h"
#include "core/MTRand.h"

class RNG_mtRand : public RandomGenerator
{
public:
    RNG_mtRand(uint32_t seed, double mean, double deviation);
    void fillFloat(float* dst, int n) override;
    void fillDouble(double* dst, int n) override;

protected:
    MTRand random;
    double mean;
    double deviation;
};
