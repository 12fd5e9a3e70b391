#include "Engine/filestore/WaveFormat.h"

namespace WaveFormatCodes {
// The numeric codes of the two device libraries, so this header needs neither of them.
constexpr unsigned long kPaFloat32 = 0x1;
constexpr unsigned long kPaInt24 = 0x4;
constexpr unsigned long kPaInt16 = 0x8;
constexpr unsigned long kRtFloat32 = 0x10;
constexpr unsigned long kRtSInt24 = 0x4;
constexpr unsigned long kRtSInt16 = 0x2;
} // namespace WaveFormatCodes

std::string WaveFormat::toString() const
{
    return "Channels: " + std::to_string(channels) + "\n" + "SamplesPerSec: " +
           std::to_string(samplesPerSec) + "\n" + "BitsPerSample: " + std::to_string(bitsPerSample) +
           "\n";
}

unsigned long WaveFormat::getPortAudioSampleFormat() const
{
    using namespace WaveFormatCodes;
    switch (bitsPerSample) {
    case 32: return kPaFloat32;
    case 24: return kPaInt24;
    default: return kPaInt16;
    }
}

unsigned long WaveFormat::getRtAudioFormat() const
{
    using namespace WaveFormatCodes;
    switch (bitsPerSample) {
    case 32: return kRtFloat32;
    case 24: return kRtSInt24;
    default: return kRtSInt16;
    }
}
