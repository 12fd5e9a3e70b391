// Playing a document at another speed: the engine's file playback rendered offline -- the test
// pulls the player's buffers as an audio callback would and ticks the engine in step -- plays a
// 440 Hz tone for as long as the speed says, at 440 Hz when the pitch is kept and at 440 x speed
// like tape; the play cursor follows the file, reaching its end as the sound does; a speed changed
// while playing applies from where playback is.
#include "engine/OfflinePlayer.h"
#include "engine/SessionTestSupport.h"

#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PlayerSource.h"
#include "Engine/filestore/PlaybackFeed.h"
#include "Engine/session/TimeSelectionModel.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

using namespace SessionTestSupport;

namespace PlaybackSpeedTests {

// The read-ahead holds the whole file (six of its chunks) once it has started: no buffer waits.
constexpr int kRate = 16000;
constexpr int kFrames = 24000; // 1.5 s
constexpr int kBuffer = 512;

struct Played
{
    std::vector<float> samples;
    std::vector<int> cursor; // the session's cursor after each buffer
    int64_t misses = 0;
};

// The span of the output above a whisper, in seconds from its start.
struct Span
{
    double begin = 0.0;
    double end = 0.0;
};

Span audible(const std::vector<float>& samples)
{
    size_t first = 0, last = samples.size();
    while (first < last && std::fabs(samples[first]) < 1e-3f)
        ++first;
    while (last > first && std::fabs(samples[last - 1]) < 1e-3f)
        --last;
    return {double(first) / kRate, double(last) / kRate};
}

// The frequency between two times (seconds), from the upward zero crossings.
double frequency(const std::vector<float>& samples, double from, double to)
{
    std::vector<double> crossings;
    const size_t a = size_t(std::max(1.0, from * kRate)), b = std::min(samples.size(), size_t(to * kRate));
    for (size_t i = a; i < b; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
            crossings.push_back(double(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]));
    if (crossings.size() < 2)
        return 0.0;
    return double(crossings.size() - 1) * kRate / (crossings.back() - crossings.front());
}

class PlaybackSpeed : public SessionFixture
{
protected:
    void SetUp() override
    {
        startEngine(false);
        impl = engine->getImplementation();
        impl->options.loopSelection = false;
        player = new OfflinePlayer(&impl->playerMutexes[2], kBuffer);
        impl->filePlayer.reset(player);
        impl->initialized = true;
        impl->switchToState(0);
        const std::string file = path("tone440.wav");
        ASSERT_TRUE(writeWav(
            file, 1, kFrames,
            [](int frame, int) {
                return static_cast<short>(std::lround(0.5 * 32767.0 * std::sin(2.0 * M_PI * 440.0 * frame / kRate)));
            },
            kRate));
        session = openDocument(file);
        ASSERT_NE(session, nullptr);
    }

    void TearDown() override
    {
        if (impl) {
            impl->stopAll(0, false);
            impl->initialized = false;
        }
        SessionFixture::TearDown();
    }

    void setSpeed(double speed, bool keepPitch)
    {
        impl->options.playbackSpeed = speed;
        impl->options.useTimeStretchPlayback = keepPitch;
    }

    // Plays the document from its start to the end; `during` runs after every buffer with the
    // seconds played so far.
    Played play(const std::function<void(double)>& during = {})
    {
        Played played;
        impl->startPlayback(0);
        EXPECT_EQ(impl->currentState, impl->states[2]) << "playback started";
        // The read-ahead reads the rest of the file on its own thread: a moment for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const int64_t bufferNs = int64_t(kBuffer) * 1000000000 / kRate;
        int64_t now = impl->getElapsedNanoseconds();
        for (int i = 0; i < 40 * kRate / kBuffer && (player->running || impl->currentState == impl->states[2]); ++i) {
            if (player->running)
                player->pump(played.samples);
            now += bufferNs;
            impl->tick(now);
            QCoreApplication::processEvents();
            played.cursor.push_back(session->getTimeSelection().getCursor());
            if (during)
                during(double(played.samples.size()) / kRate);
        }
        EXPECT_EQ(impl->currentState, impl->states[0]) << "the end of the document ended playback";
        played.misses = session->getFileManager()->getPlaybackFeed()->getMissCount();
        return played;
    }

