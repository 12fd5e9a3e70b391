// The eight sample-format policies, table-driven: format and size arithmetic, device bytes written
// into real WAV files, conversions to float, fade gains, chunked copies between files, and reads
// over block lists with lead-in, gaps, missing files and short files -- where every frame that no
// file delivers must come out as silence, never as what the caller's buffer held before.
#include "Engine/audio/FadeCurveTable.h"
#include "Engine/filestore/BlockList.h"
#include "Engine/filestore/CopyProgress.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/FileManagerPolicies.h"
#include "Engine/filestore/WaveViewLoadListener.h"

#include "SoundFileTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <type_traits>
#include <vector>

using namespace FileManagerPolicies;

namespace FileManagerPolicyTestSupport {

// Samples are compared in "units": a 16-bit sample's value, or a float sample times 32768, which
// keeps every value of these tests exact in both sample types.
constexpr double floatUnit = 32768.0;
constexpr double sentinel = 12345.0; // what the caller's buffer holds before a read

// Sample c at position p of the identity file with key k: distinct, non-zero, exact in 16 bits.
double identity(int key, int position, int channel)
{
    return key * 4000 + position * 2 + channel + 1;
}

struct PolicyCase
{
    const char* name;
    int index;
    bool isFloat;
    int inputChannels;   // channels of a device-side input frame
    int fileChannels;    // channels of the files the policy writes (channelCount)
    int readChannels;    // channels of the files its reads go through
    int kept;            // channel kept of a two-channel input, -1 for none
    int bits;
    int format;
    int copyBufferBytes; // scratch size of a copy
    std::function<std::unique_ptr<FileManagerPolicy>()> make;
    // readRawFrom (raw) or readFramesFrom into a buffer pre-filled with the sentinel; units.
    std::function<std::vector<double>(const BlockList&, int32_t leadIn, const SoundFileLookup&, int32_t start,
                                      int32_t frames, bool oneChannel, bool raw, int32_t& result)>
        read;
    // writeRawTo with input samples in units plus `extraBytes` bytes of a partial frame.
    std::function<int32_t(SoundFile&, const std::vector<double>&, int extraBytes)> writeRaw;
    // toFloat over input samples in native values.
    std::function<std::vector<float>(const std::vector<double>&, int32_t frames)> toFloat;
};

void PrintTo(const PolicyCase& pc, std::ostream* os)
{
    *os << pc.name;
}

template<typename P>
PolicyCase makeCase(const char* name, int index, int inputChannels, int fileChannels, int readChannels, int kept)
{
    using T = typename P::Sample;
    constexpr bool isFloat = std::is_same_v<T, float>;
    const auto toNative = [](double units) { return static_cast<T>(isFloat ? units / floatUnit : units); };
    const auto toUnits = [](T v) { return isFloat ? double(v) * floatUnit : double(v); };
    PolicyCase c;
    c.name = name;
    c.index = index;
    c.isFloat = isFloat;
    c.inputChannels = inputChannels;
    c.fileChannels = fileChannels;
    c.readChannels = readChannels;
    c.kept = kept;
    c.bits = isFloat ? 32 : 16;
    c.format = isFloat ? 0x10006 : 0x10002;
    c.copyBufferBytes = 80000 * fileChannels * static_cast<int>(sizeof(T));
    c.make = [] { return std::make_unique<P>(); };
    c.read = [=](const BlockList& list, int32_t leadIn, const SoundFileLookup& files, int32_t start, int32_t frames,
                 bool oneChannel, bool raw, int32_t& result) {
        P policy;
        const int w = raw ? fileChannels : ((fileChannels == 2 && !oneChannel) ? 2 : 1);
        std::vector<T> out(static_cast<size_t>(std::max(frames, 0) * w), toNative(sentinel));
        PolicyScratchBuffer scratch;
        if (raw)
            result = policy.readRawFrom(list, leadIn, files, out.data(), frames, start, scratch);
        else
            policy.readFramesFrom(list, leadIn, files, out.data(), start, frames, oneChannel, scratch);
        std::vector<double> units;
        for (T v : out)
            units.push_back(toUnits(v));
        return units;
    };
    c.writeRaw = [=](SoundFile& file, const std::vector<double>& input, int extraBytes) {
        std::vector<T> native;
        for (double u : input)
            native.push_back(toNative(u));
        std::vector<char> bytes(native.size() * sizeof(T) + static_cast<size_t>(extraBytes), 'x');
        std::memcpy(bytes.data(), native.data(), native.size() * sizeof(T));
        P policy;
        PolicyScratchBuffer scratch;
        return policy.writeRawTo(file, bytes.data(), static_cast<int32_t>(bytes.size()), scratch);
    };
    c.toFloat = [](const std::vector<double>& input, int32_t frames) {
        std::vector<T> native(input.begin(), input.end());
        std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) + 1, -7.0f);
        P policy;
        EXPECT_TRUE(policy.toFloat(native.data(), 0, out.data(), frames));
        return out;
    };
    return c;
}

