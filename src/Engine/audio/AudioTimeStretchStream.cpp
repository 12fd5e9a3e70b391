#include "Engine/audio/AudioTimeStretchStream.h"

#include "Engine/audio/AudioTimeStretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void AudioTimeStretchStream::prepare(int channelCount, int rate, double fastest)
{
    channels = std::max(1, channelCount);
    // 40 ms windows at half-window hops, each placed within 10 ms of its nominal place.
    window = std::max(2, int(rate * 0.04) / 2 * 2);
    hop = window / 2;
    tolerance = std::max(1, int(rate * 0.01));
    step = std::max(1, window / 480);
    maxSpeed = std::max(4.0, AudioTimeStretch::usableSpeed(fastest));
    // The input one window needs (its search range, a hop's advance, the previous window's
    // continuation), twice over, and room for the pieces that come in.
    capacity = 2 * (int(std::ceil(hop * maxSpeed)) + window + hop + 2 * tolerance + 16) + 1024;
    // A periodic Hann window: its copies at half-window hops add up to one.
    taper.assign(size_t(window), 0.0f);
    for (int i = 0; i < window; ++i)
        taper[size_t(i)] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * i / window));
    input.assign(size_t(capacity) * size_t(channels), 0.0f);
    mono.assign(size_t(capacity), 0.0f);
    sum.assign(size_t(window) * size_t(channels), 0.0f);
    weight.assign(size_t(window), 0.0f);
    hopOut.assign(size_t(hop) * size_t(channels), 0.0f);
    reset(1.0, true);
}

bool AudioTimeStretchStream::fits(double value) const
{
    return AudioTimeStretch::usableSpeed(value) <= maxSpeed && capacity > 0;
}

void AudioTimeStretchStream::reset(double value, bool pitch)
{
    inBase = 0;
    inCount = 0;
    ended = false;
    totalIn = 0;
    restart(value, pitch);
}

void AudioTimeStretchStream::restart(double value, bool pitch)
{
    const int64_t from = std::clamp(nextInputFrame(), inBase, available());
    dropInputBefore(from);
    // The input kept is the new stream's beginning.
    inBase = 0;
    if (ended)
        totalIn = std::max<int64_t>(0, totalIn - from);
    speed = std::min(AudioTimeStretch::usableSpeed(value), maxSpeed);
    keepPitch = pitch;
    keepFrom = 0;
    outPos = 0;
    hopIndex = 0;
    previous = 0;
    std::fill(sum.begin(), sum.end(), 0.0f);
    std::fill(weight.begin(), weight.end(), 0.0f);
    hopOutRead = 0;
    hopOutCount = 0;
}

int64_t AudioTimeStretchStream::nextInputFrame() const
{
    if (!keepPitch)
        return int64_t(double(outPos) * speed);
    // The half hop under way comes from the first half of the last window.
    return previous + hopOutRead;
}

int64_t AudioTimeStretchStream::heldInputFrames() const
{
    return std::max<int64_t>(0, available() - nextInputFrame());
}

int64_t AudioTimeStretchStream::outputLimit() const
{
    // Rounding is monotonic: what the input so far gives is a lower bound of the final length.
    const int64_t frames = ended ? totalIn : available();
    return frames > 0 ? std::llround(double(frames) / speed) : 0;
}

bool AudioTimeStretchStream::finished() const
{
    return ended && outPos >= outputLimit();
}

float AudioTimeStretchStream::monoAt(int64_t frame) const
{
    const int64_t i = frame - inBase;
    return frame >= 0 && i >= 0 && i < inCount ? mono[size_t(i)] : 0.0f;
}

float AudioTimeStretchStream::sampleAt(int64_t frame, int channel) const
{
    const int64_t i = frame - inBase;
    return frame >= 0 && i >= 0 && i < inCount ? input[size_t(i) * size_t(channels) + size_t(channel)] : 0.0f;
}

void AudioTimeStretchStream::dropInputBefore(int64_t frame)
{
    const int64_t n = std::clamp<int64_t>(frame - inBase, 0, inCount);
    if (n == 0)
        return;
    const int64_t rest = inCount - n;
    std::memmove(input.data(), input.data() + size_t(n) * size_t(channels),
                 sizeof(float) * size_t(rest) * size_t(channels));
    std::memmove(mono.data(), mono.data() + size_t(n), sizeof(float) * size_t(rest));
    inBase += n;
    inCount = rest;
}

float* AudioTimeStretchStream::inputSpace(int& room)
{
    if (capacity - inCount < capacity / 4)
        dropInputBefore(keepFrom);
    room = ended ? 0 : int(capacity - inCount);
    return input.data() + size_t(inCount) * size_t(channels);
}

