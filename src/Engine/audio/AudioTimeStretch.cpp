#include "Engine/audio/AudioTimeStretch.h"

#include "Engine/audio/AudioTimeStretchStream.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace AudioTimeStretchDetail {

size_t outputFrames(int frames, double speed)
{
    return frames > 0 ? static_cast<size_t>(std::llround(frames / speed)) : 0;
}

// The whole input through a stream, in the pieces the stream has room for.
std::vector<float> renderThroughStream(const std::vector<float>& samples, int frames, int channels, int rate,
                                       double speed, bool keepPitch)
{
    const size_t outFrames = outputFrames(frames, speed);
    std::vector<float> out(outFrames * size_t(channels), 0.0f);
    AudioTimeStretchStream stream;
    stream.prepare(channels, rate, speed);
    stream.reset(speed, keepPitch);
    size_t done = 0;
    int fed = 0;
    while (done < outFrames) {
        const int want = int(std::min<size_t>(outFrames - done, INT_MAX));
        done += size_t(stream.produce(out.data() + done * size_t(channels), want));
        if (done >= outFrames || stream.finished())
            break;
        int room = 0;
        float* space = stream.inputSpace(room);
        if (room <= 0)
            break;
        const int n = std::min(room, frames - fed);
        std::copy_n(samples.data() + size_t(fed) * size_t(channels), size_t(n) * size_t(channels), space);
        fed += n;
        stream.inputWritten(n, fed >= frames);
    }
    return out;
}

} // namespace AudioTimeStretchDetail

using namespace AudioTimeStretchDetail;

double AudioTimeStretch::usableSpeed(double speed)
{
    return std::isfinite(speed) && speed > 0.0 ? speed : 1.0;
}

std::vector<float> AudioTimeStretch::stretch(const std::vector<float>& samples, int frames, int channels, int rate,
                                             double speed)
{
    speed = usableSpeed(speed);
    const size_t outFrames = outputFrames(frames, speed);
    if (channels <= 0 || rate <= 0 || outFrames == 0)
        return std::vector<float>(outFrames * size_t(std::max(channels, 0)), 0.0f);
    return renderThroughStream(samples, frames, channels, rate, speed, true);
}

std::vector<float> AudioTimeStretch::varispeed(const std::vector<float>& samples, int frames, int channels,
                                               double speed)
{
    speed = usableSpeed(speed);
    if (channels <= 0)
        return {};
    if (outputFrames(frames, speed) == 0)
        return {};
    return renderThroughStream(samples, frames, channels, 0, speed, false);
}
