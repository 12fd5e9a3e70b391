// A real take through the engine: the PortAudio recorder on the test sound server records a known
// chirp fed into the test microphone; the recording state writes it into the session's temporary
// WAV, which other readers can open while the take runs, and which afterwards holds the chirp
// sample for sample. The cache serves the newest frames during the take.
#include "engine/SessionTestSupport.h"

#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/CoreAudioTapRecorder.h"
#include "Engine/audio/DeviceInfoCoreAudioTap.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "Engine/filestore/RecordingFormat.h"
#include "LiveAudioSupport.h"
#include "PulsePortAudio.h"
#include "fakes/FakePlayer.h"
#include "common/MissingService.h"

#include <portaudio.h>


#include <QFile>
#include <QProcess>
#include <QtCore/qtestsupport_core.h>

#include <chrono>
#include <cstring>
#include <thread>

using namespace SessionTestSupport;

namespace RecordingTakeLiveTest {

constexpr int kRate = LiveAudioSupport::kRate;
constexpr double kSeconds = 5.0;

// 0.5 amplitude, 200 Hz rising linearly to 2 kHz over the take: every stretch of it is unlike
// every other, so the cross-correlation has one clear peak.
std::vector<float> chirp()
{
    const int n = static_cast<int>(kSeconds * kRate);
    std::vector<float> out(static_cast<size_t>(n));
    const double f0 = 200.0;
    const double rise = (2000.0 - f0) / kSeconds; // Hz per second
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[static_cast<size_t>(i)] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * (f0 * t + 0.5 * rise * t * t)));
    }
    return out;
}


std::vector<float> readWav(const std::string& path)
{
    SoundFile file;
    if (!file.open(path, SFM_READ))
        return {};
    std::vector<float> out(static_cast<size_t>(file.info.frames));
    out.resize(static_cast<size_t>(file.readf_float(out.data(), file.info.frames)));
    return out;
}

class LiveTake : public SessionFixture
{
protected:
    void SetUp() override
    {
        std::string why;
        const int index = PulsePortAudio::findDevice(&why);
        if (index < 0)
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << why;
        startEngine(false);
        impl = engine->getImplementation();
        impl->initialized = true;
        impl->filePlayer = std::make_unique<FakePlayer>(&journal);
        DeviceOptionsManager& devices = *impl->deviceOptions;
        PulsePortAudio::select(devices, index, PulsePortAudio::input, kRate);
        PulsePortAudio::recordMono16(devices, kRate);
        impl->recorder = std::make_unique<PortAudioRecorder>(&devices);
        impl->recorderAlias = impl->recorder.get();
        impl->options.insertSilenceAfterTake = 0.0;
    }

    void TearDown() override
    {
        if (impl) {
            impl->stopAll(0, false);
            impl->initialized = false;
        }
        SessionFixture::TearDown();
    }

    AppEngineImplementation* impl = nullptr;
    std::vector<std::string> journal;
};

