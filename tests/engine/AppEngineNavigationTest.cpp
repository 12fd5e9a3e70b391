// The engine's time-axis navigation on a real document (five seconds of a sine, 400 columns of
// the frequency views): selections, zooming by halves, to the file and to the selection, the wheel
// hop zoom's gesture, going to the end, keeping the cursor in view, and the level axis' wheel zoom.
#include "views/wave/WavePaneRig.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngineListener.h"
#include "Engine/settings/AnalyzerData.h"

#include <gtest/gtest.h>

#include <limits>

namespace AppEngineNavigationTestDetail {

constexpr int fileFrames = 240000;

class SelectionCounter : public AppEngineListener
{
public:
    void onSelectionChanged(FileSession*) override { ++changes; }
    int changes = 0;
};

struct Navigation : ::testing::Test
{
    Navigation() : doc(fileFrames) {}
    void SetUp() override
    {
        ASSERT_TRUE(doc.ok);
        doc.view().timeSelection.setDisplayMode(2);
        doc.layout(400);
        input().setFrameRange(0, 400 * input().hop);
        doc.update();
    }
    AppEngine& engine() { return *doc.engine.handle; }
    FreqViewModelInput& input() { return doc.view().freqViewInput; }
    TimeSelectionModel& time() { return doc.view().timeSelection; }
    FrameRange visible() { return input().getFrameRange(); }
    bool journalHas(const std::string& entry)
    {
        const auto& j = doc.engine.journal;
        return std::find(j.begin(), j.end(), entry) != j.end();
    }

