// The frequency panes as the document view makes them: which panes each display mode gets, the
// gesture codes each pane answers by orientation, the label hit points of the spectrogram, and
// its time mapping and time cursor.
#include "FrequencyPaneRig.h"

#include "Engine/session/TimeRulerEventManager.h"
#include "views/frequency/FrequencyPanes.h"

#include <gtest/gtest.h>

namespace FrequencyPaneTests {

using FrequencyPaneRig::Document;

struct Panes : ::testing::Test, Document
{
};

TEST_F(Panes, PaneKindsFollowTheDisplayMode)
{
    FrequencyPanes panes(session.get(), nullptr, nullptr);
    panes.apply(3);
    ASSERT_TRUE(panes.first() && panes.second());
    EXPECT_TRUE(panes.first()->isSpectrogramView());
    EXPECT_TRUE(panes.second()->isSpectrumView());
    EXPECT_TRUE(panes.second()->isSide());
    EXPECT_EQ(panes.second()->getConverterIndex(), 1);
    EXPECT_TRUE(session->getTimeRulerEventManager()->hasSpectrogramPane);
    EXPECT_TRUE(session->getTimeRulerEventManager()->hasSpectrumPane);
    FrequencyView* spectrogram = panes.first();

    panes.apply(1);
    ASSERT_TRUE(panes.first());
    EXPECT_EQ(panes.second(), nullptr);
    EXPECT_TRUE(panes.first()->isSpectrumView());
    EXPECT_FALSE(panes.first()->isSide()) << "a spectrum alone is not a side spectrum";
    EXPECT_FALSE(session->getTimeRulerEventManager()->hasSpectrogramPane);
    EXPECT_TRUE(session->getTimeRulerEventManager()->hasSpectrumPane) << "the side spectrum left before";

    panes.apply(3);
    spectrogram = panes.first();
    panes.apply(3);
    EXPECT_EQ(panes.first(), spectrogram) << "a pane of the wanted kind is kept";
    panes.apply(2);
    EXPECT_EQ(panes.first(), spectrogram);
    EXPECT_EQ(panes.second(), nullptr);
    panes.apply(0);
    EXPECT_TRUE(panes.first()->isSpectrogramView()) << "no analyzer: a spectrogram alone";
}

TEST_F(Panes, GestureCodesFollowTheOrientation)
{
    FrequencyViewSpectrogram spectrogram(session.get(), nullptr, nullptr, 2);
    FrequencyViewSpectrum spectrum(session.get(), nullptr, false, nullptr, 2);
    struct Case
    {
        FrequencyView* pane;
        bool timeAlongX;
        int pinchX, pinchY, helpX, helpY, lock, mode, overlay;
    };
    const Case cases[] = {
        {&spectrogram, true, 1, 2, 9, 10, 1, 2, 0},
        {&spectrogram, false, 2, 1, 10, 9, 1, 2, 0},
        {&spectrum, false, 2, 3, 10, 11, 2, 1, 1}, // frequency along x
        {&spectrum, true, 3, 2, 11, 10, 2, 1, 1},
    };
    for (const Case& c : cases) {
        place(*c.pane, 400, 300, c.timeAlongX);
        ASSERT_EQ(c.pane->isTimeAxisHorizontal(), c.timeAlongX);
        int x = 0;
        int y = 0;
        c.pane->pinchZoomKinds(&x, &y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.pinchX, c.pinchY)) << c.pane->isSpectrumView() << c.timeAlongX;
        c.pane->gestureHelpKinds(&x, &y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.helpX, c.helpY)) << c.pane->isSpectrumView() << c.timeAlongX;
        EXPECT_EQ(c.pane->pinchAxisLock(), c.lock);
        EXPECT_EQ(c.pane->pinchAxisMode(x, y), c.mode);
        EXPECT_EQ(c.pane->gestureKind(), 1);
        EXPECT_EQ(c.pane->overlayTextIndex(), c.overlay);
    }
}

TEST_F(Panes, LabelHitPointsPreferTheNearestSum)
{
    FrequencyViewSpectrogram pane(session.get(), nullptr, nullptr, 2);
    EXPECT_EQ(pane.findHitPoint(QPoint(0, 0), 4), -1) << "an empty list";
    const QPoint p(100, 100);
    pane.addHitPoint(1, QPoint(102, 103)); // sum 5
    pane.addHitPoint(2, QPoint(103, 101)); // sum 4: preferred
    pane.addHitPoint(3, QPoint(104, 100)); // sum 4 too, but later
    EXPECT_EQ(pane.findHitPoint(p, 4), 2);

    pane.clearHitPoints();
    pane.addHitPoint(7, QPoint(105, 100)); // x = p.x + 5 ends the search
    pane.addHitPoint(8, QPoint(101, 100)); // never reached (out of order)
    EXPECT_EQ(pane.findHitPoint(p, 4), -1);

    pane.clearHitPoints();
    pane.addHitPoint(4, QPoint(100, 105)); // dy beyond d
    EXPECT_EQ(pane.findHitPoint(p, 4), -1);
}

TEST_F(Panes, TheSpectrogramsTimeMappingAndTimeCursor)
{
    FrequencyViewSpectrogram pane(session.get(), nullptr, nullptr, 2);
    place(pane, 400, 300);
    session->getViewData().freqViewInput.secondsPerFrame = 0.001;
    pane.onSpectrogramColumnsReady(FrameRange(1000, 5000));
    EXPECT_DOUBLE_EQ(pane.timeSpan, 4.0);
    EXPECT_DOUBLE_EQ(pane.timeCentre, 3.0);
    EXPECT_DOUBLE_EQ(pane.pixelsPerSecond, 100.0);
    EXPECT_DOUBLE_EQ(pane.pixelToSeconds(0), 1.0);

    pane.onSpectrogramColumnsReady(FrameRange(3000, 3000));
    EXPECT_EQ(pane.pixelsPerSecond, 0.0) << "an empty range gives factors of 0, no division";
    EXPECT_EQ(pane.secondsPerPixel, 0.0);

    pane.onFreqViewCursorMoved(20000, 20.0);
    EXPECT_TRUE(pane.timeCursorValid);
    EXPECT_EQ(pane.timePixel, 200.0) << "frame 20000 lies on pixel 200";
    pane.onFreqViewCursorMoved(20000, -1.0);
    EXPECT_FALSE(pane.timeCursorValid);
    EXPECT_EQ(pane.timePixel, -1.0);
}

} // namespace FrequencyPaneTests
