#pragma once
// WaveFormat: the format every played source reports to its output player -- sample rate,
// interleaved channel count and bits per sample (32 for the float sources of the generator).
//
// A plain value type; the default value is all zero ("no format"). No locking: its owners lock.

#include <cstdint>
#include <string>

struct WaveFormat
{
    uint64_t samplesPerSec = 0; ///< sample rate in Hz
    uint16_t channels = 0;      ///< interleaved channels per frame
    uint16_t bitsPerSample = 0; ///< 32 for 32-bit float samples, 24 or 16 for integer samples

    WaveFormat() = default;
    /// Note the argument order: channels first, then the rate.
    WaveFormat(uint16_t channelCount, uint64_t sampleRate, uint16_t bits)
        : samplesPerSec(sampleRate), channels(channelCount), bitsPerSample(bits)
    {
    }

    /// "Channels: n\nSamplesPerSec: n\nBitsPerSample: n\n" (for the log).
    std::string toString() const;

    /// PortAudio sample format code: 32 bits paFloat32 (1), 24 bits paInt24 (4), else paInt16 (8).
    unsigned long getPortAudioSampleFormat() const;
    /// RtAudio format code: 32 bits RTAUDIO_FLOAT32 (0x10), 24 bits RTAUDIO_SINT24 (4),
    /// else RTAUDIO_SINT16 (2).
    unsigned long getRtAudioFormat() const;
};
