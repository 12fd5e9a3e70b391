// The waveform pane's amplitude layouts, its time geometry, its hover readout and the track
// buttons in the top row of its lanes.
#include "WavePaneRig.h"

#include "Engine/session/SliderMetrics.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "views/wave/WaveView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace WaveViewLayoutTests {

// Where a linear amplitude lands on the decibel axis (normalised device units).
double decibelPosition(const WaveView& pane, double amplitude)
{
    const auto& t = pane.dbAmplitudeTable;
    return t[2] * std::log(amplitude) + t[3];
}

TEST(WaveViewLayout, AmplitudeAxesOfTheFourLayouts)
{
    WavePaneRig::Document doc;
    ASSERT_TRUE(doc.ok);
    doc.options().maxAmplitude = 0.25; // a linear top below 0.5 must not be widened
    doc.options().dbFloor = -60.0;
    doc.options().dbRange = 55.0;
    struct Case
    {
        bool symmetric, decibels;
        double bottom, top; // the axis
        double low;         // where the decibel floor is drawn
    };
    const Case cases[] = {
        {true, false, -0.25, 0.25, 0},
        {false, false, 0.0, 0.25, 0},
        {true, true, -60.0, -5.0, 0.0},
        {false, true, -60.0, -5.0, -1.0}, // the skyline decibel layout
    };
    for (const Case& c : cases) {
        doc.options().windowLayout.symmetricWaveform = c.symmetric;
        doc.options().windowLayout.waveformUseDB = c.decibels;
        WaveView pane(doc.session, nullptr, 6);
        pane.setGeometry(QRect(0, 0, 400, 101));
        const std::string what = std::string(c.symmetric ? "symmetric" : "skyline") + (c.decibels ? " dB" : " linear");
        EXPECT_DOUBLE_EQ(pane.axisBottom, c.bottom) << what;
        EXPECT_DOUBLE_EQ(pane.axisTop, c.top) << what;
        EXPECT_EQ(pane.snapHover, c.decibels && !c.symmetric) << what;
        if (c.decibels) {
            // The table puts the floor at `low` and floor + range at the top edge (1); a level
            // halfway up the range lands halfway between.
            EXPECT_FLOAT_EQ(pane.dbAmplitudeTable[0], 0.001f) << what;
            EXPECT_FLOAT_EQ(pane.dbAmplitudeTable[1], static_cast<float>(c.low)) << what;
            EXPECT_NEAR(decibelPosition(pane, 0.001), c.low, 1e-5) << what;
            EXPECT_NEAR(decibelPosition(pane, std::pow(10.0, -5.0 / 20.0)), 1.0, 1e-5) << what;
            EXPECT_NEAR(decibelPosition(pane, std::pow(10.0, -32.5 / 20.0)), (c.low + 1.0) / 2.0, 1e-5) << what;
        } else {
            EXPECT_FLOAT_EQ(pane.inverseMaxAmplitude, 4.0f) << what;
        }
        // The readout converts rows back: row 0 is the top, the last row the bottom.
        pane.setHover(10, true, 0, false);
        EXPECT_DOUBLE_EQ(pane.hoverValue, c.top) << what;
        pane.setHover(10, true, 101, false);
        EXPECT_DOUBLE_EQ(pane.hoverValue, c.bottom) << what;
    }
}

TEST(WaveViewLayout, TimeGeometryAndItsEmptySpan)
{
    WavePaneRig::Document doc;
    ASSERT_TRUE(doc.ok);
    WaveView pane(doc.session, nullptr, 6);
    pane.visibleTime = {2.0, 4.0};
    pane.updateTimeGeometry(0.0, 400.0);
    EXPECT_DOUBLE_EQ(pane.pixelsPerSecond, 200.0);
    EXPECT_DOUBLE_EQ(pane.pixelOfTime(3.0), 200.0);
    EXPECT_DOUBLE_EQ(pane.timeOfPixel(100.0), 2.5);
    pane.visibleTime = {3.0, 3.0};
    pane.updateTimeGeometry(0.0, 400.0);
    EXPECT_EQ(pane.pixelsPerSecond, 0.0);
    EXPECT_EQ(pane.secondsPerPixel, 0.0);
    EXPECT_DOUBLE_EQ(pane.timeOfPixel(123.0), 3.0);
}

TEST(WaveViewLayout, OnlyTheSkylineDecibelLayoutSnapsToTheLoudestNearbyColumn)
{
    WavePaneRig::Document doc;
    ASSERT_TRUE(doc.ok);
    for (const bool symmetric : {false, true}) {
        doc.options().windowLayout.symmetricWaveform = symmetric;
        doc.options().windowLayout.waveformUseDB = true;
        WaveView pane(doc.session, nullptr, 6);
        pane.setGeometry(QRect(0, 0, 400, 100));
        doc.layout(400);
        WaveViewModelOutput& out = *pane.getOutput();
        ASSERT_GT(out.dataColumns.length(), 120);
        for (int c = 90; c <= 110; ++c)
            out.ring[static_cast<size_t>(out.slotOf(out.columnRange.start + c))].peakDb = -50.0f;
        out.ring[static_cast<size_t>(out.slotOf(out.columnRange.start + 104))].peakDb = -12.0f;
        out.ring[static_cast<size_t>(out.slotOf(out.columnRange.start + 106))].peakDb = -11.0f; // beyond 5 columns

        const int x = pane.setHover(100, true, 80, true);
        if (!symmetric) {
            EXPECT_EQ(x, 104);
            EXPECT_EQ(pane.hoverX, 104);
            EXPECT_DOUBLE_EQ(pane.hoverValue, -12.0);
            EXPECT_EQ(pane.hoverY, static_cast<int>(std::lround((-5.0 - -12.0) * 100 / 55.0)));
        } else {
            EXPECT_EQ(x, 100) << "the symmetric layout keeps the pointer's column";
            EXPECT_EQ(pane.hoverY, 80);
        }
        // Hidden readout: the position is kept, the lines are not drawn.
        pane.setHover(100, false, 80, false);
        EXPECT_EQ(pane.hoverX, -1);
        EXPECT_EQ(pane.hoverY, -1);
        pane.onWaveViewCursorMoved(-1, -1.0);
        EXPECT_EQ(pane.hoverX, -1) << "a time of -1 hides the readout";
    }
}

