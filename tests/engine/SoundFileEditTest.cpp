// SoundFile editing in place: truncating and removing frame ranges from files opened read-write.
#include "Engine/filestore/SoundFile.h"

#include "SoundFileTestHelpers.h"
#include "common/TestWav.h"

#include <gtest/gtest.h>

#include <vector>

using namespace SoundFileTestHelpers;

namespace SoundFileEditTestHelpers {

// Every sample of the file as floats (libsndfile's default scaling), frame-interleaved.
std::vector<float> readAll(const std::string& path, int* channels = nullptr)
{
    SoundFile f;
    if (!f.open(path, SFM_READ))
        return {};
    std::vector<float> data(static_cast<size_t>(f.info.frames * f.info.channels));
    f.readf_float(data.data(), f.info.frames);
    if (channels)
        *channels = f.info.channels;
    return data;
}

// Large ramp values, so a sample that is rescaled on its way through floats shows.
bool writeLoudRamp(const std::string& path, int format, int channels, sf_count_t frames)
{
    return TestWav::writeUnscaled(path, {channels, 8000, format}, static_cast<int>(frames), [channels](int frame, int c) {
        const size_t i = static_cast<size_t>(frame) * channels + c;
        return static_cast<short>(static_cast<int>((i * 7919) % 65536) - 32768);
    });
}

} // namespace SoundFileEditTestHelpers

TEST(SoundFileEdit, RemoveRangesKeepsTheFramesBetween)
{
    using namespace SoundFileEditTestHelpers;
    struct Case {
        const char* name;
        int format;
        int channels;
        sf_count_t frames;
        std::vector<FrameRange> ranges;
        std::vector<FrameRange> kept; // frames of the original file, in order
    };
    const Case cases[] = {
        {"two.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 100, {{10, 20}, {30, 40}},
         {{0, 10}, {20, 30}, {40, 100}}},
        // Copies longer than one 100,000-frame chunk, a float stereo file and a range at the end.
        {"chunks.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 250000, {{5, 100005}, {200000, 250000}},
         {{0, 5}, {100005, 200000}}},
        {"start.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 120000, {{0, 1}},
         {{1, 120000}}},
        // A range reaching past the end removes only the frames that exist.
        {"past.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 100, {{50, 60}, {90, 150}},
         {{0, 50}, {60, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = tempPath(c.name);
        ASSERT_TRUE(writeLoudRamp(path, c.format, c.channels, c.frames));
        const std::vector<float> before = readAll(path);
        ASSERT_EQ(before.size(), static_cast<size_t>(c.frames * c.channels));

        SoundFile f;
        ASSERT_TRUE(f.open(path, SFM_RDWR));
        f.removeRanges(c.ranges);
        ASSERT_NE(f.handle, nullptr);
        EXPECT_EQ(f.info.frames, c.frames) << "the info keeps its old frame count";
        EXPECT_EQ(f.close(true), 0);

        std::vector<float> expected;
        for (const FrameRange& r : c.kept)
            expected.insert(expected.end(), before.begin() + r.start * c.channels,
                            before.begin() + r.end * c.channels);
        int channels = 0;
        const std::vector<float> after = readAll(path, &channels);
        EXPECT_EQ(channels, c.channels);
        ASSERT_EQ(after.size(), expected.size());
        EXPECT_TRUE(after == expected) << "samples differ after the move";
    }
}

TEST(SoundFileEdit, RemovingEverythingClosesTheFile)
{
    const std::string path = tempPath("all.wav");
    ASSERT_TRUE(writeRamp(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 100));
    SoundFile f;
    ASSERT_TRUE(f.open(path, SFM_RDWR));
    f.removeRanges({{0, 100}});
    EXPECT_EQ(f.handle, nullptr);
    EXPECT_EQ(f.info.frames, 0);
    EXPECT_EQ(f.info.channels, 0);
    ASSERT_TRUE(f.open(path, SFM_READ));
    EXPECT_EQ(f.info.frames, 0);
}

TEST(SoundFileEdit, EmptyRangeListChangesNothing)
{
    const std::string path = tempPath("none.wav");
    ASSERT_TRUE(writeRamp(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 100));
    SoundFile f;
    ASSERT_TRUE(f.open(path, SFM_RDWR));
    f.removeRanges({});
    EXPECT_EQ(sf_seek(f.handle, 0, SEEK_END), 100);
}

TEST(SoundFileEdit, TruncateShortensTheFile)
{
    const std::string path = tempPath("trunc.wav");
    ASSERT_TRUE(writeRamp(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 100));
    {
        SoundFile f;
        ASSERT_TRUE(f.open(path, SFM_RDWR));
        f.truncate(40);
        EXPECT_EQ(f.info.frames, 40);
    }
    SoundFile f;
    ASSERT_TRUE(f.open(path, SFM_READ));
    EXPECT_EQ(f.info.frames, 40);
    std::vector<short> back(80);
    EXPECT_EQ(f.readf_short(back.data(), 40), 40);
    EXPECT_EQ(back, ramp(40, 2));
}
