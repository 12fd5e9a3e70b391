// Rendering the additive partials of one block, with the fade guard at half the sample rate.
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/generator/SoundGenerator.h"
#include "platform/vector/VectorMath.h"
#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

unsigned SoundGenerator::renderHarmonics(WaveViewLoadListener* progress)
{
    const unsigned n = std::min(remainingSamples, capacity);
    if (n == 0)
        return 0;
    if (clickTrack) {
        clickTrack->render(output.data(), n);
        return n;
    }
    guard.clearCrossings();
    const unsigned L = static_cast<unsigned>(guard.getFadeLength());
    const unsigned twoL = 2 * L;
    unsigned carried = 0;
    if (blocksDone > 0 && previousBlockLength > twoL && L > 0) {
        vec::copy(previousPhaseSteps.data() + (previousBlockLength - twoL), phaseSteps.data(), static_cast<int>(twoL));
        carried = twoL;
    }
    const bool last = n < capacity || n == remainingSamples;
    const unsigned m = (last || n <= twoL) ? n : n - twoL;
    previousBlockLength = n;
    vec::zero(output.data(), static_cast<int>(m));
    const bool shaped = resonances.isActive();
    if (shaped) {
        resonances.beginBlock(samplesDone, m);
        if (keepUnshaped)
            vec::zero(unshapedOutput.data(), static_cast<int>(m));
    }

    for (unsigned i = 0; i < overtoneCount; ++i) {
        renderOvertonePhase(i, n, m, carried);
        if (i == 0 && recordFrequency) {
            if (frequencyTrack.size() < m)
                frequencyTrack.resize(capacity);
            vec::mulC(phaseSteps.data(), sampleRate / (2.0 * std::numbers::pi), frequencyTrack.data(), static_cast<int>(m));
        }
        if (progress && totalSamples > 0) {
            const double p = (samplesDone + (i + 1.0) / overtoneCount * m) * 100.0 / totalSamples;
            if (!progress->onLoadProgress(std::clamp(p, 0.0, 100.0)))
                running.store(0);
        }
        if (running.load() != 1)
            return 0;
        vec::sin(overtoneSignal.data(), overtoneSignal.data(), static_cast<int>(m));
        if (i >= safeOvertoneCount)
            guard.applyFades(overtoneSignal.data(), static_cast<int>(m));
        vec::mulC(overtoneSignal.data(), overtoneAmplitude[i], static_cast<int>(m));
        if (shaped) {
            if (keepUnshaped)
                vec::add(overtoneSignal.data(), unshapedOutput.data(), static_cast<int>(m));
            resonances.weigh(overtoneSignal.data(), phaseSteps.data(), m);
        }
        vec::add(overtoneSignal.data(), output.data(), static_cast<int>(m));
    }
    for (OvertoneFadeState& state : overtoneFadeState)
        NyquistGuard::nextBlock(state, static_cast<int>(m));
    return m;
}

void SoundGenerator::updateSafeCount(double maxStep)
{
    const unsigned v = static_cast<unsigned>(std::max(spacingPolicy->countHarmonics(maxStep, NyquistGuard::limit), 0));
    if (v > safeOvertoneCount && safeOvertoneCount <= overtoneCount) {
        // Partials that are still muted or fading in keep the guard until they are back.
        const unsigned first = std::max(safeOvertoneCount, 1u) - 1;
        const unsigned end = std::min(v, overtoneCount);
        for (unsigned k = first; k < end; ++k)
            if (overtoneFadeState[k].isBusy())
                return;
        safeOvertoneCount = v;
    } else if (v <= safeOvertoneCount) {
        safeOvertoneCount = v;
    }
}

void SoundGenerator::renderOvertonePhase(unsigned i, unsigned n, unsigned m, unsigned carried)
{
    double* steps = phaseSteps.data();
    if (i == 0) {
        const unsigned fresh = n - carried;
        fundamentalRenderer->render(steps + carried, fresh);
        if (pitchModifier)
            pitchModifier->apply(steps + carried, fresh);
        spacingPolicy->prepare(n);
        vec::copy(steps, previousPhaseSteps.data(), static_cast<int>(n));
        updateSafeCount(vec::max(steps, static_cast<int>(n)));
    } else {
        spacingPolicy->advance(m);
        if (i >= safeOvertoneCount && n > m)
            spacingPolicy->computeHarmonic(m, n - m, static_cast<int>(i) + 1);
    }
    double p = overtonePhase[i];
    if (p < 0.0)
        p = -steps[0];
    double* signal = overtoneSignal.data();
    if (i < safeOvertoneCount) {
        for (unsigned j = 0; j < m; ++j) {
            p += steps[j];
            signal[j] = p;
        }
    } else {
        p = guard.run(steps, signal, static_cast<int>(m), overtoneFadeState[i], p);
        if (n > m)
            guard.lookAhead(steps, static_cast<int>(m), static_cast<int>(n), overtoneFadeState[i], signal);
    }
    double wrapped = std::fmod(p, 2.0 * std::numbers::pi);
    if (wrapped < 0.0)
        wrapped += 2.0 * std::numbers::pi;
    overtonePhase[i] = wrapped;
}
