// The fade controller: curve tables, seek and stop fades, the boundary windows and loops.
#include "Engine/audio/FadeController.h"
#include "Engine/audio/PlaybackControllerListener.h"
#include "Engine/audio/PlaybackDataSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace FadeControllerTest {

// A mono source whose sample at frame f is 1 + f / 1e6: the output tells which frame was read
// (through the gain) and never steps by more than 1e-6 between neighbours.
class RampSource : public PlaybackDataSource
{
public:
    explicit RampSource(int length) : length(length) {}
    int getFrameCount() override { return length; }
    int getSampleRate() override { return 48000; }
    bool renderPlayback(float* buffer, unsigned sampleCount, int* position) override
    {
        for (unsigned i = 0; i < sampleCount; ++i) {
            const int frame = *position + static_cast<int>(i);
            buffer[i] = frame < length ? value(frame) : 0.0f;
        }
        *position += static_cast<int>(sampleCount);
        return *position < length;
    }
    static float value(int frame) { return 1.0f + static_cast<float>(frame) * 1e-6f; }

private:
    int length;
};

class RecordingListener : public PlaybackControllerListener
{
public:
    void onStopFadeStarted() override { events += "stopFade "; }
    void onFadeOutFinished() override { events += "fadeOutDone "; }
    void onLoopRestart() override { events += "loop "; }
    void onPlaybackEnded() override { events += "ended "; }
    bool onSourceChanged(const WaveFormat* format) override
    {
        (void)format;
        events += "source ";
        return refuseSource;
    }
    std::string events;
    bool refuseSource = false;
};

struct Rig
{
    explicit Rig(int fade = 10, int length = 100000) : source(length)
    {
        controller.setSource(&source);
        controller.setFormat(WaveFormat(1, 48000, 32), 50, 0);
        controller.setFadeLength(fade, false);
        controller.setFileLength(length);
    }
    std::vector<float> render(int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames), -7.0f);
        lastMore = controller.render(out.data(), static_cast<unsigned>(frames), static_cast<unsigned>(frames));
        return out;
    }
    RampSource source;
    RecordingListener listener;
    FadeController controller{&listener};
    bool lastMore = true;
};

