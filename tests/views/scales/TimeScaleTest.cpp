// The time scales: presses handed to the followed view to change the selection (and what happens
// once the view is gone), the taming of automatic-scroll steps, and the cursor line left out where
// it would cover a selection edge.
#include "views/scales/FreqViewTimeScale.h"
#include "views/scales/TimeRulerTimeScale.h"
#include "views/scales/WaveViewTimeScale.h"

#include "ScaleWindowTestSupport.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/ViewRange.h"
#include "views/framework/GuiControllerQt.h"
#include "views/framework/RangedViewBase.h"
#include "views/wave/TimeRulerView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace TimeScaleTests {

using namespace ScaleWindowTestSupport;

class FollowedView : public RangedViewBase
{
public:
    using RangedViewBase::RangedViewBase;
    void beginSelectionDrag(const QPoint& p, int mode) override
    {
        point = p;
        lastMode = mode;
    }
    QPoint point;
    int lastMode = -1;
};

// A waveform time scale 400 × 30 whose followed view maps frame f to pixel f, selection 100 .. 200.
struct TimeScale : ::testing::Test
{
    Document doc;
    FileSessionViewData& data = doc.session->getViewData();
    std::unique_ptr<FollowedView> view = std::make_unique<FollowedView>(doc.session.get(), nullptr, 2);
    std::unique_ptr<WaveViewTimeScale> scale;