const std::vector<PolicyCase>& policyCases()
{
    static const std::vector<PolicyCase> cases = {
        makeCase<FileManagerPolicy16BitMono>("16BitMono", 0, 1, 1, 1, -1),
        makeCase<FileManagerPolicyFloatMono>("FloatMono", 1, 1, 1, 1, -1),
        makeCase<FileManagerPolicy16BitStereo>("16BitStereo", 2, 2, 2, 2, -1),
        makeCase<FileManagerPolicyFloatStereo>("FloatStereo", 3, 2, 2, 2, -1),
        makeCase<FileManagerPolicy16BitLeftOnly>("16BitLeftOnly", 4, 2, 1, 2, 0),
        makeCase<FileManagerPolicyFloatLeftOnly>("FloatLeftOnly", 5, 2, 1, 2, 0),
        makeCase<FileManagerPolicy16BitRightOnly>("16BitRightOnly", 6, 2, 1, 2, 1),
        makeCase<FileManagerPolicyFloatRightOnly>("FloatRightOnly", 7, 2, 1, 2, 1),
    };
    return cases;
}

// Writes a file whose sample (p, c) is identity(key, p, c), in the policy's sample type.
std::unique_ptr<SoundFile> openIdentityFile(int key, int channels, int frames, bool isFloat)
{
    const std::string path = SoundFileTestHelpers::tempPath("identity.wav");
    const int format = isFloat ? (SF_FORMAT_WAV | SF_FORMAT_FLOAT) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_TRUE(TestWav::write(path, {channels, 8000, format}, frames,
                               [key](int p, int c) { return identity(key, p, c) / floatUnit; }));
    auto in = std::make_unique<SoundFile>();
    EXPECT_TRUE(in->open(path, SFM_READ));
    return in;
}

// Expected frame of a read of file `key` at position p: the layout the policy writes.
std::vector<double> expectedFrame(const PolicyCase& pc, int key, int p, bool oneChannel)
{
    if (pc.readChannels == 1)
        return {identity(key, p, 0)};
    if (pc.kept >= 0)
        return {identity(key, p, pc.kept)};
    const double left = identity(key, p, 0), right = identity(key, p, 1);
    if (oneChannel) // the sum is odd: a 16-bit mean rounds its half away from zero (up here)
        return {pc.isFloat ? (left + right) / 2 : std::ceil((left + right) / 2)};
    return {left, right};
}

std::vector<double> silence(const PolicyCase& pc, bool oneChannel, bool raw)
{
    const int w = raw ? pc.fileChannels : ((pc.fileChannels == 2 && !oneChannel) ? 2 : 1);
    return std::vector<double>(static_cast<size_t>(w), 0.0);
}

// Frame i of a read result with w samples a frame.
std::vector<double> frameAt(const std::vector<double>& out, size_t w, int i)
{
    return std::vector<double>(out.begin() + static_cast<long>(w * i), out.begin() + static_cast<long>(w * (i + 1)));
}

BlockList listOf(std::vector<Block> blocks, int32_t endFrame)
{
    BlockList list;
    list.blocks = std::move(blocks);
    list.endFrame = endFrame;
    return list;
}

class ProgressRecorder : public WaveViewLoadListener
{
public:
    std::vector<double> percents;
    bool onLoadProgress(double percent) override
    {
        percents.push_back(percent);
        return false; // a cancel answer must not stop a copy
    }
};

} // namespace FileManagerPolicyTestSupport

using namespace FileManagerPolicyTestSupport;

class FileManagerPolicyTable : public ::testing::TestWithParam<PolicyCase>
{
};

