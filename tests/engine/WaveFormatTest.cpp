// WaveFormat: constructor argument order, log text and the device-library format codes.
#include "Engine/filestore/WaveFormat.h"

#include <gtest/gtest.h>

TEST(WaveFormat, DefaultIsZeroAndConstructorTakesChannelsFirst)
{
    const WaveFormat none;
    EXPECT_EQ(none.samplesPerSec, 0u);
    EXPECT_EQ(none.channels, 0u);
    EXPECT_EQ(none.bitsPerSample, 0u);

    const WaveFormat f(2, 48000, 32);
    EXPECT_EQ(f.channels, 2u);
    EXPECT_EQ(f.samplesPerSec, 48000u);
    EXPECT_EQ(f.bitsPerSample, 32u);
    EXPECT_EQ(f.toString(), "Channels: 2\nSamplesPerSec: 48000\nBitsPerSample: 32\n");
}

TEST(WaveFormat, SampleFormatCodesByBits)
{
    struct Case { uint16_t bits; unsigned long portAudio; unsigned long rtAudio; };
    const Case cases[] = {
        {32, 0x1, 0x10}, // float
        {24, 0x4, 0x4},  // packed 24-bit integer
        {16, 0x8, 0x2},  // 16-bit integer
        {8, 0x8, 0x2},   // anything else falls back to 16-bit
        {0, 0x8, 0x2},
    };
    for (const Case& c : cases) {
        const WaveFormat f(1, 44100, c.bits);
        EXPECT_EQ(f.getPortAudioSampleFormat(), c.portAudio) << c.bits;
        EXPECT_EQ(f.getRtAudioFormat(), c.rtAudio) << c.bits;
    }
}
