// Which markers the time ruler draws and where: the whole-file marker, markers hidden by the kind
// filter and markers outside the wave area are left out; glyphs by kind sit at the marker's pixels
// as the marker list's hit test rounds them.
#include "Engine/session/FileMarkerData.h"
#include "rhi/TimeRulerMarkerPainter.h"

#include <gtest/gtest.h>

#include <set>

namespace TimeRulerMarkerLayoutTests {

using Rect = TimeRulerMarkerPainter::Rect;

// Pixel columns covered by rectangles of colour `rgb` in row `row`.
std::set<int> columns(const std::vector<Rect>& rects, std::uint32_t rgb, int row)
{
    std::set<int> out;
    for (const Rect& r : rects)
        if (r.rgb == rgb && r.y0 <= row && row < r.y1)
            for (int x = r.x0; x < r.x1; ++x)
                out.insert(x);
    return out;
}

TEST(TimeRulerMarkerLayout, KindsPlacesAndLeftOutMarkers)
{
    const std::uint32_t point = 0x0000FF, range = 0x00FF00, autoColour = 0xFF0000, hidden = 0x123456;
    FileMarkerData list;
    list.markers.emplace_back(1, 1, FrameRange(0, 4000), "", -2, false);               // whole file
    list.markers.emplace_back(1, 2, FrameRange(1000, 1000), "p", int32_t(point), 5, false);
    list.markers.emplace_back(1, 3, FrameRange(2000, 2600), "r", int32_t(range), 0, false);
    list.markers.emplace_back(1, 4, FrameRange(3000, 3800), "take 1", int32_t(autoColour), 1, false);
    list.markers.emplace_back(1, 5, FrameRange(500, 700), "h", int32_t(hidden), 0, false);
    list.markers.back().visible = false;
    list.markers.emplace_back(1, 6, FrameRange(0, 30), "left of the wave area", int32_t(hidden), 0, false);

    // 10 frames a pixel, frame 0 at pixel 20 (the wave area starts at 20; the pane is 450 wide).
    const MarkerPixelMapping mapping{0.0, 0.1, 20.0};
    TimeRulerMarkerPainter painter;
    const int height = 60, g = TimeRulerMarkerPainter::glyphSize(height);
    painter.prepare(list, mapping, 25, 450, height, true);
    const std::vector<Rect>& rects = painter.rects();

    // Lines over the whole height at the hit test's pixels; none for the whole-file marker.
    EXPECT_EQ(columns(rects, point, height - 1), (std::set<int>{120}));
    EXPECT_EQ(columns(rects, range, height - 1), (std::set<int>{220, 280}));
    EXPECT_EQ(columns(rects, autoColour, height - 1), (std::set<int>{320, 400}));
    EXPECT_TRUE(columns(rects, 0xFFFFFE, height - 1).empty()) << "whole-file marker";
    EXPECT_TRUE(columns(rects, hidden, height - 1).empty()) << "hidden, or left of the wave area";
    for (const Rect& r : rects)
        EXPECT_GE(r.x0, 25);

    // Glyphs: a triangle narrowing down to the point's column, the range's bar from edge to edge,
    // a circle around the auto marker's middle.
    const std::set<int> triangleTop = columns(rects, point, 0);
    EXPECT_EQ(*triangleTop.begin() + *triangleTop.rbegin(), 240) << "centred on the point";
    EXPECT_GT(triangleTop.size(), columns(rects, point, g / 2).size());
    EXPECT_EQ(columns(rects, range, g / 4).size(), 61u);
    std::set<int> circle = columns(rects, autoColour, g / 2);
    circle.erase(320); // its edge lines
    circle.erase(400);
    ASSERT_FALSE(circle.empty());
    EXPECT_EQ(*circle.begin() + *circle.rbegin(), 720) << "centred on the middle";
    EXPECT_LE(circle.size(), size_t(g)) << "a circle, not a bar";

    // Hidden from the timeline: nothing.
    painter.prepare(list, mapping, 25, 450, height, false);
    EXPECT_TRUE(painter.rects().empty());
}

} // namespace TimeRulerMarkerLayoutTests
