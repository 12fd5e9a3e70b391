// The output tap on the test sound server: the system tap records what another program (a pacat
// child) plays, at its frequency and level, but not what this program plays itself; a program's
// tap records only that program; tapping a program that does not run fails and loads nothing;
// the list names the server's programs; and after an instance holding a tap is killed, the next
// start puts the routing back.
#include "Engine/audio/CoreAudioTapRecorder.h"
#include "Engine/audio/DeviceInfoCoreAudioTap.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioPlayer.h"
#include "Engine/filestore/WaveFormat.h"
#include "LiveAudioSupport.h"
#include "common/LogCapture.h"
#include "platform/audio/PulseOutputTap.h"
#include "common/MissingService.h"
#include "common/ChildEntry.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <portaudio.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <complex>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>

namespace CoreAudioTapLiveTest {

using namespace LiveAudioSupport;

QByteArray pactl(const QStringList& arguments)
{
    QProcess process;
    process.start("pactl", arguments);
    process.waitForFinished(10000);
    return process.readAllStandardOutput();
}

QJsonArray pactlJson(const QString& what)
{
    return QJsonDocument::fromJson(pactl({"-f", "json", "list", what})).array();
}

// The modules as `pactl list short modules` lists them.
QByteArray moduleList()
{
    return pactl({"list", "short", "modules"});
}

// The name of the sink that plays the stream of `binary`; empty when it has none.
QString sinkOf(const QString& binary)
{
    int sink = -1;
    for (const QJsonValue input : pactlJson("sink-inputs")) {
        const QJsonObject object = input.toObject();
        if (object.value("properties").toObject().value("application.process.binary").toString() == binary)
            sink = object.value("sink").toInt();
    }
    for (const QJsonValue value : pactlJson("sinks")) {
        if (value.toObject().value("index").toInt() == sink)
            return value.toObject().value("name").toString();
    }
    return {};
}

// A child that plays a mono float tone into the default sink until it is ended. Its buffer is a
// quarter second, as a player's is: a loaded machine does not starve it of sound.
class ChildTone
{
public:
    ChildTone(const QString& program, double frequency, double amplitude)
    {
        const QString path = TestEnv::makeTempDir("tone") + "/tone.raw";
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(sineBytes(frequency, amplitude, 30.0));
        file.close();
        if (program == "pacat")
            process.start("pacat", {"--raw", "--format=float32le", "--rate=48000", "--channels=1", "--latency-msec=250", path});
        else // sox through its PulseAudio driver: another program, another binary
            process.start("sox", {"-q", "-t", "raw", "-e", "floating-point", "-b", "32", "-r", "48000", "-c", "1", path,
                                  "-t", "pulseaudio", "default"});
        process.waitForStarted(5000);
        // Its stream exists once the server lists it.
        for (int i = 0; i < 100 && sinkOf(program).isEmpty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        playing = !sinkOf(program).isEmpty();
    }
    ~ChildTone()
    {
        process.kill();
        process.waitForFinished(3000);
    }
    bool playing = false;
    QProcess process;
};

// A sine played by this program itself on PortAudio's "pulse" device.
class OwnTone final : public PlayerSource
{
public:
    bool render(float* buffer, unsigned, unsigned frameCount) override
    {
        for (unsigned j = 0; j < frameCount; ++j, ++position)
            buffer[j] = static_cast<float>(0.3 * std::sin(2.0 * M_PI * 440.0 * double(position) / kRate));
        return true;
    }
    const WaveFormat* getFormat() override { return &format; }
    int getLatencyMs() override { return 100; }
    WaveFormat format{1, kRate, 32};
    long position = 0;
};

double amplitudeAt(const std::vector<float>& samples, size_t from, size_t count, double frequency)
{
    std::complex<double> sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += double(samples[from + i]) * std::polar(1.0, -2.0 * M_PI * frequency * double(i) / kRate);
    return 2.0 * std::abs(sum) / double(count);
}

// The median amplitude of `frequency` over the quarter-second windows in [from, to).
double medianAmplitude(const std::vector<float>& samples, size_t from, size_t to, double frequency)
{
    std::vector<double> amplitudes;
    for (size_t at = from; at + kRate / 4 <= std::min(to, samples.size()); at += kRate / 4)
        amplitudes.push_back(amplitudeAt(samples, at, kRate / 4, frequency));
    if (amplitudes.empty())
        return 0.0;
    std::nth_element(amplitudes.begin(), amplitudes.begin() + long(amplitudes.size() / 2), amplitudes.end());
    return amplitudes[amplitudes.size() / 2];
}

// The largest amplitude of `frequency` over the quarter-second windows in [from, to).
double maxAmplitude(const std::vector<float>& samples, size_t from, size_t to, double frequency)
{
    double largest = 0.0;
    for (size_t at = from; at + kRate / 4 <= std::min(to, samples.size()); at += kRate / 4)
        largest = std::max(largest, amplitudeAt(samples, at, kRate / 4, frequency));
    return largest;
}

class CoreAudioTapLive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SoundServerTest::serverAnswers())
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
        ensurePortAudio(false);
        modulesBefore = moduleList();
    }
    void TearDown() override
    {
        if (!modulesBefore.isEmpty()) {
            EXPECT_EQ(moduleList(), modulesBefore) << "every module the taps loaded is gone";
        }
    }

    // Records `seconds` from a tap of `appId` (empty: the system tap) as mono floats; with `heard`,
    // what the default sink plays meanwhile goes there, captured only while the tap runs.
    std::vector<float> recordTap(const QString& appId, double seconds, bool* started, std::vector<float>* heard = nullptr)
    {
        DeviceOptionsManager options;
        options.inputDevices.push_back(new DeviceInfoCoreAudioTap("tap", appId, kRate));
        options.selectedInput = 0;
        CoreAudioTapRecorder recorder(&options);
        CollectingClient client(floatFormat(0));
        recorder.setClient(&client);
        *started = recorder.start();
        if (!*started)
            return {};
        EXPECT_TRUE(recorder.isRecording());
        std::optional<SinkCapture> capture;
        if (heard)
            capture.emplace();
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
        if (capture)
            *heard = capture->finish();
        tapSinkWhileRunning = appId.isEmpty() ? sinkOf("pacat") : sinkOf(appId);
        recorder.stop(false);
        return client.floats(1);
    }

    QByteArray modulesBefore;
    QString tapSinkWhileRunning;
};

