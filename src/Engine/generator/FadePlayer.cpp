#include "Engine/generator/FadePlayer.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"

#include <QMutexLocker>

#include <chrono>
#include <cmath>
#include <thread>

FadePlayer::FadePlayer(DeviceOptionsManager* owner, PlaybackDataSource* dataSource, int playerType,
                       PlaybackControllerListener* listener)
    : FadePlayer(owner, dataSource, listener, [owner, playerType](QBasicMutex* lock) {
          return DeviceOptionsManager::createPlayer(owner, lock, playerType, 0);
      })
{
}

FadePlayer::FadePlayer(DeviceOptionsManager* owner, PlaybackDataSource* dataSource,
                       PlaybackControllerListener* listener, const PlayerFactory& factory)
    : owner(owner), dataSource(dataSource), fadeController(listener), player(factory(&mutex))
{
    fadeController.setSource(dataSource);
    if (player)
        player->setSource(&fadeController);
}

FadePlayer::~FadePlayer()
{
    player.reset();
}

int FadePlayer::outputRate() const
{
    return owner ? owner->waveGeneratorSamplingRate2 : sampleRate;
}

int FadePlayer::formatParameter() const
{
    return owner ? owner->waveGeneratorLatency : 0;
}

void FadePlayer::applySampleRate(int rate)
{
    sampleRate = rate;
    fadeController.setFormat(WaveFormat(1, static_cast<uint64_t>(rate), 32), formatParameter(), 512);
}

void FadePlayer::stopAndWait()
{
    if (!player)
        return;
    player->stop(true);
    // Stopping again on every poll: a start on another thread may have opened a new stream.
    while (player->isActive(true)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        player->stop(true);
    }
}

void FadePlayer::setSampleRate(int rate)
{
    // The rate is taken only while no stream runs at another rate; a stream that a start on
    // another thread opened meanwhile is stopped again.
    for (;;) {
        {
            QMutexLocker guard(&mutex);
            if (rate == sampleRate || !player || !player->isActive(false)) {
                applySampleRate(rate);
                return;
            }
        }
        stopAndWait();
    }
}

void FadePlayer::start(int fadeInMs, int frameCount)
{
    const int rate = outputRate();
    // The stream was opened for another rate: it has to close first. Stopping takes the mutex
    // that the caller holds, so it is released meanwhile.
    while (rate != sampleRate && player && player->isActive(false)) {
        mutex.unlock();
        stopAndWait();
        mutex.lock();
    }
    applySampleRate(rate);
    fadeController.setFadeLength(static_cast<int>(std::lround(static_cast<double>(rate) * fadeInMs / 1000.0)), false);
    if (frameCount > 0)
        fadeController.setSelection(0, frameCount);
    fadeController.setFileLength(2147483647);
    fadeController.setLoop(true);
    fadeController.setPlainLoop(true);
    fadeController.reset(true);
    if (player) {
        player->setSource(&fadeController);
        player->start(false);
    }
}

void FadePlayer::stopWithFade(bool keepOpen)
{
    QMutexLocker guard(&mutex);
    const int frames = fadeController.queueFadeOutAndStop();
    const int channels = fadeController.getWaveFormat().channels;
    const int silence = keepOpen ? channels * sampleRate * 10 : 0;
    const int samples = frames * channels;
    if (samples + silence > 0) {
        float* buffer = fadeBuffer.prepare(static_cast<unsigned>(samples), silence);
        if (samples > 0)
            fadeController.render(buffer, static_cast<unsigned>(samples), static_cast<unsigned>(frames));
        if (player)
            player->setSource(&fadeBuffer);
    }
    if (!keepOpen)
        fadeBuffer.clearSilence();
}

void FadePlayer::stop()
{
    fadeController.seekWithFade(0, -1, 0);
}

void FadePlayer::setGain(float gain)
{
    fadeController.setGain(gain);
}
