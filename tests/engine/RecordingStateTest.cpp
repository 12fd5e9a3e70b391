// The recording state with a recorder that delivers known bytes on demand: a take reaches the
// file, the cache and the document whole (also the bytes the device still queued at stop, and at
// 24 bits), a failed start leaves nothing behind, the session choice and its log, the roll-over
// that keeps earlier audio, a device that goes away mid-take, one that runs but hands over
// nothing (told by what was recorded; a take without a frame leaves the document as it was), and
// callbacks that wait for nothing the main thread holds (input beyond the hand-over's
// room dropped in whole blocks and logged), a close of every document that ends the take
// before it asks to save, and the time window a take grows, which shows the whole document once
// the take has ended.
#include "SessionTestSupport.h"
#include "StalledWrite.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngineLock.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceInfoSoundGenerator.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/session/MainView.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/TimeSelectionModel.h"
#include "core/MainApp.h"
#include "fakes/FakePlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QRecursiveMutex>
#include <QtCore/qtestsupport_core.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using namespace SessionTestSupport;

namespace RecordingStateTests {

// A device that captures only what the test hands it. `queued` is what the device still holds
// when it is stopped: a stop delivers it, as a real stream's last callbacks do.
class ByteRecorder : public RecorderBase
{
public:
    bool testFormat(const FormatRequest&) override { return true; }
    bool isRecording() override { return recording; }
    bool start() override
    {
        ++starts;
        recording = startSucceeds;
        return startSucceeds;
    }
    void stop(bool) override
    {
        if (recording && client && !queued.empty())
            client->onRecordedData(queued.data(), static_cast<unsigned>(queued.size()), 0.0);
        queued.clear();
        recording = false;
    }
    void setClient(RecorderClient* c) override { client = c; }
    bool isStalled() override { return stalled; }
    void deliver(const std::vector<char>& bytes)
    {
        ASSERT_NE(client, nullptr);
        client->onRecordedData(bytes.data(), static_cast<unsigned>(bytes.size()), 0.0);
    }

    RecorderClient* client = nullptr;
    bool recording = false;
    bool startSucceeds = true;
    bool stalled = false; // stands for a sound server that holds an earlier stream call
    int starts = 0;
    std::vector<char> queued;
};

/// The value of frame f of the test signal, as a float in [-1, 1).
float signal(int f)
{
    return static_cast<float>(testSample(f, 0)) / 32768.0f;
}

/// frames [first, first + count) of the signal as the device delivers them: 16-bit integers, or
/// 32-bit floats for the 24-bit and float formats.
std::vector<char> deviceBytes(int bitDepthType, int first, int count)
{
    std::vector<char> out;
    for (int f = first; f < first + count; ++f) {
        if (bitDepthType == RecordingFormat::BitDepth16) {
            const short v = testSample(f, 0);
            out.insert(out.end(), reinterpret_cast<const char*>(&v), reinterpret_cast<const char*>(&v) + 2);
        } else {
            const float v = signal(f);
            out.insert(out.end(), reinterpret_cast<const char*>(&v), reinterpret_cast<const char*>(&v) + 4);
        }
    }
    return out;
}

class RecordingTake : public SessionFixture
{
protected:
    void SetUp() override
    {
        startEngine(false);
        impl = engine->getImplementation();
        impl->initialized = true; // what stopAll and the take's record command need
        impl->filePlayer = std::make_unique<FakePlayer>(&journal);
        recorder = new ByteRecorder;
        impl->recorder.reset(recorder);
        impl->recorderAlias = recorder;
        DeviceOptionsManager& devices = *impl->deviceOptions;
        devices.inputSamplingRate2 = 48000;
        devices.inputChannelFormat3 = 0; // mono
        devices.inputBitDepthType = RecordingFormat::BitDepth16;
        impl->options.insertSilenceAfterTake = 0.0;
        impl->options.clearRecordingTimeS = 0;
    }

    void TearDown() override
    {
        impl->initialized = false;
        SessionFixture::TearDown();
    }

    AppEngineStates::Recording& state() { return *impl->recordingState; }
    bool isRecording() { return impl->currentState == impl->recordingState; }

    /// Delivers frames [first, first + count), lets one tick hand them to the writer, waits until
    /// they are written and lets the next tick hand them on.
    void recordAndTick(int first, int count)
    {
        recorder->deliver(deviceBytes(impl->deviceOptions->inputBitDepthType, first, count));
        clock += 16'000'000;
        // Both ticks at one time, as tickOnceWritten's: the wait for the writer is no time in which
        // the device delivered nothing (on a slow machine it lasted over the second after which a
        // silent device ends the take).
        const int64_t now = impl->getElapsedNanoseconds() + clock;
        if (!state().tick(now))
            return;
        ASSERT_TRUE(state().waitUntilWritten(30000));
        state().tick(now);
    }