INSTANTIATE_TEST_SUITE_P(EightPolicies, FileManagerPolicyTable, ::testing::ValuesIn(policyCases()),
                         [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

TEST_P(FileManagerPolicyTable, DescribesFormatAndConvertsSizes)
{
    const PolicyCase& pc = GetParam();
    const auto policy = pc.make();
    EXPECT_EQ(policy->bitsPerSample(), pc.bits);
    EXPECT_EQ(policy->sndfileFormat(), pc.format);
    EXPECT_EQ(policy->channelCount(), pc.fileChannels);
    EXPECT_EQ(policy->getOwner(), nullptr);

    const int inputFrameBytes = pc.inputChannels * pc.bits / 8;
    for (int bytes : {0, 1, 7, 8, 64, 65, -1, -9}) {
        SCOPED_TRACE(bytes);
        const int floor = static_cast<int>(std::floor(double(bytes) / inputFrameBytes));
        EXPECT_EQ(policy->bytesToFrames(bytes), floor);
    }
    EXPECT_EQ(policy->framesToBytes(10), 10 * pc.fileChannels * pc.bits / 8);
    // No 32-bit overflow for the largest counts.
    EXPECT_EQ(policy->framesToBytes(INT32_MAX), int64_t(INT32_MAX) * pc.fileChannels * pc.bits / 8);
}

TEST(FileManagerPolicySizes, EdgeCasesOfTheByteAndFrameCounts)
{
    EXPECT_EQ(FileManagerPolicy16BitStereo().bytesToFrames(7), 1);
    EXPECT_EQ(FileManagerPolicy16BitLeftOnly().bytesToFrames(7), 1);
    EXPECT_EQ(FileManagerPolicy16BitRightOnly().bytesToFrames(7), 1);
    EXPECT_EQ(FileManagerPolicy16BitMono().bytesToFrames(7), 3);
    EXPECT_EQ(FileManagerPolicy16BitLeftOnly().framesToBytes(10), 20);
    EXPECT_EQ(FileManagerPolicy16BitStereo().framesToBytes(10), 40);
}

TEST_P(FileManagerPolicyTable, WriteRawStoresTheDeviceFramesInAWavFile)
{
    const PolicyCase& pc = GetParam();
    constexpr int frames = 64;
    std::vector<double> input; // channel 0 positive, channel 1 negative, all distinct
    for (int i = 0; i < frames; ++i) {
        input.push_back(i * 2 + 1);
        if (pc.inputChannels == 2)
            input.push_back(-(i * 2 + 2));
    }
    const std::string path = SoundFileTestHelpers::tempPath("recording.wav");
    {
        SoundFile file;
        file.info.samplerate = 44100;
        file.info.channels = pc.fileChannels;
        file.info.format = pc.format;
        ASSERT_TRUE(file.open(path, SFM_WRITE));
        // A partial trailing input frame is not written.
        const int extra = pc.inputChannels * pc.bits / 8 - 1;
        EXPECT_EQ(pc.writeRaw(file, input, extra), frames);
    }

    SoundFile back;
    ASSERT_TRUE(back.open(path, SFM_READ));
    EXPECT_EQ(back.info.channels, pc.fileChannels);
    EXPECT_EQ(back.info.frames, frames);
    EXPECT_EQ(back.info.format, pc.format);
    // As floats (16-bit samples come back over 32768, exactly), then raw in the file's own type.
    std::vector<float> asFloat(static_cast<size_t>(frames * pc.fileChannels));
    ASSERT_EQ(back.readf_float(asFloat.data(), frames), frames);
    std::vector<short> asShort(asFloat.size());
    if (!pc.isFloat) {
        ASSERT_EQ(sf_seek(back.handle, 0, SEEK_SET), 0);
        ASSERT_EQ(back.readf_short(asShort.data(), frames), frames);
    }
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < pc.fileChannels; ++c) {
            SCOPED_TRACE(testing::Message() << "frame " << i << " channel " << c);
            const int from = pc.kept >= 0 ? pc.kept : c;
            const double expected = input[static_cast<size_t>(i * pc.inputChannels + from)];
            const size_t at = static_cast<size_t>(i * pc.fileChannels + c);
            EXPECT_EQ(asFloat[at], static_cast<float>(expected / floatUnit));
            if (!pc.isFloat) {
                EXPECT_EQ(asShort[at], static_cast<short>(expected));
            }
        }
    }
}

