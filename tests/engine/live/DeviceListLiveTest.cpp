// Device enumeration against the real sound server that test.sh starts (a headless PulseAudio
// with the sinks CI_Output and CI_Feed and the source CI_Mic); skipped without it.
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"

#include "core/Logger.h"
#include "core/StringTableQt.h"
#include "common/TestMain.h"
#include "LiveAudioSupport.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <algorithm>

namespace DeviceListLiveTest {

bool contains(const std::vector<DeviceInfo*>& list, const QString& name)
{
    return std::any_of(list.begin(), list.end(), [&](const DeviceInfo* d) { return d->name == name; });
}

QString listed(const std::vector<DeviceInfo*>& list)
{
    QStringList names;
    for (const DeviceInfo* device : list)
        names << device->name;
    return names.join(" | ");
}

TEST(DeviceListLive, RtAudioListsTheServersDevicesAndPortAudioRoutesThroughIt)
{
    if (!SoundServerTest::serverAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
    StringTableQt texts;
    const QString logPath = TestEnv::makeTempDir("log") + "/test.log";
    Logger::instance().open(logPath.toUtf8().constData(), LogLevel::Message, true);

    DeviceOptionsManager options; // the built-in defaults record through RtAudio
    options.audioRecordingAPI = DeviceOptionsManager::ApiRtAudio;
    options.inputDevice = "CI_Mic";
    options.enumerateDevices(false);

    // Inputs: PulseAudio's sources (by description), further APIs, the Tone Generator, then the
    // server's output tap (the whole system's; the programs' are not listed by default).
    EXPECT_TRUE(contains(options.inputDevices, "CI_Mic")) << listed(options.inputDevices).toStdString();
    ASSERT_GE(options.inputDevices.size(), 2u);
    EXPECT_EQ(options.inputDevices.back()->type, DeviceInfo::TypeCoreAudioTap);
    EXPECT_EQ(options.inputDevices.back()->name, QStringLiteral("System audio (all apps)"));
    EXPECT_EQ(options.inputDevices[options.inputDevices.size() - 2]->type, DeviceInfo::TypeSoundGenerator);
    const DeviceInfo* mic = options.getSelectedInputDevice();
    ASSERT_NE(mic, nullptr);
    EXPECT_EQ(mic->name, QStringLiteral("CI_Mic"));
    EXPECT_EQ(mic->type, DeviceInfo::TypeRtAudio);
    EXPECT_EQ(mic->hostApiType, 4);
    EXPECT_GT(static_cast<const DeviceInfoRtAudio*>(mic)->information.inputChannels, 0u);

    // Outputs come from PortAudio, whose ALSA "pulse" and "default" reach the server.
    EXPECT_TRUE(contains(options.outputDevices, "pulse") || contains(options.outputDevices, "default"))
        << listed(options.outputDevices).toStdString();

    // A rescan restarts PortAudio and finds the same devices again.
    const std::size_t inputs = options.inputDevices.size();
    const std::size_t outputs = options.outputDevices.size();
    options.enumerateDevices(true);
    EXPECT_EQ(options.inputDevices.size(), inputs);
    EXPECT_EQ(options.outputDevices.size(), outputs);

    // PortAudio as the recording API lists its ALSA inputs.
    options.audioRecordingAPI = DeviceOptionsManager::ApiPortAudio;
    options.enumerateDevices(false);
    EXPECT_TRUE(contains(options.inputDevices, "pulse") || contains(options.inputDevices, "default"))
        << listed(options.inputDevices).toStdString();

    options.logDeviceList();
    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    EXPECT_TRUE(log.contains("Devices for RtAudio \\n")) << log.toStdString(); // one message, one line
    EXPECT_TRUE(log.contains("Device Name = CI_Mic") || log.contains("Device Name = CI_Output")) << log.toStdString();
}

} // namespace DeviceListLiveTest
