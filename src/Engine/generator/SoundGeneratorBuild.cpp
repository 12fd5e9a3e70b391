// Building the synthesis graph of the sound generator from its profile.
#include "Engine/generator/GeneratorModifiers.h"
#include "Engine/generator/GeneratorRenderers.h"
#include "Engine/generator/ModifierDependentStep.h"
#include "Engine/generator/ModifierTargetTable.h"
#include "Engine/generator/SoundGenerator.h"
#include "core/RandomDevice.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

using namespace SoundGeneratorPolicies;

namespace {
constexpr double centsPerLn = 1200.0 / std::numbers::ln2;

// Appends a cents term; the sum becomes a SumCents once it has two.
void addTerm(RendererPtr& sum, SumCents*& asSum, ScratchPool* pool, RendererPtr term)
{
    if (!term)
        return;
    if (!sum) {
        sum = std::move(term);
        return;
    }
    if (!asSum) {
        auto s = std::make_unique<SumCents>(pool, std::move(sum));
        asSum = s.get();
        sum = std::move(s);
    }
    asSum->add(std::move(term));
}
} // namespace

void SoundGenerator::prepare(double duration)
{
    running.store(1);
    phaseStepUnit = 2.0 * std::numbers::pi / sampleRate;

    const int x = static_cast<int>(sampleRate * options.fadeTime);
    const int fadeLength = x <= 0 ? 0 : (x + 15) / 16 * 16;
    guard.setFade(fadeLength);

    if (blockSize > 0 && options.isToneWaveform())
        capacity = static_cast<unsigned>(2 * fadeLength) + blockSize;
    else
        capacity = static_cast<unsigned>(std::lround(sampleRate * 60.0));
    output.assign(capacity, 0.0);
    floatOutput.assign(capacity, 0.0f);
    noiseBuffer.assign(capacity, 0.0f);
    overtoneSignal.assign(capacity, 0.0);
    previousPhaseSteps.assign(capacity, 0.0);
    phaseSteps.assign(capacity, 0.0);
    frequencyTrack.assign(recordFrequency ? capacity : 0, 0.0);

    setDuration(duration);

    for (auto& [index, param] : options.NoiseParams) {
        if (!param.enabled || index < 0 || index > 5)
            continue;
        auto noise = std::make_unique<GradientNoise>();
        noise->init(param, param.amplitude * 12.0, static_cast<int>(seed == 0 ? randomDeviceValue() : seed), sampleRate);
        noiseSources[static_cast<size_t>(index)] = std::move(noise);
    }

    buildSpacingPolicy();
    buildFundamental();
    safeOvertoneCount = UINT_MAX;
    overtonePhase.assign(overtoneCount, -1.0);
    buildAmplitudes(options.normalizeAmplitudes);
    overtoneFadeState.resize(overtoneCount);
    // 0 dB, the default level, lands just below full scale.
    targetPeak = std::min(std::pow(10.0, options.fromMagnitude / 20.0), peakCeiling);
    buildVolumeModifiers();
    prepareResonances(duration);
    blocksDone = 0;
    previousBlockLength = 0;
}

void SoundGenerator::prepareResonances(double duration)
{
    resonances.prepare(options, sampleRate, duration, capacity);
    // Normalising before the resonances needs the block as it was without them.
    keepUnshaped = resonances.isActive() && options.magnitudeType == 1;
    unshapedOutput.assign(keepUnshaped ? capacity : 0, 0.0);
    volumeEnvelope.assign(keepUnshaped ? capacity : 0, 0.0);
    unshapedFloat.assign(keepUnshaped ? capacity : 0, 0.0f);
}

void SoundGenerator::updateResonances(const Options::ToneGeneratorOptions& newOptions)
{
    options.applyFormantFilter = newOptions.applyFormantFilter;
    options.formantModelType = newOptions.formantModelType;
    options.DefaultNode = newOptions.DefaultNode;
    options.Nodes = newOptions.Nodes;
    // Not prepared yet: the next prepare takes them.
    if (capacity > 0 && sampleRate > 0.0)
        prepareResonances(options.duration);
}

void SoundGenerator::buildSpacingPolicy()
{
    double* working = phaseSteps.data();
    switch (options.overtoneSpacingType) {
    case 0: spacingPolicy = std::make_unique<SpacingPolicyDelta>(working, 1.0); break;
    case 1: spacingPolicy = std::make_unique<SpacingPolicyLacunarity>(working, 2.0); break;
    case 2:
        if (options.lacunarity <= 1.0)
            spacingPolicy = std::make_unique<SpacingPolicy>(working);
        else
            spacingPolicy = std::make_unique<SpacingPolicyLacunarity>(working, options.lacunarity);
        break;
    case 3:
        if (options.addFactor <= 0.0)
            spacingPolicy = std::make_unique<SpacingPolicy>(working);
        else
            spacingPolicy = std::make_unique<SpacingPolicyDelta>(working, options.addFactor);
        break;
    default: spacingPolicy = std::make_unique<SpacingPolicy>(working); break;
    }
}