TEST_P(FileManagerPolicyTable, WriteRawRefusesARecordingFileOfAnotherWidth)
{
    // Its writer would take more samples a frame than the device bytes hold.
    const PolicyCase& pc = GetParam();
    const std::string path = SoundFileTestHelpers::tempPath("wide.wav");
    SoundFile file;
    file.info.samplerate = 44100;
    file.info.channels = pc.fileChannels == 1 ? 2 : 1;
    file.info.format = pc.format;
    ASSERT_TRUE(file.open(path, SFM_WRITE));
    EXPECT_EQ(pc.writeRaw(file, std::vector<double>(8, 1.0), 0), 0);
    file.close(true);
    SoundFile back;
    ASSERT_TRUE(back.open(path, SFM_READ));
    EXPECT_EQ(back.info.frames, 0);
}

TEST_P(FileManagerPolicyTable, ReadsWalkTheBlockListWithLeadInAndGaps)
{
    const PolicyCase& pc = GetParam();
    std::map<int, std::unique_ptr<SoundFile>> files;
    files[1] = openIdentityFile(1, pc.readChannels, 300, pc.isFloat);
    files[2] = openIdentityFile(2, pc.readChannels, 300, pc.isFloat);
    const SoundFileLookup lookup = [&](int key) {
        const auto it = files.find(key);
        return it != files.end() ? it->second.get() : nullptr;
    };
    // Document: frames 0-9 before the first block, 10-39 file 1 from 105, 40-59 file 9 (missing),
    // 60-89 file 2 from 0, 90-119 file 1 from 0.
    const BlockList list = FileManagerPolicyTestSupport::listOf({{10, 1, 95}, {40, 9, 0}, {60, 2, -60}, {90, 1, -90}}, 120);
    const auto expectedAt = [&](int doc, bool oneChannel, bool raw) {
        if (doc < 10 || (doc >= 40 && doc < 60) || doc >= 120)
            return silence(pc, oneChannel, raw);
        if (doc < 40)
            return expectedFrame(pc, 1, doc + 95, oneChannel && !raw);
        if (doc < 90)
            return expectedFrame(pc, 2, doc - 60, oneChannel && !raw);
        return expectedFrame(pc, 1, doc - 90, oneChannel && !raw);
    };

    struct Read
    {
        const char* what;
        int32_t leadIn, start, frames;
    };
    const Read reads[] = {
        {"whole list", 0, 0, 120},
        {"lead-in of 30 from timeline 0", 30, 0, 100},
        {"negative start counts as 0", 0, -20, 50},
        {"past the list's end", 0, 50, 100},
        {"all past the end", 0, 500, 10},
        {"inside one block", 0, 65, 10},
    };
    for (const bool raw : {true, false}) {
        for (const bool oneChannel : {false, true}) {
            if (raw && oneChannel)
                continue;
            for (const Read& r : reads) {
                SCOPED_TRACE(testing::Message() << r.what << (raw ? " raw" : " frames") << (oneChannel ? " one" : ""));
                int32_t result = -99;
                const std::vector<double> out =
                    pc.read(list, r.leadIn, lookup, r.start, r.frames, oneChannel, raw, result);
                if (raw) {
                    EXPECT_EQ(result, r.frames);
                }
                const size_t w = silence(pc, oneChannel, raw).size();
                ASSERT_EQ(out.size(), w * static_cast<size_t>(r.frames));
                for (int i = 0; i < r.frames; ++i) {
                    const int doc = std::max(r.start, 0) + i - r.leadIn;
                    const auto want = doc < 0 ? silence(pc, oneChannel, raw) : expectedAt(doc, oneChannel, raw);
                    ASSERT_EQ(frameAt(out, w, i), want) << "output frame " << i;
                }
            }
        }
    }
    int32_t result = -99;
    EXPECT_TRUE(pc.read(list, 0, lookup, 0, 0, false, true, result).empty());
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(pc.read(list, 0, lookup, 0, -5, false, true, result).empty());
    EXPECT_EQ(result, -5);
}