TEST_F(LiveTake, TheFedChirpIsInTheTemporaryWavWhichIsReadableWhileOpen)
{
    const std::vector<float> played = chirp();

    engine->startRecording();
    ASSERT_EQ(impl->currentState, impl->recordingState)
        << "the take started; the engine's log:\n" << messages().join("\n").toStdString();
    AppEngineStates::Recording& state = *impl->recordingState;
    FileSession* session = state.getSession();
    FileManager* track = session->getImplementation()->getPrimaryTrack();
    const std::string wav = track->fileName(track->getRecordingFileKey());

    LiveAudioSupport::SampleFeed feed(played);
    ASSERT_TRUE(feed.started());

    // The render loop: one tick a display frame, for the chirp and a little more.
    const auto begin = std::chrono::steady_clock::now();
    bool checkedWhileOpen = false;
    while (std::chrono::steady_clock::now() - begin < std::chrono::milliseconds(static_cast<int>(kSeconds * 1000) + 1200)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        // The log says why a take ended early (a full disk, a device that stopped delivering).
        ASSERT_TRUE(state.tick(impl->getElapsedNanoseconds()))
            << "the take runs on; the engine's log:\n" << messages().join("\n").toStdString();
        if (!checkedWhileOpen && std::chrono::steady_clock::now() - begin > std::chrono::milliseconds(3000)) {
            checkedWhileOpen = true;
            // The tick hands the newest block to the take's writer thread, which adds it to the
            // store while the tick goes on; the cache gets it once the main thread takes what was
            // written (the writer's notice or the next tick). Until then the cache trails the
            // store by that block, so the two are compared once the notice has come.
            RecordingDestCache& cache = session->getImplementation()->getPrimaryCache();
            ASSERT_TRUE(QTest::qWaitFor([&] { return cache.getFrameCount() == track->getFrameCount(); }, 30000))
                << "the cache never caught up with the store: " << cache.getFrameCount() << " of "
                << track->getFrameCount() << " frames";
            const int written = cache.getFrameCount();
            // Another reader opens the growing file: its header is at most about a second old.
            const std::vector<float> soFar = readWav(wav);
            EXPECT_GT(written, kRate);
            EXPECT_GE(static_cast<int>(soFar.size()), written - 2 * kRate);
            // The newest frames come from the cache's ring, equal to what the store holds.
            const int n = kRate / 2;
            const FrameRange cached = cache.getCachedRange();
            ASSERT_TRUE(cached.start <= written - n && cached.end == written)
                << "the ring holds [" << cached.start << ", " << cached.end << ")";
            std::vector<float> fromCache(static_cast<size_t>(n)), fromStore(static_cast<size_t>(n));
            cache.readFrames(fromCache.data(), written - n, n, true, false);
            track->readFrames(fromStore.data(), written - n, n, true, false);
            for (int i = 0; i < n; i += 97)
                ASSERT_NEAR(fromCache[static_cast<size_t>(i)], fromStore[static_cast<size_t>(i)], 1e-4) << i;
        }
    }
    impl->stopAll(0, true);
    ASSERT_NE(impl->currentState, impl->recordingState);

    const std::vector<float> recorded = readWav(wav);
    ASSERT_GT(recorded.size(), static_cast<size_t>(kSeconds * kRate)) << "the whole chirp and the lead-in";
    EXPECT_EQ(static_cast<int>(recorded.size()), track->getFrameCount()) << "the file ends where the take ends";

    // Where the chirp starts in the take: from the level.
    size_t onset = 0;
    while (onset < recorded.size() && std::fabs(recorded[onset]) < 0.02f)
        ++onset;
    ASSERT_LT(onset, recorded.size()) << "the chirp was recorded";

    // The take holds the chirp sample for sample from its onset: the feed plays from the server's
    // memory, so nothing on the way repeats, drops or pauses the sound. The first samples of the
    // chirp are quieter than the onset's level, so the start is where the first 0.1 s match best.
    const auto mismatch = [&](long start) {
        double sum = 0.0;
        for (size_t i = 0; i < static_cast<size_t>(kRate / 10); ++i)
            sum += std::fabs(recorded[static_cast<size_t>(start) + i] - played[i]);
        return sum;
    };
    long start = -1;
    double best = 0.0;
    for (long candidate = std::max(0L, static_cast<long>(onset) - 48); candidate <= static_cast<long>(onset); ++candidate) {
        if (static_cast<size_t>(candidate) + played.size() > recorded.size())
            break;
        const double m = mismatch(candidate);
        if (start < 0 || m < best) {
            start = candidate;
            best = m;
        }
    }
    ASSERT_GE(start, 0) << "the take ends before the chirp does";
    // 16-bit samples: a quantisation step is 3e-5.
    size_t differing = 0, firstDiffering = played.size();
    for (size_t i = 0; i < played.size(); ++i) {
        if (std::fabs(recorded[static_cast<size_t>(start) + i] - played[i]) > 1e-3f) {
            ++differing;
            firstDiffering = std::min(firstDiffering, i);
        }
    }
    EXPECT_EQ(differing, 0u) << "the take differs from the chirp from its sample " << firstDiffering << " on";
}

} // namespace RecordingTakeLiveTest

