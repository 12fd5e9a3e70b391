// A changed recording format reaches the running capture: the settings sheet notes the engine's
// state, lets the engine take over the format and switches back to the noted state. A take that
// runs in another rate or bit depth ends and the next one starts in the new format, in the temp
// folder now chosen; a fed tone keeps its pitch, so the stream ran at the rate the file says.
// Monitoring reopens in the new format too; an unchanged format leaves a running take alone.
// Choosing another input during a take goes on recording from that input at once.
#include "LiveEngineFixture.h"

#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceInfoRtAudio.h"
#include "Engine/audio/InputLevelListener.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/audio/RtAudioRecorder.h"
#include "Engine/filestore/RecordingFormat.h"
#include "platform/audio/RtAudioAdapter.h"
#include "common/MissingService.h"

#include <QCoreApplication>

#include <QDir>

#include <chrono>
#include <thread>

namespace RecordingFormatChangeLiveTest {

using LiveAudioSupport::kRate;

struct Take
{
    std::string path;
    int rate = 0;
    int format = 0;
    std::vector<float> samples;
};

class RecordingFormatChangeLive : public LiveEngineFixture
{
protected:
    /// The render loop of a take for `ms` milliseconds.
    void runTake(int ms)
    {
        AppEngineStates::Recording& state = *impl->recordingState;
        const auto begin = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - begin < std::chrono::milliseconds(ms)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            ASSERT_TRUE(state.tick(impl->getElapsedNanoseconds()))
                << "the take runs on; the log:\n" << messages().join("\n").toStdString();
        }
    }

    /// The file of the running take.
    std::string takePath()
    {
        FileManager* track = impl->recordingState->getSession()->getImplementation()->getPrimaryTrack();
        return track->fileName(track->getRecordingFileKey());
    }

    /// What the settings sheet does when its recording page applies its edits.
    void applyAsTheSheetDoes(const QString& folder)
    {
        impl->deviceOptions->setRecordingTempFolder(folder.toUtf8().constData());
        AppEngineState* noted = engine->getCurrentState();
        engine->applyRecordingFormat(impl->deviceOptions.get());
        engine->switchToState(noted);
    }

    static Take readTake(const std::string& path)
    {
        Take take;
        take.path = path;
        SoundFile file;
        if (!file.open(path, SFM_READ))
            return take;
        take.rate = file.info.samplerate;
        take.format = file.info.format & SF_FORMAT_SUBMASK;
        take.samples.resize(static_cast<size_t>(file.info.frames));
        take.samples.resize(static_cast<size_t>(file.readf_float(take.samples.data(), file.info.frames)));
        return take;
    }
};

