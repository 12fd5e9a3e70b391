// The tap recorder's conversion of tapped float buffers for its client: planar and interleaved
// input, the channel mix to mono and stereo, the 16-channel limit, floats for every bit depth, the
// stream time at the actual rate, and the first-callback and
// once-a-second log lines. Without a sound server: the input callbacks are fed directly.
#include "Engine/audio/CoreAudioTapRecorder.h"

#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"
#include "common/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace CoreAudioTapRecorderTests {

class Client final : public RecorderClient
{
public:
    void onRecordedData(const char* data, unsigned byteCount, double streamTime) override
    {
        bytes.assign(data, data + byteCount);
        times.push_back(streamTime);
    }
    RecordingFormat* getRecordingFormat() override { return &format; }

    std::vector<float> floats() const
    {
        std::vector<float> out(bytes.size() / sizeof(float));
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
        return out;
    }

    RecordingFormat format;
    std::vector<char> bytes;
    std::vector<double> times;
};

// `channels` planar channels of 2 frames: channel k holds k and k + 0.5.
std::vector<std::vector<float>> planarChannels(int channels)
{
    std::vector<std::vector<float>> data;
    for (int k = 0; k < channels; ++k)
        data.push_back({0.01f * k, 0.01f * k + 0.005f});
    return data;
}

TEST(CoreAudioTapRecorderConversion, MixesPlanarAndInterleavedInputToTheTargetChannels)
{
    const struct
    {
        int sources;
        int target;
        std::vector<float> expected; // two frames, interleaved
    } cases[] = {
        {5, 1, {0.02f, 0.025f}},                 // the mean of channels 0..4
        {5, 2, {0.0f, 0.01f, 0.005f, 0.015f}},   // channels 0 and 1
        {1, 2, {0.0f, 0.0f, 0.005f, 0.005f}},    // a mono source on both
        {20, 1, {0.075f, 0.08f}},                // only the first 16 count: mean of 0..15
    };
    for (const auto& c : cases) {
        for (const bool interleaved : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.sources << " to " << c.target << (interleaved ? " interleaved" : " planar"));
            CoreAudioTapRecorder recorder(nullptr);
            Client client;
            recorder.setClient(&client);
            recorder.configureProcessing(48000, c.target, RecordingFormat::BitDepthFloat32, c.target * 4, 48000);
            const std::vector<std::vector<float>> channels = planarChannels(c.sources);
            if (interleaved) {
                std::vector<float> frames;
                for (int j = 0; j < 2; ++j)
                    for (const auto& channel : channels)
                        frames.push_back(channel[j]);
                recorder.onInterleavedInput(frames.data(), c.sources, 2, 0);
            } else {
                std::vector<const float*> buffers;
                for (const auto& channel : channels)
                    buffers.push_back(channel.data());
                recorder.onPlanarInput(buffers.data(), c.sources, 2, 0);
            }
            const std::vector<float> out = client.floats();
            ASSERT_EQ(out.size(), c.expected.size());
            for (size_t i = 0; i < out.size(); ++i)
                EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << "sample " << i;
        }
    }
}

TEST(CoreAudioTapRecorderConversion, EveryBitDepthGetsTheFloatsTheStoreReads)
{
    // The engine's file store records a tap through its float policy whatever the bit depth: 16-bit
    // integers here would be read as half as many float frames of noise.
    const std::vector<float> input{1.5f, -1.5f, 1.0f, -1.0f, 0.5f, -0.25f, 0.00001f};
    for (const int depth : {int(RecordingFormat::BitDepth16), int(RecordingFormat::BitDepth24),
                            int(RecordingFormat::BitDepthFloat32)}) {
        CoreAudioTapRecorder recorder(nullptr);
        Client client;
        recorder.setClient(&client);
        recorder.configureProcessing(48000, 1, depth, depth == RecordingFormat::BitDepth16 ? 2 : 4, 48000);
        recorder.onInterleavedInput(input.data(), 1, static_cast<int>(input.size()), 0);
        EXPECT_EQ(client.floats(), input) << "depth " << depth;
    }
}

TEST(CoreAudioTapRecorderConversion, StreamTimesUseTheActualRateAndTheLogCountsSeconds)
{
    LogCapture log;
    CoreAudioTapRecorder recorder(nullptr);
    Client client;
    recorder.setClient(&client);
    // The stream runs at 44100 Hz although 48000 was asked for.
    recorder.configureProcessing(48000, 2, RecordingFormat::BitDepth16, 4, 44100);
    std::vector<float> frames(2 * 22050, 0.1f);
    for (int i = 0; i < 5; ++i)
        recorder.onInterleavedInput(frames.data(), 2, 22050, static_cast<uint64_t>(i) * 22050);
    EXPECT_EQ(client.times, std::vector<double>({0.0, 0.5, 1.0, 1.5, 2.0}));
    EXPECT_EQ(recorder.callbackCount(), 5u);
    EXPECT_EQ(recorder.frameCount(), 5u * 22050u);
    const QStringList lines = log.lines("(Message)");
    EXPECT_EQ(lines.filter("CoreAudioTapRecorder: first audio callback (2 src ch, 22050 frames, 44100 Hz)").size(), 1);
    EXPECT_EQ(lines.filter(QString::fromUtf8("CoreAudioTapRecorder: capturing\u2026 1 s, 2 callbacks")).size(), 1);
    EXPECT_EQ(lines.filter(QString::fromUtf8("CoreAudioTapRecorder: capturing\u2026 2 s, 4 callbacks")).size(), 1);
    EXPECT_EQ(lines.filter(QString::fromUtf8("CoreAudioTapRecorder: capturing\u2026")).size(), 2) << "one line a second";

    // Nothing reaches a recorder without a client or without frames.
    recorder.setClient(nullptr);
    recorder.onInterleavedInput(frames.data(), 2, 100, 0);
    EXPECT_EQ(recorder.callbackCount(), 5u);
}

} // namespace CoreAudioTapRecorderTests