    WavePaneRig::Document doc;
};

TEST_F(Navigation, SelectionsAreAppliedAnnouncedAndCleared)
{
    SelectionCounter listener;
    engine().setSelection(1000, 1030, false);
    EXPECT_EQ(time().getSelection(), FrameRange(1000, 1100)) << "a short drag selects 100 frames";
    EXPECT_EQ(listener.changes, 0) << "not announced without notify";

    engine().setSelection(250000, 1000, true);
    EXPECT_EQ(time().getSelection(), FrameRange(1000, fileFrames)) << "ordered and clamped to the file";
    EXPECT_EQ(listener.changes, 1);

    engine().selectAll();
    EXPECT_EQ(time().getSelection(), FrameRange(0, fileFrames));
    engine().selectVisibleRange();
    EXPECT_EQ(time().getSelection(), visible());
    EXPECT_EQ(listener.changes, 3);

    engine().clearSelection(true);
    EXPECT_TRUE(time().getSelection().isEmpty());
    EXPECT_EQ(listener.changes, 4);

    engine().setSelection(fileFrames + 500, fileFrames + 510, true);
    EXPECT_TRUE(time().getSelection().isEmpty()) << "nothing left inside the file: nothing happens";
    EXPECT_EQ(listener.changes, 4);

    // A pane names the document it shows; no session, no selection.
    engine().setSelection(doc.session, 2000, 3000, true);
    EXPECT_EQ(time().getSelection(), FrameRange(2000, 3000));
    EXPECT_EQ(listener.changes, 5);
    engine().setSelection(nullptr, 4000, 5000, true);
    EXPECT_EQ(time().getSelection(), FrameRange(2000, 3000));
    EXPECT_EQ(listener.changes, 5);
}

TEST_F(Navigation, ZoomingInAndOutHalvesAndDoublesAroundTheRightAnchor)
{
    // The span of the view is 400 columns; zooming in halves it around the anchor, which is the
    // caller's frame, else the stored anchor (used once), else the cursor in view, else the middle.
    struct Case
    {
        const char* what;
        int storedAnchor;
        int cursor;
        int argument;
        int expectedCentre;
    };
    const FrameRange start = visible();
    const int middle = (start.start + start.end) / 2;
    const Case cases[] = {
        {"the caller's anchor", 80000, 100000, 120000, 120000},
        {"the stored anchor", 80000, 100000, -1, 80000},
        {"the cursor in view", -1, 100000, -1, 100000},
        {"the middle when the cursor is out of view", -1, start.end + 5000, -1, middle},
    };
    for (const Case& c : cases) {
        input().setFrameRange(start.start, start.end);
        input().setHop(start.length() / 400);
        input().setFrameRange(start.start, start.end);
        input().applyPendingRange();
        time().setCursor(c.cursor);
        engine().setZoomAnchorFrame(c.storedAnchor);
        engine().zoomTimeIn(c.argument);
        const FrameRange zoomed = visible();
        EXPECT_NEAR(zoomed.length(), start.length() / 2.0, input().hop) << c.what;
        EXPECT_NEAR((zoomed.start + zoomed.end) / 2.0, c.expectedCentre, 2.0 * input().hop) << c.what;
        EXPECT_EQ(engine().getZoomAnchorFrame(), -1) << c.what << ": the stored anchor is used once";
    }

    input().applyPendingRange();
    const FrameRange in = visible();
    engine().zoomTimeOut(130000);
    EXPECT_NEAR(visible().length(), 2.0 * in.length(), 2.0 * input().hop);
    EXPECT_NEAR((visible().start + visible().end) / 2.0, 130000, 2.0 * input().hop);
}

TEST_F(Navigation, ZoomToTheWholeFileAndToTheSelection)
{
    engine().zoomTimeIn(100000);
    input().freezeRange();
    engine().zoomToWholeFile();
    EXPECT_FALSE(input().isRangeFrozen()) << "the range freeze is lifted";
    EXPECT_EQ(time().getVisibleRange(), FrameRange(0, fileFrames));
    EXPECT_GE(visible().length(), fileFrames - input().hop);

    engine().zoomToSelection(); // no selection: nothing
    EXPECT_FALSE(input().isRangeFrozen());

    engine().setSelection(96000, 144000, false);
    engine().zoomToSelection();
    EXPECT_TRUE(input().isRangeFrozen()) << "the view stays on the selection";
    EXPECT_LE(std::abs(visible().start - 96000), input().hop);
    EXPECT_LE(std::abs(visible().end - 144000), 2 * input().hop);
}

TEST_F(Navigation, TheWheelHopZoomReturnsExactlyAndRestartsWhenTheViewMoved)
{
    const int hop = input().getHop();
    const FrameRange before = visible();
    const double seconds = 30000 * time().getSecondsPerFrame();
    for (int i = 0; i < 10; ++i)
        engine().zoomTimeAxis(120, 50, false, seconds);
    EXPECT_LT(input().getHop(), hop);
    for (int i = 0; i < 10; ++i)
        engine().zoomTimeAxis(-120, 50, false, seconds);
    EXPECT_EQ(input().getHop(), hop) << "ten steps in and ten out return to the starting hop";
    EXPECT_EQ(visible(), before) << "and to the starting range";

    // Moving the view between two steps starts a new gesture from where the view now is.
    engine().zoomTimeAxis(120, 50, false, seconds);
    const int afterOne = input().getHop();
    engine().scrollTime(-10);
    const FrameRange moved = visible();
    engine().zoomTimeAxis(-120, 50, false, seconds);
    EXPECT_EQ(input().getHop(), std::max(afterOne + 1, static_cast<int>(std::lround(afterOne * 1.1))))
        << "one step out from the new gesture's hop, not back to the old gesture's start";
    EXPECT_NE(visible().start, moved.start);

    // Zooming out stops once the view shows twice the file.
    for (int i = 0; i < 200; ++i)
        engine().zoomTimeAxis(-120, 50, false, seconds);
    const int widest = input().getHop();
    EXPECT_GE(visible().length(), 2 * fileFrames);
    engine().zoomTimeAxis(-120, 50, false, seconds);
    EXPECT_EQ(input().getHop(), widest);
}

TEST_F(Navigation, FreeWheelZoomScalesTheSpanAroundThePointer)
{
    const FrameRange before = visible();
    engine().zoomTimeAxis(120 * 5, 100, true, 40000 * time().getSecondsPerFrame());
    const double factor = std::pow(1.1, -5.0);
    EXPECT_NEAR(visible().length(), before.length() * factor, 2.0 * input().hop);
    const double share = (40000.0 - before.start) / before.length();
    EXPECT_NEAR(visible().start + share * visible().length(), 40000, 2.0 * input().hop);
}

TEST_F(Navigation, APointerTimeOutsideTheFrameRangeZoomsAroundTheNearestFrame)
{
    // Times far past any frame a file can have, and no time at all: the zoom stays defined and
    // the view a valid range.
    const double cases[] = {1e300, -1e300, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double seconds : cases) {
        for (const bool freeZoom : {false, true}) {
            engine().zoomTimeAxis(120, 50, freeZoom, seconds);
            EXPECT_LT(visible().start, visible().end) << seconds << " free " << freeZoom;
        }
    }
}

TEST_F(Navigation, GoingToTheEndMovesCursorAndViewAndEmptiesTheSelection)
{
    engine().setSelection(1000, 5000, false);
    const int span = visible().length();
    engine().goToEnd(true);
    EXPECT_EQ(time().getCursor(), fileFrames - 1);
    EXPECT_LE(std::abs(visible().end - (fileFrames - 1)), input().hop);
    EXPECT_NEAR(visible().length(), span, input().hop);
    EXPECT_TRUE(time().getSelection().isEmpty());

    engine().goToStart(true);
    EXPECT_EQ(time().getCursor(), 0);
    EXPECT_EQ(visible().start, 0);

    // Through the state: the default state moves to the end as well.
    engine().goToEnd(false);
    EXPECT_EQ(time().getCursor(), fileFrames - 1);
}

TEST_F(Navigation, KeepingTheCursorVisibleFollowsItUnlessTheStateDoesNot)
{
    time().frameDragActive = true;
    input().freezeRange();
    engine().ensureCursorVisible(doc.session);
    EXPECT_FALSE(time().frameDragActive);
    EXPECT_FALSE(input().isRangeFrozen()) << "the state follows the cursor: the views follow it again";

    // A state that does not follow the cursor (recording) keeps the views where they are when the
    // cursor lies beyond their end.
    doc.fakes[0]->followsCursorResult = false;
    time().setCursor(visible().end + 1000);
    engine().ensureCursorVisible(doc.session);
    EXPECT_TRUE(input().isRangeFrozen());
    time().setCursor(visible().start + 10);
    engine().ensureCursorVisible(doc.session);
    EXPECT_FALSE(input().isRangeFrozen());
}

TEST_F(Navigation, WheelScrollingMovesTheCursorWithTheView)
{
    const FrameRange before = visible();
    engine().scrollTimeByWheel(-120);
    EXPECT_GT(visible().start, before.start);
    EXPECT_TRUE(journalHas("waiting.moveCursorTo " + std::to_string(visible().start) + " 1 0 0"));
}

TEST(NavigationLevelZoom, IntensityWheelStepsAccumulateAndReturnExactly)
{
    AppEngineStateTestSupport::EngineUnderTest rig;
    AppEngine& engine = *rig.handle;
    Options::AnalyzerData& a = engine.getOptions().analyzerData;
    a.setColorMapTop(-10.0);
    a.setColorMapRange(80.0);
    const double top = a.colorMapTop, range = a.colorMapRange;
    for (int i = 0; i < 7; ++i)
        engine.zoomIntensityScale(false, -40.0, 120, 30, 300);
    EXPECT_LT(a.colorMapRange, range);
    for (int i = 0; i < 7; ++i)
        engine.zoomIntensityScale(false, -40.0, 120, -30, 300);
    EXPECT_DOUBLE_EQ(a.colorMapTop, top) << "steps back and forth in one gesture return exactly";
    EXPECT_DOUBLE_EQ(a.colorMapRange, range);

    // The anchor keeps its level: -40 dB stays at the same share of the range.
    engine.zoomIntensityScale(false, -40.0, 120, 120, 300);
    const double share = (-40.0 - (a.colorMapTop - a.colorMapRange)) / a.colorMapRange;
    EXPECT_NEAR(share, (-40.0 - (top - range)) / range, 1e-9);

    // The normalised range zooms from 0 dB down.
    a.setNormalizedSpectrumRange(60.0);
    engine.zoomIntensityScale(true, -30.0, 40, 120, 300);
    EXPECT_NEAR(a.normalizedSpectrumRange, 60.0 / 1.1, 1e-9);
}

} // namespace AppEngineNavigationTestDetail