namespace RecordingTakeLiveTest {

// A take from the output tap: a pacat child plays a tone that the system tap records into the
// session's temporary WAV through the real recording state.
class LiveTapTake : public SessionFixture
{
protected:
    void SetUp() override
    {
        if (!SoundServerTest::serverAnswers())
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
        startEngine(false);
        impl = engine->getImplementation();
        impl->initialized = true;
        impl->filePlayer = std::make_unique<FakePlayer>(&journal);
        DeviceOptionsManager& devices = *impl->deviceOptions;
        DeviceOptionsManager::clearDeviceList(devices.inputDevices);
        devices.inputDevices.push_back(new DeviceInfoCoreAudioTap("System audio (all apps)", "", kRate));
        devices.selectedInput = 0;
        PulsePortAudio::recordMono16(devices, kRate);
        impl->recorder.reset(DeviceOptionsManager::createRecorder(&devices, &impl->options, true));
        impl->recorderAlias = impl->recorder.get();
        impl->options.insertSilenceAfterTake = 0.0;
    }
    void TearDown() override
    {
        if (impl) {
            impl->stopAll(0, false);
            impl->initialized = false;
        }
        SessionFixture::TearDown();
    }
    AppEngineImplementation* impl = nullptr;
    std::vector<std::string> journal;
};

TEST_F(LiveTapTake, TheTakeHoldsTheToneAnotherProgramPlays)
{
    ASSERT_NE(dynamic_cast<CoreAudioTapRecorder*>(impl->recorder.get()), nullptr) << "API 3 makes the tap recorder";
    const QString path = TestEnv::makeTempDir("tone") + "/tone.raw";
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(LiveAudioSupport::sineBytes(1000.0, 0.3, 20.0));
    }
    QProcess pacat;
    pacat.start("pacat", {"--raw", "--format=float32le", "--rate=48000", "--channels=1", path});
    ASSERT_TRUE(pacat.waitForStarted(5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    engine->startRecording();
    ASSERT_EQ(impl->currentState, impl->recordingState) << "the take started";
    AppEngineStates::Recording& state = *impl->recordingState;
    FileManager* track = state.getSession()->getImplementation()->getPrimaryTrack();
    const std::string wav = track->fileName(track->getRecordingFileKey());
    const auto begin = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - begin < std::chrono::milliseconds(3000)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        ASSERT_TRUE(state.tick(impl->getElapsedNanoseconds()));
    }
    const auto delivered = static_cast<int>(static_cast<CoreAudioTapRecorder*>(impl->recorder.get())->frameCount());
    EXPECT_NEAR(track->getFrameCount(), delivered, kRate / 10) << "every tapped frame is in the take";
    impl->stopAll(0, false); // at once: the take's file is complete when it returns
    pacat.kill();
    pacat.waitForFinished(3000);

    const std::vector<float> recorded = readWav(wav);
    ASSERT_GT(recorded.size(), static_cast<size_t>(2 * kRate)) << "about 3 s recorded; the tap's log:\n"
                                                                << messages().filter("CoreAudioTap").join("\n").toStdString();
    const std::vector<float> last(recorded.end() - kRate, recorded.end());
    const LiveAudioSupport::Measurement m = LiveAudioSupport::measure(last, 0.5, 0.05, 0.1);
    EXPECT_NEAR(m.frequency, 1000.0, 2.0);
    // A sine of 0.3 has an RMS of 0.212; 16-bit storage and the tap's path keep it within 5 %.
    EXPECT_NEAR(m.rms, 0.3 / std::sqrt(2.0), 0.01);
}

} // namespace RecordingTakeLiveTest