    // The cursor (seconds of the file) after `seconds` of output.
    static double cursorAt(const Played& played, double seconds)
    {
        const size_t i = std::min(played.cursor.size() - 1, size_t(seconds * kRate / kBuffer));
        return double(played.cursor[i]) / kRate;
    }

    AppEngineImplementation* impl = nullptr;
    OfflinePlayer* player = nullptr;
    FileSession* session = nullptr;
};

TEST_F(PlaybackSpeed, TheToneLastsAsTheSpeedSaysAndKeepsItsPitchOnlyWhenStretched)
{
    const double seconds = double(kFrames) / kRate;
    struct Case
    {
        double speed;
        bool keepPitch;
        double hz;
    };
    for (const Case& c : {Case{0.5, true, 440.0}, Case{0.5, false, 220.0}, Case{1.0, true, 440.0},
                          Case{1.0, false, 440.0}, Case{2.0, true, 440.0}, Case{2.0, false, 880.0}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << (c.keepPitch ? " stretched" : " like tape"));
        setSpeed(c.speed, c.keepPitch);
        session->getTimeSelection().setCursor(0);
        const Played played = play();
        ASSERT_EQ(played.misses, 0) << "the read-ahead fell behind the offline player";
        const Span span = audible(played.samples);
        const double expected = seconds / c.speed;
        EXPECT_NEAR(span.end - span.begin, expected, 0.06);
        EXPECT_NEAR(frequency(played.samples, span.begin + 0.1 * expected, span.begin + 0.9 * expected), c.hz, 2.0);
        // The cursor shows the file's position: half the file when half the sound was heard, and
        // the file's end at the end.
        EXPECT_NEAR(cursorAt(played, span.begin + 0.5 * expected), 0.5 * seconds, 0.1);
        EXPECT_GE(cursorAt(played, span.end - 0.05), seconds - 0.15);
    }
}

TEST_F(PlaybackSpeed, ASpeedChangedWhilePlayingAppliesFromWherePlaybackIs)
{
    const double seconds = double(kFrames) / kRate;
    constexpr double changeAt = 0.5; // seconds of output
    struct Case
    {
        double from;
        bool fromKeepsPitch;
        double to;
        bool toKeepsPitch;
        double hzAfter;
    };
    for (const Case& c : {Case{1.0, true, 0.5, false, 220.0}, Case{0.5, true, 1.0, true, 440.0},
                          Case{2.0, false, 0.5, true, 440.0}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.to);
        setSpeed(c.from, c.fromKeepsPitch);
        session->getTimeSelection().setCursor(0);
        bool changed = false;
        const Played played = play([&](double t) {
            if (!changed && t >= changeAt) {
                changed = true;
                setSpeed(c.to, c.toKeepsPitch);
                engine->onPlaybackSettingsChanged();
            }
        });
        ASSERT_TRUE(changed);
        ASSERT_EQ(played.misses, 0) << "the read-ahead fell behind the offline player";
        const Span span = audible(played.samples);
        const double fileAtChange = (changeAt - span.begin) * c.from;
        const double expected = (changeAt - span.begin) + (seconds - fileAtChange) / c.to;
        EXPECT_NEAR(span.end - span.begin, expected, 0.08);
        EXPECT_NEAR(frequency(played.samples, changeAt + 0.15, span.end - 0.1), c.hzAfter, 2.0);
        const double later = changeAt + 0.5 * (span.end - changeAt);
        EXPECT_NEAR(cursorAt(played, later), fileAtChange + (later - changeAt) * c.to, 0.1);
        EXPECT_GE(cursorAt(played, span.end - 0.05), seconds - 0.15);
    }
}

} // namespace PlaybackSpeedTests
