#include "Engine/generator/SoundFilePlayer.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "platform/vector/VectorOps.h"

#include <QMutexLocker>

#include <algorithm>
#include <chrono>
#include <thread>

SoundFilePlayer::SoundFilePlayer(DeviceOptionsManager* owner, const char* path)
    : SoundFilePlayer(path,
                      [owner](QBasicMutex* lock) { return DeviceOptionsManager::createPlayer(owner, lock, 4, 0); })
{
}

SoundFilePlayer::SoundFilePlayer(const char* path, const PlayerFactory& factory) : player(factory(&mutex))
{
    if (player)
        player->setSource(this);
    if (path)
        open(path);
}

SoundFilePlayer::~SoundFilePlayer()
{
    player.reset();
    file.close(true);
}

bool SoundFilePlayer::open(const char* path)
{
    file.resetInfo();
    if (!file.open(path, SFM_READ) || file.info.channels <= 0 || file.info.samplerate <= 0) {
        file.close(true);
        return false;
    }
    const std::size_t capacity = static_cast<std::size_t>(file.info.samplerate) *
                                 static_cast<std::size_t>(file.info.channels) * ringSeconds;
    {
        QMutexLocker guard(&mutex);
        format = WaveFormat(static_cast<uint16_t>(file.info.channels), static_cast<uint64_t>(file.info.samplerate), 32);
        ring.assign(capacity, 0.0f);
        ringRead = 0;
        ringCount = 0;
        fileEnded = false;
    }
    staging.resize(capacity);
    fillAhead();
    return true;
}

void SoundFilePlayer::fillAhead()
{
    if (!file.isOpen())
        return;
    const std::size_t channels = static_cast<std::size_t>(file.info.channels);
    std::size_t room = 0;
    {
        QMutexLocker guard(&mutex);
        if (fileEnded)
            return;
        room = (ring.size() - ringCount) / channels;
    }
    if (room == 0)
        return;
    // Only this thread adds to the ring, so the room cannot shrink while the file is read.
    const sf_count_t frames = file.readf_float(staging.data(), static_cast<sf_count_t>(room));
    const std::size_t samples = static_cast<std::size_t>(std::max<sf_count_t>(frames, 0)) * channels;
    QMutexLocker guard(&mutex);
    std::size_t write = (ringRead + ringCount) % ring.size();
    for (std::size_t i = 0; i < samples;) {
        const std::size_t piece = std::min(samples - i, ring.size() - write);
        std::copy_n(staging.data() + i, piece, ring.data() + write);
        i += piece;
        write = (write + piece) % ring.size();
    }
    ringCount += samples;
    if (frames < static_cast<sf_count_t>(room))
        fileEnded = true;
}

void SoundFilePlayer::playAndWait()
{
    if (!file.isOpen() || !player)
        return;
    player->start(true);
    // A device that never pulls (or never reports its end) must not hold the caller forever: the
    // wait ends after the file's length and a grace period, and the stream is stopped.
    const double seconds = file.info.samplerate > 0 ? double(file.info.frames) / file.info.samplerate : 0.0;
    const auto deadline = std::chrono::steady_clock::now()
                          + std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0) + waitGraceMs);
    while (player->isActive(true)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            player->stop(true);
            return;
        }
        fillAhead();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

bool SoundFilePlayer::getSamples(float* buffer, unsigned sampleCount, unsigned long frameCount)
{
    (void)frameCount;
    const std::size_t channels = std::max<std::size_t>(1, format.channels);
    const std::size_t wanted = sampleCount / channels * channels;
    const std::size_t take = std::min(wanted, ringCount);
    for (std::size_t i = 0; i < take;) {
        const std::size_t piece = std::min(take - i, ring.size() - ringRead);
        vec::copy(ring.data() + ringRead, buffer + i, static_cast<int>(piece));
        i += piece;
        ringRead = (ringRead + piece) % ring.size();
    }
    ringCount -= take;
    if (take < sampleCount)
        vec::zero(buffer + take, static_cast<int>(sampleCount - take));
    if (take == wanted && wanted == sampleCount)
        return true;
    return !fileEnded; // a short block at the end of the file ends the stream
}

bool SoundFilePlayer::render(float* buffer, unsigned sampleCount, unsigned frameCount)
{
    return getSamples(buffer, sampleCount, frameCount);
}