    /// A tick at `nanoseconds` that hands what waits to the writer and, once it is written, the
    /// tick again at the same time, which hands it on; answers the last tick's answer.
    bool tickOnceWritten(int64_t nanoseconds)
    {
        if (!state().tick(nanoseconds))
            return false;
        EXPECT_TRUE(state().waitUntilWritten(30000));
        return state().tick(nanoseconds);
    }

    /// The take's temporary WAV as another reader sees it on disk (mono floats).
    std::vector<float> fileOnDisk(FileSession* session, int* format = nullptr)
    {
        FileManager* track = session->getImplementation()->getPrimaryTrack();
        SoundFile file;
        if (!file.open(track->fileName(track->getRecordingFileKey()), SFM_READ))
            return {};
        if (format)
            *format = file.info.format & SF_FORMAT_SUBMASK;
        std::vector<float> out(static_cast<size_t>(file.info.frames) * std::max(file.info.channels, 1));
        out.resize(static_cast<size_t>(file.readf_float(out.data(), file.info.frames)));
        return out;
    }

    AppEngineImplementation* impl = nullptr;
    ByteRecorder* recorder = nullptr;
    std::vector<std::string> journal;
    int64_t clock = 0;
};

TEST_F(RecordingTake, EveryFrameReachesTheFileTheCacheAndTheDocumentAlsoAtStop)
{
    struct Row
    {
        int bitDepthType;
        int fileFormat;
        float tolerance; // 16 bits round-trip exactly; 24-bit files keep 2^-23 steps
    };
    for (const Row r : {Row{RecordingFormat::BitDepth16, SF_FORMAT_PCM_16, 0.0f},
                        Row{RecordingFormat::BitDepth24, SF_FORMAT_PCM_24, 1.0f / 8388608.0f}}) {
        SCOPED_TRACE(r.bitDepthType);
        impl->deviceOptions->inputBitDepthType = r.bitDepthType;
        engine->startRecording();
        ASSERT_TRUE(isRecording());
        FileSession* session = state().getSession();
        ASSERT_NE(session, nullptr);
        FileSessionImplementation* doc = session->getImplementation();
        EXPECT_TRUE(session->getTimeRulerEventManager()->recordingActive);
        EXPECT_TRUE(session->getFreqViewModelInput().isCenterWindows());
        // The store rewrites the growing WAV's header at most once a second of its clock, so what
        // a reader finds depends on that clock: a second of it passes before each write here,
        // however slowly the run goes. (On the machine's clock, a first write a second after the
        // start set the header and a second one soon after left it behind.)
        FileManager* store = doc->getPrimaryTrack();
        // Shared with the store, which may still ask it after a failed check has ended the test.
        auto diskTime = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
        store->setSyncClock([diskTime] { return *diskTime; }, std::chrono::milliseconds(15000));

        *diskTime += std::chrono::seconds(1);
        recordAndTick(0, 4800);
        *diskTime += std::chrono::seconds(1);
        recordAndTick(4800, 2400);
        EXPECT_EQ(doc->getPrimaryTrack()->getFrameCount(), 7200);
        RecordingDestCache& cache = doc->getPrimaryCache();
        EXPECT_EQ(cache.getFrameCount(), 7200);
        EXPECT_EQ(cache.getCachedRange(), FrameRange(0, 7200)) << "the views read the take from the ring";
        std::vector<float> read(7200);
        std::vector<float> stored(7200);
        cache.readFrames(read.data(), 0, 7200, true, false);
        doc->getPrimaryTrack()->readFrames(stored.data(), 0, 7200, true, false);
        // The ring holds the device's values converted (16 bits: in steps of 1/32767), the file
        // reads back in libsndfile's steps (1/32768; 24 bits: quantised to 2^-23).
        for (int f = 0; f < 7200; ++f) {
            const float v = stored[static_cast<size_t>(f)];
            ASSERT_NEAR(read[static_cast<size_t>(f)], v, std::fabs(v) * 1e-4f + 1.0f / 8388608.0f)
                << "frame " << f;
        }
        EXPECT_GE(session->getTimeSelection().getCursor(), 0);

        // While the take runs the WAV already reads its frames (the header is kept current).
        EXPECT_EQ(fileOnDisk(session).size(), 7200u);

        // The last 1200 frames are still in the device's queue when the take is stopped.
        recorder->queued = deviceBytes(r.bitDepthType, 7200, 1200);
        engine->stopAll(0, true);
        EXPECT_FALSE(isRecording());
        EXPECT_EQ(state().getSession(), nullptr);
        EXPECT_FALSE(session->getTimeRulerEventManager()->recordingActive);
        EXPECT_FALSE(session->getFreqViewModelInput().isCenterWindows());
        EXPECT_EQ(doc->getPrimaryTrack()->getFrameCount(), 8400) << "the drained frames are part of the take";

        int format = 0;
        const std::vector<float> onDisk = fileOnDisk(session, &format);
        EXPECT_EQ(format, r.fileFormat);
        ASSERT_EQ(onDisk.size(), 8400u);
        for (int f = 0; f < 8400; ++f)
            ASSERT_NEAR(onDisk[static_cast<size_t>(f)], signal(f), r.tolerance) << "frame " << f;
        engine->closeFileSession(session);
    }
}

// A start the recorder refuses leaves nothing of the take behind. When the refusal comes from a
// sound server that does not answer, the user is told so (once per press); any other refusal
// has been told by the recorder itself.
TEST_F(RecordingTake, AFailedStartUndoesEverythingAndTheEngineWaits)
{
    const QString told =
        QString::fromUtf8(AppEngineStates::Recording::serverNotAnsweringAtStartMessage()).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    for (const bool stalled : {false, true}) {
        SCOPED_TRACE(stalled ? "the sound server does not answer" : "the device refuses");
        FileSession* other = newDocument();
        recorder->startSucceeds = false;
        recorder->stalled = stalled;
        const qsizetype toldBefore = messages().count(told);
        engine->startRecording();
        EXPECT_FALSE(isRecording());
        EXPECT_EQ(impl->currentState, impl->states[AppEngineState::WaitingKind]);
        EXPECT_TRUE(logged(QStringLiteral("Failed to start recording")));
        EXPECT_NE(recorder->client, static_cast<RecorderClient*>(&state())) << "the recorder no longer delivers to the state";
        EXPECT_FALSE(state().isRunning());
        EXPECT_EQ(state().getSession(), nullptr);
        for (FileSession* session : {other, impl->currentSession}) {
            EXPECT_FALSE(session->getTimeRulerEventManager()->recordingActive);
            EXPECT_FALSE(session->getFreqViewModelInput().isCenterWindows());
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(messages().count(told) - toldBefore, stalled ? 1 : 0);

        // The next start works normally.
        recorder->startSucceeds = true;
        recorder->stalled = false;
        engine->startRecording();
        ASSERT_TRUE(isRecording());
        recordAndTick(0, 480);
        engine->stopAll(0, true);
        EXPECT_EQ(impl->currentSession->getFileManager()->getFrameCount(), 480);
    }
}

TEST_F(RecordingTake, TheTakeGoesIntoTheMostRecentFittingSessionAndTheChoiceIsLogged)
{
    // An opened file is kept where it is (file-backed): it never takes a recording.
    const std::string other = path("44k.wav");
    ASSERT_TRUE(writeWav(other, 1, 4410, testSample, 44100));
    FileSession* loaded = openDocument(other);
    const int loadedId = loaded->getSessionId();

    engine->startRecording();
    ASSERT_TRUE(isRecording());
    FileSession* fresh = state().getSession();
    ASSERT_NE(fresh, loaded);
    EXPECT_EQ(impl->currentSession, fresh);
    EXPECT_TRUE(logged(QString::asprintf("session %i not usable for recording (read-only): readOnly=1 video=0/0 "
                                         "videoAware=0 format=44100Hz/1ch/bitDepth0 required=48000Hz/1ch/bitDepth0",
                                         loadedId)));
    EXPECT_TRUE(logged(QStringLiteral(
        "no session can take this recording (1 open) - creating a new one for 48000Hz/1ch/bitDepth0, video=0")));
    recordAndTick(0, 480);
    engine->stopAll(0, true);

    // With the loaded document current again, the take continues in the one that fits.
    engine->setCurrentFileSession(loaded);
    engine->startRecording();
    ASSERT_TRUE(isRecording());
    EXPECT_EQ(state().getSession(), fresh);
    EXPECT_EQ(impl->currentSession, fresh);
    EXPECT_TRUE(logged(QString::asprintf("continuing recording in session %i", fresh->getSessionId())));
    engine->stopAll(0, true);

    // Another device rate: the recorded session no longer fits either.
    impl->deviceOptions->inputSamplingRate2 = 44100;
    engine->startRecording();
    ASSERT_TRUE(isRecording());
    EXPECT_NE(state().getSession(), fresh);
    EXPECT_TRUE(logged(QString::asprintf("session %i not usable for recording (sampling rate differs): readOnly=0 "
                                         "video=0/0 videoAware=0 format=48000Hz/1ch/bitDepth0 "
                                         "required=44100Hz/1ch/bitDepth0",
                                         fresh->getSessionId())));
    EXPECT_TRUE(logged(QStringLiteral(
        "no session can take this recording (2 open) - creating a new one for 44100Hz/1ch/bitDepth0, video=0")));
    EXPECT_EQ(state().getSession()->getSamplingRate(), 44100);
    engine->stopAll(0, true);
    EXPECT_EQ(engine->getFileSessionCount(), 3);
}

/// An application that shows one document at a time, as the main window does: its new document
/// takes the place of the current one.
class OneDocumentApp : public MainApp
{
public:
    explicit OneDocumentApp(AppEngine& engine) : engine(engine) {}
    void onFileNew() override
    {
        if (FileSession* current = engine.getCurrentFileSession())
            engine.closeFileSession(current);
        made = engine.createFileSession(true, nullptr, nullptr);
    }
    AppEngine& engine;
    FileSession* made = nullptr;
};

// A take that the opened file cannot hold goes into the application's new document also when that
// document replaced the file's: never into one more document the application does not show (and
// so never asks about when it closes).
TEST_F(RecordingTake, TheTakeGoesIntoTheDocumentTheApplicationMadeInPlaceOfTheCurrentOne)
{
    const std::string file = path("44k.wav");
    ASSERT_TRUE(writeWav(file, 1, 4410, testSample, 44100));
    openDocument(file);
    OneDocumentApp app(*engine);
    impl->mainApp = &app;

    engine->startRecording();
    ASSERT_TRUE(isRecording());
    ASSERT_NE(app.made, nullptr);
    EXPECT_EQ(state().getSession(), app.made);
    EXPECT_EQ(impl->currentSession, app.made);
    EXPECT_EQ(engine->getFileSessionCount(), 1);
    recordAndTick(0, 480);
    engine->stopAll(0, true);
    EXPECT_EQ(app.made->getFileManager()->getFrameCount(), 480);
    EXPECT_TRUE(app.made->isModified());
    impl->mainApp = nullptr;
}

// The roll-over clears the take that grew past the limit and starts a new one; the earlier take
// in the same document stays.
TEST_F(RecordingTake, RollOverRemovesOnlyTheCurrentTake)
{
    engine->startRecording();
    ASSERT_TRUE(isRecording());
    FileSession* session = state().getSession();
    recordAndTick(0, 9600);
    engine->stopAll(0, true);
    ASSERT_EQ(session->getFileManager()->getFrameCount(), 9600);

    impl->options.clearRecordingTimeS = 1; // 48000 frames
    engine->startRecording();
    ASSERT_TRUE(isRecording());
    ASSERT_EQ(state().getSession(), session);
    recordAndTick(9600, 24000);
    EXPECT_EQ(session->getFileManager()->getFrameCount(), 9600 + 24000) << "below the limit";
    recordAndTick(33600, 24480);

    EXPECT_TRUE(isRecording()) << "a new take runs";
    EXPECT_EQ(recorder->starts, 3);
    EXPECT_EQ(state().getSession(), session);
    EXPECT_EQ(session->getFileManager()->getFrameCount(), 9600);
    EXPECT_EQ(trackSamples(*session->getFileManager()), expectedSamples(1, 9600)) << "the earlier take is intact";

    recordAndTick(9600, 480);
    engine->stopAll(0, true);
    EXPECT_EQ(session->getFileManager()->getFrameCount(), 9600 + 480);
    EXPECT_EQ(trackSamples(*session->getFileManager()), expectedSamples(1, 9600 + 480));
}

TEST_F(RecordingTake, ADeviceThatStopsDeliveringEndsTheTakeWithWhatWasRecorded)
{
    engine->startRecording();
    ASSERT_TRUE(isRecording());
    FileSession* session = state().getSession();
    recordAndTick(0, 4800);

    // The device vanishes: its last block arrived, then the stream ended by itself.
    recorder->deliver(deviceBytes(RecordingFormat::BitDepth16, 4800, 960));
    recorder->recording = false;
    clock += 16'000'000;
    EXPECT_FALSE(state().tick(impl->getElapsedNanoseconds() + clock));
    EXPECT_FALSE(isRecording());
    EXPECT_EQ(session->getFileManager()->getFrameCount(), 5760);
    const std::vector<float> onDisk = fileOnDisk(session);
    ASSERT_EQ(onDisk.size(), 5760u) << "saved and readable";
    EXPECT_FLOAT_EQ(onDisk.back(), signal(5759));
}

// Without any tick (the GPU window draws no frame for seconds), what the device delivered still
// reaches the file while the take runs, where a killed program leaves it for the next start; the
// ticks that come later go on from there without losing or repeating a frame.
TEST_F(RecordingTake, WithoutTicksTheTakeStillReachesTheFile)
{
    engine->startRecording();
    ASSERT_TRUE(isRecording());
    FileSession* session = state().getSession();
    FileManager* track = session->getImplementation()->getPrimaryTrack();
    const QString path = QString::fromStdString(track->fileName(track->getRecordingFileKey()));

    const std::vector<char> delivered = deviceBytes(RecordingFormat::BitDepth16, 0, 4800);
    recorder->deliver(delivered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return track->getFrameCount() == 4800; }, 20000))
        << "no tick came, and the take never reached the file (" << track->getFrameCount() << " frames)";
    EXPECT_TRUE(isRecording());
    // The bytes themselves lie at the file's end (the header may still give an older length).
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), qsizetype(delivered.size()));
    EXPECT_EQ(bytes.right(qsizetype(delivered.size())), QByteArray(delivered.data(), qsizetype(delivered.size())));

    recordAndTick(4800, 480);
    engine->stopAll(0, true);
    const std::vector<float> onDisk = fileOnDisk(session);
    ASSERT_EQ(onDisk.size(), 5280u);
    for (int f = 0; f < 5280; ++f)
        ASSERT_FLOAT_EQ(onDisk[static_cast<size_t>(f)], signal(f)) << "frame " << f;
}

