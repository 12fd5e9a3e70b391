// The ranged panes' common base: grabbing a selection edge within the grab distance along the
// pane's time axis, the play cursor's pixel, and the auto-scroll timer.
#include "views/framework/RangedViewBase.h"
#include "views/wave/TimeRulerView.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "rhi/RhiChildWindowInput.h"
#include "views/framework/CDPI.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <memory>

namespace RangedViewBaseTests {

class Pane : public RangedViewBase
{
public:
    using RangedViewBase::RangedViewBase;
    bool timeVertical = false;
    void beginSelectionDrag(const QPoint&, int) override {}
    bool isTimeAxisHorizontal() const override { return !timeVertical; }
};

// A document whose frequency views map frame f to pixel f (centre frame and pixel 500).
struct Ranged : ::testing::Test
{
    std::unique_ptr<AppEngine> engine = std::make_unique<AppEngine>(false, static_cast<MarkerDB*>(nullptr));
    std::unique_ptr<FileSession> session = std::make_unique<FileSession>(engine.get(), nullptr);
    FileSessionViewData& view = session->getViewData();
    Pane pane{session.get(), nullptr, 2};

    void SetUp() override
    {
        FreqViewModelInput& input = view.freqViewInput;
        input.centreFrame = 500.0;
        input.centrePixel = 500.0;
        input.pixelsPerFrame = 1.0;
        input.framesPerPixel = 1.0;
    }
};

TEST_F(Ranged, ASelectionEdgeIsGrabbedWithinTheGrabDistance)
{
    TimeRulerView::initMetrics();
    EXPECT_EQ(RangedViewBase::edgeGrabDistance, CDPI::scaled(4.0));
    EXPECT_EQ(RangedViewBase::rulerMinBracketWidth, CDPI::scaled(12.0));
    EXPECT_EQ(RangedViewBase::rulerMarkHalfWidth, CDPI::scaled(6.0));

    RangedViewBase::edgeGrabDistance = 8; // as at a UI scale of 2
    EXPECT_FALSE(pane.isNearSelectionEdge(QPoint(1000, 0))) << "no selection: no edge anywhere";

    view.timeSelection.setSelection(FrameRange(1000, 2000));
    struct Case
    {
        QPoint point;
        bool near;
    };
    const Case cases[] = {
        {QPoint(1007, 0), true}, {QPoint(1008, 0), false}, {QPoint(993, 0), true},
        {QPoint(2007, 9), true}, {QPoint(1500, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pane.isNearSelectionEdge(c.point), c.near) << c.point.x();

    // A pane whose time axis runs vertically compares y only.
    pane.timeVertical = true;
    EXPECT_FALSE(pane.isNearSelectionEdge(QPoint(1000, 50)));
    EXPECT_TRUE(pane.isNearSelectionEdge(QPoint(50, 1003)));
    RangedViewBase::edgeGrabDistance = CDPI::scaled(4.0);
}

TEST_F(Ranged, ThePlayCursorsPixel)
{
    WaveViewModelOutput& out = view.waveOutput;
    out.centreFrame = 1000.0;
    out.centrePixel = 100.0;
    out.pixelsPerFrame = 0.1;
    view.waveModel.cursorFrame = -1;
    pane.updateCursorPixel(nullptr);
    EXPECT_EQ(pane.getCursorPixel(), -1.0) << "no cursor: no pixel, whatever the mapping";
    view.waveModel.cursorFrame = 1255;
    pane.updateCursorPixel(nullptr);
    EXPECT_EQ(pane.getCursorPixel(), 125.0) << "floor(100 + 25.5)";
    pane.setCursorPixel(-0.5);
    EXPECT_EQ(pane.getCursorPixel(), -1.0);
}

TEST_F(Ranged, AutoScrollRunsTheInputsRepeatTimer)
{
    pane.stopAutoScroll(); // not running: nothing happens
    EXPECT_FALSE(pane.input()->isTimerActive());
    pane.startAutoScroll();
    EXPECT_TRUE(pane.input()->isTimerActive());
    pane.stopAutoScroll();
    EXPECT_FALSE(pane.input()->isTimerActive());
}

} // namespace RangedViewBaseTests
