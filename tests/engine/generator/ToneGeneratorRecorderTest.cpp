// The tone-generator recorder: blocks of the watched player reach the client converted to the
// recording's channel count and sample format; other players, a stopped recorder and a quiet start; and the
// audio thread's reads racing the engine thread's start, stop and source changes.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/generator/ToneGeneratorRecorder.h"

#include "common/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace ToneGeneratorRecorderTests {

class Client : public RecorderClient
{
public:
    explicit Client(int channelFormat) { format.set(48000, RecordingFormat::BitDepthFloat32, channelFormat == 0 ? 1 : 2, channelFormat); format.channelFormat = channelFormat; }
    void onRecordedData(const char* data, unsigned bytes, double) override
    {
        std::vector<float> block(bytes / sizeof(float));
        std::memcpy(block.data(), data, bytes);
        blocks.push_back(block);
    }
    RecordingFormat* getRecordingFormat() override { return &format; }
    RecordingFormat format;
    std::vector<std::vector<float>> blocks;
};

// Stand-ins for two players: only their addresses are compared.
alignas(8) char watchedPlayer[8];
alignas(8) char otherPlayer[8];
PlayerBase* watched = reinterpret_cast<PlayerBase*>(watchedPlayer);
PlayerBase* other = reinterpret_cast<PlayerBase*>(otherPlayer);

