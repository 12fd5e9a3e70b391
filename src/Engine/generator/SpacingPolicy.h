#pragma once
// SoundGeneratorPolicies::SpacingPolicy and its two rules: where the overtones of the tone
// generator lie. The generator's working phase-step vector holds the fundamental's steps after
// prepare; advance turns partial k's steps into partial k + 1's in place; computeHarmonic sets a
// range exactly for partial k. countHarmonics gives the number of partials (fundamental included)
// strictly below a limit, in Hz or in phase steps alike.
//   SpacingPolicy             the fundamental alone
//   SpacingPolicyDelta        f_k = f1 (1 + (k - 1) x)        (x = 1: the harmonic series)
//   SpacingPolicyLacunarity   f_k = f1 L^(k - 1)             (L = 2: octaves)
// Threads: owned by one generator, run on its rendering thread; prepare allocates only when a
// block is longer than any before.

#include "platform/vector/aligned_allocator.h"

namespace SoundGeneratorPolicies {

class SpacingPolicy
{
public:
    explicit SpacingPolicy(double* working) : working(working) {}
    virtual ~SpacingPolicy() = default;
    void setWorking(double* w) { working = w; }

    virtual void prepare(unsigned count) { (void)count; }
    virtual void advance(unsigned count) { (void)count; }
    virtual void computeHarmonic(unsigned offset, unsigned count, int k)
    {
        (void)offset;
        (void)count;
        (void)k;
    }
    virtual int countHarmonics(double f1, double limit) const
    {
        (void)f1;
        (void)limit;
        return 1;
    }
    virtual double harmonicFrequency(int k, double f1) const
    {
        (void)k;
        return f1;
    }

protected:
    /// trunc(q), minus 1 when q is a whole number above 0; 0 for q < 0 or not a number.
    static int countFromQuotient(double q);
    double* working; // the generator's phase steps, not owned
};

class SpacingPolicyDelta : public SpacingPolicy
{
public:
    SpacingPolicyDelta(double* working, double factor) : SpacingPolicy(working), factor(factor) {}
    void prepare(unsigned count) override;
    void advance(unsigned count) override;
    void computeHarmonic(unsigned offset, unsigned count, int k) override;
    int countHarmonics(double f1, double limit) const override;
    double harmonicFrequency(int k, double f1) const override { return f1 * (1.0 + (k - 1) * factor); }

private:
    double factor;
    aligned_vector<double> fundamental;
};

class SpacingPolicyLacunarity : public SpacingPolicy
{
public:
    SpacingPolicyLacunarity(double* working, double ratio);
    void prepare(unsigned count) override;
    void advance(unsigned count) override;
    void computeHarmonic(unsigned offset, unsigned count, int k) override;
    int countHarmonics(double f1, double limit) const override;
    double harmonicFrequency(int k, double f1) const override;

private:
    double ratio;
    double logRatio;
    double inverseLogRatio;
    aligned_vector<double> fundamental;
};

} // namespace SoundGeneratorPolicies