// A device that runs but hands over nothing (a source the sound server refused, the generator
// input with nothing rendered) ends the take after a second, and the user is told why; silence
// shorter than that, or a main thread that was late while the audio waited, goes on recording.
TEST_F(RecordingTake, AnInputThatDeliversNothingForASecondEndsTheTakeAndTellsTheUser)
{
    struct Step
    {
        int deliver;   // frames handed over before the tick
        int64_t atMs;  // tick time after the recorder started
        bool recording; // after the tick
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        int frames; // in the take at the end
    };
    const Case cases[] = {
        {"nothing ever arrives", {{0, 16, true}, {0, 500, true}, {0, 999, true}, {0, 1000, false}}, 0},
        {"a stalled main thread finds the audio waiting", {{480, 16, true}, {4800, 3000, true}, {480, 3016, true}}, 5760},
        {"the device falls silent mid-take", {{4800, 100, true}, {0, 1099, true}, {0, 1100, false}}, 4800},
    };
    // The log keeps every message on one line (a line break is written as \n).
    const QString told = QString::fromUtf8(AppEngineStates::Recording::silentInputMessage()).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype toldBefore = messages().count(told);
        engine->startRecording();
        ASSERT_TRUE(isRecording());
        FileSession* session = state().getSession();
        const int startFrame = session->getFileManager()->getFrameCount();
        // The state started its clock when the recorder started: the ticks are timed from there,
        // on the test's own schedule (the real clock runs on meanwhile and would move them).
        const int64_t start = state().getLastDeliveryTime();
        int delivered = 0;
        for (const Step& step : c.steps) {
            if (step.deliver > 0)
                recorder->deliver(deviceBytes(RecordingFormat::BitDepth16, delivered, step.deliver));
            delivered += step.deliver;
            tickOnceWritten(start + step.atMs * 1'000'000);
            EXPECT_EQ(isRecording(), step.recording) << "tick at " << step.atMs << " ms";
        }
        EXPECT_EQ(session->getFileManager()->getFrameCount() - startFrame, c.frames);
        const bool ended = !c.steps.back().recording;
        QCoreApplication::processEvents();
        EXPECT_EQ(messages().count(told) - toldBefore, ended ? 1 : 0)
            << "the user is told once (without a window the text goes to the log)";
        if (isRecording())
            engine->stopAll(0, true);
    }
}

