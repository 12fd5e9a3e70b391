// The engine end to end on the test sound server: a 440 Hz WAV opened as a document plays through
// the playback state, its fade controller and a PortAudio player, and the default sink's monitor
// holds it at 440 Hz without a click at start and stop; and while the engine waits, the input
// level listeners follow a tone played into the feed, on the main thread.
#include "engine/SessionTestSupport.h"

#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/InputLevelListener.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/PlaybackFeed.h"
#include "LiveAudioSupport.h"
#include "LiveEngineFixture.h"

#include <portaudio.h>

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

using namespace SessionTestSupport;
using namespace LiveAudioSupport;

namespace PlaybackLiveTest {


class LivePlayback : public LiveEngineFixture
{
protected:
    /// Writes `frames` frames of a one-channel 0.5 sine at 440 Hz as `name`, opens it as a document
    /// (its session in `document`) and plays it from its start, ticking the engine a display frame
    /// apart as the render loop does, until playback ends or `limit` passes. The caller's
    /// SinkCapture, made before, hears it.
    void playTone440(const char* name, int frames, std::chrono::seconds limit)
    {
        const std::string file = path(name);
        ASSERT_TRUE(writeWav(file, 1, frames, [](int frame, int) {
            return static_cast<short>(std::lround(0.5 * 32767.0 * std::sin(2.0 * M_PI * 440.0 * frame / kRate)));
        }));
        document = openDocument(file);
        ASSERT_NE(document, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // parec is listening
        impl->startPlayback(0);
        ASSERT_EQ(impl->currentState, impl->states[2]) << "playback started";
        const auto begin = std::chrono::steady_clock::now();
        while (impl->currentState == impl->states[2] && std::chrono::steady_clock::now() - begin < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            impl->tick(impl->getElapsedNanoseconds());
            QCoreApplication::processEvents();
        }
    }

    FileSession* document = nullptr;
};

// The document is opened from a file and played at once: its playback read handles are opened by
// the engine's start (without them it plays silence to the end).
TEST_F(LivePlayback, A440HzDocumentPlaysAt440HzWithoutAClickAtStartAndStop)
{
    impl->options.loopSelection = false; // with loop on and no selection the whole file repeats
    SinkCapture capture;
    ASSERT_NO_FATAL_FAILURE(playTone440("tone440.wav", 2 * kRate, std::chrono::seconds(6)));
    EXPECT_EQ(impl->currentState, impl->states[0])
        << "the end of the document ended playback; player active " << impl->filePlayer->isActive(true)
        << ", controller active " << impl->playbackState->getFadeController().isActive() << " at "
        << impl->playbackState->getFadeController().getReportedPos() << " jobs "
        << impl->playbackState->getFadeController().getJobCount() << " frames "
        << document->getFileManager()->getFrameCount() << " misses "
        << (document->getFileManager()->getPlaybackFeed() ? document->getFileManager()->getPlaybackFeed()->getMissCount() : -1)
        << " ends " << document->getFileManager()->readPlaybackBlock(nullptr, 0, 0).audioEnd << "/"
        << document->getFileManager()->readPlaybackBlock(nullptr, 0, 0).playEnd << " ch "
        << document->getFileManager()->readPlaybackBlock(nullptr, 0, 0).channels;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<float> samples = capture.finish();

    const Measurement m = measure(samples, 1.0);
    EXPECT_NEAR(m.frequency, 440.0, 2.0) << m.dropouts << " dropouts";
    EXPECT_NEAR(m.rms, 0.5 / std::sqrt(2.0), 0.05) << m.dropouts << " dropouts";
    // A 0.5 sine at 440 Hz moves at most 0.5 * 2 pi 440 / 48000 = 0.029 a sample; the fades only
    // slow it. A start or stop without a fade would jump by up to 0.5. The edges of a dropout of
    // the server inside the tone jump as well; they are no start or stop.
    size_t onset = 0, offset = samples.size();
    while (onset < offset && std::fabs(samples[onset]) < 1e-4f)
        ++onset;
    while (offset > onset && std::fabs(samples[offset - 1]) < 1e-4f)
        --offset;
    std::vector<bool> dropoutEdge(samples.size() + 1, false);
    for (const auto& [begin, end] : silentStretches(samples, onset, offset))
        dropoutEdge[begin] = dropoutEdge[end] = true;
    float largest = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (!dropoutEdge[i])
            largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    }
    EXPECT_LT(largest, 0.04f);
    // The tone ends before the capture does: the stop was heard, and it was a fade.
    ASSERT_GT(samples.size(), static_cast<size_t>(kRate / 10));
    EXPECT_LT(std::fabs(samples.back()), 0.01f);
}

// Half speed like tape through the real player: the 440 Hz document sounds at 220 Hz for twice
// its length (the speed stage runs inside the device callback).
TEST_F(LivePlayback, AtHalfSpeedLikeTapeTheDocumentPlaysAnOctaveLowerForTwiceAsLong)
{
    impl->options.loopSelection = false;
    impl->options.playbackSpeed = 0.5;
    impl->options.useTimeStretchPlayback = false;
    SinkCapture capture;
    ASSERT_NO_FATAL_FAILURE(playTone440("tone440half.wav", kRate, std::chrono::seconds(8)));
    EXPECT_EQ(impl->currentState, impl->states[0]) << "the end of the document ended playback";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<float> samples = capture.finish();

    const Measurement m = measure(samples, 1.5);
    EXPECT_NEAR(m.frequency, 220.0, 2.0) << m.dropouts << " dropouts";
    size_t onset = 0, offset = samples.size();
    while (onset < offset && std::fabs(samples[onset]) < 1e-3f)
        ++onset;
    while (offset > onset && std::fabs(samples[offset - 1]) < 1e-3f)
        --offset;
    EXPECT_NEAR(double(offset - onset) / kRate, 2.0, 0.15) << m.dropouts << " dropouts";
}

// Collects the level values with the thread they came on.
class LevelRecorder : public InputLevelListener
{
public:
    void inputLevelChanged(int64_t timeStamp, float level, float peak) override
    {
        std::lock_guard guard(mutex);
        if (timeStamp >= 0)
            values.push_back(peak);
        (void)level;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++offMainThread;
    }
    float maxSince(size_t from)
    {
        std::lock_guard guard(mutex);
        float best = 0.0f;
        for (size_t i = from; i < values.size(); ++i)
            best = std::max(best, values[i]);
        return best;
    }
    size_t count()
    {
        std::lock_guard guard(mutex);
        return values.size();
    }
    std::mutex mutex;
    std::vector<float> values;
    int offMainThread = 0;
};

TEST_F(LivePlayback, InputLevelsWhileWaitingFollowTheFedToneOnTheMainThread)
{
    LevelRecorder levels;
    impl->addLevelMeterListener(&levels);
    impl->options.enableLevelMeter = true;
    impl->currentState->startMonitoring();
    auto runFor = [&](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    runFor(800);
    const float quiet = levels.maxSince(0);
    const size_t beforeTone = levels.count();
    {
        ToneFeed tone(440.0, 0.5, 1.5);
        runFor(1500);
    }
    const float loud = levels.maxSince(beforeTone);
    EXPECT_LT(quiet, 0.05f) << "nothing is fed at first";
    EXPECT_NEAR(loud, 0.5f, 0.1f) << "the held peak follows the 0.5 tone";
    EXPECT_GT(levels.count(), beforeTone + 10);
    EXPECT_EQ(levels.offMainThread, 0) << "level listeners are called on the main thread only";
    impl->removeLevelMeterListener(&levels);
}

} // namespace PlaybackLiveTest
