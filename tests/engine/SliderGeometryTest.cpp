// Pixel rules of the note sliders: metrics, hit testing, label layout, handles, boundaries and
// note bars, checked through recording drawing contexts.
#include "Engine/session/NoteBarTransform.h"
#include "Engine/session/NoteSliderGrabDistance.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderMetrics.h"
#include "Engine/settings/ColorTable.h"

#include "fakes/FakeDeviceContext.h"
#include "fakes/FakeFilterDrawContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SliderGeometryTests {

/// Screen sliders with the given fundamentals and time extents (pane fractions).
SliderData sliderSet(const std::vector<std::pair<float, std::pair<float, float>>>& sliders)
{
    SliderData set;
    set.setNumSliders(int(sliders.size()), true);
    for (std::size_t i = 0; i < sliders.size(); ++i) {
        set.sliders[i].setFrequency(false, sliders[i].first);
        set.sliders[i].left = sliders[i].second.first;
        set.sliders[i].right = sliders[i].second.second;
    }
    return set;
}

TEST(SliderMetrics, FollowTheDisplayScale)
{
    ColorTable::setDisplayScaleFactor(2.0);
    SliderMetrics::update();
    const SliderMetrics& m = SliderMetrics::get();
    EXPECT_DOUBLE_EQ(m.hitTolerance, 7.0);
    EXPECT_EQ(m.handleGap, 30);
    EXPECT_EQ(m.handleGapOdd, 31);
    EXPECT_EQ(m.boxOffset, 76);
    EXPECT_EQ(m.labelMargin, 16);
    EXPECT_DOUBLE_EQ(noteSliderGrabDistance, 7.0) << "the rulers grab within the same distance";

    ColorTable::setDisplayScaleFactor(1.0);
    SliderMetrics::update();
    EXPECT_DOUBLE_EQ(SliderMetrics::get().hitTolerance, 3.5);
    EXPECT_EQ(SliderMetrics::get().handleGapOdd, 15);
}

