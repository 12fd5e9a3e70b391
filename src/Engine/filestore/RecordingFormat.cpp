#include "Engine/filestore/RecordingFormat.h"

#include <sndfile.h>

namespace RecordingFormatDetail {

bool isFloatDevice(int bitDepthType)
{
    return bitDepthType == RecordingFormat::BitDepth24 ||
           bitDepthType == RecordingFormat::BitDepthFloat32;
}

// True for the pairs that store the same input channel and differ only in keeping the other one.
bool isEggSwap(int a, int b)
{
    auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(RecordingFormat::StereoLeft, RecordingFormat::AudioLeftEggRight) ||
           pair(RecordingFormat::StereoRight, RecordingFormat::AudioRightEggLeft);
}

} // namespace RecordingFormatDetail

void RecordingFormat::set(int rate, int bitDepth, int channelCount, int inputFormat)
{
    sampleRate = rate;
    bitDepthType = bitDepth;
    channels = channelCount;
    if (channelCount == 0)
        inputChannelFormat = inputFormat;
    else if (channelCount == 1)
        inputChannelFormat = (inputFormat == StereoLeft || inputFormat == StereoRight) ? inputFormat : Mono;
    else
        inputChannelFormat =
            (inputFormat == AudioLeftEggRight || inputFormat == AudioRightEggLeft) ? inputFormat : Stereo;
}

void RecordingFormat::setMono()
{
    channels = 1;
    channelFormat = Mono;
    inputChannelFormat = Mono;
}

void RecordingFormat::setStereo()
{
    channels = 2;
    channelFormat = Stereo;
    inputChannelFormat = Stereo;
}

bool RecordingFormat::setChannelFormat(int format)
{
    const int old = channelFormat;
    channelFormat = format;
    return old != format && !RecordingFormatDetail::isEggSwap(old, format);
}

int RecordingFormat::getChannelCount() const
{
    return inputChannelFormat == Mono ? 1 : 2;
}

int RecordingFormat::getBytesPerFrame() const
{
    return getChannelCount() * (RecordingFormatDetail::isFloatDevice(bitDepthType) ? 4 : 2);
}

unsigned long RecordingFormat::getPortAudioSampleFormat() const
{
    return RecordingFormatDetail::isFloatDevice(bitDepthType) ? 0x1ul /* paFloat32 */
                                                              : 0x8ul /* paInt16 */;
}

unsigned long RecordingFormat::getRtAudioFormat() const
{
    return RecordingFormatDetail::isFloatDevice(bitDepthType) ? 0x10ul /* RTAUDIO_FLOAT32 */
                                                              : 0x2ul /* RTAUDIO_SINT16 */;
}

int RecordingFormat::getChannelSelection() const
{
    if (channels == 0)
        return 7;
    if (channels == 1)
        return 0;
    switch (channelFormat) {
    case StereoLeft:
    case AudioLeftEggRight: return 2;
    case StereoRight:
    case AudioRightEggLeft: return 3;
    default: return 1;
    }
}

int RecordingFormat::getAudioChannelCount() const
{
    if (channels < 2)
        return channels;
    return (channelFormat >= StereoLeft && channelFormat <= AudioRightEggLeft) ? 1 : 2;
}

int RecordingFormat::getBytesPerSecond() const
{
    return sampleRate * channels * bytesForBitDepth(bitDepthType);
}

SF_INFO RecordingFormat::toSfInfo() const
{
    SF_INFO info{};
    info.frames = 0;
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = wavFormatForBitDepth(bitDepthType);
    info.sections = 0;
    info.seekable = 0;
    return info;
}

const char* bitDepthName(int bitDepthType)
{
    switch (bitDepthType) {
    case RecordingFormat::BitDepth16: return "16-bit";
    case RecordingFormat::BitDepth24: return "24-bit";
    case RecordingFormat::BitDepthFloat32: return "32-bit-float";
    default: return "unknown bitdepth";
    }
}

int bitsForBitDepth(int bitDepthType)
{
    switch (bitDepthType) {
    case RecordingFormat::BitDepth24: return 24;
    case RecordingFormat::BitDepthFloat32: return 32;
    default: return 16;
    }
}

int bytesForBitDepth(int bitDepthType)
{
    return bitsForBitDepth(bitDepthType) / 8;
}

int wavFormatForBitDepth(int bitDepthType)
{
    switch (bitDepthType) {
    case RecordingFormat::BitDepth24: return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    case RecordingFormat::BitDepthFloat32: return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    default: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    }
}

int bitDepthFromBits(int bits)
{
    if (bits == 32)
        return RecordingFormat::BitDepthFloat32;
    if (bits == 24)
        return RecordingFormat::BitDepth24;
    return RecordingFormat::BitDepth16;
}

const char* channelFormatName(int channelFormat)
{
    switch (channelFormat) {
    case RecordingFormat::Mono: return "Mono";
    case RecordingFormat::Stereo: return "Stereo";
    case RecordingFormat::StereoLeft: return "StereoLeft";
    case RecordingFormat::StereoRight: return "StereoRight";
    case RecordingFormat::AudioLeftEggRight: return "AudioLeftEggRight";
    case RecordingFormat::AudioRightEggLeft: return "AudioRightEggLeft";
    default: return "unknown channelformat";
    }
}

int audioChannelMask(int channelFormat)
{
    switch (channelFormat) {
    case RecordingFormat::StereoLeft:
    case RecordingFormat::AudioLeftEggRight: return 1;
    case RecordingFormat::StereoRight:
    case RecordingFormat::AudioRightEggLeft: return 2;
    default: return 3;
    }
}

int mirroredChannelFormat(int channelFormat)
{
    switch (channelFormat) {
    case RecordingFormat::Stereo: return RecordingFormat::Stereo;
    case RecordingFormat::StereoLeft: return RecordingFormat::StereoRight;
    case RecordingFormat::StereoRight: return RecordingFormat::StereoLeft;
    case RecordingFormat::AudioLeftEggRight: return RecordingFormat::AudioRightEggLeft;
    case RecordingFormat::AudioRightEggLeft: return RecordingFormat::AudioLeftEggRight;
    default: return RecordingFormat::Mono;
    }
}

int channelCountFor(bool stereo)
{
    return stereo ? 2 : 1;
}

int channelFormatFromMask(int mask, bool egg)
{
    switch (mask & 3) {
    case 1: return egg ? RecordingFormat::AudioLeftEggRight : RecordingFormat::StereoLeft;
    case 2: return egg ? RecordingFormat::AudioRightEggLeft : RecordingFormat::StereoRight;
    default: return RecordingFormat::Stereo;
    }
}