    void SetUp() override
    {
        TimeRulerView::initMetrics();
        FreqViewModelInput& input = data.freqViewInput;
        input.centreFrame = 500.0;
        input.centrePixel = 500.0;
        input.pixelsPerFrame = 1.0;
        input.framesPerPixel = 1.0;
        data.timeSelection.setSelection(FrameRange(100, 200));
        scale = std::make_unique<WaveViewTimeScale>(doc.session.get(), view.get(), nullptr, 22);
        scale->setGeometry(QRect(0, 0, 400, 30));
        scale->paintBitmap();
    }
    int state()
    {
        GuiControllerQt* c = scale->controller();
        for (unsigned i = 0; i < 10; ++i)
            if (c->stateAt(i) != nullptr && c->stateAt(i) == c->currentState())
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(TimeScale, PressesChangeTheFollowedViewsSelection)
{
    EXPECT_EQ(state(), 4);
    struct Case
    {
        QPoint at;
        Qt::KeyboardModifiers keys;
        int mode;
    };
    const Case cases[] = {
        {{300, 10}, Qt::ControlModifier, 0},
        {{300, 10}, Qt::ShiftModifier, 1},
        {{102, 10}, Qt::ControlModifier, 2}, // near an edge whatever the keys
        {{198, 10}, Qt::NoModifier, 2},
    };
    for (const Case& c : cases) {
        view->lastMode = -1;
        send(*scale, QEvent::MouseButtonPress, c.at, Qt::LeftButton, c.keys);
        EXPECT_EQ(view->lastMode, c.mode) << c.at.x();
        EXPECT_EQ(view->point, c.at);
        EXPECT_EQ(state(), 4) << "the scale stays in its wait state";
        send(*scale, QEvent::MouseButtonRelease, c.at, Qt::LeftButton, c.keys);
    }

    // A plain press away from the edges drags the time axis; so does any press once the view is gone.
    press(*scale, {300, 10});
    EXPECT_EQ(state(), 1);
    release(*scale, {300, 10});
    view.reset();
    send(*scale, QEvent::MouseButtonPress, {300, 10}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(state(), 1);
    release(*scale, {300, 10});
}

TEST_F(TimeScale, TheWaveformTakesItsScalesWidth)
{
    scale->setGeometry(QRect(0, 0, 360, 30));
    EXPECT_EQ(doc.session->getWaveViewRange().width, 360);
    EXPECT_EQ(doc.session->getWaveViewRange().getPendingLevel(), 0);
}

TEST_F(TimeScale, AutomaticScrollStepsAreTamed)
{
    const int cases[][2] = {{0, 0}, {15, 15}, {16, 15}, {50, 15}, {-50, -15}, {99, 15}, {100, 100}, {-120, -120}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeScaleBase::tameStep(c[0]), c[1]) << c[0];
}

TEST_F(TimeScale, NoCursorLineOnASelectionEdgeOrThePlaybackLine)
{
    WaveViewModel& model = data.waveModel;
    model.secondsPerFrame = 0.01;
    model.selection = FrameRange(100, 200);
    WaveViewRangeRecord range;
    range.time[0] = 0.0;
    range.time[1] = 4.0; // 4 s over 400 pixels: frame f at pixel f
    range.frameSpan = 400.0;
    range.pixelsPerFrame = 1.0;
    scale->onWaveViewRangeChanged(range);
    scale->paintBitmap();
    view->setCursorPixel(300.0);

    QImage image(400, 30, QImage::Format_RGB32);
    QPainter painter(&image);
    struct Case
    {
        int cursor;
        bool drawn;
    };
    const Case cases[] = {{150, true}, {100, false}, {200, false}, {300, false}};
    for (const Case& c : cases) {
        scale->cursorPixel = c.cursor;
        EXPECT_EQ(scale->drawBackground(&painter), c.drawn) << c.cursor;
    }
    // The selection band lies between its edges.
    EXPECT_EQ(QColor(image.pixel(150, 15)), QColor(0x9E, 0x62, 0x62));
    EXPECT_EQ(QColor(image.pixel(50, 15)), QColor(0x46, 0x46, 0x46));
}

TEST_F(TimeScale, TheTimeRulersScaleMovesTheVisibleWindowAndStopsAtTheEnd)
{
    TimeSelectionModel& time = data.timeSelection;
    time.setVisibleRange(FrameRange(0, 400));
    time.visibleRange.width = 400;
    data.freqViewInput.totalFrames = 450;
    TimeRulerTimeScale ruler(doc.session.get(), view.get(), nullptr, 21);
    ruler.setGeometry(QRect(0, 0, 400, 30));
    ruler.paintBitmap(); // 0.1 s a frame, one frame a pixel
    EXPECT_DOUBLE_EQ(ruler.rangeHigh, 40.0);

    drag(ruler, {300, 10}, {{280, 10}, {250, 10}}); // away from the selection edges
    EXPECT_EQ(time.getVisibleRange(), FrameRange(50, 450)) << "the frame under the press follows the pointer";
    ruler.paintBitmap();

    // At the end of the document: steps of two frames or more toward it are refused.
    ruler.autoScrollBy(50); // tamed to 15 pixels, 15 frames
    EXPECT_EQ(time.getVisibleRange(), FrameRange(50, 450));
    ruler.autoScrollBy(-50);
    EXPECT_EQ(time.getVisibleRange(), FrameRange(43, 443));
}

// The ruler draws its window over whole columns of whole frames from its label margin on, short
// of its full width: a time reads the same on the axis as on the ruler.
TEST_F(TimeScale, TheTimeRulersScaleSpansTheRulersColumns)
{
    TimeSelectionModel& time = data.timeSelection;
    time.setVisibleRange(FrameRange(0, 4000));
    time.visibleRange.width = 400;
    // As the update pass copies it from the ruler: 11 frames a column from the 12-pixel margin on.
    time.visibleRange.pixelsPerFrame = 1.0 / 11.0;
    time.visibleRange.framesPerPixel = 11.0;
    TimeRulerTimeScale ruler(doc.session.get(), view.get(), nullptr, 21);
    ruler.setGeometry(QRect(0, 0, 400, 30));
    ruler.startMargin = 12;
    ruler.paintBitmap();
    const double secondsPerFrame = time.getSecondsPerFrame();
    for (int frame : {0, 2000, 3990})
        EXPECT_NEAR(ruler.pixelAtValue(frame * secondsPerFrame), 12.0 + frame / 11.0, 0.5) << frame;
}

TEST_F(TimeScale, TheSpectrogramsScaleFollowsItsWindowExceptWhileDragged)
{
    FreqViewTimeScale spectrogram(doc.session.get(), &doc.session->getLinLogConverter(1), view.get(), nullptr, 20);
    spectrogram.setGeometry(QRect(0, 0, 440, 30));
    spectrogram.startMargin = 40;
    const double seconds[2] = {2.0, 6.0};
    spectrogram.onFreqViewRangeChanged(nullptr, seconds);
    EXPECT_DOUBLE_EQ(spectrogram.rangeLow, 2.0);
    spectrogram.dragging = true;
    const double later[2] = {3.0, 7.0};
    spectrogram.onFreqViewRangeChanged(nullptr, later);
    EXPECT_DOUBLE_EQ(spectrogram.rangeLow, 2.0) << "the drag's own range stays in force";
    spectrogram.dragging = false;

    // The followed view counts its pixels from the end of the margin.
    send(spectrogram, QEvent::MouseButtonPress, {340, 10}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(view->lastMode, 0);
    EXPECT_EQ(view->point, QPoint(300, 10));
    send(spectrogram, QEvent::MouseButtonRelease, {340, 10}, Qt::LeftButton, Qt::ControlModifier);
}

} // namespace TimeScaleTests
