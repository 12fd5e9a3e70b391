// The transport of a document on the test sound server: a take of a tone fed into the test
// microphone is recorded through the engine and stopped as the stop command does; replaying the
// last take selects that take, plays it (the tone is heard on the output monitor) and ends at the
// take's end; looping switched on while it plays keeps it playing past the end.
#include "engine/SessionTestSupport.h"

#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PortAudioGuard.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/TimeSelectionModel.h"
#include "LiveAudioSupport.h"
#include "LiveEngineFixture.h"

#include <portaudio.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

using namespace SessionTestSupport;
using namespace LiveAudioSupport;

namespace ReplayLastTakeLiveTest {


class LiveReplay : public LiveEngineFixture
{
protected:
    void SetUp() override
    {
        LiveEngineFixture::SetUp();
        if (IsSkipped())
            return;
        impl->options.insertSilenceAfterTake = 0.0;
        impl->options.loopSelection = false;
    }

    /// The render loop: a tick a display frame for at most `ms`, or until `done` answers true.
    void runTicks(int ms, const std::function<bool()>& done = {})
    {
        const auto begin = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - begin < std::chrono::milliseconds(ms)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
            impl->tick(impl->getElapsedNanoseconds());
            QCoreApplication::processEvents();
            if (done && done())
                return;
        }
    }
    bool playing() const { return impl->currentState == impl->states[2]; }
};

TEST_F(LiveReplay, TheLastTakeIsSelectedPlayedToItsEndAndLoopsWhenLoopingIsSwitchedOn)
{
    engine->startRecording();
    ASSERT_EQ(impl->currentState, impl->recordingState) << "the take started";
    FileSession* session = impl->recordingState->getSession();
    {
        ToneFeed feed(440.0, 0.5, 1.5);
        ASSERT_TRUE(feed.started());
        runTicks(1700);
    }
    // The stop command of the document view.
    engine->onStopCommand();
    engine->stopAll(1, true);
    ASSERT_EQ(impl->currentState, impl->states[0]) << "back to waiting";
    const int frames = session->getFileManager()->getFrameCount();
    ASSERT_GT(frames, kRate) << "the take holds the tone";
    session->getTimeSelection().clearSelection();

    SinkCapture capture;
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // parec is listening
    session->playLastTake();
    ASSERT_TRUE(playing()) << "the take plays";
    EXPECT_EQ(session->getTimeSelection().getSelection(), FrameRange(0, frames)) << "the take is selected";
    runTicks(6000, [this] { return !playing(); });
    EXPECT_FALSE(playing()) << "without looping the take ends playback";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const Measurement heard = measure(capture.finish(), 0.8);
    EXPECT_NEAR(heard.frequency, 440.0, 3.0) << "the recorded tone was played back (" << heard.dropouts << " dropouts)";

    // Looping switched on while the take plays: it is still playing after the take's length.
    session->playLastTake();
    ASSERT_TRUE(playing());
    engine->setLoopSelection(true);
    EXPECT_TRUE(impl->options.loopSelection);
    const double takeMs = 1000.0 * frames / kRate;
    runTicks(static_cast<int>(takeMs) + 1500, [this] { return !playing(); });
    EXPECT_TRUE(playing()) << "the loop keeps the take playing";
    engine->setLoopSelection(false);
    runTicks(static_cast<int>(takeMs) + 3000, [this] { return !playing(); });
    EXPECT_FALSE(playing()) << "the loop switched off ends playback at the take's end";
}

} // namespace ReplayLastTakeLiveTest
