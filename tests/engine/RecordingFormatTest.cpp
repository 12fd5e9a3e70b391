// RecordingFormat: channel-format bookkeeping of set/setChannelFormat, derived sizes and the
// bit-depth and channel-format tables.
#include "Engine/filestore/RecordingFormat.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <string>

using RF = RecordingFormat;

TEST(RecordingFormat, SetFitsInputChannelFormatToChannelCount)
{
    struct Case { int channels; int input; int expected; };
    const Case cases[] = {
        {0, RF::StereoLeft, RF::StereoLeft},               // unknown count keeps anything
        {0, RF::AudioRightEggLeft, RF::AudioRightEggLeft},
        {1, RF::StereoLeft, RF::StereoLeft},               // one channel taken from a stereo input
        {1, RF::StereoRight, RF::StereoRight},
        {1, RF::AudioLeftEggRight, RF::Mono},
        {1, RF::Stereo, RF::Mono},
        {2, RF::AudioLeftEggRight, RF::AudioLeftEggRight}, // both stored, one of them EGG
        {2, RF::AudioRightEggLeft, RF::AudioRightEggLeft},
        {2, RF::StereoLeft, RF::Stereo},
        {2, RF::Mono, RF::Stereo},
    };
    for (const Case& c : cases) {
        RF f;
        f.channelFormat = RF::StereoRight;
        f.set(44100, RF::BitDepth24, c.channels, c.input);
        EXPECT_EQ(f.inputChannelFormat, c.expected) << c.channels << " " << c.input;
        EXPECT_EQ(f.sampleRate, 44100);
        EXPECT_EQ(f.bitDepthType, RF::BitDepth24);
        EXPECT_EQ(f.channels, c.channels);
        EXPECT_EQ(f.channelFormat, RF::StereoRight) << "set leaves the stored channel format alone";
    }
}

TEST(RecordingFormat, SetMonoAndStereoKeepRateAndDepth)
{
    RF f;
    f.set(96000, RF::BitDepthFloat32, 2, RF::AudioLeftEggRight);
    f.setChannelFormat(RF::AudioLeftEggRight);
    f.setMono();
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.channelFormat, RF::Mono);
    EXPECT_EQ(f.inputChannelFormat, RF::Mono);
    EXPECT_EQ(f.sampleRate, 96000);
    EXPECT_EQ(f.bitDepthType, RF::BitDepthFloat32);
    f.setStereo();
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.channelFormat, RF::Stereo);
    EXPECT_EQ(f.inputChannelFormat, RF::Stereo);
    EXPECT_EQ(f.sampleRate, 96000);
}

TEST(RecordingFormat, SetChannelFormatTellsWhetherRecordingMustRestart)
{
    struct Case { int from; int to; bool restart; };
    const Case cases[] = {
        {RF::Stereo, RF::Stereo, false},
        {RF::StereoLeft, RF::AudioLeftEggRight, false}, // same input channel, EGG kept or not
        {RF::AudioLeftEggRight, RF::StereoLeft, false},
        {RF::StereoRight, RF::AudioRightEggLeft, false},
        {RF::AudioRightEggLeft, RF::StereoRight, false},
        {RF::StereoLeft, RF::StereoRight, true},
        {RF::StereoLeft, RF::AudioRightEggLeft, true},
        {RF::Mono, RF::Stereo, true},
    };
    for (const Case& c : cases) {
        RF f;
        f.channelFormat = c.from;
        EXPECT_EQ(f.setChannelFormat(c.to), c.restart) << c.from << "->" << c.to;
        EXPECT_EQ(f.channelFormat, c.to);
    }
}

TEST(RecordingFormat, DeviceAndStoredSizes)
{
    RF f;
    f.set(48000, RF::BitDepth24, 2, RF::Stereo);
    EXPECT_EQ(f.getChannelCount(), 2);
    EXPECT_EQ(f.getBytesPerFrame(), 8);          // the device delivers floats for 24-bit
    EXPECT_EQ(f.getBytesPerSecond(), 288000);    // stored as 3-byte samples
    EXPECT_EQ(f.getPortAudioSampleFormat(), 0x1ul);
    EXPECT_EQ(f.getRtAudioFormat(), 0x10ul);

    f.set(44100, RF::BitDepth16, 1, RF::Mono);
    EXPECT_EQ(f.getChannelCount(), 1);
    EXPECT_EQ(f.getBytesPerFrame(), 2);
    EXPECT_EQ(f.getBytesPerSecond(), 88200);
    EXPECT_EQ(f.getPortAudioSampleFormat(), 0x8ul);
    EXPECT_EQ(f.getRtAudioFormat(), 0x2ul);

    // One stored channel taken from a two-channel input: the device still sends two.
    f.set(44100, RF::BitDepthFloat32, 1, RF::StereoRight);
    EXPECT_EQ(f.getChannelCount(), 2);
    EXPECT_EQ(f.getBytesPerFrame(), 8);
    EXPECT_EQ(f.getBytesPerSecond(), 176400);
}