TEST_P(FileManagerPolicyTable, ShortReadAtTheEndOfAFileIsSilence)
{
    // The list claims 80 frames of a file that holds 50: the missing 30 must not keep the caller's
    // old samples, and the frames behind them stay in place.
    const PolicyCase& pc = GetParam();
    std::map<int, std::unique_ptr<SoundFile>> files;
    files[1] = openIdentityFile(1, pc.readChannels, 50, pc.isFloat);
    files[2] = openIdentityFile(2, pc.readChannels, 50, pc.isFloat);
    const SoundFileLookup lookup = [&](int key) { return files.at(key).get(); };
    const BlockList list = FileManagerPolicyTestSupport::listOf({{0, 1, 0}, {80, 2, -80}}, 100);
    for (const bool raw : {true, false}) {
        for (const bool oneChannel : {false, true}) {
            SCOPED_TRACE(testing::Message() << (raw ? "raw" : "frames") << (oneChannel ? " one" : ""));
            int32_t result = 0;
            const std::vector<double> out = pc.read(list, 0, lookup, 0, 100, oneChannel, raw, result);
            const bool one = oneChannel && !raw;
            const size_t w = silence(pc, one, raw).size();
            for (int i = 0; i < 100; ++i) {
                const auto want = i < 50 ? expectedFrame(pc, 1, i, one)
                                  : i < 80 ? silence(pc, one, raw)
                                           : expectedFrame(pc, 2, i - 80, one);
                ASSERT_EQ(frameAt(out, w, i), want) << "frame " << i;
            }
        }
    }
}

TEST(FileManagerPolicyStereoMean, RoundsTheSixteenBitMeanHalfAwayFromZero)
{
    const std::string path = SoundFileTestHelpers::tempPath("mean.wav");
    const std::vector<short> frames = {32767, 32766, -3, 0, 3, 0, -32768, -32768, 32767, 32767, -1, 0};
    ASSERT_TRUE(TestWav::write(path, {2, 8000}, frames));
    SoundFile in;
    ASSERT_TRUE(in.open(path, SFM_READ));
    const SoundFileLookup lookup = [&](int) { return &in; };
    const BlockList list = FileManagerPolicyTestSupport::listOf({{0, 0, 0}}, 6);
    PolicyScratchBuffer scratch;
    std::vector<short> mean(6, 999);
    FileManagerPolicy16BitStereo().readFramesFrom(list, 0, lookup, mean.data(), 0, 6, true, scratch);
    EXPECT_EQ(mean, (std::vector<short>{32767, -2, 2, -32768, 32767, -1}));
    // The scratch buffer holds exactly the two-channel frames of the last segment.
    EXPECT_EQ(scratch.size(), 6u * 2 * sizeof(short));
}

struct ToFloatRow
{
    int index;
    std::vector<double> input; // native sample values
    std::vector<float> expected;
};

TEST(FileManagerPolicyToFloat, ConvertsEachChannelFormat)
{
    const ToFloatRow rows[] = {
        // 16-bit over 32768, as the store reads its files: -32768 is -1, 32767 just below 1.
        {0, {32767, -32768, 0, -16384}, {0.9999695f, -1.0f, 0.0f, -0.5f}},
        {1, {1.5, -0.25}, {1.5f, -0.25f}},
        // 16-bit stereo: the channel mean over 32768.
        {2, {32767, 32767, 32767, -32768, -3, 0}, {0.9999695f, -1.5258789e-05f, -4.5776367e-05f}},
        {3, {0.25, 0.5, 1.0, -3.0}, {0.375f, -1.0f}},
        {4, {5, -32767, -32768, 7}, {1.5258789e-04f, -1.0f}},
        {5, {0.25, 0.5, 2.0, -1.0}, {0.25f, 2.0f}},
        {6, {5, -32767, -32768, 7}, {-0.9999695f, 2.1362305e-04f}},
        {7, {0.25, 0.5, 2.0, -1.0}, {0.5f, -1.0f}},
    };
    for (const ToFloatRow& row : rows) {
        const PolicyCase& pc = policyCases()[static_cast<size_t>(row.index)];
        SCOPED_TRACE(pc.name);
        const int32_t frames = static_cast<int32_t>(row.expected.size());
        const std::vector<float> out = pc.toFloat(row.input, frames);
        for (int32_t i = 0; i < frames; ++i)
            EXPECT_FLOAT_EQ(out[static_cast<size_t>(i)], row.expected[static_cast<size_t>(i)]) << "frame " << i;
        EXPECT_EQ(out.back(), -7.0f); // nothing written past the frames
        EXPECT_EQ(pc.toFloat(row.input, 0), std::vector<float>{-7.0f});
    }
}

