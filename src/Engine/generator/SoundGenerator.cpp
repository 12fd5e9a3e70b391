#include "Engine/generator/SoundGenerator.h"

#include "Engine/generator/GeneratorRenderers.h"
#include "core/RandomDevice.h"
#include "core/VectorUtils.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace SoundGeneratorPolicies;

SoundGenerator::SoundGenerator(unsigned blockSizeIn) : blockSize(blockSizeIn)
{
    guard.setFade(0);
    clear();
}

SoundGenerator::~SoundGenerator() = default;

void SoundGenerator::clear()
{
    samplesDone = blocksDone = 0;
    totalSamples = remainingSamples = nominalSamples = 0;
    previousBlockLength = 0;
    capacity = 0;
    sampleRate = 0.0;
    phaseStepUnit = 0.0;
    scratchPool.rewind();
    fundamentalRenderer.reset();
    pitchModifier.reset();
    volumeModifier.reset();
    clickTrack.reset();
    for (auto& noise : noiseSources)
        noise.reset();
    stepModifier = nullptr;
    pendingFundamentalChange = false;
    output.clear();
    floatOutput.clear();
    noiseBuffer.clear();
    overtoneSignal.clear();
    phaseSteps.clear();
    overtoneFadeState.clear();
    guard.clearCrossings();
}

void SoundGenerator::setup(const Options::ToneGeneratorOptions& profile, uint32_t seedIn, bool reset, double rate)
{
    if (reset)
        clear();
    options = profile;
    options.prepareNoteSliderSteps();
    sampleRate = rate > 0.0 ? rate : options.sampleRate;
    seed = seedIn;
}

void SoundGenerator::setupAndPrepare(const Options::ToneGeneratorOptions& profile, uint32_t seedIn, double rate)
{
    clear();
    setup(profile, seedIn, false, rate);
    prepare(options.duration);
}

void SoundGenerator::setDuration(double duration)
{
    nominalSamples = static_cast<unsigned>(std::max(0.0, std::ceil(duration * sampleRate)));
    const unsigned twoL = static_cast<unsigned>(2 * guard.getFadeLength());
    if (loop && blockSize > 0 && blockSize < nominalSamples)
        totalSamples = (nominalSamples + twoL + blockSize - 1) / blockSize * blockSize;
    else
        totalSamples = nominalSamples + extraSamples;
    remainingSamples = totalSamples;
    samplesDone = 0;
}

void SoundGenerator::rewind()
{
    remainingSamples = totalSamples;
    samplesDone = 0;
    blocksDone = 0;
    for (SoundRenderer* r : {fundamentalRenderer.get(), pitchModifier.get(), volumeModifier.get()})
        if (r)
            r->reset();
    if (clickTrack)
        clickTrack->reset();
}

void SoundGenerator::restart()
{
    if (pendingFundamentalChange) {
        pendingFundamentalChange = false;
        if (!stepModifier) {
            prepare(options.duration);
        } else {
            setDuration(options.duration);
            if (auto* constant = dynamic_cast<GenerateConstant*>(fundamentalRenderer.get()))
                constant->setValue(phaseStep(options.fundamentalFrom));
            if (!pitchIsConstant()) {
                stepModifier->disabled = false;
                buildStepCurve(*stepModifier);
                stepModifier->reset();
            } else {
                stepModifier->disabled = true;
            }
        }
    }
    rewind();
}

bool SoundGenerator::changeFundamental(const Options::ToneGeneratorOptions& newOptions)
{
    return changeFundamentalTo(newOptions.isConstantPitch(), newOptions.fundamentalFrom, newOptions.fundamentalTo);
}

bool SoundGenerator::changeFundamentalTo(bool constantPitch, double newFrom, double newTo)
{
    if (constantPitch) {
        if (!stepModifier)
            return false;
        const double current = options.fundamentalFrom;
        const double next = newFrom;
        const double c = (current > 0.0 && next > 0.0) ? 1200.0 / std::numbers::ln2 * std::log(current / next) : 120000.0;
        if (std::fabs(c) < 1.0)
            return false;
        const unsigned glide = static_cast<unsigned>(std::ceil(0.25 * sampleRate));
        nominalSamples = glide;
        const unsigned twoL = static_cast<unsigned>(2 * guard.getFadeLength());
        totalSamples = (loop && blockSize > 0 && blockSize < glide) ? (glide + twoL + blockSize - 1) / blockSize * blockSize
                                                                    : glide + extraSamples;
        remainingSamples = totalSamples;
        samplesDone = 0;
        stepModifier->disabled = false;
        stepModifier->curve.build(static_cast<int>(totalSamples), false, 1, nullptr, current, next, 100.0);
        stepModifier->reset();
        for (SoundRenderer* r : {fundamentalRenderer.get(), pitchModifier.get(), volumeModifier.get()})
            if (r)
                r->reset();
    }
    options.fundamentalFrom = newFrom;
    options.fundamentalTo = newTo;
    pendingFundamentalChange = true;
    return true;
}