TEST(ToneGeneratorRecorder, ConvertsBlocksToTheRecordingsChannels)
{
    std::vector<float> stereo(1024), mono(512);
    for (int i = 0; i < 512; ++i) {
        stereo[2 * size_t(i)] = float(i);
        stereo[2 * size_t(i) + 1] = float(i) + 1.0f;
        mono[size_t(i)] = float(i) * 0.5f;
    }
    struct Case
    {
        const char* name;
        int channelFormat;
        bool stereoBlock;
        size_t floats;
        float second; // value at index 1
    };
    const Case cases[] = {
        {"stereo into mono: the mean of each pair", 0, true, 512, 1.5f},
        {"mono into stereo: each sample twice", 1, false, 1024, 0.0f},
        {"mono into mono as it is", 0, false, 512, 0.5f},
        {"stereo into stereo as it is", 1, true, 1024, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Client client(c.channelFormat);
        ToneGeneratorRecorder recorder(nullptr, nullptr);
        recorder.setQuiet(true);
        recorder.setClient(&client);
        recorder.setRecordedSource(watched);
        ASSERT_TRUE(recorder.start());
        EXPECT_TRUE(recorder.isListening());
        float* data = c.stereoBlock ? stereo.data() : mono.data();
        recorder.onPlayerData(watched, data, c.stereoBlock ? 1024 : 512, 512);
        ASSERT_EQ(client.blocks.size(), 1u);
        ASSERT_EQ(client.blocks[0].size(), c.floats);
        EXPECT_EQ(client.blocks[0][1], c.second);
    }
}

// A 16-bit take reads 16-bit integers from its input, as a 16-bit device delivers them: the
// generator's floats arrive at the file store's 16-bit scale (a step is 1/32768), clamped, whatever
// the channel conversion. (Floats handed to a 16-bit take were read as two samples each: a take of
// twice its length holding noise.)
TEST(ToneGeneratorRecorder, SixteenBitTakesGetSixteenBitSamples)
{
    class RawClient : public RecorderClient
    {
    public:
        explicit RawClient(int channels)
        {
            format.set(44100, RecordingFormat::BitDepth16, channels, channels == 1 ? 0 : 1);
            format.channelFormat = channels == 1 ? 0 : 1;
        }
        void onRecordedData(const char* data, unsigned bytes, double) override { raw.assign(data, data + bytes); }
        RecordingFormat* getRecordingFormat() override { return &format; }
        std::vector<std::int16_t> samples() const
        {
            std::vector<std::int16_t> out(raw.size() / sizeof(std::int16_t));
            std::memcpy(out.data(), raw.data(), out.size() * sizeof(std::int16_t));
            return out;
        }
        RecordingFormat format;
        std::vector<char> raw;
    };
    const std::vector<float> mono{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f, 1.0f / 32768.0f, -0.25f};
    std::vector<float> stereo;
    for (float v : mono)
        stereo.insert(stereo.end(), {v, -v});
    struct Case
    {
        const char* name;
        int channels;
        bool stereoBlock;
        std::vector<std::int16_t> expected;
    };
    const Case cases[] = {
        {"mono into mono", 1, false, {0, 16384, -16384, 32767, -32768, 32767, 1, -8192}},
        {"stereo into mono: the mean of each pair", 1, true, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"mono into stereo: each sample twice", 2, false,
         {0, 0, 16384, 16384, -16384, -16384, 32767, 32767, -32768, -32768, 32767, 32767, 1, 1, -8192, -8192}},
        {"stereo into stereo", 2, true,
         {0, 0, 16384, -16384, -16384, 16384, 32767, -32768, -32768, 32767, 32767, -32768, 1, -1, -8192, 8192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(c.channels);
        ToneGeneratorRecorder recorder(nullptr, nullptr);
        recorder.setQuiet(true);
        recorder.setClient(&client);
        recorder.setRecordedSource(watched);
        ASSERT_TRUE(recorder.start());
        std::vector<float> block = c.stereoBlock ? stereo : mono;
        recorder.onPlayerData(watched, block.data(), int(block.size()), int(mono.size()));
        EXPECT_EQ(client.raw.size(), c.expected.size() * sizeof(std::int16_t)) << "two bytes a sample";
        EXPECT_EQ(client.samples(), c.expected);
    }
}

TEST(ToneGeneratorRecorder, OnlyTheWatchedPlayerWhileRecording)
{
    LogCapture log;
    Client client(0);
    DeviceOptionsManager devices;
    ToneGeneratorRecorder recorder(&devices, nullptr);
    std::vector<float> block(256, 0.25f);
    EXPECT_FALSE(recorder.start()) << "no client";
    recorder.setClient(&client);
    recorder.setRecordedSource(watched);
    recorder.onPlayerData(watched, block.data(), 256, 256);
    EXPECT_TRUE(client.blocks.empty()) << "not recording yet";
    ASSERT_TRUE(recorder.start());
    EXPECT_TRUE(log.text().contains("starting recording on '"));
    EXPECT_TRUE(log.text().contains("with 48000 Hz")) << log.text().toStdString();
    recorder.onPlayerData(other, block.data(), 256, 256);
    EXPECT_TRUE(client.blocks.empty()) << "another player's blocks are dropped";
    recorder.onPlayerData(watched, block.data(), 256, 256);
    EXPECT_EQ(client.blocks.size(), 1u);
    recorder.stop(false);
    recorder.onPlayerData(watched, block.data(), 256, 256);
    EXPECT_EQ(client.blocks.size(), 1u) << "nothing after stop";
    const int lines = log.lines("(Message)").size();
    recorder.setQuiet(true);
    ASSERT_TRUE(recorder.start());
    EXPECT_EQ(log.lines("(Message)").size(), lines) << "a quiet start logs nothing";
    recorder.onPlayerData(watched, block.data(), 256, 256);
    EXPECT_EQ(client.blocks.size(), 2u) << "flowing again";
}

class CountingClient : public RecorderClient
{
public:
    void onRecordedData(const char*, unsigned bytes, double) override { total += bytes; }
    RecordingFormat* getRecordingFormat() override { return &format; }
    RecordingFormat format;
    std::atomic<unsigned long long> total{0};
};

// Run under the thread sanitizer (scripts/tsan.sh) this shows the audio thread's reads are
// published, not raced; here it checks that every forwarded block is whole.
TEST(ToneGeneratorRecorder, AudioThreadReadsRaceStartStopAndSourceChanges)
{
    CountingClient client;
    client.format.set(48000, RecordingFormat::BitDepthFloat32, 2, 1);
    client.format.channelFormat = 1;
    ToneGeneratorRecorder recorder(nullptr, nullptr);
    recorder.setQuiet(true);
    recorder.setClient(&client);
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> block(512, 0.1f);
        while (!done.load()) {
            if (recorder.isListening())
                recorder.onPlayerData(watched, block.data(), 512, 256);
        }
    });
    for (int i = 0; i < 20000; ++i) {
        recorder.setRecordedSource(i % 3 ? watched : other);
        if (i % 2)
            recorder.start();
        else
            recorder.stop(false);
    }
    done = true;
    audio.join();
    EXPECT_EQ(client.total.load() % (512 * sizeof(float)), 0u);
}

} // namespace ToneGeneratorRecorderTests