// A take that ends without a single frame (the input handed over nothing) is no edit: the silence
// that follows a take, the undoable record command and the unsaved mark are left out, while a take
// with frames still gets all three. The user is told what stayed silent: the recording device, or
// the tone generator when it was the input (nothing played on it; no device is at fault).
TEST_F(RecordingTake, ATakeWithoutAFrameLeavesTheDocumentAsItWasAndNamesWhatStayedSilent)
{
    struct Case
    {
        const char* name;
        bool toneGenerator; // the input is the tone generator's pseudo device
        const char* told;
        const char* notTold;
    };
    const Case cases[] = {
        {"a recording device", false, AppEngineStates::Recording::silentInputMessage(),
         AppEngineStates::Recording::silentGeneratorMessage()},
        {"the tone generator", true, AppEngineStates::Recording::silentGeneratorMessage(),
         AppEngineStates::Recording::silentInputMessage()},
    };
    const auto logged = [](const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\n'), QLatin1String("\\n")); };
    impl->options.insertSilenceAfterTake = 0.5;
    DeviceOptionsManager& devices = *impl->deviceOptions;
    devices.inputDevices.push_back(new DeviceInfoSoundGenerator(&devices));
    const int generator = static_cast<int>(devices.inputDevices.size()) - 1;
    const int device = -1; // no device entry: the fixture's recorder stands for one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices.selectedInput = c.toneGenerator ? generator : device;
        ASSERT_EQ(devices.isInputSoundGenerator(), c.toneGenerator);

        // A take with frames first: it gets its silence and its command.
        engine->startRecording();
        ASSERT_TRUE(isRecording());
        FileSession* session = state().getSession();
        FileManager* track = session->getFileManager();
        CommandHistory& history = session->getCommandHistory();
        const int before = track->getFrameCount();
        const int commands = history.size();
        recordAndTick(0, 4800);
        engine->stopAll(0, true);
        ASSERT_FALSE(isRecording());
        const int silence = static_cast<int>(std::lround(0.5 * session->getSamplingRate()));
        EXPECT_EQ(track->getFrameCount(), before + 4800 + silence) << "the take and the silence after it";
        EXPECT_EQ(history.size(), commands + 1);
        session->setSaved();
        ASSERT_FALSE(session->hasUnsavedChanges());

        // Then one that gets nothing and ends after a second.
        const int frames = track->getFrameCount();
        const qsizetype toldBefore = messages().count(logged(c.told));
        const qsizetype notToldBefore = messages().count(logged(c.notTold));
        engine->startRecording();
        ASSERT_TRUE(isRecording());
        ASSERT_EQ(state().getSession(), session);
        const int64_t start = state().getLastDeliveryTime();
        state().tick(start + 16'000'000);
        EXPECT_TRUE(isRecording());
        state().tick(start + 1'000'000'000);
        EXPECT_FALSE(isRecording());
        EXPECT_EQ(track->getFrameCount(), frames) << "no silence is appended";
        EXPECT_EQ(history.size(), commands + 1) << "nothing to undo";
        EXPECT_FALSE(session->hasUnsavedChanges());
        QCoreApplication::processEvents();
        EXPECT_EQ(messages().count(logged(c.told)) - toldBefore, 1);
        EXPECT_EQ(messages().count(logged(c.notTold)) - notToldBefore, 0);
    }
    devices.selectedInput = device;
}

// While a take runs past the time window it shows, the window grows ahead of it (by a screen, or
// by a fifth): the overview keeps room for what is still to come. Once the take has ended nothing
// comes any more, and the overview shows the document as it is, with the silence after the take;
// so does a redo that puts the take back. An undo leaves the window as it was.
TEST_F(RecordingTake, TheOverviewShowsTheWholeDocumentOnceTheTakeHasEnded)
{
    impl->options.initialTimeRangeSeconds = 1;
    impl->options.insertSilenceAfterTake = 0.25;
    engine->startRecording();
    ASSERT_TRUE(isRecording());
    FileSession* session = state().getSession();
    FileSessionImplementation* doc = session->getImplementation();
    doc->setViewGeometry(session->getViewData(), FileSessionImplementation::ViewGeometry{});
    TimeSelectionModel& time = session->getTimeSelection();
    const int rate = session->getSamplingRate();
    ASSERT_EQ(time.getVisibleRange(), FrameRange(0, rate)) << "a new recording shows the configured second";

    const int taken = 3 * rate / 2;
    for (int first = 0; first < taken; first += rate / 10)
        recordAndTick(first, rate / 10);
    EXPECT_GT(time.getVisibleRange().end, taken) << "the window grew ahead of the take";
    engine->stopAll(0, true);
    ASSERT_FALSE(isRecording());

    const int n = doc->getPrimaryTrack()->getFrameCount();
    EXPECT_EQ(n, taken + rate / 4) << "the take and its silence";
    EXPECT_EQ(time.getVisibleRange(), FrameRange(0, n)) << "after the take";
    session->undo();
    EXPECT_EQ(time.getVisibleRange(), FrameRange(0, n)) << "after the undo";
    time.setVisibleRange(FrameRange(0, rate / 2)); // as the user's zoom would
    session->redo();
    EXPECT_EQ(time.getVisibleRange(), FrameRange(0, n)) << "after the redo";
}

// The cursor moves every display frame (60 Hz without a window: 800 frames at 48 kHz) although
// audio arrives in blocks: predicted from the anchor, re-anchored at the real end when the
// prediction runs more than three display frames away from it.
TEST_F(RecordingTake, TheCursorIsPredictedBetweenBlocksAndReanchoredWhenItDrifts)
{
    engine->startRecording();
    ASSERT_TRUE(isRecording());
    TimeSelectionModel& time = state().getSession()->getTimeSelection();
    const int64_t t0 = impl->getElapsedNanoseconds() + 1'000'000'000;
    const auto at = [&](double displayFrames) { return t0 + static_cast<int64_t>(displayFrames * 1e9 / 60.0); };

    struct Step
    {
        const char* name;
        int deliver;          // frames handed to the state before the tick
        double displayFrames; // tick time after t0
        int cursor;
    };
    const Step steps[] = {
        {"the first block anchors the prediction at the take's start", 800, 0, 800},
        // A third of a display frame past whole ones keeps the truncated products off integers.
        {"a display frame later, no new audio: predicted", 0, 1 + 1.0 / 3, 1066},
        {"still predicted", 0, 2 + 1.0 / 3, 1866},
        {"predicted ahead of the audio, within three display frames", 0, 3 + 1.0 / 3, 2666},
        {"more than three display frames ahead: back at the real end", 0, 5 + 1.0 / 3, 800},
        {"audio catches up: predicted from the new anchor", 1600, 6 + 2.0 / 3, 1866},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.deliver > 0)
            recorder->deliver(deviceBytes(RecordingFormat::BitDepth16, 0, step.deliver));
        EXPECT_TRUE(tickOnceWritten(at(step.displayFrames)));
        EXPECT_EQ(time.getCursor(), step.cursor);
    }
    engine->stopAll(0, true);
}

