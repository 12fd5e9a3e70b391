// The recording timing client on real recorders: a short timing test per back end (PortAudio
// through ALSA's "pulse" device, RtAudio through its PulseAudio API) on the test sound server,
// whose default source is the feed sink's monitor. What is checked is what the report must hold:
// one line per buffer after the first, each with the byte and frame counts of the format, and a
// summary that counts every frame delivered. Times are printed, never judged.
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderBase.h"
#include "LiveAudioSupport.h"
#include "benchmark/BenchmarRecorderClient.h"
#include "core/StringTableQt.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <chrono>
#include <memory>
#include <thread>

namespace BenchmarRecorderClientLiveTest_detail {

struct Backend
{
    int api;
    QStringList devices; ///< the first listed one is used
};

TEST(BenchmarRecorderClientLive, ShortTimingTestPerBackend)
{
    if (!SoundServerTest::serverAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
    StringTableQt texts;
    const Backend backends[] = {
        {DeviceOptionsManager::ApiPortAudio, {"pulse", "default"}},
        {DeviceOptionsManager::ApiRtAudio, {"Monitor of CI_Feed", "CI_Mic"}},
    };
    for (const Backend& backend : backends) {
        DeviceOptionsManager options;
        options.coreAudioTapEnabled = false;
        options.soundGeneratorInputEnabled = false;
        options.setAudioRecordingApi(backend.api);
        options.enumerateDevices(false);
        QString device;
        for (const QString& name : backend.devices) {
            if (options.selectInputDeviceByName(name)) {
                device = name;
                break;
            }
        }
        ASSERT_FALSE(device.isEmpty()) << "back end " << backend.api;
        options.setInputSamplingRate(48000);
        options.inputBitDepthType = 0;
        options.inputChannelFormat3 = 0;

        BenchmarRecorderClient client(&options, false);
        std::unique_ptr<RecorderBase> recorder(DeviceOptionsManager::createRecorder(&options, nullptr, true));
        recorder->setClient(&client);
        ASSERT_TRUE(recorder->start()) << device.toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        recorder->stop(false);
        client.finish();

        const QStringList lines = client.text.split('\n');
        ASSERT_GE(lines.size(), 3) << client.text.toStdString();
        const QRegularExpression line(
            R"(^onNewBuffer +(\d+): +(\d+) bytes \( *(\d+) frames\)  t: +\d+\.\d{3}s  delta: +-?\d+\.\d{2}ms \(.*fps\)$)");
        unsigned framesInLines = 0;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const QRegularExpressionMatch match = line.match(lines[i]);
            ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
            EXPECT_EQ(match.captured(2).toInt(), 2 * match.captured(3).toInt()) << "16-bit mono: two bytes a frame";
            framesInLines += match.captured(3).toUInt();
        }
        const QRegularExpression summary(R"(^Received (\d+) frames in \d+\.\d{3} seconds\. Expected: \d+\. Diff: -?\d+\. )"
                                         R"(Expected duration: \d+\.\d{3} \(diff: -?\d+\.\d{3}\)$)");
        const QRegularExpressionMatch total = summary.match(lines.last());
        ASSERT_TRUE(total.hasMatch()) << lines.last().toStdString();
        EXPECT_EQ(total.captured(1).toUInt(), client.totalFrames);
        EXPECT_GT(client.totalFrames, framesInLines) << "the first buffer counts without a line of its own";
        std::printf("%s\n", qPrintable(lines.last()));
    }
}

} // namespace BenchmarRecorderClientLiveTest_detail
