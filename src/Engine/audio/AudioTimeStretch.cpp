#include "Engine/audio/AudioTimeStretch.h"

#include <algorithm>
#include <cmath>

namespace AudioTimeStretchDetail {

size_t outputFrames(int frames, double speed)
{
    return frames > 0 ? static_cast<size_t>(std::llround(frames / speed)) : 0;
}

// The mono mix the search compares; silence beyond the ends.
struct MonoView
{
    std::vector<float> mono;
    float at(long i) const { return i >= 0 && i < long(mono.size()) ? mono[size_t(i)] : 0.0f; }
};

// How well the window at `candidate` continues the one at `natural` (normalised cross-correlation
// over every `step`-th sample).
double similarity(const MonoView& view, long natural, long candidate, int length, int step)
{
    double cross = 0.0;
    double energy = 0.0;
    for (int i = 0; i < length; i += step) {
        const double c = view.at(candidate + i);
        cross += double(view.at(natural + i)) * c;
        energy += c * c;
    }
    return energy > 0.0 ? cross / std::sqrt(energy) : 0.0;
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

    const int window = std::max(2, int(rate * 0.04) / 2 * 2);
    const int hop = window / 2;
    const int tolerance = std::max(1, int(rate * 0.01));
    // A periodic Hann window: its copies at half-window hops add up to one.
    std::vector<float> taper(static_cast<size_t>(window));
    for (int i = 0; i < window; ++i)
        taper[size_t(i)] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * i / window));

    MonoView view;
    view.mono.resize(size_t(frames));
    for (int f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += samples[size_t(f) * size_t(channels) + size_t(c)];
        view.mono[size_t(f)] = sum;
    }

    std::vector<float> out(outFrames * size_t(channels), 0.0f);
    std::vector<float> weight(outFrames, 0.0f);
    long previous = 0; // where the last window was taken from
    for (size_t outStart = 0, k = 0; outStart < outFrames; outStart += size_t(hop), ++k) {
        const long nominal = std::lround(double(outStart) * speed);
        long chosen = nominal;
        if (k > 0) {
            // The natural continuation of the previous window lies a hop after it: search near the
            // nominal place for the stretch that resembles it most (coarse, then refined).
            const long natural = previous + hop;
            const int step = std::max(1, window / 480);
            double best = -1e300;
            for (long d = -tolerance; d <= tolerance; d += 2) {
                const double s = similarity(view, natural, nominal + d, window, step);
                if (s > best) {
                    best = s;
                    chosen = nominal + d;
                }
            }
            const long coarse = chosen;
            for (long d = -1; d <= 1; d += 2) {
                const double s = similarity(view, natural, coarse + d, window, step);
                if (s > best) {
                    best = s;
                    chosen = coarse + d;
                }
            }
        }
        previous = chosen;
        for (int i = 0; i < window && outStart + size_t(i) < outFrames; ++i) {
            const long from = chosen + i;
            const size_t to = outStart + size_t(i);
            weight[to] += taper[size_t(i)];
            if (from < 0 || from >= frames)
                continue;
            for (int c = 0; c < channels; ++c)
                out[to * size_t(channels) + size_t(c)] +=
                    taper[size_t(i)] * samples[size_t(from) * size_t(channels) + size_t(c)];
        }
    }
    // The first half window has only one window over it: divide by what covered each frame.
    for (size_t f = 0; f < outFrames; ++f)
        if (weight[f] > 1e-3f)
            for (int c = 0; c < channels; ++c)
                out[f * size_t(channels) + size_t(c)] /= weight[f];
    return out;
}

std::vector<float> AudioTimeStretch::varispeed(const std::vector<float>& samples, int frames, int channels,
                                               double speed)
{
    speed = usableSpeed(speed);
    const size_t outFrames = outputFrames(frames, speed);
    if (channels <= 0)
        return {};
    std::vector<float> out(outFrames * size_t(channels), 0.0f);
    for (size_t f = 0; f < outFrames; ++f) {
        const double position = double(f) * speed;
        const long i = long(position);
        const float t = float(position - double(i));
        for (int c = 0; c < channels; ++c) {
            const float a = i < frames ? samples[size_t(i) * size_t(channels) + size_t(c)] : 0.0f;
            const float b = i + 1 < frames ? samples[size_t(i + 1) * size_t(channels) + size_t(c)] : a;
            out[f * size_t(channels) + size_t(c)] = a + (b - a) * t;
        }
    }
    return out;
}
