// A real take through the engine: the PortAudio recorder on the test sound server records a known
// chirp fed into the test microphone; the recording state writes it into the session's temporary
// WAV, which other readers can open while the take runs, and which afterwards holds the chirp at
// its level. The cache serves the newest frames during the take.
#include "engine/SessionTestSupport.h"

#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "Engine/filestore/RecordingFormat.h"
#include "LiveAudioSupport.h"
#include "PulsePortAudio.h"
#include "fakes/FakePlayer.h"

#include <portaudio.h>

#include <QFile>
#include <QProcess>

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
            GTEST_SKIP() << why;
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
    const QString feedPath = TestEnv::makeTempDir("feed") + "/chirp.raw";
    {
        QFile file(feedPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(played.data()), static_cast<qint64>(played.size() * sizeof(float)));
    }

    engine->startRecording();
    ASSERT_EQ(impl->currentState, impl->recordingState) << "the take started";
    AppEngineStates::Recording& state = *impl->recordingState;
    FileSession* session = state.getSession();
    FileManager* track = session->getImplementation()->getPrimaryTrack();
    const std::string wav = track->fileName(track->getRecordingFileKey());

    QProcess feed;
    feed.start("pacat", {"-d", "ci_feed", "--raw", "--format=float32le", "--rate=48000", "--channels=1",
                         "--latency-msec=50", feedPath});
    ASSERT_TRUE(feed.waitForStarted(5000));

    // The render loop: one tick a display frame, for the chirp and a little more.
    const auto begin = std::chrono::steady_clock::now();
    bool checkedWhileOpen = false;
    while (std::chrono::steady_clock::now() - begin < std::chrono::milliseconds(static_cast<int>(kSeconds * 1000) + 1200)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        ASSERT_TRUE(state.tick(impl->getElapsedNanoseconds())) << "the take runs on";
        if (!checkedWhileOpen && std::chrono::steady_clock::now() - begin > std::chrono::milliseconds(3000)) {
            checkedWhileOpen = true;
            const int written = track->getFrameCount();
            // Another reader opens the growing file: its header is at most about a second old.
            const std::vector<float> soFar = readWav(wav);
            EXPECT_GT(written, kRate);
            EXPECT_GE(static_cast<int>(soFar.size()), written - 2 * kRate);
            // The newest frames come from the cache's ring, equal to what the store holds.
            RecordingDestCache& cache = session->getImplementation()->getPrimaryCache();
            EXPECT_EQ(cache.getFrameCount(), written);
            const int n = kRate / 2;
            std::vector<float> fromCache(static_cast<size_t>(n)), fromStore(static_cast<size_t>(n));
            cache.readFrames(fromCache.data(), written - n, n, true, false);
            track->readFrames(fromStore.data(), written - n, n, true, false);
            for (int i = 0; i < n; i += 97)
                ASSERT_NEAR(fromCache[static_cast<size_t>(i)], fromStore[static_cast<size_t>(i)], 1e-4) << i;
        }
    }
    feed.waitForFinished(3000);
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

    // Short stretches of the chirp, each found in the take by its cross-correlation peak. The
    // test server's capture path sometimes repeats a few blocks when the shared machine is busy
    // (measured with the bare recorder as well: up to 0.2 s more in 5 s), so every stretch is
    // searched from where it would lie without repeats to 0.75 s later, and a stretch that
    // straddles a repeat may miss: most must match.
    const int window = kRate / 10;
    int matched = 0;
    int stretches = 0;
    std::string misses;
    for (const double at : {0.3, 1.2, 2.1, 3.0, 3.9}) {
        const int from = static_cast<int>(at * kRate); // in the played chirp
        double playedEnergy = 0.0;
        for (int i = 0; i < window; ++i)
            playedEnergy += double(played[static_cast<size_t>(from + i)]) * played[static_cast<size_t>(from + i)];
        double best = -1.0;
        double bestEnergy = 0.0;
        const long expected = static_cast<long>(onset) + from;
        for (long start = expected - 2400; start <= expected + 36000; ++start) {
            if (start < 0 || start + window > static_cast<long>(recorded.size()))
                continue;
            double dot = 0.0, energy = 0.0;
            for (int i = 0; i < window; ++i) {
                const double r = recorded[static_cast<size_t>(start + i)];
                dot += r * played[static_cast<size_t>(from + i)];
                energy += r * r;
            }
            const double normalised = energy > 0.0 ? dot / std::sqrt(energy * playedEnergy) : 0.0;
            if (normalised > best) {
                best = normalised;
                bestEnergy = energy;
            }
        }
        ++stretches;
        // The same signal peaks close to 1 (16-bit quantisation costs far less than 0.02); the
        // level passes the server unchanged (measured RMS 0.3535 for an amplitude of 0.5).
        if (best > 0.98 && std::fabs(std::sqrt(bestEnergy / playedEnergy) - 1.0) < 0.05)
            ++matched;
        else
            misses += "stretch at " + std::to_string(at) + " s: peak " + std::to_string(best) + ", level ratio " +
                      std::to_string(std::sqrt(bestEnergy / playedEnergy)) + "\n";
    }
    EXPECT_GE(matched, stretches - 1) << misses;
}

} // namespace RecordingTakeLiveTest