TEST_P(FileManagerPolicyTable, ApplyGainMultipliesByTheCurveOfItsChannelCount)
{
    const PolicyCase& pc = GetParam();
    FadeCurveTable curve;
    curve.count = 2;
    curve.values = {1.0f, 0.5f, 0.25f, 0.125f};
    for (float v : curve.values)
        curve.stereoValues.insert(curve.stereoValues.end(), {v, v});
    const auto policy = pc.make();
    const size_t w = static_cast<size_t>(pc.fileChannels);
    const auto expectGains = [&](const std::vector<float>& buffer, const std::vector<float>& perFrame) {
        for (size_t i = 0; i < buffer.size(); ++i) {
            const float gain = i / w < perFrame.size() ? perFrame[i / w] : 1.0f;
            EXPECT_EQ(buffer[i], 2.0f * gain) << "sample " << i;
        }
    };

    std::vector<float> buffer(4 * w, 2.0f);
    policy->applyGain(buffer.data(), 2, 1, &curve);
    expectGains(buffer, {0.5f, 0.25f});

    // Frames past the curve's end keep their samples.
    buffer.assign(4 * w, 2.0f);
    policy->applyGain(buffer.data(), 3, 3, &curve);
    expectGains(buffer, {0.125f});

    buffer.assign(4 * w, 2.0f);
    policy->applyGain(buffer.data(), 3, 0, nullptr);
    policy->applyGain(buffer.data(), 0, 0, &curve);
    expectGains(buffer, {});
}

TEST_P(FileManagerPolicyTable, CopyFramesMovesChunksAcrossTheBufferSize)
{
    const PolicyCase& pc = GetParam();
    constexpr int total = 170010, from = 10, count = 170000; // chunks 80,000 + 80,000 + 10,000
    std::vector<double> source;
    for (int p = 0; p < total; ++p)
        for (int c = 0; c < pc.fileChannels; ++c)
            source.push_back((p * 3 + c) % 30000 - 15000);
    const std::string srcPath = SoundFileTestHelpers::tempPath("source.wav");
    const std::string dstPath = SoundFileTestHelpers::tempPath("dest.wav");
    ASSERT_TRUE(TestWav::write(srcPath, {pc.fileChannels, 8000, pc.format}, total, [&](int p, int c) {
        return source[static_cast<size_t>(p) * pc.fileChannels + c] / floatUnit;
    }));
    SoundFile src, dst;
    ASSERT_TRUE(src.open(srcPath, SFM_READ));
    dst.info = {0, 8000, pc.fileChannels, pc.format, 0, 0};
    ASSERT_TRUE(dst.open(dstPath, SFM_WRITE));
    ASSERT_EQ(sf_seek(src.handle, from, SEEK_SET | SFM_READ), from);

    FileManagerPolicyTestSupport::ProgressRecorder listener;
    CopyProgress progress(&listener, count);
    PolicyScratchBuffer scratch;
    pc.make()->copyFrames(src, dst, count, &progress, scratch);
    EXPECT_EQ(listener.percents.size(), 3u); // one report a chunk; the cancel answer is ignored
    EXPECT_EQ(progress.framesDone(), count);
    EXPECT_EQ(static_cast<int>(scratch.size()), pc.copyBufferBytes);
    dst.close(true);

    SoundFile back;
    ASSERT_TRUE(back.open(dstPath, SFM_READ));
    ASSERT_EQ(back.info.frames, count);
    std::vector<float> copied(static_cast<size_t>(count * pc.fileChannels));
    ASSERT_EQ(back.readf_float(copied.data(), count), count);
    const auto same = [](float got, double units) { return double(got) * floatUnit == units; };
    EXPECT_TRUE(std::equal(copied.begin(), copied.end(), source.begin() + from * pc.fileChannels, same));
}

TEST(FileManagerPolicyCopy, FilesWiderThanThePolicyAreCopiedWhole)
{
    // A single-channel policy copying between two-channel files (the store's recording policy may
    // not match an opened stereo file): the chunk must hold two channels a frame.
    const std::string srcPath = SoundFileTestHelpers::tempPath("stereo.wav");
    const std::string dstPath = SoundFileTestHelpers::tempPath("copy.wav");
    ASSERT_TRUE(SoundFileTestHelpers::writeRamp(srcPath, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 90000));
    SoundFile src, dst;
    ASSERT_TRUE(src.open(srcPath, SFM_READ));
    dst.info = {0, 8000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, 0};
    ASSERT_TRUE(dst.open(dstPath, SFM_WRITE));
    PolicyScratchBuffer scratch;
    FileManagerPolicy16BitLeftOnly().copyFrames(src, dst, 90000, nullptr, scratch);
    dst.close(true);
    SoundFile back;
    ASSERT_TRUE(back.open(dstPath, SFM_READ));
    std::vector<short> copied(2 * 90000);
    ASSERT_EQ(back.readf_short(copied.data(), 90000), 90000);
    EXPECT_EQ(copied, SoundFileTestHelpers::ramp(90000, 2));
}

