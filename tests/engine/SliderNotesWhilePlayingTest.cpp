// The notes of a document's sliders while it plays, with frames (and so the engine's ticks) far
// apart, as a slow renderer gives them: each note starts and stops where the played audio reaches
// its span, not at the next tick, and a tick's cursor a little behind the played position never
// takes a note back. The test plays the document offline -- it pulls the player's buffers as an
// audio callback would, ticks once every 13 buffers, and after each buffer does what the note
// timer does between ticks.
#include "engine/OfflinePlayer.h"
#include "engine/SessionTestSupport.h"

#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/generator/TonePlayer.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderPlayback.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace SessionTestSupport;

namespace SliderNotesWhilePlayingTests {

constexpr int kRate = 16000;
constexpr int kBuffer = 512; // 32 ms
constexpr double kBufferSeconds = double(kBuffer) / kRate;

/// Each change of the sounding frequencies, with the seconds of audio played when it came.
class ChangePlayer : public TonePlayer
{
public:
    struct Change
    {
        double seconds;
        std::vector<float> frequencies;
    };
    void setTones(const std::vector<Tone>& tones) override
    {
        std::vector<float> now;
        for (const Tone& t : tones)
            now.push_back(t.frequency);
        record(now);
    }
    void stopAll(bool) override { record({}); }
    void playTone(const Tone&) override {}

    double played = 0.0;
    std::vector<Change> changes;

private:
    void record(const std::vector<float>& now)
    {
        const std::vector<float> before = changes.empty() ? std::vector<float>{} : changes.back().frequencies;
        if (now != before)
            changes.push_back({played, now});
    }
};

class SliderNotesWhilePlaying : public SessionFixture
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
        // 1.5 s: the read-ahead holds the whole file once it has started, so no buffer waits.
        const std::string file = path("silence.wav");
        ASSERT_TRUE(writeWav(file, 1, 3 * kRate / 2, [](int, int) { return short(0); }, kRate));
        session = openDocument(file);
        ASSERT_NE(session, nullptr);
        SliderData& sliders = session->getSliderData();
        sliders.setTemporal(true);
        sliders.playbackPlay = true;
        // Two touching notes, a pause, a last note.
        ASSERT_TRUE(sliders.insertSlider(0, 0.3, 0.6, 300.0f));
        ASSERT_TRUE(sliders.insertSlider(0, 0.6, 0.9, 450.0f));
        ASSERT_TRUE(sliders.insertSlider(0, 1.1, 1.3, 600.0f));
        impl->toneDispatcher.setPlayer(SliderPlayback::channel, &notes);
    }

    void TearDown() override
    {
        if (impl) {
            impl->stopAll(0, false);
            impl->toneDispatcher.clearPlayers();
            impl->initialized = false;
        }
        SessionFixture::TearDown();
    }

    AppEngineImplementation* impl = nullptr;
    OfflinePlayer* player = nullptr;
    FileSession* session = nullptr;
    ChangePlayer notes;
};

TEST_F(SliderNotesWhilePlaying, NotesFollowThePlayedAudioBetweenFarApartTicks)
{
    impl->startPlayback(0);
    ASSERT_EQ(impl->currentState, impl->states[2]) << "playback started";
    auto* playback = dynamic_cast<AppEngineStates::PlaybackFile*>(impl->currentState);
    ASSERT_NE(playback, nullptr);
    EXPECT_TRUE(playback->getNoteTimer().isActive()) << "the notes move between ticks while the sliders sound";
    // The read-ahead reads the file on its own thread: a moment for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::vector<float> samples;
    const int64_t bufferNs = int64_t(kBuffer) * 1000000000 / kRate;
    int64_t now = impl->getElapsedNanoseconds();
    for (int i = 0; i < 10 * kRate / kBuffer && (player->running || impl->currentState == impl->states[2]); ++i) {
        if (player->running)
            player->pump(samples);
        notes.played = double(samples.size()) / kRate;
        now += bufferNs;
        if (i % 13 == 12)
            impl->tick(now);
        if (impl->currentState == impl->states[2])
            playback->soundNotesBetweenTicks();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(impl->currentState, impl->states[0]) << "the end of the document ended playback";
    EXPECT_FALSE(playback->getNoteTimer().isActive()) << "no note timer after playback";

    struct Expected
    {
        double seconds;
        std::vector<float> frequencies;
    };
    const std::vector<Expected> expected = {
        {0.3, {300.0f}}, {0.6, {450.0f}}, {0.9, {}}, {1.1, {600.0f}}, {1.3, {}}};
    auto heard = [&] {
        std::string text = "changes (seconds played: Hz):";
        for (const ChangePlayer::Change& c : notes.changes) {
            text += " " + std::to_string(c.seconds) + ":";
            for (float f : c.frequencies)
                text += " " + std::to_string(int(f));
        }
        return text;
    };
    ASSERT_EQ(notes.changes.size(), expected.size()) << "each boundary changes the notes once\n" << heard();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].seconds);
        EXPECT_EQ(notes.changes[i].frequencies, expected[i].frequencies) << heard();
        // The played position moves in buffers: the change comes with the buffer that crosses the
        // boundary or the next one.
        EXPECT_GE(notes.changes[i].seconds, expected[i].seconds - 1e-9);
        EXPECT_LE(notes.changes[i].seconds, expected[i].seconds + 2 * kBufferSeconds) << heard();
    }
}

} // namespace SliderNotesWhilePlayingTests
