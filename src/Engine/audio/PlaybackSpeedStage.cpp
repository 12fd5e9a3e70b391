#include "Engine/audio/PlaybackSpeedStage.h"

#include "Engine/audio/AudioTimeStretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void PlaybackSpeedStage::prepare(int channelCount, int sampleRate, double speed)
{
    channels = std::max(1, channelCount);
    rate = sampleRate;
    stream.prepare(channels, rate, speed);
}

bool PlaybackSpeedStage::fits(int channelCount, int sampleRate, double speed) const
{
    return channels == std::max(1, channelCount) && rate == sampleRate && stream.fits(speed);
}

void PlaybackSpeedStage::start(double speed, bool keepPitch)
{
    stream.reset(speed, keepPitch);
}

void PlaybackSpeedStage::changeSpeed(double speed, bool keepPitch)
{
    stream.restart(speed, keepPitch);
}

int PlaybackSpeedStage::maxOutputFrames(int innerFrames) const
{
    const double frames = double(std::max(innerFrames, 0)) + double(stream.getCapacity() + pieceFrames);
    return int(std::ceil(frames / stream.getSpeed())) + pieceFrames;
}

bool PlaybackSpeedStage::render(float* buffer, unsigned sampleCount, unsigned frameCount)
{
    (void)frameCount;
    const int frames = int(sampleCount / unsigned(channels));
    int done = 0;
    while (done < frames) {
        done += stream.produce(buffer + size_t(done) * size_t(channels), frames - done);
        if (done >= frames || stream.finished())
            break;
        int room = 0;
        float* space = stream.inputSpace(room);
        const int n = std::min(room, pieceFrames);
        if (n <= 0)
            break;
        // The inner source's last buffer ends the input; what the stream holds still plays.
        const bool more = inner->render(space, unsigned(n * channels), unsigned(n));
        stream.inputWritten(n, !more);
    }
    std::fill(buffer + size_t(done) * size_t(channels), buffer + sampleCount, 0.0f);
    return !stream.finished();
}
