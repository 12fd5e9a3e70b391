#include "Engine/generator/GenerateClickTrack.h"
#include "Engine/generator/GeneratorModifiers.h"
#include "Engine/generator/GeneratorRenderers.h"
#include "Engine/generator/GradientNoise.h"
#include "Engine/generator/ModifierDependentStep.h"
#include "Engine/generator/ModifierStep.h"
#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundGeneratorPolicies {

namespace {
constexpr double twoPi = 2.0 * std::numbers::pi;
inline int len(unsigned count)
{
    return static_cast<int>(count);
}
} // namespace

void GenerateConstant::render(double* dst, unsigned count)
{
    vec::set(value, dst, len(count));
}

ModifierLinearGradient::ModifierLinearGradient(ScratchPool* pool, double from, double to, unsigned count)
    : SoundRenderer(pool), from(from), to(to), step(count ? (to - from) / count : 0.0), n(count)
{
}

void ModifierLinearGradient::render(double* dst, unsigned count)
{
    unsigned i = 0;
    if (position < n) {
        const unsigned ramp = std::min(count, n - position);
        vec::vectorSlope(dst, len(ramp), from + position * step, step);
        i = ramp;
    }
    vec::set(to, dst + i, len(count - i));
    position += count;
}

ModifierLinearGradientReturn::ModifierLinearGradientReturn(ScratchPool* pool, double from, double to, unsigned count)
    : SoundRenderer(pool), from(from), n(count), half(count / 2)
{
    step = half ? (to - from) / half : 0.0;
    peak = from + half * step;
}

void ModifierLinearGradientReturn::render(double* dst, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        const unsigned k = position + i;
        if (k < half)
            dst[i] = from + k * step;
        else if (k < n)
            dst[i] = peak - (k - half) * step;
        else
            dst[i] = from;
    }
    position += count;
}

ModifierBellCurve2::ModifierBellCurve2(ScratchPool* pool, double from, double to, unsigned count, bool back)
    : SoundRenderer(pool), from(from), to(to), mid((from + to) / 2.0), amplitude((to - from) / 2.0), n(count),
      returnToStart(back)
{
    if (back)
        w = count > 1 ? twoPi / (count - 1.0) : 0.0;
    else
        w = count > 0 ? twoPi / (2.0 * count - 1.0) : 0.0;
}

void ModifierBellCurve2::render(double* dst, unsigned count)
{
    unsigned i = 0;
    if (position < n) {
        const unsigned part = std::min(count, n - position);
        vec::vectorSlope(dst, len(part), w * position, w);
        vec::cos(dst, dst, len(part));
        vec::mulC(dst, -amplitude, len(part));
        vec::addC(dst, mid, len(part));
        i = part;
    }
    vec::set(returnToStart ? from : to, dst + i, len(count - i));
    position += count;
}

void GenerateNoise::render(double* dst, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        dst[i] = source->sample(done + static_cast<int>(i));
    done += static_cast<int>(count);
}

GenerateSimpleSineWave::GenerateSimpleSineWave(ScratchPool* pool, double amplitude, double relativeFrequency)
    : SoundRenderer(pool), amplitude(amplitude), relativeFrequency(relativeFrequency), phase(1.5 * std::numbers::pi)
{
}

void GenerateSimpleSineWave::render(double* dst, unsigned count)
{
    if (!(amplitude > 0.0) || !(relativeFrequency < 0.5) || !(relativeFrequency >= 0.0)) {
        vec::zero(dst, len(count));
        return;
    }
    vec::tone(dst, len(count), amplitude, relativeFrequency, phase);
    phase = std::fmod(phase + twoPi * relativeFrequency * count, twoPi);
}

void ModifierStep::render(double* dst, unsigned count)
{
    if (disabled) {
        vec::zero(dst, len(count));
        return;
    }
    for (unsigned i = 0; i < count; ++i)
        dst[i] = curve.next(cursor);
}

