#pragma once
// AudioTimeStretch: interleaved audio played at another speed, rendered offline, as the "what you
// hear" export needs it (through an AudioTimeStretchStream, the one playback plays through). `stretch` keeps the pitch (waveform-similarity overlap-add: 40 ms Hann
// windows at half-window output hops, each taken where it best continues the previous one within
// 10 ms of its nominal place); `varispeed` plays the samples faster or slower like tape, pitch
// and all (linear interpolation). Both answer round(frames / speed) frames.
//
// Threads: pure functions.
#include <vector>

namespace AudioTimeStretch {

/// The speed as a usable factor: non-finite or non-positive speeds count as 1.
double usableSpeed(double speed);

/// `frames` frames of `channels` interleaved samples at `rate` Hz played at `speed`, pitch kept.
std::vector<float> stretch(const std::vector<float>& samples, int frames, int channels, int rate, double speed);

/// The same played at `speed` like tape: the pitch follows the speed.
std::vector<float> varispeed(const std::vector<float>& samples, int frames, int channels, double speed);

} // namespace AudioTimeStretch