TEST(SliderHitTesting, EdgesAreHitWithinTheTolerance)
{
    SliderData set = sliderSet({{200.0f, {0.0f, 0.25f}}, {300.0f, {0.25f, 0.5f}}, {400.0f, {0.5f, 1.0f}}});
    FakeDeviceContext pane(400, 1000);
    struct Case
    {
        int x;
        int code;
        int index;
        int distance;
    };
    const Case cases[] = {
        {103, 4, 1, 3}, // 3 px right of the shared edge at 100: the second slider's left edge
        {97, 5, 0, 3},  // 3 px left of it: the first slider's right edge
        {104, 0, -1, 0},
        {96, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const SliderHit hit = set.hitTest(QPoint(c.x, 500), pane);
        EXPECT_EQ(hit.code, c.code);
        EXPECT_EQ(hit.slider != nullptr ? hit.sliderIndex : -1, c.index);
        EXPECT_EQ(hit.distance, c.distance);
    }

    set.hitEdges(QPoint(102, 500), pane);
    EXPECT_EQ(set.sliders[0].edgeDrag, 5) << "sliders that share an edge both take it";
    EXPECT_EQ(set.sliders[1].edgeDrag, 4);
    EXPECT_EQ(set.sliders[2].edgeDrag, 0);
    EXPECT_FLOAT_EQ(set.dragEdges(true, pane, 0.2f), 0.2f);
    EXPECT_FLOAT_EQ(set.sliders[0].right, 0.2f);
    EXPECT_FLOAT_EQ(set.sliders[1].left, 0.2f);
    // Dragged past its other edge, the edge becomes the other one.
    set.dragEdges(false, pane, 0.6f);
    EXPECT_FLOAT_EQ(set.sliders[1].left, 0.5f);
    EXPECT_FLOAT_EQ(set.sliders[1].right, 0.6f);
    EXPECT_EQ(set.sliders[1].edgeDrag, 5);
    // A dragged edge snaps to a resting edge 2 px away.
    EXPECT_FLOAT_EQ(set.dragEdges(true, pane, 0.505f), 0.5f);
}

TEST(SliderHitTesting, ALabelWinsOverANearbyLine)
{
    // The second slider overlaps the first; its fundamental (501 Hz, y 498) lies 1 px above the
    // first slider's fundamental line (500 Hz, y 499).
    SliderData set = sliderSet({{500.0f, {0.0f, 0.5f}}, {501.0f, {0.25f, 0.75f}}});
    FakeDeviceContext pane(400, 1000);
    set.drawLinesAndLabels(pane, false);
    const QRect label = set.sliders[1].findLine(0)->labelRect[0];
    ASSERT_TRUE(label.contains(QPoint(120, 498))) << label.x() << "," << label.y();

    const SliderHit hit = set.hitTest(QPoint(120, 498), pane);
    EXPECT_EQ(hit.code, 2);
    EXPECT_EQ(hit.sliderIndex, 1);
    EXPECT_EQ(hit.lineNumber, 0);
    EXPECT_EQ(hit.distance, 0);

    // Beside the labels, the nearer line is hit with its distance.
    const SliderHit line = set.hitTest(QPoint(250, 501), pane);
    EXPECT_EQ(line.code, 3);
    EXPECT_EQ(line.sliderIndex, 1);
    EXPECT_EQ(line.distance, 3);
}

TEST(SliderHitTesting, HandlesAndBoxAreHitWhereTheyWereDrawn)
{
    SliderData set = sliderSet({{300.0f, {0.0f, 1.0f}}});
    set.sliders[0].setNumOvertones(2);
    set.sliders[0].setNumUndertones(1);
    FakeDeviceContext pane(400, 1000);
    set.drawLinesAndLabels(pane, false);
    set.drawSliders(pane);
    // Top line 900 Hz at y 99, bottom line 150 Hz at y 849; labels are 12 px high, so the limit
    // handles sit 6 + 15 px beyond those lines and the box 38 px below the bottom line.
    const struct
    {
        QPoint point;
        int code;
    } cases[] = {{{200, 78}, 7}, {{200, 870}, 8}, {{200, 887}, 6}, {{192, 879}, 6}};
    for (const auto& c : cases) {
        const SliderHit hit = set.hitTest(c.point, pane);
        EXPECT_EQ(hit.code, c.code) << c.point.y();
    }
    EXPECT_EQ(set.hitTest(QPoint(200, 887), pane).lineNumber, -1);
    EXPECT_EQ(set.sliders[0].boxExtent[0], std::make_pair(192, 208));
    ASSERT_EQ(pane.boxFills.size(), 1u);
    EXPECT_EQ(pane.boxFills[0], ColorTable::getRgb(45)) << "\"Sizer Handle Fill\"";

    // While a limit is dragged, the hovered slider's handle follows the preview frequency.
    set.setDragPreview(&set.sliders[0], 0);
    set.limitPreview = 1000.0f;
    set.drawSliders(pane);
    EXPECT_EQ(set.sliders[0].handleRect(Slider::OvertoneHandle, 0).center().y(), 999 - 1000 - 21);
}

TEST(SliderDrawing, OverlappingLabelsGoSideBySideOrAreShortened)
{
    // Lines 10 Hz apart are 10 px apart; the labels are 12 px high and 91 px wide.
    for (const bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide slider" : "narrow slider");
        SliderData set = sliderSet({{10.0f, {0.0f, wide ? 0.75f : 0.5f}}});
        set.sliders[0].setNumOvertones(2);
        FakeDeviceContext pane(400, 1000);
        set.drawLinesAndLabels(pane, false);
        const Slider& slider = set.sliders[0];
        ASSERT_EQ(slider.labelWidth, 91);
        const QRect fundamental = slider.findLine(0)->labelRect[0];
        const QRect overtone = slider.findLine(1)->labelRect[0];
        EXPECT_EQ(fundamental, QRect(8, 983, 91, 12));
        if (wide) {
            EXPECT_EQ(overtone, QRect(100, 973, 91, 12)) << "beside the fundamental's label";
        } else {
            // 100 + 91 + 1 does not stay left of 200 - 8: back at the start, ending at the
            // fundamental label's top.
            EXPECT_EQ(overtone, QRect(8, 973, 91, 10));
        }
        EXPECT_EQ(pane.labels.size(), 3u);
        EXPECT_TRUE(pane.labels[0].bold) << "the fundamental's label is bold";
        EXPECT_FALSE(pane.labels[1].bold);
    }
}

TEST(SliderDrawing, LinesAreDrawnBesideTheirLabels)
{
    SliderData set = sliderSet({{400.0f, {0.0f, 0.5f}}});
    FakeDeviceContext pane(400, 1000);
    set.drawLinesAndLabels(pane, false);
    EXPECT_EQ(pane.sinkClears, 1);
    EXPECT_EQ(pane.labelPasses, 1);
    EXPECT_EQ(set.timeAxisPixels, 400);
    // The label sits at 8 .. 8 + width; the line runs from the slider's left edge to the label and
    // from the label to the slider's right edge.
    const int width = int(set.sliders[0].labelWidth);
    ASSERT_EQ(pane.segments.size(), 2u);
    EXPECT_FLOAT_EQ(pane.segments[0].start, 0.0f);
    EXPECT_FLOAT_EQ(pane.segments[0].length, 8.0f / 400.0f);
    EXPECT_FLOAT_EQ(pane.segments[1].start, float(8 + width) / 400.0f);
    EXPECT_FLOAT_EQ(pane.segments[1].start + pane.segments[1].length, 0.5f);
    EXPECT_EQ(pane.segments[0].colour, ColorTable::getRgb(43)) << "the fundamental is an octave line";
}

TEST(SliderDrawing, PlayingLabelsLightUpOnlyInTheCurrentSession)
{
    for (const bool current : {false, true}) {
        SliderData set = sliderSet({{400.0f, {0.0f, 1.0f}}});
        set.sliders[0].setNumOvertones(1);
        set.sliders[0].rebuildLines(set.labelFlags());
        set.sliders[0].setLineSelected(*set.sliders[0].findLine(1), true);
        set.isCurrentSession = current;
        set.setSelectionPlaying(true);
        FakeDeviceContext pane(400, 1000);
        set.drawLinesAndLabels(pane, false);
        ASSERT_EQ(pane.labels.size(), 2u);
        EXPECT_EQ(pane.labels[1].colour, ColorTable::getRgb(current ? 2 : 1)) << "\"Playing\" or \"Selected\"";
        EXPECT_EQ(set.sliders[0].drawnSelection, (std::vector<int>{1}));
        set.setSelectionPlaying(false);
    }
}

TEST(SliderDrawing, TouchingSlidersShareOneBoundary)
{
    SliderData set = sliderSet(
        {{100.0f, {0.0f, 1.0f / 3.0f}}, {200.0f, {1.0f / 3.0f, 2.0f / 3.0f}}, {300.0f, {0.7f, 1.0f}}});
    FakeDeviceContext pane(400, 1000);
    set.drawSliders(pane);
    std::vector<float> positions;
    for (const auto& boundary : pane.boundaries)
        positions.push_back(boundary.position);
    EXPECT_EQ(positions, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 0.7f}));
    EXPECT_EQ(pane.boundaries[0].colour, ColorTable::getRgb(48)) << "\"Note Boundary\"";

    set.highlightNoteBoundaries = true;
    set.showSliders = true;
    FakeDeviceContext again(400, 1000);
    set.drawSliders(again);
    EXPECT_EQ(again.boundaries[0].colour, ColorTable::getRgb(49)) << "\"Highlighted Note Boundary\"";

    set.showSliders = false;
    FakeDeviceContext hidden(400, 1000);
    set.drawSliders(hidden);
    set.drawLinesAndLabels(hidden, false);
    EXPECT_TRUE(hidden.boundaries.empty());
    EXPECT_TRUE(hidden.labels.empty());
}