TEST_P(FileManagerPolicyTable, FrameReadsOfTheOtherSampleTypeDoNothing)
{
    const PolicyCase& pc = GetParam();
    const auto policy = pc.make();
    PolicyScratchBuffer scratch;
    const BlockList list = FileManagerPolicyTestSupport::listOf({{0, 0, 0}}, 10);
    std::vector<float> floats(20, 3.0f);
    std::vector<short> shorts(20, 3);
    // No store and no lookup: reads of the policy's own type give silence.
    policy->readFloatFrames(floats.data(), 0, 10, false, scratch, &list);
    policy->readShortFrames(shorts.data(), 0, 10, false, scratch, &list);
    const size_t written = static_cast<size_t>(10 * pc.fileChannels);
    for (size_t i = 0; i < 20; ++i) {
        const bool own = i < written;
        EXPECT_EQ(floats[i], pc.isFloat && own ? 0.0f : 3.0f) << i;
        EXPECT_EQ(shorts[i], !pc.isFloat && own ? 0 : 3) << i;
    }
}

TEST(FileManagerPolicyStore, PoliciesReadAndWriteThroughTheirStore)
{
    // The store-bound operations use the owner's document, lead-in, handles and recording file.
    FileManager store(nullptr, nullptr);
    const std::string path = SoundFileTestHelpers::tempPath("store.wav");
    ASSERT_TRUE(SoundFileTestHelpers::writeRamp(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 100));
    FilePair& pair = store.findFile(5);
    ASSERT_TRUE(pair.open(path, SFM_READ, nullptr, false));
    pair.sync(true, true); // opens the playback handle
    ASSERT_TRUE(pair.playbackFile.isOpen());
    store.getDataManager()->reset(5, 100);
    store.getDataManager()->setLeadIn(30);

    FileManagerPolicy* stereo = store.getPolicy(FileManager::Policy16BitStereo);
    ASSERT_EQ(stereo->getOwner(), &store);
    const std::vector<short> ramp = SoundFileTestHelpers::ramp(100, 2);
    const auto expectLeadInThenRamp = [&](const std::vector<short>& out, int w, bool mean) {
        for (int i = 0; i < 100; ++i) {
            for (int c = 0; c < w; ++c) {
                const size_t at = static_cast<size_t>(i * w + c);
                const size_t from = static_cast<size_t>((i - 30) * 2);
                const int want = i < 30 ? 0 : mean ? (ramp[from] + ramp[from + 1] + 1) / 2 : ramp[from + size_t(c)];
                ASSERT_EQ(out[at], want) << "frame " << i << " channel " << c;
            }
        }
    };
    PolicyScratchBuffer scratch;
    std::vector<short> raw(200, 777);
    EXPECT_EQ(stereo->readRaw(raw.data(), 100, 0, scratch), 100);
    expectLeadInThenRamp(raw, 2, false);
    std::vector<short> mean(100, 777);
    stereo->readShortFrames(mean.data(), 0, 100, true, scratch);
    expectLeadInThenRamp(mean, 1, true);

    // writeRaw goes to the store's recording file.
    const std::string recPath = SoundFileTestHelpers::tempPath("take.wav");
    SF_INFO info{0, 8000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, 0};
    FilePair& recording = store.findFile(store.getRecordingFileKey());
    ASSERT_TRUE(recording.open(recPath, SFM_RDWR, &info, false));
    const std::vector<short> device = {1, -1, 2, -2, 3, -3};
    EXPECT_EQ(store.getPolicy(FileManager::Policy16BitRightOnly)->writeRaw(device.data(), 12, scratch), 3);
    recording.close();
    SoundFile back;
    ASSERT_TRUE(back.open(recPath, SFM_READ));
    std::vector<short> kept(3);
    ASSERT_EQ(back.readf_short(kept.data(), 3), 3);
    EXPECT_EQ(kept, (std::vector<short>{-1, -2, -3}));
}
