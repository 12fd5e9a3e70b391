// The marker list: order behind the whole-file marker, no twin for the same range, colours of new
// markers, markers read from the database, and what a pointer at a pixel hits.
#include "Engine/analysis/SegmentBoundaries.h"
#include "Engine/session/FileMarkerData.h"
#include "Engine/session/MarkerColors.h"
#include "Engine/session/TempIdProvider.h"
#include "Engine/settings/ColorTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace FileMarkerDataListTests {

class Ids : public TempIdProvider
{
};

int colorTableIndex(const char* xmlName)
{
    for (int i = 0; i < ColorTable::numEntries; ++i)
        if (std::strcmp(ColorTable::getXmlName(i), xmlName) == 0)
            return i;
    return -1;
}

// A list holding one file's markers: the whole-file marker over 0..1000 first.
struct OneFile
{
    Ids ids;
    FileMarkerData list{&ids};
    OneFile() { list.markers.emplace_back(1, 1, FrameRange(0, 1000), "", -2, false); }
    FrameRange at(size_t i) const { return list.markers[i].range; }
};

TEST(FileMarkerDataList, OrderTwinsAndNewIds)
{
    OneFile f;
    const int64_t a = f.list.addMarker(10, 20, 1.0, "a", 0x0000FF, 1);
    f.list.addMarker(10, 50, 1.0, "b", 0x0000FF, 1);
    f.list.addMarker(5, 8, 1.0, "c", 0x0000FF, 1);
    ASSERT_EQ(f.list.markers.size(), 4u);
    EXPECT_EQ(f.at(0).end, 1000); // the whole-file marker stays first
    EXPECT_EQ(f.at(1).start, 5);
    EXPECT_EQ(f.at(2).end, 50);   // equal starts: the longer range first
    EXPECT_EQ(f.at(3).end, 20);
    EXPECT_EQ(a, -1);             // temporary ids -1, -2, ...
    EXPECT_FALSE(f.list.matchesDatabase);

    // The same range again (seconds converted with rounding) returns the marker already there.
    EXPECT_EQ(f.list.addMarker(0.0101, 0.0199, 0.001, "again", 0x0000FF, 1), a);
    EXPECT_EQ(f.list.markers.size(), 4u);

    // With only the whole-file marker no twin is searched, even for the whole range.
    OneFile g;
    EXPECT_LT(g.list.addMarker(0, 1000, 1.0, "whole", 0x0000FF, 1), 0);
    EXPECT_EQ(g.list.markers.size(), 2u);
}

TEST(FileMarkerDataList, DefaultAndAutoColoursComeFromTheColourTable)
{
    ColorTable::ColorTableInstance& table = ColorTable::getColorArray();
    const int autoSwitch = colorTableIndex("Automatic Marker Colors");
    ASSERT_GE(autoSwitch, 0);
    const bool wasOn = table.getSwitch(autoSwitch);

    table.setSwitch(autoSwitch, false);
    // Distinct colours, so that each marker shows which entry it took.
    const char* keys[] = {"AutoMarker", "PointMarker", "RangeMarker"};
    uint32_t saved[3];
    for (int i = 0; i < 3; ++i) {
        saved[i] = table.getRawColor(colorTableIndex(keys[i]));
        table.setColor(colorTableIndex(keys[i]), 0x112233u * (i + 1));
    }
    OneFile f;
    f.list.addMarker(10, 20, 1.0, "auto", -5, 1);
    f.list.addMarker(30, 30, 1.0, "point", -1, 1);
    f.list.addMarker(40, 60, 1.0, "range", -1, 1);
    auto colourOf = [&](const char* text) {
        for (const FileMarker& m : f.list.markers)
            if (m.text == text)
                return m.kindAndColor();
        return MarkerKindColor{-1, -1};
    };
    const auto rgb = [](const char* key) { return static_cast<int>(ColorTable::getRgb(colorTableIndex(key)) & 0xFFFFFF); };
    EXPECT_EQ(colourOf("auto").kind, 1);
    EXPECT_EQ(colourOf("auto").color, rgb("AutoMarker"));
    EXPECT_EQ(colourOf("point").kind, 5);
    EXPECT_EQ(colourOf("point").color, rgb("PointMarker"));
    EXPECT_EQ(colourOf("range").kind, 0);
    EXPECT_EQ(colourOf("range").color, rgb("RangeMarker"));
    EXPECT_NE(rgb("RangeMarker"), rgb("PointMarker"));

    // Switched on: consecutive markers take consecutive automatic colours by their new id.
    table.setSwitch(autoSwitch, true);
    OneFile g;
    g.list.addMarker(10, 20, 1.0, "first", -1, 1);  // id -1: index 0
    g.list.addMarker(30, 40, 1.0, "second", -5, 1); // id -2: index 1, auto variant
    EXPECT_EQ(g.list.findMarker(-1)->kindAndColor().color, autoMarkerColor(0, 0));
    EXPECT_EQ(g.list.findMarker(-2)->kindAndColor().color, autoMarkerColor(1, 1));
    table.setSwitch(autoSwitch, wasOn);
    for (int i = 0; i < 3; ++i)
        table.setColor(colorTableIndex(keys[i]), saved[i]);
}