TEST_F(CoreAudioTapLive, TheSystemTapRecordsOtherProgramsButNotThisOne)
{
    ChildTone other("pacat", 1000.0, 0.3);
    ASSERT_TRUE(other.playing) << "pacat plays";
    DeviceOptionsManager devices;
    for (int i = 0; i < Pa_GetDeviceCount(); ++i) {
        const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
        if (info && std::strcmp(info->name, "pulse") == 0)
            devices.outputDevices.push_back(new DeviceInfoPortAudio("pulse", 8, i, kRate));
    }
    ASSERT_FALSE(devices.outputDevices.empty());
    QBasicMutex lock;
    OwnTone own;
    PortAudioPlayer player(&devices, &lock, 1, 0);
    player.setSource(&own);
    player.start(true);
    ASSERT_TRUE(player.isActive(true));

    bool started = false;
    std::vector<float> played; // what the default sink plays while the tap runs
    const std::vector<float> samples = recordTap("", 2.5, &started, &played);
    player.stop(true);
    ASSERT_TRUE(started);
    EXPECT_TRUE(tapSinkWhileRunning.startsWith("lumarel_tap_")) << "pacat was moved onto the tap: " << tapSinkWhileRunning.toStdString();
    EXPECT_EQ(sinkOf("pacat"), "ci_out") << "and back after the stop";

    ASSERT_GT(samples.size(), size_t(kRate * 2)) << "about 2.5 s recorded";
    const size_t from = samples.size() - kRate; // the last second, well past the start
    const Measurement m = measure(std::vector<float>(samples.begin() + long(from), samples.end()), 0.5, 0.05, 0.1);
    EXPECT_NEAR(m.frequency, 1000.0, 2.0);
    EXPECT_NEAR(medianAmplitude(samples, samples.size() - kRate * 3 / 2, samples.size(), 1000.0), 0.3, 0.02)
        << "at its level";
    EXPECT_LT(maxAmplitude(samples, samples.size() - kRate * 3 / 2, samples.size(), 440.0), 0.005)
        << "this program's own tone is not tapped";
    // The tapped sound still plays on the default sink, through the loopback (pacat plays only into
    // the tap while the capture runs), at its level, beside this program's own tone. The loopback
    // runs in the sound server: on a loaded machine the test server, which runs without real-time
    // scheduling, starves it for seconds ("Could not peek into queue", "Too many underruns" in its
    // log) while this program's own stream plays on. So the tapped tone must come through at its
    // level, not in every quarter second; without the loopback it never comes at all.
    ASSERT_GT(played.size(), size_t(kRate)) << "the default sink was captured while the tap ran";
    EXPECT_GT(maxAmplitude(played, kRate / 4, played.size(), 1000.0), 0.2);
    EXPECT_GT(medianAmplitude(played, kRate / 4, played.size(), 440.0), 0.2);
}

