// ToneVoiceSynth: envelope tables and following the hub's tone lists (main thread, under the
// player's mutex).
#include "Engine/generator/ToneVoiceSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

bool toneGlideActive = false;

namespace ToneVoiceSynthDetail {

int roundHalfAway(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace ToneVoiceSynthDetail

ToneVoiceSynth::ToneVoiceSynth()
{
    setup(sampleRate, stereo, level);
}

void ToneVoiceSynth::setup(float rate, bool twoChannels, float peak)
{
    voices.clear();
    voices.reserve(64);
    currentTones.reserve(64);
    scratchTones.reserve(64);
    sampleRate = rate;
    stereo = twoChannels;
    level = peak;
    sustainLevel = 0.6f * level;
    attackSlope = level / 0.2f;
    releaseSlope = -(0.6f * level) / 0.3f;

    const int rise = ToneVoiceSynthDetail::roundHalfAway(0.2f * sampleRate);
    const int decay = ToneVoiceSynthDetail::roundHalfAway(0.1f * sampleRate);
    attackLength = rise + decay;
    attackTable.resize(static_cast<size_t>(std::max(attackLength, 0)));
    const double riseStep = static_cast<double>(attackSlope) / sampleRate;
    for (int i = 0; i < rise; ++i)
        attackTable[static_cast<size_t>(i)] = static_cast<float>(i * riseStep);
    const double decayStep = 0.4 * level / 0.1 / sampleRate;
    for (int i = 0; i < decay; ++i)
        attackTable[static_cast<size_t>(rise + i)] = static_cast<float>(level - i * decayStep);

    const double releaseSeconds = std::fabs(level - sustainLevel) / std::fabs(releaseSlope) + 0.3;
    releaseLength = ToneVoiceSynthDetail::roundHalfAway(releaseSeconds * sampleRate);
    releaseTable.resize(static_cast<size_t>(std::max(releaseLength, 0)));
    const double releaseStep = static_cast<double>(releaseSlope) / sampleRate;
    for (int i = 0; i < releaseLength; ++i)
        releaseTable[static_cast<size_t>(i)] = static_cast<float>(level + i * releaseStep);

    mixScratch.assign(scratchFrames, 0.0f);
    leftBuffer.assign(scratchFrames, 0.0f);
    rightBuffer.assign(scratchFrames, 0.0f);
}

float ToneVoiceSynth::envelopeValue(int position) const
{
    // Position 0 is a voice that has not sounded yet: its value is the attack's start (0). Taking
    // the sustain level there would make a voice that is retriggered or released before its first
    // block jump straight to 0.6 -- an audible click when several notes arrive within one block.
    if (position >= 0 && position < attackLength)
        return attackTable[static_cast<size_t>(position)];
    if (position < 0 && -position < releaseLength)
        return releaseTable[static_cast<size_t>(-position)];
    return sustainLevel;
}

ToneVoice* ToneVoiceSynth::findVoice(int key)
{
    const auto at = std::lower_bound(voices.begin(), voices.end(), key,
                                     [](const ToneVoice& v, int k) { return v.key < k; });
    return at != voices.end() && at->key == key ? &*at : nullptr;
}

ToneVoice& ToneVoiceSynth::createVoice(int key)
{
    const auto at = std::lower_bound(voices.begin(), voices.end(), key,
                                     [](const ToneVoice& v, int k) { return v.key < k; });
    ToneVoice voice;
    voice.key = key;
    return *voices.insert(at, voice);
}

void ToneVoiceSynth::startRelease(ToneVoice& voice)
{
    if (voice.envelopePosition < 0)
        return; // already releasing
    const float value = envelopeValue(voice.envelopePosition);
    const int fromValue = ToneVoiceSynthDetail::roundHalfAway((value - level) / releaseSlope * sampleRate);
    voice.envelopePosition = -std::min(releaseLength, fromValue);
    voice.glideRemaining = 0;
}

void ToneVoiceSynth::retrigger(ToneVoice& voice)
{
    const float value = envelopeValue(voice.envelopePosition);
    const int fromValue = ToneVoiceSynthDetail::roundHalfAway(sampleRate * value / attackSlope);
    voice.envelopePosition = std::min(attackLength, fromValue);
    voice.glideRemaining = 0;
}

void ToneVoiceSynth::startGlide(ToneVoice& voice, float fromFrequency, float toFrequency)
{
    const int glideLength = ToneVoiceSynthDetail::roundHalfAway(glideTime * sampleRate);
    double start = fromFrequency;
    if (voice.glideRemaining > 0)
        start = voice.glideStart + static_cast<double>(glideLength - voice.glideRemaining) * voice.glideStep;
    voice.glideRemaining = glideLength;
    voice.glidePhase = static_cast<double>(sampleRate) * voice.phase / (2.0 * std::numbers::pi);
    voice.glideStart = static_cast<float>(start);
    voice.glideFrequency = start;
    voice.glideStep = glideLength > 0 ? (toFrequency - start) / glideLength : 0.0;
    voice.envelopePosition = attackLength;
}

void ToneVoiceSynth::addTone(const Tone& tone)
{
    const bool audible = tone.frequency < sampleRate * 0.5f;
    if (ToneVoice* voice = findVoice(tone.key)) {
        if (audible) {
            voice->relativeFrequency = tone.frequency / sampleRate;
            voice->right = tone.extra != 1;
            retrigger(*voice);
        } else {
            startRelease(*voice); // fades out at the frequency it had
        }
    } else if (audible) {
        ToneVoice& created = createVoice(tone.key);
        created.relativeFrequency = tone.frequency / sampleRate;
        created.right = tone.extra != 1;
    }
    const auto at = std::lower_bound(scratchTones.begin(), scratchTones.end(), tone.key,
                                     [](const Tone& t, int k) { return t.key < k; });
    if (at == scratchTones.end() || at->key != tone.key)
        scratchTones.insert(at, tone);
}

bool ToneVoiceSynth::updateInPlace(const std::vector<Tone>& tones, int audibleCount, bool glide)
{
    if (audibleCount != static_cast<int>(currentTones.size()) || currentTones.empty() || tones.empty())
        return false;
    const size_t shorter = std::min(currentTones.size(), tones.size());
    for (size_t i = 0; i < shorter; ++i)
        if (currentTones[i].extra != tones[i].extra)
            return false;

    const float nyquist = sampleRate * 0.5f;
    size_t next = 0;
    for (Tone& current : currentTones) {
        while (next < tones.size() && !(tones[next].frequency < nyquist))
            ++next;
        if (next == tones.size())
            break;
        const Tone& incoming = tones[next++];
        ToneVoice* voice = findVoice(current.key);
        if (!voice)
            voice = findVoice(incoming.key);
        // A voice made here has not sounded: it starts with its attack even while gliding, since
        // a glide runs at the sustain level and would start it with a click.
        const bool fresh = voice == nullptr;
        if (fresh)
            voice = &createVoice(incoming.key);
        const float previous = current.frequency;
        voice->relativeFrequency = incoming.frequency / sampleRate;
        voice->right = incoming.extra != 1;
        current.frequency = incoming.frequency;
        if (glide && !fresh)
            startGlide(*voice, previous, incoming.frequency);
        else
            retrigger(*voice);
    }
    return true;
}

void ToneVoiceSynth::merge(const std::vector<Tone>& tones)
{
    scratchTones.clear();
    auto cur = currentTones.begin();
    auto in = tones.begin();
    while (cur != currentTones.end() && in != tones.end()) {
        if (cur->key < in->key) {
            if (ToneVoice* voice = findVoice(cur->key))
                startRelease(*voice);
            ++cur;
            continue;
        }
        addTone(*in);
        if (cur->key == in->key)
            ++cur;
        ++in;
    }
    for (; cur != currentTones.end(); ++cur)
        if (ToneVoice* voice = findVoice(cur->key))
            startRelease(*voice);
    for (; in != tones.end(); ++in)
        addTone(*in);
    currentTones.swap(scratchTones);
}

void ToneVoiceSynth::releaseOrphanVoices()
{
    if (voices.size() == currentTones.size())
        return;
    auto cur = currentTones.begin();
    for (ToneVoice& voice : voices) {
        while (cur != currentTones.end() && cur->key < voice.key)
            ++cur;
        if (cur == currentTones.end() || cur->key != voice.key)
            startRelease(voice);
    }
}

void ToneVoiceSynth::setTones(const std::vector<Tone>& tones, bool glide)
{
    const float nyquist = sampleRate * 0.5f;
    const int audible = static_cast<int>(
        std::count_if(tones.begin(), tones.end(), [nyquist](const Tone& t) { return t.frequency < nyquist; }));
    if (!updateInPlace(tones, audible, glide))
        merge(tones);
    releaseOrphanVoices();
}

void ToneVoiceSynth::stopAll(bool immediate)
{
    if (immediate) {
        currentTones.clear();
        voices.clear();
        return;
    }
    for (const Tone& tone : currentTones)
        if (ToneVoice* voice = findVoice(tone.key))
            startRelease(*voice);
}

void ToneVoiceSynth::playTone(const Tone& tone)
{
    // As a new tone of a merge, but the tone does not join the current list.
    scratchTones.clear();
    addTone(tone);
    scratchTones.clear();
}
