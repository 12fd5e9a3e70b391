// The RtAudio adapter: fixed API numbers over the installed library, error codes instead of
// exceptions, errors reported to the callback.
#include "platform/audio/RtAudioAdapter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace RtAudioAdapterTest {

TEST(RtAudioAdapter, LinuxApisKeepTheirNumbers)
{
    const std::vector<int> compiled = RtAudioAdapter::getCompiledApis();
    for (int api : {RtAudioAdapter::LINUX_ALSA, RtAudioAdapter::LINUX_PULSE, RtAudioAdapter::UNIX_JACK})
        EXPECT_NE(std::find(compiled.begin(), compiled.end(), api), compiled.end()) << api;
    EXPECT_EQ(RtAudioAdapter::getApiDisplayName(2), "ALSA");
    EXPECT_EQ(RtAudioAdapter::getApiDisplayName(3), "Jack");
    EXPECT_EQ(RtAudioAdapter::getApiDisplayName(4), "Pulse");
    EXPECT_EQ(RtAudioAdapter::getApiDisplayName(42), "Unknown");

    RtAudioAdapter alsa(RtAudioAdapter::LINUX_ALSA);
    EXPECT_EQ(alsa.getCurrentApi(), RtAudioAdapter::LINUX_ALSA);
}

TEST(RtAudioAdapter, ErrorTypeNames)
{
    EXPECT_STREQ(rtAudioErrorTypeName(RTAUDIO_NO_ERROR), "NO_ERROR");
    EXPECT_STREQ(rtAudioErrorTypeName(RTAUDIO_DEVICE_DISCONNECT), "DEVICE_DISCONNECT");
    EXPECT_STREQ(rtAudioErrorTypeName(RTAUDIO_THREAD_ERROR), "THREAD_ERROR");
    EXPECT_STREQ(rtAudioErrorTypeName(12), "UNKNOWN_ERROR");
    EXPECT_STREQ(rtAudioErrorTypeName(-1), "UNKNOWN_ERROR");
}

// The library throws for these; the adapter must return a code and tell the callback instead.
TEST(RtAudioAdapter, FailedCallsReturnCodesAndReachTheCallback)
{
    std::vector<std::pair<RtAudioErrorType, std::string>> heard;
    RtAudioAdapter alsa(RtAudioAdapter::LINUX_ALSA,
                        [&](RtAudioErrorType type, const std::string& text) { heard.emplace_back(type, text); });
    auto noCallback = [](void*, void*, unsigned, double, unsigned, void*) { return 0; };
    RtAudioAdapter::StreamParameters input;
    input.nChannels = 1;

    input.deviceId = 0;
    unsigned frames = 256;
    EXPECT_EQ(alsa.openStream(nullptr, &input, RtAudioAdapter::FLOAT32, 48000, &frames, noCallback, nullptr),
              RTAUDIO_INVALID_DEVICE);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, RTAUDIO_INVALID_DEVICE);

    input.deviceId = 999;
    const RtAudioErrorType result =
        alsa.openStream(nullptr, &input, RtAudioAdapter::FLOAT32, 48000, &frames, noCallback, nullptr);
    EXPECT_GT(result, RTAUDIO_WARNING);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, result);
    EXPECT_FALSE(heard[1].second.empty());
    EXPECT_EQ(alsa.getErrorText(), heard[1].second);
    EXPECT_FALSE(alsa.isStreamOpen());
    EXPECT_FALSE(alsa.isStreamRunning());

    // Without a stream: errors, not exceptions; nothing to close.
    EXPECT_GT(alsa.startStream(), RTAUDIO_NO_ERROR);
    EXPECT_EQ(alsa.getStreamTime(), 0.0);
    alsa.closeStream();
    EXPECT_EQ(alsa.getDeviceInfo(0).id, 0u);
    EXPECT_EQ(alsa.getDeviceInfo(999).id, 0u);
}

} // namespace RtAudioAdapterTest
