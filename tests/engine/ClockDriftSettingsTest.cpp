#include "Engine/audio/ClockDriftSettings.h"

#include <gtest/gtest.h>

namespace ClockDriftSettingsTest {

TEST(ClockDriftSettings, DurationAndLeadInTexts)
{
    const std::pair<double, const char*> durations[] = {
        {0, "0h"}, {90, "90s"}, {120, "2m"}, {5400, "90m"}, {7200, "2h"}, {59.5, "1m"}, {3599.4, "3599s"},
    };
    for (const auto& [seconds, text] : durations)
        EXPECT_EQ(ClockDriftSettings::durationText(seconds), text) << seconds;
    EXPECT_EQ(ClockDriftSettings::leadInText('v', 0.5), "_vstart500ms");
    EXPECT_EQ(ClockDriftSettings::leadInText('a', 1.0005), "_astart1001ms");
    EXPECT_EQ(ClockDriftSettings::leadInText('v', -1), "");
    EXPECT_EQ(ClockDriftSettings::leadInText('v', 0), "");
}

TEST(ClockDriftSettings, FileNames)
{
    ClockDriftSettings s; // 1080p, 30 fps, 1 hour, H.264, video and click track
    EXPECT_EQ(s.videoFileName(), "clockDrift_1080p_30Hz_1h_h264.mp4");
    EXPECT_EQ(s.clickTrackFileName(), "clockDrift_clicktrack_48k_float_1h.wav");

    s.frameRate = 29.97;
    s.codec = 1;
    s.videoLeadIn = 0.5;
    s.audioLeadIn = 2;
    s.nameSuffix = "_x";
    s.durationHours = 0.025; // 90 s
    EXPECT_EQ(s.videoFileName(), "clockDrift_1080p_29_97Hz_90s_h265_vstart500ms_astart2000ms_x.mp4");
    EXPECT_EQ(s.clickTrackFileName(), "clockDrift_clicktrack_48k_float_90s_astart2000ms.wav");

    s.clickTrackEnabled = false; // the audio lead-in leaves the video name, "_silent" comes in
    EXPECT_EQ(s.videoFileName(), "clockDrift_1080p_29_97Hz_90s_h265_vstart500ms_x_silent.mp4");
    EXPECT_EQ(s.clickTrackFileName(), "");
    s.videoEnabled = false;
    EXPECT_EQ(s.videoFileName(), "");
}

TEST(ClockDriftSettings, Estimates)
{
    ClockDriftSettings s;
    s.videoEnabled = false;
    s.clickTrackEnabled = false;
    EXPECT_EQ(s.estimatedBytes(), 0);
    EXPECT_EQ(s.estimatedSeconds(), 0.0);

    s.clickTrackEnabled = true;
    EXPECT_EQ(s.estimatedBytes(), 691200000);
    EXPECT_DOUBLE_EQ(s.estimatedSeconds(), 72.0);

    s.videoEnabled = true;
    s.videoLeadIn = 1.0;
    EXPECT_EQ(s.totalFrames(), 108000);
    EXPECT_EQ(s.leadInFrames(), 30);
    // 3601 s x 1080 x 1920 x 3 x 1 x 0.125 + 3600 s x 28800
    EXPECT_EQ(s.estimatedBytes(), 2800137600 + 103680000);
    s.videoLeadIn = -2;
    EXPECT_EQ(s.leadInFrames(), 0);
}

} // namespace ClockDriftSettingsTest