TEST(SliderDrawing, AFlippedPaneRunsTheTimeAxisUpward)
{
    SliderData set = sliderSet({{300.0f, {0.25f, 0.5f}}});
    FakeDeviceContext pane(1000, 1000, false, true);
    EXPECT_EQ(pane.timePixel(0.25f), 750);
    EXPECT_EQ(pane.timePixel(0.5f), 500);
    const SliderHit edge = set.hitTest(QPoint(600, 748), pane);
    EXPECT_EQ(edge.code, 4) << "2 px from the left edge, which lies at the bottom";
    EXPECT_EQ(set.hitTest(QPoint(600, 450), pane).code, 0);

    set.drawLinesAndLabels(pane, false);
    // The label stands along the time axis from the slider's top edge plus the margin, centred
    // on the line at x = 300.
    const QRect label = set.sliders[0].findLine(0)->labelRect[0];
    EXPECT_EQ(label.top(), 508);
    EXPECT_EQ(label.height(), int(set.sliders[0].labelWidth));
    EXPECT_EQ(label.width(), 12);
    EXPECT_TRUE(label.contains(QPoint(300, 510)));
}

TEST(SliderDrawing, NotesAreDrawnAsBars)
{
    SliderData set;
    set.setTemporal(true);
    set.insertSlider(0, 1.0, 2.0, 200.0f);
    set.insertSlider(1, 3.0, 3.001, 100.0f);
    FakeDeviceContext pane(400, 1000);
    NoteBarTransform transform;
    transform.timeScale = 100.0;
    transform.timeOffset = 10.0;
    transform.frequencyAxis = pane.converter;

    FakeFilterDrawContext bars;
    set.drawNoteBars(bars, transform);
    const std::vector<std::string> expected = {
        "fill 250 250 255 250", "line 250 250 255 160", "rect 110 797 210 801",
        "fill 250 250 255 250", "line 250 250 255 160", "rect 310 897 310.5 901", // at least half a pixel
        "rect 310 797 310.5 801",                                                // its top line
    };
    EXPECT_EQ(bars.calls, expected);

    set.setTemporal(false);
    FakeFilterDrawContext none;
    set.drawNoteBars(none, transform);
    EXPECT_TRUE(none.calls.empty()) << "screen sliders are no notes";
}

} // namespace SliderGeometryTests