RandomGenerator& SoundGenerator::randomSource()
{
    // Made on first use (not on the audio thread's steady path: once made it is kept).
    if (!random)
        random = RandomGenerator::create(seed == 0 ? randomDeviceValue() : seed, 1, 0.0, 1.0);
    return *random;
}

void SoundGenerator::normalize(float* samples, unsigned n) const
{
    // normalizePeak leaves a silent stretch silent: no division by a zero peak.
    const float level = static_cast<float>(targetPeak);
    if (options.compressDynamicRange && options.normalizationInterval != 0.0) {
        const unsigned chunk = static_cast<unsigned>(std::max(1L, std::lround(options.normalizationInterval * sampleRate)));
        for (unsigned start = 0; start < n; start += chunk)
            normalizePeak(samples + start, static_cast<int>(std::min(chunk, n - start)), level);
    } else {
        normalizePeak(samples, static_cast<int>(n), level);
    }
}

void SoundGenerator::limitToCeiling(float* samples, unsigned n)
{
    if (n == 0)
        return;
    float low = 0.0f;
    float high = 0.0f;
    vec::minMax(samples, static_cast<int>(n), &low, &high);
    const float peak = std::max(std::fabs(low), std::fabs(high));
    const float ceiling = static_cast<float>(peakCeiling);
    if (peak > ceiling)
        vec::mulC(samples, ceiling / peak, static_cast<int>(n));
}

void SoundGenerator::normalizeLike(float* samples, const float* reference, unsigned n) const
{
    const unsigned chunk = options.compressDynamicRange && options.normalizationInterval != 0.0
                               ? static_cast<unsigned>(std::max(1L, std::lround(options.normalizationInterval * sampleRate)))
                               : std::max(n, 1u);
    for (unsigned start = 0; start < n; start += chunk) {
        const int len = static_cast<int>(std::min(chunk, n - start));
        float low = 0.0f;
        float high = 0.0f;
        vec::minMax(reference + start, len, &low, &high);
        const float peak = std::max(std::fabs(low), std::fabs(high));
        // A silent reference leaves the stretch as it is: no division by a zero peak.
        if (peak > 0.0f)
            vec::mulC(samples + start, static_cast<float>(targetPeak) / peak, len);
    }
}

unsigned SoundGenerator::generateBlock(WaveViewLoadListener* progress)
{
    unsigned n = 0;
    if (options.waveformType == 1) {
        n = std::min(capacity, remainingSamples);
        if (n == 0)
            return 0;
        randomSource().fillFloat(floatOutput.data(), static_cast<int>(n));
        vec::mulC(floatOutput.data(), 0.1f, static_cast<int>(n));
        vec::convert(floatOutput.data(), output.data(), static_cast<int>(n));
    } else {
        n = renderHarmonics(progress);
        if (n == 0)
            return 0;
    }
    const int len = static_cast<int>(n);
    // The click track bypasses the partials, so there is no unshaped copy of it.
    const bool unshaped = keepUnshaped && !clickTrack;
    if (volumeModifier) {
        if (unshaped) {
            // Modifiers keep state: run once, on ones, and scale both copies by the result.
            vec::set(1.0, volumeEnvelope.data(), len);
            volumeModifier->apply(volumeEnvelope.data(), n);
            vec::mul(volumeEnvelope.data(), output.data(), len);
            vec::mul(volumeEnvelope.data(), unshapedOutput.data(), len);
        } else {
            volumeModifier->apply(output.data(), n);
        }
    }
    vec::convert(output.data(), floatOutput.data(), len);
    if (unshaped)
        vec::convert(unshapedOutput.data(), unshapedFloat.data(), len);
    if (options.waveformType == 0 && options.breathiness > 0.0) {
        const float b = static_cast<float>(options.breathiness / 100.0);
        randomSource().fillFloat(noiseBuffer.data(), len);
        vec::mulC(noiseBuffer.data(), b, len);
        vec::mulC(floatOutput.data(), 1.0f - b, len);
        vec::add(noiseBuffer.data(), floatOutput.data(), len);
        if (unshaped) {
            vec::mulC(unshapedFloat.data(), 1.0f - b, len);
            vec::add(noiseBuffer.data(), unshapedFloat.data(), len);
        }
    }
    if (options.magnitudeType == 1) {
        if (unshaped)
            normalizeLike(floatOutput.data(), unshapedFloat.data(), n);
        else
            normalize(floatOutput.data(), n);
    }
    return n;
}

void SoundGenerator::commitBlock(unsigned n)
{
    samplesDone += n;
    blocksDone += 1;
    remainingSamples = remainingSamples > n ? remainingSamples - n : 0;
}

bool SoundGenerator::makeNoteSliders(std::vector<PitchStepCurve::NoteSpan>& notes, double timeOffset) const
{
    if (!stepModifier)
        return false;
    notes = stepModifier->curve.makeNotes(options.fundamentalFrom, options.duration, timeOffset);
    return true;
}