ModifierDependentStep::ModifierDependentStep(ScratchPool* pool, const PitchStepCurve* followed, double from, double to)
    : SoundRenderer(pool), followed(followed)
{
    double lo = 0.0, hi = 0.0;
    if (!followed->values.empty()) {
        lo = *std::min_element(followed->values.begin(), followed->values.end());
        hi = *std::max_element(followed->values.begin(), followed->values.end());
    }
    curveMid = (lo + hi) / 2.0;
    const double range = hi - lo == 0.0 ? 1.0 : hi - lo;
    targetMid = (from + to) / 2.0;
    scale = (to - from) / range;
}

void ModifierDependentStep::render(double* dst, unsigned count)
{
    for (unsigned i = 0; i < count; ++i)
        dst[i] = (followed->next(cursor) - curveMid) * scale + targetMid;
}

GenerateClickTrack::GenerateClickTrack(ScratchPool* pool, double strongStep, unsigned strongLength, double weakStep,
                                       unsigned weakLength, double samplesPerBeat, int beatsPerMeasure)
    : SoundRenderer(pool), strongStep(strongStep), weakStep(weakStep), strongLength(strongLength),
      weakLength(weakLength), samplesPerBeat(samplesPerBeat), beatsPerMeasure(std::max(beatsPerMeasure, 1))
{
}

void GenerateClickTrack::render(double* dst, unsigned count)
{
    for (unsigned i = 0; i < count; ++i, ++position) {
        while (std::llround((beat + 1) * samplesPerBeat) <= position)
            ++beat;
        const long long offset = position - std::llround(beat * samplesPerBeat);
        const bool strong = beat % beatsPerMeasure == 0;
        const unsigned length = strong ? strongLength : weakLength;
        dst[i] = offset >= 0 && offset < length ? static_cast<double>(offset) * (strong ? strongStep : weakStep) : 0.0;
    }
    vec::sin(dst, dst, len(count));
}

// ---- combinators ----

void SumCents::reset()
{
    first->reset();
    for (auto& r : further)
        r->reset();
}

void SumCents::render(double* dst, unsigned count)
{
    first->render(dst, count);
    for (auto& r : further) {
        ScratchPool::Lease v(*pool, count);
        r->render(v.data(), count);
        vec::add(v.data(), dst, len(count));
    }
}

void AddCentsToValue::apply(double* dst, unsigned count)
{
    ScratchPool::Lease v(*pool, count);
    inner->render(v.data(), count);
    vec::mulC(v.data(), 0.0005776226504666211, len(count));
    vec::exp(v.data(), v.data(), len(count));
    vec::mul(v.data(), dst, len(count));
}

void MultiplyConstant::apply(double* dst, unsigned count)
{
    vec::mulC(dst, factor, len(count));
}

void MultiplyVector::apply(double* dst, unsigned count)
{
    ScratchPool::Lease v(*pool, count);
    inner->render(v.data(), count);
    vec::mul(v.data(), dst, len(count));
}

void CompoundModifier::reset()
{
    first->reset();
    second->reset();
}

void CompoundModifier::render(double* dst, unsigned count)
{
    first->render(dst, count);
    second->apply(dst, count);
}

GenerateSineWave::GenerateSineWave(ScratchPool* pool, double baseStep, bool centsInput, RendererPtr frequency,
                                   RendererPtr amplitudeModifier, double amplitudeValue)
    : SoundRenderer(pool), baseStep(baseStep), centsInput(centsInput), frequency(std::move(frequency)),
      amplitudeModifier(std::move(amplitudeModifier)), amplitude(pool, amplitudeValue)
{
}

void GenerateSineWave::reset()
{
    frequency->reset();
    if (amplitudeModifier)
        amplitudeModifier->reset();
}

void GenerateSineWave::render(double* dst, unsigned count)
{
    frequency->render(dst, count);
    if (centsInput) {
        vec::mulC(dst, 0.0005776226504666211, len(count));
        vec::exp(dst, dst, len(count));
        vec::mulC(dst, baseStep, len(count));
    }
    for (unsigned i = 0; i < count; ++i) {
        const double step = dst[i];
        dst[i] = phase;
        phase += step;
    }
    phase = std::fmod(phase, twoPi);
    vec::sin(dst, dst, len(count));
    if (amplitudeModifier)
        amplitudeModifier->apply(dst, count);
    amplitude.apply(dst, count);
}

} // namespace SoundGeneratorPolicies
