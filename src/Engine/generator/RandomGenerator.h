#pragma once
// RandomGenerator: seeded random sources behind one interface, for the tone generator's white and
// breath noise and the random-number benchmarks. The same seed always gives the same sequence.
//
// Kinds (RandomGenerator::create):
//   0, 1          RNG_ipp            uniform in [a, b)
//   2, 4 and up   RNG_mtRandDefault  Gaussian, mean 0, deviation 1 (when a = 0 and b = 1)
//                 RNG_mtRand         Gaussian, mean a, deviation b (otherwise)
//   3             RNG_std            Gaussian, mean a, deviation b (polar method on MT19937)
//
// Threads: a generator belongs to one thread at a time; it holds no lock. fillFloat/fillDouble
// allocate nothing once the generator is built (RNG_ipp's double path grows its scratch vector
// only when a larger count than ever before is asked for).

#include <cstdint>
#include <memory>

class RandomGenerator
{
public:
    virtual ~RandomGenerator() = default;

    /// n values into dst; n <= 0 writes nothing.
    virtual void fillFloat(float* dst, int n) = 0;
    virtual void fillDouble(double* dst, int n) = 0;

    /// A new generator of `kind` (above); the seed is used as given (callers replace 0 by
    /// randomDeviceValue() first).
    static std::unique_ptr<RandomGenerator> create(uint32_t seed, int kind, double a, double b);
};