// Track buttons with a handle size of 15 pixels (display scale 1): m = 3, g = 1, h = 7.
TEST(WaveViewLayout, TrackButtonsGeometryAndTooltips)
{
    ASSERT_EQ(SliderMetrics::get().handleGapOdd, 15);
    {
        WavePaneRig::Document mono;
        ASSERT_TRUE(mono.ok);
        WaveView lane(mono.session, nullptr, 6);
        lane.setGeometry(QRect(0, 0, 300, 80));
        const WaveView::HeaderLayout layout = lane.headerLayout();
        for (const auto& item : layout)
            EXPECT_FALSE(item.present) << "a mono document with one track has no buttons and no label";
        EXPECT_TRUE(lane.isChannelActive());
    }
    WavePaneRig::Document stereo(48000, 2);
    ASSERT_TRUE(stereo.ok);
    ASSERT_EQ(stereo.session->getImplementation()->getNumVisibleChannels(), 2);
    WaveView left(stereo.session, nullptr, 6);   // channel 0
    WaveView right(stereo.session, nullptr, 53); // channel 1
    WaveView all(stereo.session, nullptr, 40);   // all channels
    for (WaveView* lane : {&left, &right, &all})
        lane->setGeometry(QRect(0, 0, 300, 80));
    ASSERT_EQ(left.channel, 0);
    ASSERT_EQ(right.channel, 1);
    ASSERT_EQ(all.channel, -1);

    const WaveView::HeaderLayout l = left.headerLayout();
    EXPECT_EQ(l[1].rect, QRect(QPoint(3, 3), QPoint(17, 17)));
    EXPECT_EQ(l[2].rect, QRect(QPoint(19, 3), QPoint(33, 17)));
    EXPECT_FALSE(l[3].present) << "one visible track: no hide button";
    EXPECT_FALSE(l[4].present) << "no hidden track";
    // R = 299 - 3 + 1 = 297: button 5 at 282..296, then R = 281 and the label ends 7 before it.
    EXPECT_EQ(l[5].rect, QRect(QPoint(282, 3), QPoint(296, 17)));
    EXPECT_EQ(l[0].rect, QRect(QPoint(41, 3), QPoint(273, 17)));

    const WaveView::HeaderLayout r = right.headerLayout();
    EXPECT_TRUE(r[1].present && r[2].present);
    EXPECT_FALSE(r[5].present) << "only the first lane carries the options button";
    EXPECT_EQ(r[0].rect, QRect(QPoint(41, 3), QPoint(296, 17)));

    const WaveView::HeaderLayout a = all.headerLayout();
    EXPECT_FALSE(a[1].present || a[2].present) << "the all-channels lane has no listen buttons";
    EXPECT_TRUE(all.isChannelActive());

    struct Hover
    {
        WaveView* lane;
        QPoint point;
        int button;
        const char* tooltip;
    };
    const Hover hovers[] = {
        {&left, QPoint(10, 10), 1, "Listen to and analyse this channel"},
        {&left, QPoint(33, 17), 2, "Listen to this channel alone"},
        {&left, QPoint(18, 10), 0, ""},
        {&left, QPoint(290, 5), 5, "More options"},
        {&right, QPoint(3, 3), 1, "Listen to and analyse this channel"},
        {&right, QPoint(290, 5), 0, ""},
    };
    for (const Hover& h : hovers) {
        h.lane->clearButtonHover();
        EXPECT_EQ(h.lane->hitTestHeader(h.point), h.button) << h.point.x() << "," << h.point.y();
        EXPECT_EQ(h.lane->updateButtonHover(h.point), h.button != 0);
        EXPECT_EQ(h.lane->shownTooltip, QString::fromUtf8(h.tooltip));
    }
    EXPECT_EQ(left.buttonTooltip(3), QStringLiteral("Hide this track (it stays audible)"));
    EXPECT_EQ(left.buttonTooltip(4), QStringLiteral("Show all hidden tracks"));

    // Listen alone: the mask holds only the lane's channel.
    left.pressButton(2);
    EXPECT_TRUE(left.takeButtonHandled());
    EXPECT_FALSE(left.takeButtonHandled());
    EXPECT_TRUE(left.isChannelSolo());
    EXPECT_FALSE(right.isChannelActive()) << "a muted lane";
}

} // namespace WaveViewLayoutTests