bool SoundGenerator::pitchIsConstant() const
{
    const double from = options.fundamentalFrom;
    const double to = options.fundamentalTo;
    const double c = (from > 0.0 && to > 0.0) ? centsPerLn * std::log(to / from) : 0.0;
    return options.fundamentalType != 11 && (options.fundamentalType == 0 || std::fabs(c) <= 0.001);
}

void SoundGenerator::buildStepCurve(ModifierStep& step) const
{
    step.curve.build(static_cast<int>(totalSamples), options.returnToStart, options.fundamentalType,
                     &options.CustomSteps, options.fundamentalFrom, options.fundamentalTo, options.transitionFraction);
}

void SoundGenerator::buildFundamental()
{
    ScratchPool* pool = &scratchPool;
    double from = options.fundamentalFrom;
    double to = options.fundamentalTo;
    if (options.fundamentalType == 11 && !options.CustomSteps.sliders.empty()) {
        from = options.CustomSteps.sliders.front().fundamental;
        to = options.CustomSteps.sliders.back().fundamental;
    }
    fundamentalRenderer.reset();
    pitchModifier.reset();
    clickTrack.reset();
    stepModifier = nullptr;

    const int type = options.fundamentalType;
    if (type == 12) {
        const double beatsPerSecond = options.clickTempo > 0.0 ? options.clickTempo / 60.0 : 1.0 / 60.0;
        const double samplesPerBeat = sampleRate / beatsPerSecond;
        const double d = options.clickDuration / 1000.0;
        const auto clickLength = [&](double f) {
            if (!(f > 0.0))
                return 0u;
            const double length = std::round(std::ceil(2.0 * d * f) * sampleRate / (2.0 * f));
            return static_cast<unsigned>(std::clamp(length, 0.0, std::trunc(samplesPerBeat)));
        };
        clickTrack = std::make_unique<GenerateClickTrack>(pool, phaseStep(from), clickLength(from), phaseStep(to),
                                                          clickLength(to), samplesPerBeat, options.beatsPerMeasure);
        return;
    }
    if (type == 6) {
        if (options.returnToStart)
            fundamentalRenderer =
                std::make_unique<ModifierLinearGradientReturn>(pool, phaseStep(from), phaseStep(to), nominalSamples);
        else
            fundamentalRenderer =
                std::make_unique<ModifierLinearGradient>(pool, phaseStep(from), phaseStep(to), nominalSamples);
    } else {
        fundamentalRenderer = std::make_unique<GenerateConstant>(pool, phaseStep(from));
    }

    RendererPtr sum;
    SumCents* asSum = nullptr;
    const bool constant = pitchIsConstant();
    if (type == 7) {
        const double c = (from > 0.0 && to > 0.0) ? centsPerLn * std::log(to / from) : 0.0;
        if (options.returnToStart)
            addTerm(sum, asSum, pool, std::make_unique<ModifierLinearGradientReturn>(pool, 0.0, c, nominalSamples));
        else
            addTerm(sum, asSum, pool, std::make_unique<ModifierLinearGradient>(pool, 0.0, c, nominalSamples));
    } else if (type != 6) {
        auto step = std::make_unique<ModifierStep>(pool);
        if (constant) {
            step->disabled = true;
        } else {
            buildStepCurve(*step);
            step->reset();
        }
        // A pitch change while playing rebuilds this curve as a glide on the audio thread.
        const size_t glide = static_cast<size_t>(std::ceil(0.25 * sampleRate)) + 2 * guard.getFadeLength() + blockSize;
        step->curve.reserve(std::max<size_t>(step->curve.values.size(), 4), std::max(glide, step->curve.transitionCurve.size()));
        stepModifier = step.get();
        addTerm(sum, asSum, pool, std::move(step));
    }
    if (noiseSources[0])
        addTerm(sum, asSum, pool, std::make_unique<GenerateNoise>(pool, noiseSources[0].get()));
    if (options.getModifier(2).enabled)
        addTerm(sum, asSum, pool, makeSineModulator(2));
    if (sum)
        pitchModifier = std::make_unique<AddCentsToValue>(pool, std::move(sum));

    countOvertones();
}

