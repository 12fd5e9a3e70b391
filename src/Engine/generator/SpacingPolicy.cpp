#include "Engine/generator/SpacingPolicy.h"

#include "platform/vector/VectorOps.h"

#include <climits>
#include <cmath>

namespace SoundGeneratorPolicies {

int SpacingPolicy::countFromQuotient(double q)
{
    if (!(q >= 0.0))
        return 0;
    if (q >= static_cast<double>(INT_MAX))
        return INT_MAX;
    const int whole = static_cast<int>(q);
    return (q == whole && whole > 0) ? whole - 1 : whole;
}

void SpacingPolicyDelta::prepare(unsigned count)
{
    if (fundamental.size() < count)
        fundamental.resize(count);
    vec::copy(working, fundamental.data(), static_cast<int>(count));
}

void SpacingPolicyDelta::advance(unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        working[i] += factor * fundamental[i];
}

void SpacingPolicyDelta::computeHarmonic(unsigned offset, unsigned count, int k)
{
    const double f = 1.0 + (k - 1) * factor;
    vec::mulC(fundamental.data() + offset, f, working + offset, static_cast<int>(count));
}

int SpacingPolicyDelta::countHarmonics(double f1, double limit) const
{
    if (!(f1 > 0.0) || !(factor > 0.0))
        return f1 > 0.0 && f1 < limit ? 1 : 0;
    return countFromQuotient(1.0 + (limit - f1) / (factor * f1));
}

SpacingPolicyLacunarity::SpacingPolicyLacunarity(double* working, double r)
    : SpacingPolicy(working), ratio(r), logRatio(std::log(r)), inverseLogRatio(1.0 / std::log(r))
{
}

void SpacingPolicyLacunarity::prepare(unsigned count)
{
    if (fundamental.size() < count)
        fundamental.resize(count);
    vec::copy(working, fundamental.data(), static_cast<int>(count));
}

void SpacingPolicyLacunarity::advance(unsigned count)
{
    vec::mulC(working, ratio, static_cast<int>(count));
}

void SpacingPolicyLacunarity::computeHarmonic(unsigned offset, unsigned count, int k)
{
    vec::mulC(fundamental.data() + offset, std::pow(ratio, k - 1), working + offset, static_cast<int>(count));
}

int SpacingPolicyLacunarity::countHarmonics(double f1, double limit) const
{
    if (!(f1 > 0.0) || !(limit > 0.0))
        return 0;
    return countFromQuotient(1.0 + std::log(limit / f1) * inverseLogRatio);
}

double SpacingPolicyLacunarity::harmonicFrequency(int k, double f1) const
{
    return f1 * std::exp(logRatio * (k - 1));
}

} // namespace SoundGeneratorPolicies