void AudioTimeStretchStream::inputWritten(int frames, bool last)
{
    frames = std::clamp(frames, 0, int(capacity - inCount));
    for (int64_t f = inCount; f < inCount + frames; ++f) {
        float s = 0.0f;
        for (int c = 0; c < channels; ++c)
            s += input[size_t(f) * size_t(channels) + size_t(c)];
        mono[size_t(f)] = s;
    }
    inCount += frames;
    if (last && !ended) {
        ended = true;
        totalIn = available();
    }
}

// How well the window at `candidate` continues the one at `natural` (normalised cross-correlation
// over every `step`-th sample).
double AudioTimeStretchStream::similarity(int64_t natural, int64_t candidate) const
{
    double cross = 0.0;
    double energy = 0.0;
    for (int i = 0; i < window; i += step) {
        const double c = monoAt(candidate + i);
        cross += double(monoAt(natural + i)) * c;
        energy += c * c;
    }
    return energy > 0.0 ? cross / std::sqrt(energy) : 0.0;
}

bool AudioTimeStretchStream::stretchHop()
{
    const int64_t outStart = hopIndex * hop;
    const int64_t nominal = int64_t(std::llround(double(outStart) * speed));
    const int64_t need = hopIndex == 0 ? nominal + window
                                       : std::max(previous + hop + window, nominal + tolerance + 2 + window);
    if (!ended && available() < need)
        return false;
    int64_t chosen = nominal;
    if (hopIndex > 0) {
        // The natural continuation of the previous window lies a hop after it: search near the
        // nominal place for the stretch that resembles it most (coarse, then refined).
        const int64_t natural = previous + hop;
        double best = -1e300;
        for (int64_t d = -tolerance; d <= tolerance; d += 2) {
            const double s = similarity(natural, nominal + d);
            if (s > best) {
                best = s;
                chosen = nominal + d;
            }
        }
        const int64_t coarse = chosen;
        for (int64_t d = -1; d <= 1; d += 2) {
            const double s = similarity(natural, coarse + d);
            if (s > best) {
                best = s;
                chosen = coarse + d;
            }
        }
    }
    previous = chosen;
    for (int i = 0; i < window; ++i) {
        weight[size_t(i)] += taper[size_t(i)];
        const int64_t from = chosen + i;
        if (from < 0 || (ended && from >= totalIn))
            continue;
        for (int c = 0; c < channels; ++c)
            sum[size_t(i) * size_t(channels) + size_t(c)] += taper[size_t(i)] * sampleAt(from, c);
    }
    // The first half of the sum has all its windows now. The very first half window has only one
    // over it: divide by what covered each frame.
    for (int f = 0; f < hop; ++f) {
        const float w = weight[size_t(f)];
        for (int c = 0; c < channels; ++c) {
            const float v = sum[size_t(f) * size_t(channels) + size_t(c)];
            hopOut[size_t(f) * size_t(channels) + size_t(c)] = w > 1e-3f ? v / w : v;
        }
    }
    const size_t half = size_t(hop) * size_t(channels);
    std::copy(sum.begin() + long(half), sum.end(), sum.begin());
    std::fill(sum.begin() + long(half), sum.end(), 0.0f);
    std::copy(weight.begin() + hop, weight.end(), weight.begin());
    std::fill(weight.begin() + hop, weight.end(), 0.0f);
    hopOutRead = 0;
    hopOutCount = hop;
    ++hopIndex;
    keepFrom = std::min<int64_t>(previous + hop, std::llround(double(hopIndex * hop) * speed) - tolerance - 1);
    return true;
}

int AudioTimeStretchStream::produce(float* out, int frames)
{
    int n = 0;
    while (n < frames) {
        const int64_t limit = outputLimit();
        if (outPos >= limit)
            break;
        if (keepPitch) {
            if (hopOutRead >= hopOutCount) {
                if (!stretchHop())
                    break;
                continue;
            }
            const int m = int(std::min<int64_t>({frames - n, hopOutCount - hopOutRead, limit - outPos}));
            std::memcpy(out + size_t(n) * size_t(channels), hopOut.data() + size_t(hopOutRead) * size_t(channels),
                        sizeof(float) * size_t(m) * size_t(channels));
            n += m;
            hopOutRead += m;
            outPos += m;
            continue;
        }
        // Like tape: linear interpolation between the two frames around the position.
        bool short_ = false;
        for (; n < frames && outPos < limit; ++n, ++outPos) {
            const double position = double(outPos) * speed;
            const int64_t i = int64_t(position);
            if (!ended && i + 1 >= available()) {
                short_ = true;
                break;
            }
            const float t = float(position - double(i));
            const bool hasA = !ended || i < totalIn;
            const bool hasB = !ended || i + 1 < totalIn;
            for (int c = 0; c < channels; ++c) {
                const float a = hasA ? sampleAt(i, c) : 0.0f;
                const float b = hasB ? sampleAt(i + 1, c) : a;
                out[size_t(n) * size_t(channels) + size_t(c)] = a + (b - a) * t;
            }
        }
        keepFrom = int64_t(double(outPos) * speed);
        if (short_)
            break;
    }
    return n;
}