TEST(RecordingFormat, ChannelSelectionAndAudioChannels)
{
    struct Case { int channels; int format; int selection; int audio; };
    const Case cases[] = {
        {0, RF::Stereo, 7, 0},
        {1, RF::StereoLeft, 0, 1},
        {2, RF::Mono, 1, 2},
        {2, RF::Stereo, 1, 2},
        {2, RF::StereoLeft, 2, 1},
        {2, RF::AudioLeftEggRight, 2, 1},
        {2, RF::StereoRight, 3, 1},
        {2, RF::AudioRightEggLeft, 3, 1},
    };
    for (const Case& c : cases) {
        RF f;
        f.channels = c.channels;
        f.channelFormat = c.format;
        EXPECT_EQ(f.getChannelSelection(), c.selection) << c.channels << " " << c.format;
        EXPECT_EQ(f.getAudioChannelCount(), c.audio) << c.channels << " " << c.format;
    }
}

TEST(RecordingFormat, ToSfInfoDescribesAValidWavFile)
{
    RF f;
    f.set(22050, RF::BitDepthFloat32, 2, RF::Stereo);
    const SF_INFO info = f.toSfInfo();
    EXPECT_EQ(info.frames, 0);
    EXPECT_EQ(info.samplerate, 22050);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format, 0x010006);
    EXPECT_EQ(info.sections, 0);
    EXPECT_EQ(info.seekable, 0);
    EXPECT_TRUE(sf_format_check(&info));
}

TEST(RecordingFormatBitDepth, Table)
{
    struct Case { int type; const char* name; int bits; int bytes; int wav; };
    const Case cases[] = {
        {0, "16-bit", 16, 2, 0x010002},
        {1, "24-bit", 24, 3, 0x010003},
        {2, "32-bit-float", 32, 4, 0x010006},
        {3, "unknown bitdepth", 16, 2, 0x010002},
        {-1, "unknown bitdepth", 16, 2, 0x010002},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(bitDepthName(c.type)), c.name) << c.type;
        EXPECT_EQ(bitsForBitDepth(c.type), c.bits) << c.type;
        EXPECT_EQ(bytesForBitDepth(c.type), c.bytes) << c.type;
        EXPECT_EQ(wavFormatForBitDepth(c.type), c.wav) << c.type;
    }
    EXPECT_EQ(bitDepthFromBits(32), 2);
    EXPECT_EQ(bitDepthFromBits(24), 1);
    EXPECT_EQ(bitDepthFromBits(16), 0);
    EXPECT_EQ(bitDepthFromBits(8), 0);
}

TEST(RecordingFormatChannelFormat, Table)
{
    struct Case { int format; const char* name; int mask; int mirrored; };
    const Case cases[] = {
        {0, "Mono", 3, 0},
        {1, "Stereo", 3, 1},
        {2, "StereoLeft", 1, 3},
        {3, "StereoRight", 2, 2},
        {4, "AudioLeftEggRight", 1, 5},
        {5, "AudioRightEggLeft", 2, 4},
        {6, "unknown channelformat", 3, 0},
        {-1, "unknown channelformat", 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(channelFormatName(c.format)), c.name) << c.format;
        EXPECT_EQ(audioChannelMask(c.format), c.mask) << c.format;
        EXPECT_EQ(mirroredChannelFormat(c.format), c.mirrored) << c.format;
    }
    EXPECT_EQ(channelCountFor(true), 2);
    EXPECT_EQ(channelCountFor(false), 1);
}

TEST(RecordingFormatChannelFormat, FromMaskInvertsAudioChannelMask)
{
    struct Case { int mask; bool egg; int format; };
    const Case cases[] = {
        {0, false, RF::Stereo},           {3, false, RF::Stereo},
        {3, true, RF::Stereo},            {1, false, RF::StereoLeft},
        {1, true, RF::AudioLeftEggRight}, {2, false, RF::StereoRight},
        {2, true, RF::AudioRightEggLeft}, {0x7, false, RF::Stereo},
        {0x5, true, RF::AudioLeftEggRight}, // only the two low bits count
    };
    for (const Case& c : cases)
        EXPECT_EQ(channelFormatFromMask(c.mask, c.egg), c.format) << c.mask << " " << c.egg;
    for (int format = RF::StereoLeft; format <= RF::AudioRightEggLeft; ++format) {
        const bool egg = format >= RF::AudioLeftEggRight;
        EXPECT_EQ(channelFormatFromMask(audioChannelMask(format), egg), format);
    }
}