// The audio thread's hand-over waits for nothing the main thread holds: with the main thread held
// up inside a tick (the engine mutex and the file store's mutex taken), every callback of a
// second of audio returns, and the tick afterwards writes every frame in order. Input beyond what
// the hand-over holds (reservedSeconds) is dropped in whole blocks, counted and logged, and the
// take goes on after the gap.
TEST_F(RecordingTake, CallbacksReturnWhileTheMainThreadHoldsWhatItsTickHolds)
{
    engine->startRecording();
    ASSERT_TRUE(isRecording());
    FileSession* session = state().getSession();
    FileManager* store = session->getFileManager();
    constexpr int block = 480; // 10 ms
    constexpr int blocks = 100;
    std::atomic<int> returned{0};
    auto engineLock = std::make_optional<AppEngineLock>(*engine);
    std::unique_lock storeLock(*store->getMutex());
    std::thread audio([&] {
        for (int b = 0; b < blocks; ++b) {
            const std::vector<char> bytes = deviceBytes(RecordingFormat::BitDepth16, b * block, block);
            state().onRecordedData(bytes.data(), static_cast<unsigned>(bytes.size()), 0.0);
            returned.fetch_add(1);
        }
    });
    // Held up as inside a tick: the main thread waits without turning its event loop (an event
    // handled here would take other locks after the store's, an order the program never uses).
    // The bound only keeps a failing run from hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (returned.load() < blocks && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(returned.load(), blocks) << "callbacks returned while the main thread held the locks";
    // Released before the join: a callback that waited for them finishes then.
    storeLock.unlock();
    engineLock.reset();
    audio.join();
    recordAndTick(0, 0);
    ASSERT_EQ(store->getFrameCount(), blocks * block);

    // No tick for longer than the hand-over holds: the blocks that fit are kept, the rest dropped.
    const int fitting = 48000 * AppEngineStates::Recording::reservedSeconds / block;
    const int first = blocks * block;
    for (int b = 0; b < fitting + 200; ++b)
        recorder->deliver(deviceBytes(RecordingFormat::BitDepth16, first + b * block, block));
    recordAndTick(0, 0);
    recordAndTick(first + (fitting + 200) * block, block);
    std::vector<short> expected = expectedSamples(1, first + fitting * block);
    for (int f = first + (fitting + 200) * block; f < first + (fitting + 201) * block; ++f)
        expected.push_back(testSample(f, 0));
    EXPECT_EQ(trackSamples(*store), expected);
    EXPECT_TRUE(logged(QStringLiteral("Recording: 200 blocks of input (192000 bytes, 2.000 s) came while the "
                                      "hand-over buffer was full and were dropped")))
        << messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(isRecording());
    engine->stopAll(0, true);
}

