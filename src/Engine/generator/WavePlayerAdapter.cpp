#include "Engine/generator/WavePlayerAdapter.h"

#include "Engine/audio/PlayerBase.h"
#include "platform/vector/VectorOps.h"

#include <QMutexLocker>

namespace WavePlayerAdapterDetail {

// The stream of a source without voices is kept open this long, so quick successive tones reuse it.
constexpr int silentSeconds = 12;

} // namespace WavePlayerAdapterDetail

WavePlayerAdapter::WavePlayerAdapter(PlayerBase* player, QBasicMutex* mutex, int sampleRate)
    : player(player), mutex(mutex)
{
    synth.setup(static_cast<float>(sampleRate), false, 1.0f);
    setFormat(sampleRate, 250, 1);
    if (player)
        player->setSource(this);
}

void WavePlayerAdapter::setFormat(int sampleRate, int latencyMs, int channels)
{
    {
        QMutexLocker guard(mutex);
        format = WaveFormat(static_cast<uint16_t>(channels), static_cast<uint64_t>(sampleRate), 32);
        const bool stereo = channels > 1;
        const bool rebuild = static_cast<float>(sampleRate) != synth.getSampleRate() || stereo != synth.isStereo();
        if (rebuild)
            synth.setup(static_cast<float>(sampleRate), stereo, 1.0f);
        if (latencyMs == preferredLatency && !rebuild)
            return;
        preferredLatency = latencyMs;
    }
    if (player)
        player->stop(true);
}

bool WavePlayerAdapter::getSamples(float* buffer, unsigned sampleCount, unsigned long frameCount)
{
    (void)frameCount;
    const int channels = synth.isStereo() ? 2 : 1;
    const int frames = static_cast<int>(sampleCount) / channels;
    const bool sounding = synth.render(buffer, frames);
    if (gain < 1.0f)
        vec::mulC(buffer, gain, static_cast<int>(sampleCount));
    if (sounding)
        return true;
    const int limit = static_cast<int>(synth.getSampleRate()) * channels * WavePlayerAdapterDetail::silentSeconds;
    if (silentSamples <= limit) // stops counting once past the limit, so it never overflows
        silentSamples += static_cast<int>(sampleCount);
    return silentSamples <= limit;
}

bool WavePlayerAdapter::render(float* buffer, unsigned sampleCount, unsigned frameCount)
{
    return getSamples(buffer, sampleCount, frameCount);
}

void WavePlayerAdapter::startIfSounding(bool sounding)
{
    if (sounding && player)
        player->start(true);
}

void WavePlayerAdapter::setTones(const std::vector<Tone>& tones)
{
    bool sounding = false;
    {
        QMutexLocker guard(mutex);
        synth.setTones(tones, toneGlideActive);
        sounding = synth.voiceCount() > 0;
        // Reset under the mutex: the audio thread counts the silence.
        if (sounding) {
            silentSamples = 0;
            if (player)
                player->setSourceHasMore(true);
        }
    }
    startIfSounding(sounding);
}

void WavePlayerAdapter::stopAll(bool immediate)
{
    {
        QMutexLocker guard(mutex);
        synth.stopAll(immediate);
    }
    if (immediate && player)
        player->stop(true);
}

void WavePlayerAdapter::playTone(const Tone& tone)
{
    bool sounding = false;
    {
        QMutexLocker guard(mutex);
        synth.playTone(tone);
        sounding = synth.voiceCount() > 0;
        if (sounding) {
            silentSamples = 0;
            if (player)
                player->setSourceHasMore(true);
        }
    }
    // A restarted voice is heard only through a running stream (it may have closed after a
    // silence or a format change).
    startIfSounding(sounding);
}

void WavePlayerAdapter::setLevel(float newGain)
{
    QMutexLocker guard(mutex);
    gain = newGain;
    TonePlayer::setLevel(newGain);
}