void SoundGenerator::countOvertones()
{
    if (options.waveformType == 1) {
        overtoneCount = 1;
        return;
    }
    double fmin = options.fundamentalFrom;
    double fother = options.fundamentalTo;
    if (options.fundamentalType == 11 && !options.CustomSteps.sliders.empty()) {
        fmin = options.CustomSteps.sliders.front().fundamental;
        fother = options.CustomSteps.sliders.back().fundamental;
    }
    if (!pitchIsConstant())
        fmin = std::min(fmin, fother);
    const double half = sampleRate / 2.0;
    int n = spacingPolicy->countHarmonics(fmin, half);
    if (options.overtoneNumberType == 2)
        n = spacingPolicy->countHarmonics(fmin, std::min(half, static_cast<double>(options.maxHarmonicFrequency)));
    if (options.overtoneNumberType == 0)
        n = std::min(n, options.numHarmonics);
    overtoneCount = std::min(maxOvertones, static_cast<unsigned>(std::max(n, 0)));
}

void SoundGenerator::buildAmplitudes(bool scaleToOne)
{
    const double D = options.harmonicAmplitudeDelta;
    const int spacing = options.overtoneSpacingType;
    const auto ratio = [&](int k) {
        switch (spacing) {
        case 0: return static_cast<double>(k);
        case 1: return std::exp2(k - 1.0);
        case 2: return std::pow(options.lacunarity, k - 1.0);
        case 3: return 1.0 + (k - 1.0) * std::fabs(options.addFactor);
        default: return 1.0;
        }
    };
    if (options.overtoneAmplitudeType == 1 && D != 0.0)
        overtoneCount = std::min(overtoneCount, static_cast<unsigned>(std::lround(144.0 / std::fabs(D))));
    overtoneAmplitude.assign(overtoneCount, 1.0);
    for (unsigned i = 0; i < overtoneCount; ++i) {
        const int k = static_cast<int>(i) + 1;
        double a = 1.0;
        switch (options.overtoneAmplitudeType) {
        case 0: a = std::pow(10.0, D * std::log2(ratio(k)) / 20.0); break;
        case 1:
            if (D < 0.0)
                a = std::pow(10.0, -(k - 1) * std::fabs(D) / 20.0);
            else if (D > 0.0)
                a = std::pow(10.0, -(static_cast<double>(overtoneCount) - k) * std::fabs(D) / 20.0);
            break;
        case 2: a = 1.0 / ratio(k); break;
        case 4: a = i < options.CustomAmplitudes.size() ? options.CustomAmplitudes[i] : 0.0; break;
        default: a = 1.0; break;
        }
        overtoneAmplitude[i] = std::isfinite(a) ? a : 0.0;
    }
    if (overtonePhase.size() != overtoneCount)
        overtonePhase.resize(overtoneCount, -1.0);
    if (scaleToOne) {
        double sum = 0.0;
        for (double a : overtoneAmplitude)
            sum += a;
        if (sum != 0.0)
            for (double& a : overtoneAmplitude)
                a /= sum;
    }
}

void SoundGenerator::updateHarmonics()
{
    if (sampleRate <= 0.0)
        sampleRate = options.sampleRate;
    phaseStepUnit = 2.0 * std::numbers::pi / sampleRate;
    buildSpacingPolicy();
    countOvertones();
    buildAmplitudes(false);
}

void SoundGenerator::buildVolumeModifiers()
{
    ScratchPool* pool = &scratchPool;
    volumeModifier.reset();
    RendererPtr sum;
    SumCents* asSum = nullptr;
    if (noiseSources[1])
        addTerm(sum, asSum, pool, std::make_unique<GenerateNoise>(pool, noiseSources[1].get()));
    if (options.getModifier(14).enabled)
        addTerm(sum, asSum, pool, makeSineModulator(14));
    const Options::GradientParam volumeGradient = options.effectiveGradient(12, sampleRate);
    if (volumeGradient.enabled && volumeGradient.isLog)
        addTerm(sum, asSum, pool, makeGradient(volumeGradient));
    if (sum)
        volumeModifier = std::make_unique<AddCentsToValue>(pool, std::move(sum));
    if (volumeGradient.enabled && !volumeGradient.isLog) {
        if (RendererPtr g = makeGradient(volumeGradient)) {
            auto multiply = std::make_unique<MultiplyVector>(pool, std::move(g));
            if (volumeModifier)
                volumeModifier = std::make_unique<CompoundModifier>(pool, std::move(volumeModifier), std::move(multiply));
            else
                volumeModifier = std::move(multiply);
        }
    }
}