TEST(FadeCurveTable, RaisedCosineLinearDoubleAndFallingPiece)
{
    FadeCurveTable two;
    two.build(2, false);
    const std::vector<float> expected{1.0f, 0.25f, 0.25f, 1.0f};
    ASSERT_EQ(two.values.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(two.values[i], expected[i], 1e-6f) << i;
    EXPECT_EQ(two.stereoValues, (std::vector<float>{two.values[0], two.values[0], two.values[1], two.values[1],
                                                    two.values[2], two.values[2], two.values[3], two.values[3]}));

    FadeCurveTable linear;
    linear.build(3, true);
    const std::vector<float> ramps{1.0f, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(linear.values, ramps);

    // The double table and the file store's falling pieces follow the same raised cosine.
    FadeCurveTable fade;
    fade.build(480, false);
    const std::vector<double> wide = FadeCurveTable::buildDouble(480);
    ASSERT_EQ(wide.size(), 960u);
    for (size_t i = 0; i < wide.size(); ++i)
        ASSERT_NEAR(wide[i], fade.values[i], 1e-6) << i;
    const std::vector<float> piece = FadeCurveTable::fallingPiece(480, 100, 50, true);
    ASSERT_EQ(piece.size(), 100u);
    for (int i = 0; i < 50; ++i) {
        ASSERT_NEAR(piece[static_cast<size_t>(2 * i)], fade.values[static_cast<size_t>(100 + i)], 1e-6f) << i;
        ASSERT_EQ(piece[static_cast<size_t>(2 * i)], piece[static_cast<size_t>(2 * i + 1)]);
    }
}

TEST(FadeController, StartFadesInAndASeekFadesOutJumpsAndFadesIn)
{
    Rig rig(10);
    rig.controller.reset(true);
    std::vector<float> start = rig.render(20);
    EXPECT_LT(start[0], 0.01f) << "the fade-in starts from near silence";
    EXPECT_NEAR(start[19], RampSource::value(19), 1e-6f);
    EXPECT_EQ(rig.controller.getReportedPos(), 20);

    rig.controller.seekWithFade(5000, -1, 0);
    EXPECT_EQ(rig.controller.getReportedPos(), 5000) << "the cursor shows the target at once";
    std::vector<float> jump = rig.render(20);
    // Ten frames fading out from frame 20 on, then ten fading in from 5000 on.
    EXPECT_NEAR(jump[0], RampSource::value(20), 1e-6f);
    EXPECT_LT(jump[9], 0.05f);
    EXPECT_LT(jump[10], 0.05f);
    EXPECT_NEAR(jump[19], RampSource::value(5009), 1e-6f);
    EXPECT_EQ(rig.controller.getReportedPos(), 5010);
    EXPECT_EQ(rig.listener.events, "fadeOutDone ") << "a seek forward is no loop restart";
}

TEST(FadeController, SeekDuringASeekAndSeekWhileSilent)
{
    {
        SCOPED_TRACE("a second seek redirects the fade-out under way");
        Rig rig(10);
        rig.controller.reset(true);
        rig.render(20);
        rig.controller.seekWithFade(5000, -1, 0);
        rig.render(4); // the fade-out has started
        rig.controller.seekWithFade(8000, -1, 0);
        ASSERT_EQ(rig.controller.getJobCount(), 2);
        EXPECT_EQ(rig.controller.getJob(0).type, FadeJob::FadeOut);
        EXPECT_EQ(rig.controller.getJob(0).target, 8000);
        EXPECT_EQ(rig.controller.getJob(0).remaining, 6) << "no second fade-out";
        EXPECT_EQ(rig.controller.getJob(1).type, FadeJob::FadeIn);
        std::vector<float> out = rig.render(16);
        EXPECT_NEAR(out[15], RampSource::value(8009), 1e-6f);
    }
    {
        SCOPED_TRACE("while silent the jump needs no fade-out");
        Rig rig(10);
        rig.controller.reset(true); // silent until its fade-in starts
        rig.controller.seekWithFade(3000, -1, 0);
        ASSERT_EQ(rig.controller.getJobCount(), 1);
        EXPECT_EQ(rig.controller.getJob(0).type, FadeJob::FadeIn);
        std::vector<float> out = rig.render(10);
        EXPECT_LT(out[0], 0.01f);
        EXPECT_NEAR(out[9], RampSource::value(3009), 1e-6f);
    }
}

TEST(FadeController, StopFadesOutOnceAndEnds)
{
    struct Case
    {
        const char* name;
        bool seekFirst; // a seek's fade-out is under way when the stop comes
        int expectedFrames;
    };
    const Case cases[] = {{"plain stop", false, 10}, {"stop during a seek's fade-out", true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(10);
        rig.controller.reset(true);
        rig.render(30);
        if (c.seekFirst) {
            rig.controller.seekWithFade(9000, -1, 0);
            rig.render(3);
        }
        const int frames = rig.controller.queueFadeOutAndStop();
        EXPECT_EQ(frames, c.expectedFrames) << "the fade under way becomes the final one";
        std::vector<float> out = rig.render(frames + 5);
        EXPECT_LT(out[static_cast<size_t>(frames - 1)], 0.05f);
        for (int i = frames; i < frames + 5; ++i)
            ASSERT_EQ(out[static_cast<size_t>(i)], 0.0f) << i;
        EXPECT_FALSE(rig.controller.isActive());
        EXPECT_FALSE(rig.lastMore);
        EXPECT_NE(rig.listener.events.find("ended"), std::string::npos);
    }
    {
        SCOPED_TRACE("a stop while silent ends at the next render");
        Rig rig(10);
        rig.controller.reset(true);
        EXPECT_EQ(rig.controller.queueFadeOutAndStop(), 0);
        rig.render(8);
        EXPECT_FALSE(rig.controller.isActive());
    }
}

TEST(FadeController, SelectionWindowsFollowTheSelectionLength)
{
    struct Case
    {
        int start, end;
        FrameRange window;
    };
    const Case cases[] = {
        {1000, 2000, {1990, 2000}}, // longer than two fades: the last fade length
        {1000, 1015, {1000, 1020}}, // shorter than two fades: from its start
        {1000, 1000, {0, 0}},       // empty: no selection boundary
    };
    for (const Case& c : cases) {
        Rig rig(10);
        rig.controller.setSelection(c.start, c.end);
        EXPECT_EQ(rig.controller.getSelectionWindow(), c.window) << c.start << "-" << c.end;
    }
}

TEST(FadeController, SelectionEndLoopsWithFadesOrStopsAtTheStart)
{
    {
        SCOPED_TRACE("loop on");
        Rig rig(10);
        rig.controller.setSelection(100, 200);
        rig.controller.setLoop(true);
        rig.controller.seekWithFade(150, -1, 0);
        rig.controller.reset(false);
        std::vector<float> out = rig.render(60); // 150 .. 190 plain, fade-out to 200, fade-in at 100
        EXPECT_NEAR(out[39], RampSource::value(189), 1e-6f);
        EXPECT_LT(out[49], 0.05f);
        EXPECT_LT(out[50], 0.05f);
        EXPECT_NEAR(out[59], RampSource::value(109), 1e-6f);
        EXPECT_NE(rig.listener.events.find("loop"), std::string::npos);
        EXPECT_TRUE(rig.controller.isActive());
    }
    {
        SCOPED_TRACE("loop off");
        Rig rig(10);
        rig.controller.setSelection(100, 200);
        rig.controller.seekWithFade(150, -1, 0);
        rig.controller.reset(false);
        rig.render(60);
        EXPECT_FALSE(rig.controller.isActive());
        EXPECT_EQ(rig.controller.getReportedPos(), 100) << "the cursor goes back to the selection start";
    }
    {
        SCOPED_TRACE("no selection: the file window ends playback");
        Rig rig(10, 500);
        rig.controller.seekWithFade(450, -1, 0);
        rig.controller.reset(false);
        std::vector<float> out = rig.render(100);
        EXPECT_LT(out[49], 0.05f);
        EXPECT_FALSE(rig.controller.isActive());
    }
}

TEST(FadeController, GainScalesOnlyBelowOne)
{
    for (float gain : {1.0f, 0.5f, 0.0f}) {
        Rig rig(10);
        rig.controller.reset(true);
        rig.render(20);
        rig.controller.setGain(gain);
        std::vector<float> out = rig.render(5);
        EXPECT_EQ(out[0], RampSource::value(20) * gain) << gain;
    }
}

TEST(FadeController, ASourceChangeAsksTheListenerWhichMayRefuse)
{
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused" : "accepted");
        Rig rig(10);
        rig.listener.refuseSource = refuse;
        rig.controller.setSourceId(1);
        rig.controller.reset(true);
        rig.render(20);
        rig.controller.seekWithFade(400, 2, 0);
        std::vector<float> out = rig.render(30);
        EXPECT_NE(rig.listener.events.find("source"), std::string::npos);
        EXPECT_EQ(rig.controller.getSourceId(), 2);
        EXPECT_EQ(rig.controller.isActive(), !refuse);
        if (refuse)
            EXPECT_EQ(out[29], 0.0f);
        else
            EXPECT_NEAR(out[29], RampSource::value(419), 1e-6f);
    }
}

// A constant full-scale source seeked, looped and stopped: no sample-to-sample step above what
// the raised cosine itself makes (its steepest step is about pi / (2 n) for n frames).
TEST(FadeController, NoClickAtSeeksLoopsAndStops)
{
    const int fade = 480;
    Rig rig(fade);
    rig.controller.setSelection(2000, 6000);
    rig.controller.setLoop(true);
    rig.controller.reset(true);
    std::vector<float> all;
    for (int block = 0; block < 60; ++block) {
        if (block == 7)
            rig.controller.seekWithFade(3000, -1, 0);
        if (block == 8)
            rig.controller.seekWithFade(5500, -1, 0);
        if (block == 50)
            rig.controller.queueFadeOutAndStop();
        std::vector<float> out = rig.render(256);
        all.insert(all.end(), out.begin(), out.end());
    }
    const float bound = static_cast<float>(std::numbers::pi / (2.0 * fade)) * 1.1f + 1e-5f;
    for (size_t i = 1; i < all.size(); ++i)
        ASSERT_LE(std::fabs(all[i] - all[i - 1]), bound) << i;
    EXPECT_FALSE(rig.controller.isActive());
}

} // namespace FadeControllerTest
