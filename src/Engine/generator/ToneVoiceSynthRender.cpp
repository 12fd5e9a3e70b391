// ToneVoiceSynth: rendering and mixing the voices (audio thread, under the player's mutex). Nothing
// here allocates: every buffer was sized by setup, voices are only removed.
#include "Engine/generator/ToneVoiceSynth.h"

#include "platform/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ToneVoiceSynthRenderDetail {

constexpr double twoPi = 2.0 * std::numbers::pi;

// x reduced into [0, 2 pi) as a float (rounding to float may land on 2 pi itself: that is 0).
float reducedPhase(double x)
{
    double reduced = std::fmod(x, twoPi);
    if (reduced < 0)
        reduced += twoPi;
    const float phase = static_cast<float>(reduced);
    return phase >= static_cast<float>(twoPi) ? 0.0f : phase;
}

} // namespace ToneVoiceSynthRenderDetail

void ToneVoiceSynth::cosineTone(float* dst, int n, float magnitude, ToneVoice& voice) const
{
    if (n <= 0)
        return;
    vec::tone(dst, n, magnitude, voice.relativeFrequency, voice.phase);
    constexpr double twoPi = ToneVoiceSynthRenderDetail::twoPi;
    const double advanced = voice.phase + twoPi * static_cast<double>(voice.relativeFrequency) * n;
    voice.phase = ToneVoiceSynthRenderDetail::reducedPhase(advanced);
}

bool ToneVoiceSynth::renderVoice(ToneVoice& voice, float* dst, int n)
{
    if (voice.envelopePosition < 0) {
        const int m = std::min(n, releaseLength + voice.envelopePosition);
        int done = 0;
        if (m > 0) {
            cosineTone(dst, m, 1.0f, voice);
            vec::mul(releaseTable.data() - voice.envelopePosition, dst, m);
            voice.envelopePosition -= m;
            done = m;
        }
        if (done < n) {
            vec::zero(dst + done, n - done);
            return false;
        }
        return true;
    }

    int done = 0;
    const int g = std::min(n, voice.glideRemaining);
    if (g < 1) {
        const int m = std::min(n, attackLength - voice.envelopePosition);
        if (m > 0) {
            cosineTone(dst, m, 1.0f, voice);
            vec::mul(attackTable.data() + voice.envelopePosition, dst, m);
            voice.envelopePosition += m;
            done = m;
        }
    } else {
        const double rate = sampleRate;
        constexpr double twoPi = ToneVoiceSynthRenderDetail::twoPi;
        for (int i = 0; i < g; ++i) {
            const double x = voice.glidePhase;
            voice.glidePhase += voice.glideFrequency;
            voice.glideFrequency += voice.glideStep;
            dst[i] = static_cast<float>(sustainLevel * std::cos(twoPi * x / rate));
        }
        voice.phase = ToneVoiceSynthRenderDetail::reducedPhase(voice.glidePhase * twoPi / rate);
        voice.glideRemaining -= g;
        done = g;
    }
    cosineTone(dst + done, n - done, sustainLevel, voice);
    return true;
}

void ToneVoiceSynth::mixMono(float* out, int frames)
{
    const int count = static_cast<int>(voices.size());
    bool first = true;
    for (size_t i = 0; i < voices.size();) {
        float* dst = first ? out : mixScratch.data();
        const bool alive = renderVoice(voices[i], dst, frames);
        if (!first)
            vec::add(mixScratch.data(), out, frames);
        first = false;
        if (alive)
            ++i;
        else
            voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i)); // moves, never frees
    }
    if (count >= 2)
        vec::mulC(out, 1.0f / static_cast<float>(count), frames);
}

void ToneVoiceSynth::mixStereo(float* out, int frames)
{
    vec::zero(leftBuffer.data(), frames);
    vec::zero(rightBuffer.data(), frames);
    vec::zero(out, frames * 2);
    const int count = static_cast<int>(voices.size());
    if (count == 1) {
        const bool right = voices.front().right;
        if (!renderVoice(voices.front(), leftBuffer.data(), frames))
            voices.clear();
        float* side = out + (right ? 1 : 0);
        for (int i = 0; i < frames; ++i)
            side[2 * i] = leftBuffer[static_cast<size_t>(i)];
        return;
    }
    int leftCount = 0;
    int rightCount = 0;
    for (size_t i = 0; i < voices.size();) {
        const bool right = voices[i].right;
        int& sideCount = right ? rightCount : leftCount;
        float* side = right ? rightBuffer.data() : leftBuffer.data();
        float* dst = sideCount == 0 ? side : mixScratch.data();
        const bool alive = renderVoice(voices[i], dst, frames);
        if (sideCount > 0)
            vec::add(mixScratch.data(), side, frames);
        ++sideCount;
        if (alive)
            ++i;
        else
            voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (leftCount >= 2)
        vec::mulC(leftBuffer.data(), 1.0f / static_cast<float>(leftCount), frames);
    if (rightCount >= 2)
        vec::mulC(rightBuffer.data(), 1.0f / static_cast<float>(rightCount), frames);
    for (int i = 0; i < frames; ++i) {
        out[2 * i] = leftBuffer[static_cast<size_t>(i)];
        out[2 * i + 1] = rightBuffer[static_cast<size_t>(i)];
    }
}

bool ToneVoiceSynth::render(float* out, int frames)
{
    const int channels = stereo ? 2 : 1;
    const bool sounding = !voices.empty();
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, scratchFrames);
        float* piece = out + static_cast<size_t>(done) * static_cast<size_t>(channels);
        if (voices.empty())
            vec::zero(piece, n * channels);
        else if (stereo)
            mixStereo(piece, n);
        else
            mixMono(piece, n);
        done += n;
    }
    return sounding;
}
