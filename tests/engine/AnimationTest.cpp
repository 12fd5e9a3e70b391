// The scroll animation: the eased way from the window and cursor where they are to the target,
// the three ways a target window is asked for, the cursor left alone when the engine does not
// follow it, and a tick without a current document changing nothing.
#include "AppEngineTestSupport.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/session/Animation.h"
#include "Engine/session/FileSessionViewData.h"

namespace AnimationTests {

using AppEngineTestSupport::EngineFixture;

// A document whose frequency views show 100 columns of 4 frames, frames 0 .. 400; the update pass
// stays off, so each step leaves its window as the frequency input's pending range.
struct ScrollAnimation : EngineFixture
{
    FileSession* session = nullptr;
    FileSessionViewData* view = nullptr;
    Animation* animation = nullptr;

    void SetUp() override
    {
        EngineFixture::SetUp();
        engine->currentState = states[0];
        session = addCurrentSession();
        view = &session->getViewData();
        animation = &view->animation;
        view->timeRulerEvents.enabled = false;
        FreqViewModelInput& input = view->freqViewInput;
        input.setDisplayMode(2, -1);
        input.setTotalFrames(10000000);
        input.setVisibleColumns(100, 200); // as the spectrogram pane sets them
        resetWindow();
    }

    void resetWindow()
    {
        FreqViewModelInput& input = view->freqViewInput;
        input.setFrameRangeAndHop(FrameRange(0, 400));
        input.applyPendingRange();
    }

    FrameRange window() const
    {
        const FreqViewModelInput& input = view->freqViewInput;
        return FrameRange(input.hop * input.pendingColumnRange.start, input.hop * input.pendingColumnRange.end);
    }
    int cursor() const { return view->timeSelection.cursorFrame; }
};

TEST_F(ScrollAnimation, EasesFromWhereItIsToTheTarget)
{
    EXPECT_NEAR(animation->easedFraction(0.5), 0.5375, 1e-6);
    EXPECT_NEAR(animation->easedFraction(0.0), 0.0, 1e-9);
    EXPECT_NEAR(animation->easedFraction(1.0), 1.0, 1e-9);

    // Centring on a cursor at 1800: the 400-frame window [0, 400) goes to [1600, 2000).
    view->timeSelection.setCursor(1800);
    animation->start(-1, 0, 1800, false);
    EXPECT_TRUE(animation->isRunning());
    EXPECT_EQ(animation->targetStart, 1600);
    EXPECT_EQ(animation->targetWidth, 400);

    EXPECT_TRUE(animation->step(0.0));
    EXPECT_EQ(window(), FrameRange(0, 400)) << "at the start nothing has moved yet";
    EXPECT_TRUE(animation->step(0.5));
    EXPECT_EQ(window(), FrameRange(860, 1260)) << "53.75 % of the 1600 frames: 1600 - round(1600 × 0.4625)";
    EXPECT_EQ(cursor(), 1800);

    animation->speedFactor = 3.0;
    EXPECT_FALSE(animation->step(1.2)) << "past the end: straight to the target, and done";
    EXPECT_EQ(window(), FrameRange(1600, 2000));
    EXPECT_FALSE(animation->isRunning());
    EXPECT_EQ(animation->speedFactor, 1.0) << "repeated scrolls start slow again";
}

TEST_F(ScrollAnimation, TheTargetWindowByStartLengthOrCentre)
{
    struct Case
    {
        int start, width, cursor;
        FrameRange expected;
    };
    const Case cases[] = {
        {-1, 0, 1000, FrameRange(800, 1200)}, // centred on the cursor
        {6000, 0, 6100, FrameRange(6000, 6400)}, // moved to start there, length kept
        {6000, 800, 6100, FrameRange(6000, 6800)}, // exactly the window asked for
    };
    for (const Case& c : cases) {
        resetWindow();
        animation->start(c.start, c.width, c.cursor, false);
        EXPECT_EQ(FrameRange(animation->targetStart, animation->targetStart + animation->targetWidth), c.expected)
            << c.start << " " << c.width;
        EXPECT_EQ(window(), FrameRange(0, 400)) << "the live window waits for the first step";
    }
}

TEST_F(ScrollAnimation, TheCursorMovesOnlyAtTheEndWhenTheEngineDoesNotFollowIt)
{
    states[0]->followsCursorResult = false;
    view->timeSelection.setCursor(100);
    animation->start(4000, 400, 4100, false);
    animation->step(0.5);
    EXPECT_EQ(cursor(), 100);
    animation->step(1.0);
    EXPECT_EQ(cursor(), 4100);

    // Following it, the cursor travels with the window.
    states[0]->followsCursorResult = true;
    animation->start(0, 400, 100, false);
    animation->step(0.5);
    EXPECT_EQ(cursor(), 1950) << "100 + round(4000 × 0.4625): the cursor travels with the window";
}

TEST_F(ScrollAnimation, WithoutACurrentDocumentATickChangesNothing)
{
    animation->start(-1, 0, 1800, false);
    engine->currentSession = nullptr;
    EXPECT_FALSE(animation->tick());
    EXPECT_TRUE(animation->isRunning());
    EXPECT_EQ(window(), FrameRange(0, 400));
    engine->currentSession = session;
}

} // namespace AnimationTests
