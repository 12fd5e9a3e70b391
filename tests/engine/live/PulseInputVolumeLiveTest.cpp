// The input-volume control over the test sound server's default source (ci_mic, behind
// PortAudio's "pulse"): a volume set with pactl reaches the control's listener and its reading; a
// setting reaches what pactl reads, with the mute rule at 5 percent and never above the normal
// volume; an RtAudio PulseAudio device opens its own source; a tap source has no control.
#include "Engine/audio/DeviceInfoCoreAudioTap.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/audio/VolumeControlListener.h"
#include "LiveAudioSupport.h"
#include "common/LogCapture.h"
#include "platform/audio/RtAudioAdapter.h"
#include "common/MissingService.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace PulseInputVolumeLiveTest {

QString pactl(const QStringList& arguments)
{
    QProcess process;
    process.start("pactl", arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first channel's percentage that `pactl get-source-volume` prints.
int pactlPercent(const QString& source)
{
    const QRegularExpressionMatch match = QRegularExpression("(\\d+)%").match(pactl({"get-source-volume", source}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool pactlMuted(const QString& source)
{
    return pactl({"get-source-mute", source}).contains("yes");
}

class CountingListener final : public VolumeControlListener
{
public:
    void onInputVolumeChanged() override { ++inputChanges; }
    void onOutputVolumeChanged() override { ++outputChanges; }
    std::atomic<int> inputChanges{0};
    std::atomic<int> outputChanges{0};
};

class PulseInputVolumeLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SoundServerTest::serverAnswers())
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
        options.inputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, 0, 48000));
        options.inputDevices.back()->deviceKey = "pulse";
        options.selectedInput = 0;
    }
    void TearDown() override
    {
        // The server is shared by the audio tests: the microphone is left as it was found.
        pactl({"set-source-volume", "ci_mic", "100%"});
        pactl({"set-source-mute", "ci_mic", "0"});
    }
    DeviceOptionsManager options;
};

TEST_F(PulseInputVolumeLive, ServerChangesReachTheListenerAndSettingsReachTheServer)
{
    CountingListener listener;
    PortMixerInputVolumeControl control(&options, &listener);
    control.init();
    ASSERT_TRUE(control.isAvailable());

    pactl({"set-source-volume", "ci_mic", "40%"});
    for (int i = 0; i < 100 && listener.inputChanges.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(listener.inputChanges.load(), 1) << "the server's change event reached the listener";
    EXPECT_EQ(listener.outputChanges.load(), 0);
    EXPECT_EQ(control.getVolume(), 40);

    const struct
    {
        int percent;
        int pactlPercent;
        bool muted;
        int reading; // what the control reads back
    } cases[] = {
        {70, 70, false, 70},
        {37, 37, false, 37},
        {5, 5, false, 5}, // 5 percent is the float 0.050000001, above 0.05
        {4, 4, true, 0},  // 4 percent and less also mute; a muted source reads 0
        {100, 100, false, 100},
        {130, 100, false, 100}, // never boosted past the server's normal volume
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << " %");
        control.setVolume(c.percent);
        EXPECT_EQ(pactlPercent("ci_mic"), c.pactlPercent);
        EXPECT_EQ(pactlMuted("ci_mic"), c.muted);
        EXPECT_EQ(control.getVolume(), c.reading);
    }

    // A source boosted elsewhere reads as the normal volume.
    pactl({"set-source-volume", "ci_mic", "150%"});
    EXPECT_EQ(control.getVolume(), 100);
}

TEST_F(PulseInputVolumeLive, AnRtAudioPulseDeviceOpensItsOwnSourceATapNone)
{
    RtAudioDeviceRecord record;
    record.name = "CI_Feed monitor";
    auto* feedMonitor = new DeviceInfoRtAudio("CI_Feed monitor", RtAudioAdapter::LINUX_PULSE, 1, record);
    feedMonitor->deviceKey = "ci_feed.monitor";
    options.inputDevices.push_back(feedMonitor);
    options.selectedInput = 1;
    PortMixerInputVolumeControl control(&options, nullptr);
    control.init();
    ASSERT_TRUE(control.isAvailable());
    control.setVolume(60);
    EXPECT_EQ(pactlPercent("ci_feed.monitor"), 60);
    EXPECT_EQ(pactlPercent("ci_mic"), 100) << "the default source is left alone";
    pactl({"set-source-volume", "ci_feed.monitor", "100%"});

    LogCapture log;
    options.inputDevices.push_back(new DeviceInfoCoreAudioTap("System audio (all apps)", "", 48000));
    options.selectedInput = 2;
    control.init();
    EXPECT_FALSE(control.isAvailable());
    EXPECT_EQ(control.getVolume(), 0);
    EXPECT_EQ(log.lines("(Message)").filter("init mixer: Core Audio tap source has no software volume control").size(), 1);
}

} // namespace PulseInputVolumeLiveTest