TEST_F(RecordingFormatChangeLive, ARunningTakeRestartsInTheNewRateOrBitDepthInTheChosenFolder)
{
    struct Case
    {
        const char* what;
        int rate;
        int bitDepthType;
        int fileFormat;
    };
    const Case cases[] = {
        {"rate", 44100, RecordingFormat::BitDepth16, SF_FORMAT_PCM_16},
        {"bit depth", kRate, RecordingFormat::BitDepthFloat32, SF_FORMAT_FLOAT},
        {"both", 22050, RecordingFormat::BitDepth24, SF_FORMAT_PCM_24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PulsePortAudio::recordMono16(*impl->deviceOptions, kRate);
        engine->startRecording();
        ASSERT_EQ(impl->currentState, impl->recordingState) << "the first take started";
        FileSession* first = impl->recordingState->getSession();
        ASSERT_NO_FATAL_FAILURE(runTake(300));

        const QString folder = TestEnv::makeTempDir(QStringLiteral("chosen"));
        impl->deviceOptions->setInputSamplingRate(c.rate);
        impl->deviceOptions->inputBitDepthType = c.bitDepthType;
        applyAsTheSheetDoes(folder);
        ASSERT_EQ(impl->currentState, impl->recordingState) << "recording resumed";
        EXPECT_NE(impl->recordingState->getSession(), first) << "the new format needs a document of its own";
        EXPECT_EQ(impl->recorderAlias->startedFormat().sampleRate, c.rate) << "the capture was reopened";
        EXPECT_EQ(impl->recorderAlias->startedFormat().bitDepthType, c.bitDepthType);
        const std::string path = takePath();
        {
            LiveAudioSupport::ToneFeed tone(1000.0, 0.4, 2.0);
            ASSERT_TRUE(tone.started());
            ASSERT_NO_FATAL_FAILURE(runTake(1500));
        }
        impl->stopAll(0, false);

        EXPECT_TRUE(QString::fromStdString(path).startsWith(QDir(folder).canonicalPath() + QLatin1Char('/')) ||
                    QString::fromStdString(path).startsWith(folder + QLatin1Char('/')))
            << path << " is not in " << folder.toStdString();
        const Take take = readTake(path);
        EXPECT_EQ(take.rate, c.rate);
        EXPECT_EQ(take.format, c.fileFormat);
        const LiveAudioSupport::Measurement m = LiveAudioSupport::measure(take.samples, 0.5, 0.05, 0.2, c.rate);
        EXPECT_NEAR(m.frequency, 1000.0, 5.0) << "the stream delivered the rate the file states";
    }
}

TEST_F(RecordingFormatChangeLive, AnUnchangedFormatLeavesTheRunningTakeAlone)
{
    engine->startRecording();
    ASSERT_EQ(impl->currentState, impl->recordingState);
    FileSession* session = impl->recordingState->getSession();
    const std::string path = takePath();
    ASSERT_NO_FATAL_FAILURE(runTake(300));

    applyAsTheSheetDoes(TestEnv::makeTempDir(QStringLiteral("other")));
    EXPECT_EQ(impl->currentState, impl->recordingState);
    EXPECT_EQ(impl->recordingState->getSession(), session);
    EXPECT_EQ(takePath(), path) << "the take goes on in its file";
    EXPECT_TRUE(impl->recorderAlias->isRecording());
}

class CountingLevelListener : public InputLevelListener
{
public:
    void inputLevelChanged(int64_t, float, float) override { ++calls; }
    std::atomic<int> calls{0};
};

TEST_F(RecordingFormatChangeLive, MonitoringReopensInTheNewFormat)
{
    CountingLevelListener meter;
    impl->options.enableLevelMeter = true;
    impl->addLevelMeterListener(&meter);
    engine->startMonitoring();
    ASSERT_TRUE(impl->recorderAlias->isRecording()) << "monitoring runs";
    ASSERT_EQ(impl->recorderAlias->startedFormat().sampleRate, kRate);

    impl->deviceOptions->setInputSamplingRate(44100);
    impl->deviceOptions->inputBitDepthType = RecordingFormat::BitDepthFloat32;
    applyAsTheSheetDoes(QString());
    EXPECT_EQ(impl->currentState, impl->states[0]) << "still waiting";
    EXPECT_TRUE(impl->recorderAlias->isRecording()) << "monitoring runs again";
    EXPECT_EQ(impl->recorderAlias->startedFormat().sampleRate, 44100);
    EXPECT_EQ(impl->recorderAlias->startedFormat().bitDepthType, RecordingFormat::BitDepthFloat32);
    const int before = meter.calls;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (meter.calls == before && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(meter.calls, before) << "the reopened stream delivers levels";
    impl->stopAll(0, false);
    impl->removeLevelMeterListener(&meter);
}

// The test microphone (silent while nothing is fed) and the server's 440 Hz sine source, both
// through RtAudio's PulseAudio API, as the engine's inputs.
class InputSwitchLive : public RecordingFormatChangeLive
{
protected:
    void SetUp() override
    {
        RecordingFormatChangeLive::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        RtAudioRecorder::useSharedInstance(pulse, RtAudioAdapter::LINUX_PULSE, true, false);
        DeviceOptionsManager& devices = *impl->deviceOptions;
        DeviceOptionsManager::clearDeviceList(devices.inputDevices);
        for (const char* wanted : {"CI_Mic", "Sine source at 440 Hz"}) {
            for (unsigned id : pulse->getDeviceIds()) {
                const RtAudioAdapter::DeviceInfo info = pulse->getDeviceInfo(id);
                if (info.name != wanted)
                    continue;
                RtAudioDeviceRecord record;
                record.id = info.id;
                record.name = info.name;
                record.inputChannels = info.inputChannels;
                record.sampleRates = info.sampleRates;
                record.preferredSampleRate = info.preferredSampleRate;
                record.nativeFormats = info.nativeFormats;
                devices.inputDevices.push_back(
                    new DeviceInfoRtAudio(QString::fromStdString(info.name), RtAudioAdapter::LINUX_PULSE, id, record));
            }
        }
        if (devices.inputDevices.size() != 2)
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer)
                << "RtAudio's PulseAudio API lists not both CI_Mic and the sine source";
        devices.audioRecordingAPI = DeviceOptionsManager::ApiRtAudio;
        impl->recorder.reset(DeviceOptionsManager::createRecorder(&devices, &impl->options, true));
        impl->recorderAlias = impl->recorder.get();
        ASSERT_NE(dynamic_cast<RtAudioRecorder*>(impl->recorder.get()), nullptr);
    }
    void TearDown() override
    {
        RecordingFormatChangeLive::TearDown();
        RtAudioRecorder::useSharedInstance(pulse, 0, true, true);
    }

    std::shared_ptr<RtAudioAdapter> pulse;
};

TEST_F(InputSwitchLive, ATakeGoesOnFromTheInputChosenDuringIt)
{
    impl->deviceOptions->selectInputDevice(1);
    engine->startRecording();
    ASSERT_EQ(impl->currentState, impl->recordingState);
    FileSession* session = impl->recordingState->getSession();
    FileManager* track = session->getImplementation()->getPrimaryTrack();
    ASSERT_NO_FATAL_FAILURE(runTake(400));

    LiveAudioSupport::ToneFeed tone(1000.0, 0.4, 3.0);
    ASSERT_TRUE(tone.started());
    engine->changeInputDevice(0);
    const int switchedAt = track->getFrameCount();
    EXPECT_EQ(impl->deviceOptions->getSelectedInputDeviceName(), QStringLiteral("CI_Mic"));
    ASSERT_EQ(impl->currentState, impl->recordingState) << "the take resumed at once";
    ASSERT_EQ(impl->recordingState->getSession(), session) << "same format: the same document goes on";
    ASSERT_TRUE(impl->recorderAlias->isRecording());
    ASSERT_NO_FATAL_FAILURE(runTake(1500));
    const std::string path = takePath();
    impl->stopAll(0, false);

    const Take take = readTake(path);
    ASSERT_GT(static_cast<int>(take.samples.size()), switchedAt + kRate);
    const std::vector<float> before(take.samples.begin(), take.samples.begin() + switchedAt);
    const std::vector<float> after(take.samples.begin() + switchedAt, take.samples.end());
    EXPECT_NEAR(LiveAudioSupport::measure(before, 0.2, 0.005, 0.05).frequency, 440.0, 3.0) << "the first input";
    EXPECT_NEAR(LiveAudioSupport::measure(after, 0.5, 0.05, 0.2).frequency, 1000.0, 5.0)
        << "the take holds the new input's signal";
}

} // namespace RecordingFormatChangeLiveTest