RendererPtr SoundGenerator::collectModifiers(int groupRow, RendererPtr& linear)
{
    using namespace ModifierTargetTable;
    ScratchPool* pool = &scratchPool;
    RendererPtr sum;
    SumCents* asSum = nullptr;
    for (int r = groupRow + 1; r < rowCount && rows[r].parent == groupRow; ++r) {
        if (!options.isModifierEnabled(r))
            continue;
        const int index = rows[r].paramIndex;
        if (rows[r].kind == Gradient) {
            const Options::GradientParam g = options.effectiveGradient(r, sampleRate);
            if (g.isLog)
                addTerm(sum, asSum, pool, makeGradient(g));
            else
                linear = makeGradient(g);
        } else if (rows[r].kind == SineLeaf) {
            const Options::SineWaveParam& s = options.findSineWaveParam(index);
            addTerm(sum, asSum, pool, std::make_unique<GenerateSimpleSineWave>(pool, s.amplitude, s.frequency / sampleRate));
        } else if (rows[r].kind == Irregularity && index >= 0 && index < 6 && noiseSources[static_cast<size_t>(index)]) {
            addTerm(sum, asSum, pool, std::make_unique<GenerateNoise>(pool, noiseSources[static_cast<size_t>(index)].get()));
        }
    }
    return sum;
}

RendererPtr SoundGenerator::makeSineModulator(int row)
{
    ScratchPool* pool = &scratchPool;
    const int index = ModifierTargetTable::rows[row].paramIndex;
    const Options::SineWaveParam& sine = options.findSineWaveParam(index);
    const double f = sine.frequency;
    const double a = sine.amplitude;
    if (!options.hasEnabledFrequencyModifier(row) && !options.hasEnabledAmplitudeModifier(row))
        return std::make_unique<GenerateSimpleSineWave>(pool, a, f / sampleRate);

    RendererPtr frequencyLinear;
    RendererPtr frequencyCents = collectModifiers(row + 1, frequencyLinear);
    RendererPtr frequency;
    bool centsInput = false;
    if (frequencyLinear && frequencyCents)
        frequency = std::make_unique<CompoundModifier>(pool, std::move(frequencyLinear),
                                                       std::make_unique<AddCentsToValue>(pool, std::move(frequencyCents)));
    else if (frequencyLinear)
        frequency = std::move(frequencyLinear);
    else if (frequencyCents) {
        frequency = std::move(frequencyCents);
        centsInput = true;
    }

    RendererPtr amplitudeLinear;
    RendererPtr amplitudeCents = collectModifiers(row + 5, amplitudeLinear);
    RendererPtr amplitude;
    if (amplitudeCents)
        amplitude = std::make_unique<AddCentsToValue>(pool, std::move(amplitudeCents));
    if (amplitudeLinear) {
        auto multiply = std::make_unique<MultiplyVector>(pool, std::move(amplitudeLinear));
        amplitude = amplitude ? std::make_unique<CompoundModifier>(pool, std::move(amplitude), std::move(multiply))
                              : RendererPtr(std::move(multiply));
    }

    if (frequency)
        return std::make_unique<GenerateSineWave>(pool, f * phaseStepUnit, centsInput, std::move(frequency),
                                                  std::move(amplitude), a);
    if (amplitude)
        return std::make_unique<CompoundModifier>(pool, std::make_unique<GenerateSimpleSineWave>(pool, a, f / sampleRate),
                                                  std::move(amplitude));
    return nullptr;
}

RendererPtr SoundGenerator::makeGradient(const Options::GradientParam& param)
{
    ScratchPool* pool = &scratchPool;
    const unsigned n = nominalSamples;
    switch (param.type) {
    case 0:
        if (param.returnToStart)
            return std::make_unique<ModifierLinearGradientReturn>(pool, param.from, param.to, n);
        return std::make_unique<ModifierLinearGradient>(pool, param.from, param.to, n);
    case 1: return std::make_unique<ModifierBellCurve2>(pool, param.from, param.to, n, param.returnToStart);
    case 2: {
        if (stepModifier && !stepModifier->disabled)
            return std::make_unique<ModifierDependentStep>(pool, &stepModifier->curve, param.from, param.to);
        int steps = 1;
        if (param.stepSize != 0.0 && param.to - param.from != 0.0)
            steps = std::clamp(static_cast<int>(std::fabs(std::round((param.to - param.from) / param.stepSize))), 1, 10000);
        auto step = std::make_unique<ModifierStep>(pool);
        step->curve.buildEven(static_cast<int>(n), param.returnToStart, steps, param.from, param.to,
                              options.transitionFraction);
        step->reset();
        return step;
    }
    default: return nullptr;
    }
}
