// One convention for integer samples throughout the file store: a 16-bit value v is the float
// v / 32768 (a 24-bit value v / 8388608) when it is read, when a take is shown while it is
// recorded, and when floats are written back. So opening a file and saving it, or recording,
// saving, reopening and saving again, keeps every sample bit for bit, and what a take showed while
// it was recorded is what its file reads afterwards.
#include "StoreFileTestSupport.h"

#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/MediaFileCache.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace FileManagerTestSupport;

namespace SampleConventionTests {

enum class Content { FullScale, NearZero, Random };

const char* nameOf(Content c)
{
    return c == Content::FullScale ? "full-scale" : c == Content::NearZero ? "near-zero" : "random";
}

// `count` integer samples of a `bits` deep file.
std::vector<int32_t> makeSamples(Content content, int bits, size_t count)
{
    const int32_t top = (int32_t{1} << (bits - 1)) - 1;
    const int32_t bottom = -top - 1;
    std::mt19937 random(20240611u + static_cast<unsigned>(bits));
    std::uniform_int_distribution<int32_t> any(bottom, top);
    std::uniform_int_distribution<int32_t> small(-3, 3);
    // Both ends of the range and their neighbours, as a clipped take holds them.
    const int32_t edges[] = {top, bottom, top - 1, bottom + 1, top, top, bottom, bottom, 0, top - 2};
    std::vector<int32_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = content == Content::FullScale ? edges[i % std::size(edges)]
                 : content == Content::NearZero ? small(random)
                                                : any(random);
    return out;
}

// Writes integer samples of `bits` (interleaved) into a new file of `format`.
bool writeIntegers(const std::string& path, int format, int bits, int channels, const std::vector<int32_t>& samples)
{
    const double step = std::ldexp(1.0, 1 - bits); // exact: the writer gives each value back
    return TestWav::write(path, {channels, 48000, format}, static_cast<int>(samples.size()) / channels,
                          [&](int frame, int c) { return samples[static_cast<size_t>(frame) * channels + c] * step; });
}

// Every sample of a file as integers of `bits`; empty when it does not open.
std::vector<int32_t> readIntegers(const std::string& path, int bits, int* channels = nullptr)
{
    SoundFile f;
    if (!f.open(path, SFM_READ))
        return {};
    std::vector<int> wide(static_cast<size_t>(f.info.frames * f.info.channels));
    sf_readf_int(f.handle, wide.data(), f.info.frames);
    if (channels)
        *channels = f.info.channels;
    std::vector<int32_t> out(wide.size());
    for (size_t i = 0; i < wide.size(); ++i)
        out[i] = wide[i] / (1 << (32 - bits));
    return out;
}

struct Format
{
    const char* suffix;
    int format;
    int bits;
};

// 16-bit WAV and FLAC as the issue names them; 24-bit WAV because its frames move as floats.
const Format formats[] = {{"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16},
                          {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 16},
                          {"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 24}};
const Content contents[] = {Content::FullScale, Content::NearZero, Content::Random};

class SampleConvention : public ::testing::Test
{
protected:
    QString dir = TestEnv::makeTempDir(QStringLiteral("convention"));
    QString cacheBase = TestEnv::makeTempDir(QStringLiteral("conventioncache"));
    MediaFileCache cache;

    void SetUp() override { cache.setFolder(cacheBase); }

    std::string pathOf(const std::string& stem, const Format& f) const
    {
        return (dir + QLatin1Char('/')).toStdString() + stem + "." + f.suffix;
    }

    // Opens `source` in a fresh store and saves it unchanged as `target`.
    bool openAndSave(const std::string& source, const std::string& target)
    {
        Store s;
        MediaCacheEntry from(source, &cache, nullptr);
        if (!s.fm->openForReading(source, true, &from, nullptr, nullptr, nullptr))
            return false;
        MediaCacheEntry to(target, &cache, nullptr);
        return s.fm->saveAs(target, &to, nullptr, nullptr);
    }
};

TEST_F(SampleConvention, OpeningAndSavingKeepsEverySample)
{
    constexpr size_t frames = 6000;
    for (const Format& f : formats) {
        for (const int channels : {1, 2}) {
            for (const Content content : contents) {
                const std::string what = std::string(f.suffix) + " " + std::to_string(f.bits) + " bits, " +
                                         std::to_string(channels) + " ch, " + nameOf(content);
                const std::vector<int32_t> samples = makeSamples(content, f.bits, frames * channels);
                const std::string stem = std::to_string(f.bits) + "-" + std::to_string(channels) + "-" + nameOf(content);
                const std::string source = pathOf("source-" + stem, f);
                const std::string first = pathOf("first-" + stem, f);
                const std::string second = pathOf("second-" + stem, f);
                ASSERT_TRUE(writeIntegers(source, f.format, f.bits, channels, samples)) << what;

                ASSERT_TRUE(openAndSave(source, first)) << what;
                EXPECT_EQ(readIntegers(first, f.bits), samples) << what << ": saved once";
                ASSERT_TRUE(openAndSave(first, second)) << what;
                EXPECT_EQ(readIntegers(second, f.bits), samples) << what << ": saved twice";
            }
        }
    }
}

// A take as the device delivers it (16-bit integers, or floats for a 24-bit take) is written, shown
// while it is recorded, saved, reopened and saved again: the shown floats are what the saved
// file reads, and both saved files hold the device's samples.
TEST_F(SampleConvention, ARecordedTakeSavesAndReopensUnchanged)
{
    constexpr int frames = 6000;
    const struct
    {
        int channelFormat;
        int deviceChannels;
        int fileChannels;
        const char* name;
    } layouts[] = {{RecordingFormat::Mono, 1, 1, "mono"},
                   {RecordingFormat::Stereo, 2, 2, "stereo"},
                   {RecordingFormat::StereoLeft, 2, 1, "left of stereo"}};
    for (const Format& f : formats) {
        for (const auto& layout : layouts) {
            for (const Content content : contents) {
                const std::string what = std::string(f.suffix) + " " + std::to_string(f.bits) + " bits, " +
                                         layout.name + ", " + nameOf(content);
                const std::vector<int32_t> device = makeSamples(content, f.bits, size_t(frames) * layout.deviceChannels);
                std::vector<int32_t> expected;
                for (int i = 0; i < frames; ++i)
                    for (int c = 0; c < layout.fileChannels; ++c)
                        expected.push_back(device[size_t(i) * layout.deviceChannels + c]);

                // 16-bit takes arrive as 16-bit integers, 24-bit takes as floats.
                QByteArray bytes;
                if (f.bits == 16) {
                    for (const int32_t v : device) {
                        const short s = static_cast<short>(v);
                        bytes.append(reinterpret_cast<const char*>(&s), sizeof s);
                    }
                } else {
                    for (const int32_t v : device) {
                        const float x = static_cast<float>(v / 8388608.0);
                        bytes.append(reinterpret_cast<const char*>(&x), sizeof x);
                    }
                }

                Store s(layout.channelFormat,
                        f.bits == 16 ? RecordingFormat::BitDepth16 : RecordingFormat::BitDepth24);
                ASSERT_TRUE(s.fm->openRecordingFile()) << what;
                s.fm->writeRecordedBytes(bytes.constData(), int(bytes.size()), nullptr, true);
                ASSERT_EQ(s.fm->getFrameCount(), frames) << what;

                if (f.bits == 16) {
                    // What the recording shows (one value a frame: a stereo take's channel mean)
                    // is what the store reads from the file.
                    std::vector<float> shown(frames);
                    s.fm->convertToFloats(bytes.constData(), int(bytes.size()), shown.data(), frames);
                    std::vector<float> read(frames);
                    s.fm->readFrames(read.data(), 0, frames, true, false);
                    EXPECT_EQ(0, std::memcmp(shown.data(), read.data(), shown.size() * sizeof(float)))
                        << what << ": first frame shown " << shown[0] << ", read " << read[0];
                }

                const std::string stem = "take-" + std::to_string(f.bits) + "-" + std::to_string(layout.channelFormat) +
                                         "-" + nameOf(content);
                const std::string first = pathOf(stem + "-first", f);
                const std::string second = pathOf(stem + "-second", f);
                MediaCacheEntry firstEntry(first, &cache, nullptr);
                ASSERT_TRUE(s.fm->saveAs(first, &firstEntry, nullptr, nullptr)) << what;
                int channels = 0;
                EXPECT_EQ(readIntegers(first, f.bits, &channels), expected) << what << ": saved once";
                EXPECT_EQ(channels, layout.fileChannels) << what;
                ASSERT_TRUE(openAndSave(first, second)) << what;
                EXPECT_EQ(readIntegers(second, f.bits), expected) << what << ": reopened and saved";
            }
        }
    }
}

// Floats that came from integer samples (v / 32768, v / 8388608) reach an integer recording file
// as those integers, full scale included.
TEST_F(SampleConvention, FloatFramesReachAnIntegerFileAsTheirSteps)
{
    constexpr int frames = 6000;
    for (const Format& f : {formats[0], formats[2]}) {
        for (const int channels : {1, 2}) {
            for (const Content content : contents) {
                const std::string what = std::to_string(f.bits) + " bits, " + std::to_string(channels) + " ch, " +
                                         nameOf(content);
                const std::vector<int32_t> samples = makeSamples(content, f.bits, size_t(frames) * channels);
                std::vector<float> floats(samples.size());
                for (size_t i = 0; i < samples.size(); ++i)
                    floats[i] = static_cast<float>(samples[i] / std::ldexp(1.0, f.bits - 1));
                Store s(channels == 1 ? RecordingFormat::Mono : RecordingFormat::Stereo,
                        f.bits == 16 ? RecordingFormat::BitDepth16 : RecordingFormat::BitDepth24);
                ASSERT_TRUE(s.fm->openRecordingFile()) << what;
                ASSERT_EQ(s.fm->appendFloatFrames(floats.data(), frames, true), frames) << what;
                const std::string saved = pathOf("floats-" + std::to_string(f.bits) + "-" + std::to_string(channels) +
                                                     "-" + nameOf(content),
                                                 f);
                ASSERT_TRUE(s.fm->saveAs(saved, nullptr, nullptr, nullptr)) << what;
                EXPECT_EQ(readIntegers(saved, f.bits), samples) << what;
            }
        }
    }
}

} // namespace SampleConventionTests
