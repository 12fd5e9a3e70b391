#include "Engine/audio/MasterOutputMixer.h"

#include "Engine/audio/PlayerListener.h"

#include <algorithm>
#include <cstring>

MasterOutputMixer::MasterOutputMixer(const WaveFormat& format_)
    : format(format_), outputChannels(format_.channels)
{
}

void MasterOutputMixer::setFadeLength(int frames, bool linear)
{
    fadeLength = frames;
    if (frames > 0)
        curveTable.build(frames, linear);
}

int MasterOutputMixer::addSource(PlayerSource* source, PlayerListener* listener, PlayerBase* owner, float gain)
{
    if (!source)
        return -1;
    const WaveFormat* sourceFormat = source->getFormat();
    const int channels = sourceFormat ? sourceFormat->channels : outputChannels;
    const int sampleRate = static_cast<int>(sourceFormat ? sourceFormat->samplesPerSec : format.samplesPerSec);
    // The scratch buffer and the channel mapping cover mono and stereo sources only: a wider source
    // would render past the scratch.
    if (channels < 1 || channels > 2)
        return -1;
    QMutexLocker guard(&lock);
    const int id = nextId++;
    entries.push_back({source, listener, owner, gain, channels, sampleRate, id,
                       fadeLength >= 1 ? FadingIn : Playing, 0, false});
    return id;
}

void MasterOutputMixer::removeSource(int id, bool fade)
{
    QMutexLocker guard(&lock);
    for (MixerEntry& entry : entries) {
        if (entry.id != id || entry.fadeState == Finished)
            continue;
        if (fade && entry.fadeState != FadingOut && fadeLength > 0) {
            entry.fadeState = FadingOut;
            entry.fadePosition = 0;
        } else {
            entry.fadeState = Finished;
        }
        return;
    }
}

bool MasterOutputMixer::isActive(int id)
{
    QMutexLocker guard(&lock);
    return std::any_of(entries.begin(), entries.end(),
                       [id](const MixerEntry& entry) { return entry.id == id && entry.fadeState != Finished; });
}

int MasterOutputMixer::activeCount()
{
    QMutexLocker guard(&lock);
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const MixerEntry& entry) { return entry.fadeState != Finished; }));
}

bool MasterOutputMixer::render(float* buffer, unsigned sampleCount, unsigned frameCount)
{
    std::memset(buffer, 0, sampleCount * sizeof(float));
    QMutexLocker guard(&lock);
    if (scratch.size() < 2 * static_cast<size_t>(frameCount))
        scratch.resize(2 * static_cast<size_t>(frameCount));
    for (MixerEntry& entry : entries) {
        if (entry.fadeState != Finished)
            mix(entry, buffer, frameCount);
    }
    for (const MixerEntry& entry : entries) {
        if (entry.fadeState == Finished && entry.ended)
            entry.source->onStreamFinished(0);
    }
    // remove_if keeps the order of the others and, unlike stable_partition, needs no temporary
    // buffer; erasing keeps the capacity: no allocation on the audio thread.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const MixerEntry& entry) { return entry.fadeState == Finished; }),
                  entries.end());
    return true;
}

void MasterOutputMixer::mix(MixerEntry& entry, float* out, unsigned frames)
{
    float* samples = scratch.data();
    const unsigned sourceSamples = static_cast<unsigned>(entry.channels) * frames;
    const bool more = entry.source->render(samples, sourceSamples, frames);
    if (entry.listener && entry.listener->isListening())
        entry.listener->onPlayerData(entry.owner, samples, static_cast<int>(sourceSamples), static_cast<int>(frames));

    const float* curve = curveTable.values.data();
    const bool mono = entry.channels == 1;
    for (unsigned j = 0; j < frames && entry.fadeState != Finished; ++j) {
        float envelope = 1.0f;
        if (entry.fadeState == FadingIn) {
            if (entry.fadePosition < fadeLength) {
                envelope = curve[fadeLength + entry.fadePosition];
                ++entry.fadePosition;
            }
            if (entry.fadePosition >= fadeLength)
                entry.fadeState = Playing;
        } else if (entry.fadeState == FadingOut) {
            envelope = entry.fadePosition < fadeLength ? curve[entry.fadePosition] : 0.0f;
            ++entry.fadePosition;
            if (entry.fadePosition >= fadeLength)
                entry.fadeState = Finished;
        }
        const float x = envelope * entry.gain;
        const float left = mono ? samples[j] : samples[2 * j];
        const float right = mono ? samples[j] : samples[2 * j + 1];
        if (outputChannels == 1) {
            out[j] += x * (mono ? left : 0.5f * (left + right));
        } else {
            out[2 * j] += x * left;
            out[2 * j + 1] += x * right;
        }
    }
    if (!more) {
        entry.ended = true;
        entry.fadeState = Finished;
    }
}