TEST(FileMarkerDataList, MarkersFromTheDatabaseGetTheirKind)
{
    Ids ids;
    FileMarkerData list(&ids);
    list.addMarkerFromDatabase(1, 10, FrameRange(0, 100), "take 1", 0x00FF00);
    list.addMarkerFromDatabase(1, 11, FrameRange(50, 50), "take 2", 0x00FF00);
    list.addMarkerFromDatabase(1, 12, FrameRange(0, 100), "Aufnahme 3", 0x00FF00);
    list.addMarkerFromDatabase(1, 13, FrameRange(0, 100), "note", 0x00FF00);
    list.addMarkerFromDatabase(1, 14, FrameRange(0, 100), "", -2);
    const int kinds[] = {1, 5, 1, 0, 2};
    ASSERT_EQ(list.markers.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(list.markers[i].kindAndColor().kind, kinds[i]) << i;
    EXPECT_EQ(list.markers[4].color, -2);
    EXPECT_TRUE(list.matchesDatabase); // reading is no change
}

TEST(FileMarkerDataList, HitTestToleranceAndPriority)
{
    OneFile f;
    // One pixel per frame from frame 0 at pixel 0; tolerance 4 pixels.
    const MarkerPixelMapping mapping{0.0, 1.0, 0.0};
    f.list.markers.emplace_back(1, 2, FrameRange(100, 200), "range", 0x0000FF, false);
    f.list.markers.emplace_back(1, 3, FrameRange(200, 200), "point on the end edge", 0x0000FF, false);
    f.list.markers.emplace_back(1, 4, FrameRange(300, 500), "take", static_cast<int32_t>(0x01000000 | 0xFF), false);
    f.list.markers.emplace_back(1, 5, FrameRange(600, 700), "hidden", 0x0000FF, false);
    f.list.markers.back().visible = false;
    f.list.sortMarkers();

    struct Case
    {
        int x;
        FileMarkerData::HitResult result;
        int snapped;
        int64_t id;
    };
    const Case cases[] = {
        {5, FileMarkerData::NoHit, 5, 0},                // the whole-file marker is never hit
        {97, FileMarkerData::StartEdge, 100, 2},         // within 4 pixels
        {96, FileMarkerData::NoHit, 96, 0},              // 4 pixels away: outside
        {150, FileMarkerData::InsideRange, 150, 2},
        {198, FileMarkerData::OnPoint, 200, 3},          // a point wins over the edge at its pixel
        {310, FileMarkerData::NoHit, 310, 0},            // an auto marker's edges are not targets
        {393, FileMarkerData::OnAutoMiddle, 400, 4},     // ... its middle is, with twice the tolerance
        {392, FileMarkerData::NoHit, 392, 0},
        {650, FileMarkerData::NoHit, 650, 0},            // invisible markers are skipped
    };
    for (const Case& c : cases) {
        int x = c.x;
        FileMarker* hit = nullptr;
        EXPECT_EQ(f.list.hitTest(0, 1000, mapping, x, hit, 4), c.result) << c.x;
        EXPECT_EQ(x, c.snapped) << c.x;
        EXPECT_EQ(hit ? hit->markerId : 0, c.id) << c.x;
    }
    // Markers outside the visible frames are not hit.
    int x = 150;
    FileMarker* hit = nullptr;
    EXPECT_EQ(f.list.hitTest(250, 1000, mapping, x, hit, 4), FileMarkerData::NoHit);
    // Scaled view: frame 1000 at pixel 10, 0.5 pixels per frame.
    const MarkerPixelMapping zoomed{1000.0, 0.5, 10.0};
    OneFile g;
    g.list.markers.emplace_back(1, 7, FrameRange(1100, 1100), "p", 0x0000FF, false);
    x = 62;
    EXPECT_EQ(g.list.hitTest(0, 2000, zoomed, x, hit, 4), FileMarkerData::OnPoint);
    EXPECT_EQ(x, 60);
}

// The takes of a recording are its auto markers: their starts and the last one's end are the
// boundaries; range, point and other markers are not; the boundary list's own range joins them.
TEST(FileMarkerDataList, TakeBoundariesAreTheAutoMarkersStartsAndTheLastEnd)
{
    const auto marker = [](int start, int end, int kind) { return FileMarker(0, 0, FrameRange(start, end), "m", 0x102030, kind, false); };
    struct Case
    {
        const char* name;
        std::vector<FileMarker> markers;
        std::vector<int> sorted;
    };
    const Case cases[] = {
        {"two takes among other markers",
         {marker(300, 450, 1), marker(50, 80, 0), marker(100, 200, 1), marker(150, 150, 1), marker(500, 600, 3)},
         {0, 100, 200, 300, 1000}},
        {"one take", {marker(100, 200, 1)}, {0, 100, 200, 1000}},
        {"no take", {marker(100, 200, 0)}, {0, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileMarkerData list;
        list.markers = c.markers;
        SegmentBoundaries boundaries;
        boundaries.add(999); // cleared first
        boundaries.setRange(0, 1000);
        list.collectTakeBoundaries(boundaries);
        EXPECT_EQ(boundaries.getSorted(), c.sorted);
    }
}

} // namespace FileMarkerDataListTests