TEST_F(CoreAudioTapLive, AProgramsTapRecordsOnlyThatProgram)
{
    ChildTone pacat("pacat", 1000.0, 0.3);
    ChildTone sox("sox", 660.0, 0.25);
    ASSERT_TRUE(pacat.playing);
    if (!sox.playing)
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "sox cannot play through PulseAudio here";
    LogCapture log;
    bool started = false;
    const std::vector<float> samples = recordTap("sox", 2.5, &started);
    ASSERT_TRUE(started);
    EXPECT_TRUE(tapSinkWhileRunning.startsWith("lumarel_tap_"));
    EXPECT_EQ(sinkOf("pacat"), "ci_out") << "the other program stays where it was";
    EXPECT_EQ(sinkOf("sox"), "ci_out") << "and sox is back after the stop";
    EXPECT_EQ(log.lines("(Message)").filter("CoreAudioTapRecorder: tapping 1 process(es) of 'sox'").size(), 1);
    EXPECT_EQ(log.lines("(Message)").filter("CoreAudioTapRecorder: capturing app 'sox' at 48000 Hz, 1 channels").size(), 1);
    ASSERT_GT(samples.size(), size_t(kRate * 2));
    const size_t from = samples.size() - kRate;
    EXPECT_NEAR(medianAmplitude(samples, from - kRate / 2, samples.size(), 660.0), 0.25, 0.02);
    EXPECT_LT(maxAmplitude(samples, from - kRate / 2, samples.size(), 1000.0), 0.005);
}

TEST_F(CoreAudioTapLive, TappingAProgramThatDoesNotRunFailsAndLoadsNothing)
{
    LogCapture log;
    bool started = true;
    recordTap("lumarel-no-such-program", 0.1, &started);
    EXPECT_FALSE(started);
    EXPECT_EQ(log.lines("(Error)")
                  .filter("CoreAudioTapRecorder: no running process for app 'lumarel-no-such-program' - cannot capture")
                  .size(),
              1);
    EXPECT_EQ(CoreAudioTapRecorder::activeTapCount(), 0);
    EXPECT_EQ(moduleList(), modulesBefore);
}

TEST_F(CoreAudioTapLive, TheListNamesTheServersProgramsAndLeavesThisOneOut)
{
    ChildTone pacat("pacat", 1000.0, 0.1);
    ASSERT_TRUE(pacat.playing);
    LogCapture log;
    std::vector<CoreAudioTapRecorder::TappableApp> apps;
    CoreAudioTapRecorder::listTappableApps(apps);
    ASSERT_FALSE(apps.empty());
    EXPECT_EQ(apps[0].displayName, "System audio (all apps)");
    EXPECT_TRUE(apps[0].bundleId.isEmpty());
    EXPECT_EQ(apps[0].sampleRate, 48000) << "the default sink's rate";
    int pacats = 0;
    for (const auto& app : apps) {
        EXPECT_NE(app.bundleId, QCoreApplication::applicationName()) << "this program is not listed";
        if (app.bundleId == "pacat") {
            ++pacats;
            EXPECT_TRUE(app.displayName.startsWith("App audio: "));
        }
    }
    EXPECT_EQ(pacats, 1);
    const QStringList lines = log.lines("(Message)");
    EXPECT_GE(lines.filter(QRegularExpression("^CoreAudioTap: process pid=\\d+ name='pacat' bundle='pacat' runningOutput=1 -> ")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("CoreAudioTap: listed %1 tappable app(s)").arg(apps.size() - 1)).size(), 1);
}

// Run as a child by the next test: holds a system tap until it is killed.
CHILD_ENTRY(CoreAudioTapLiveChild, HoldsATapUntilKilled)
{
    PulseOutputTap tap;
    int processes = 0;
    std::string status;
    ASSERT_EQ(tap.start("", kRate, nullptr, nullptr, processes, status), PulseOutputTap::Result::Started) << status;
    std::cout << "TAP-READY " << tap.sinkName() << std::endl;
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

TEST_F(CoreAudioTapLive, AfterAKilledInstanceTheNextStartRestoresTheRouting)
{
    ChildTone pacat("pacat", 1000.0, 0.1);
    ASSERT_TRUE(pacat.playing);
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                ChildEntry::arguments("CoreAudioTapLiveChild", "HoldsATapUntilKilled"));
    QByteArray output;
    for (int i = 0; i < 200 && !output.contains("TAP-READY"); ++i) {
        child.waitForReadyRead(100);
        output += child.readAll();
    }
    ASSERT_TRUE(output.contains("TAP-READY")) << output.toStdString();
    const QString childSink = sinkOf("pacat");
    EXPECT_TRUE(childSink.startsWith(QStringLiteral("lumarel_tap_%1_").arg(child.processId()))) << childSink.toStdString();
    child.kill(); // SIGKILL: no clean-up runs
    child.waitForFinished(5000);
    EXPECT_EQ(sinkOf("pacat"), childSink) << "the killed instance's routing stays behind";

    // The next start removes it: pacat goes back to the default sink, the modules are unloaded.
    PulseOutputTap tap;
    int processes = 0;
    std::string status;
    ASSERT_EQ(tap.start("lumarel-no-such-program", kRate, nullptr, nullptr, processes, status),
              PulseOutputTap::Result::NoProcess);
    ASSERT_EQ(tap.start("", kRate, nullptr, nullptr, processes, status), PulseOutputTap::Result::Started) << status;
    tap.stop();
    EXPECT_EQ(sinkOf("pacat"), "ci_out");
    EXPECT_FALSE(pactl({"list", "short", "sinks"}).contains(childSink.toUtf8()));
}

} // namespace CoreAudioTapLiveTest