// The render thread takes the engine lock for every frame. While the take's write waits for a
// stalled disk -- from the render loop's tick or from the disk timer -- that lock stays free: a
// thread standing in for the render thread takes it again and again meanwhile. The frames
// written then still reach the document and the caches once the disk answers.
TEST_F(RecordingTake, TheTakeIsWrittenWithoutTheLockTheRenderThreadNeeds)
{
    struct Row
    {
        const char* what;
        bool byTimer; // else the render loop's tick
    };
    for (const Row r : {Row{"render loop tick", false}, Row{"disk timer without ticks", true}}) {
        SCOPED_TRACE(r.what);
        engine->startRecording();
        ASSERT_TRUE(isRecording());
        FileSession* session = state().getSession();
        FileManager* store = session->getFileManager();
        const int before = store->getFrameCount();
        StalledWrite disk;
        store->setSyncClock([&disk] { return disk.now(); }, std::chrono::milliseconds(15000));
        disk.arm();
        recorder->deliver(deviceBytes(RecordingFormat::BitDepth16, before, 4800));

        constexpr int renderFrames = 50;
        std::atomic<int> lockTaken{0};
        std::thread render([&] {
            if (disk.waitInside()) {
                QRecursiveMutex& mutex = engine->getEngineMutex();
                for (int i = 0; i < renderFrames; ++i) {
                    // Bounded only so that a failing run ends: a lock held over the write is
                    // still held when the bound runs out.
                    if (!mutex.tryLock(20000))
                        break;
                    mutex.unlock();
                    lockTaken.fetch_add(1);
                }
            }
            disk.letGo();
        });
        if (r.byTimer)
            EXPECT_TRUE(QTest::qWaitFor([&] { return disk.hasPassed(); }, 60000)) << "the take's write reached the disk";
        else
            engine->tick(impl->getElapsedNanoseconds());
        render.join();
        EXPECT_EQ(lockTaken.load(), renderFrames) << "the engine lock was held while the take waited for the disk";
        // The writer's notice (or the next tick) hands the frames written on.
        const RecordingDestCache& cache = session->getImplementation()->getPrimaryCache();
        EXPECT_TRUE(QTest::qWaitFor([&] { return disk.hasPassed() && cache.getCachedRange().end == before + 4800; },
                                    30000))
            << "the frames written reach the session's cache";
        EXPECT_EQ(store->getFrameCount(), before + 4800);
        store->setSyncClock(nullptr, std::chrono::milliseconds(15000));
        engine->stopAll(0, true);
    }
}

