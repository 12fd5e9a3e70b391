// Seeking back and forth between two playing documents, through the engine on the test sound
// server, heard on the output's monitor: every seek fades the playing document out and the other
// in, and a seek back within the fade restarts the first document's read-ahead while the fade-out
// still reads it. Every frame heard is one of the two documents' frames (scaled by a fade) or
// silence: nothing torn across channels, frames or documents.
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineState.h"
#include "LiveAudioSupport.h"
#include "LiveEngineFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace SessionTestSupport;
using namespace LiveAudioSupport;

namespace SeekBetweenDocumentsLiveTest {

constexpr int kSeconds = 12;

// The document's pseudo-random magnitude at a frame, in 16-bit steps: never zero, so a frame of
// the documents is told apart from silence, and varying from frame to frame, so a frame put
// together from two neighbours (a channel shifted by one sample) shows.
int magnitude(int frame)
{
    return 6000 + static_cast<int>((static_cast<long long>(frame) * 7919) % 4001);
}

// The two documents' frames: A is (2m, m), B is (-m, m). Any gain keeps each one's ratio; a frame
// mixing the two documents, or the left of one frame with the right of another, breaks it.
short documentA(int frame, int channel)
{
    return static_cast<short>(channel == 0 ? 2 * magnitude(frame) : magnitude(frame));
}

short documentB(int frame, int channel)
{
    return static_cast<short>(channel == 0 ? -magnitude(frame) : magnitude(frame));
}

// Whether a heard frame, in 16-bit steps (the sink holds 16-bit samples), is silence or a frame
// of one document under one gain in [0, 1]. Each side was rounded once: half a step each.
bool isDocumentFrame(double left, double right)
{
    const bool ofA = std::fabs(left - 2.0 * right) <= 1.5 && left >= -1.0 && left <= 2.0 * 10000 + 1;
    const bool ofB = std::fabs(left + right) <= 1.0 && left <= 1.0 && right <= 10000 + 1;
    return ofA || ofB;
}

using LiveSeek = LiveEngineFixture;

TEST_F(LiveSeek, AThousandSeeksBetweenTwoPlayingDocumentsPlayOnlyTheirFrames)
{
    impl->options.loopSelection = false;
    impl->options.fadeInOutTimeMs2 = 20; // seeks come faster than, and within, the fades
    ASSERT_TRUE(writeWav(path("a.wav"), 2, kSeconds * kRate, documentA));
    ASSERT_TRUE(writeWav(path("b.wav"), 2, kSeconds * kRate, documentB));
    FileSession* a = openDocument(path("a.wav"));
    FileSession* b = openDocument(path("b.wav"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    impl->setCurrentFileSession(a, true);

    SinkCapture capture(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // parec is listening
    impl->startPlayback(0);
    ASSERT_EQ(impl->currentState, impl->states[2]) << "playback started";
    // The render loop runs between the seeks, a tick every few milliseconds.
    auto runFor = [&](int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            impl->tick(impl->getElapsedNanoseconds());
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (std::chrono::steady_clock::now() < end);
    };
    runFor(100);
    int seeks = 0;
    for (; seeks < 1000 && impl->currentState == impl->states[2]; ++seeks) {
        // As a click into the other document's window: it becomes current, its cursor moves.
        impl->setCurrentFileSession(seeks % 2 ? a : b, true);
        const int frame = static_cast<int>((static_cast<long long>(seeks) * 104729) % ((kSeconds - 3) * kRate));
        engine->setCursorFrame(frame, false, true, false);
        // From back to back (within one buffer) to twice the fade.
        runFor((seeks % 6) * 8);
    }
    EXPECT_EQ(seeks, 1000) << "playback went on through every seek";
    impl->stopAll(0, true);
    runFor(500);
    const std::vector<float> heard = capture.finish();

    size_t frames = heard.size() / 2, ofA = 0, ofB = 0, foreign = 0, firstForeign = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double left = heard[2 * i] * 32768.0, right = heard[2 * i + 1] * 32768.0;
        if (left > 100.0)
            ++ofA;
        else if (left < -100.0)
            ++ofB;
        if (!isDocumentFrame(left, right) && foreign++ == 0)
            firstForeign = i;
    }
    // Both documents were heard, each for seconds (a fade's quiet frames are not counted).
    EXPECT_GT(ofA, static_cast<size_t>(2 * kRate));
    EXPECT_GT(ofB, static_cast<size_t>(2 * kRate));
    EXPECT_EQ(foreign, 0u) << "of " << frames << " frames; the first at " << firstForeign << ": ("
                           << heard[2 * firstForeign] * 32768.0 << ", " << heard[2 * firstForeign + 1] * 32768.0
                           << ")";
}

} // namespace SeekBetweenDocumentsLiveTest