/// A document view that notes, when it is asked to save, whether a take still ran and how long
/// the document was.
class AskedView : public MainView
{
public:
    explicit AskedView(std::function<bool()> recording) : recording(std::move(recording)) {}
    bool saveIfModified() override
    {
        askedWhileRecording = recording();
        framesWhenAsked = session->getFileManager()->getFrameCount();
        return cancel;
    }
    std::function<bool()> recording;
    FileSession* session = nullptr;
    bool cancel = true;
    std::optional<bool> askedWhileRecording;
    int framesWhenAsked = -1;
};

// Closing every document while one records: the take ends first, with what the device still
// queued, and the question is about that; a cancelled close leaves the take stopped. A take into
// another document is not the close's to end.
TEST_F(RecordingTake, ClosingAllDocumentsEndsTheTakeBeforeItAsks)
{
    FileSession* documents[] = {newDocument(), newDocument()};
    engine->startRecording();
    ASSERT_TRUE(isRecording());
    FileSession* session = state().getSession();
    FileSession* other = session == documents[0] ? documents[1] : documents[0];
    AskedView view([this] { return isRecording(); });
    view.session = session;
    session->setMainView(&view);
    recordAndTick(0, 4800);
    EXPECT_FALSE(engine->endTakeInto(other)) << "no take records into the other document";
    EXPECT_TRUE(isRecording());

    recorder->queued = deviceBytes(RecordingFormat::BitDepth16, 4800, 1200);
    EXPECT_FALSE(engine->closeAllFileSessions(true)) << "the question was cancelled";
    ASSERT_TRUE(view.askedWhileRecording.has_value()) << "the recording's document was asked";
    EXPECT_FALSE(*view.askedWhileRecording) << "the take ended before the question";
    EXPECT_EQ(view.framesWhenAsked, 6000) << "the question is about the whole take";
    EXPECT_TRUE(session->hasUnsavedChanges()) << "the ended take is a change to save";
    EXPECT_FALSE(isRecording()) << "a cancelled close leaves the take stopped";
    EXPECT_EQ(session->getFileManager()->getFrameCount(), 6000);
    EXPECT_FALSE(engine->endTakeInto(session)) << "nothing records any more";
    session->setMainView(nullptr);
}

} // namespace RecordingStateTests
