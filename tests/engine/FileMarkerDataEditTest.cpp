// The marker list's edits: taking markers from other lists (fresh temporary ids, the whole-file
// marker left behind), merging and removing the selection, the flat records, stepping the
// selection, the kind filter's visibility, and the time texts of ranges.
#include "Engine/session/FileMarkerData.h"
#include "Engine/session/FileMarkerRecord.h"
#include "Engine/session/MarkerTimeText.h"
#include "Engine/session/TempIdProvider.h"
#include "Engine/settings/SearchHistoryData.h"
#include "core/FrameNumberFormatter.h"

#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

namespace FileMarkerDataEditTests {

class Ids : public TempIdProvider
{
};

constexpr int32_t rangeCode = 0x0000FF;          // kind 0, red
constexpr int32_t autoCode = (1 << 24) | 0x00FF00; // kind 1, green

// One file's list: the whole-file marker over 0..1000, then the given markers (ids 11, 12, ...).
struct OneFile
{
    Ids ids;
    FileMarkerData list{&ids};
    explicit OneFile(std::initializer_list<FrameRange> ranges = {})
    {
        list.markers.emplace_back(1, 1, FrameRange(0, 1000), "", -2, false);
        int64_t id = 11;
        for (const FrameRange& r : ranges) {
            list.markers.emplace_back(1, id, r, "m" + std::to_string(id), rangeCode, false);
            ++id;
        }
        list.matchesDatabase = true;
    }
    std::vector<int64_t> idsInOrder() const
    {
        std::vector<int64_t> out;
        for (const FileMarker& m : list.markers)
            out.push_back(m.markerId);
        return out;
    }
};

TEST(FileMarkerDataTake, AppendLeavesTheWholeFileMarkerBehindAndRenumbers)
{
    OneFile from({FrameRange(500, 600), FrameRange(50, 60)});
    from.list.markers[1].selected = true;
    OneFile to({FrameRange(100, 200)});
    to.ids.nextTempId(); // the provider has handed out -1 already

    to.list.takeMarkers(from.list, true);
    ASSERT_EQ(to.list.markers.size(), 4u);
    EXPECT_EQ(to.list.markers[0].color, -2);
    // Sorted behind the whole-file marker; the taken ones got -2, -3 in the order they were taken.
    EXPECT_EQ(to.list.markers[1].range, FrameRange(50, 60));
    EXPECT_EQ(to.list.markers[1].markerId, -3);
    EXPECT_EQ(to.list.markers[2].markerId, 11);
    EXPECT_EQ(to.list.markers[3].markerId, -2);
    for (const FileMarker& m : to.list.markers)
        EXPECT_FALSE(m.selected);
    EXPECT_EQ(to.ids.nextTempId(), -4);
    EXPECT_FALSE(to.list.matchesDatabase);
    EXPECT_EQ(from.list.markers[1].markerId, 11) << "the source list is not changed";
}

TEST(FileMarkerDataTake, EdgeCasesOfAppendAndReplace)
{
    {
        // From an empty list nothing at all changes.
        OneFile to({FrameRange(100, 200)});
        FileMarkerData empty;
        to.list.takeMarkers(empty, true);
        EXPECT_TRUE(to.list.matchesDatabase);
        EXPECT_EQ(to.list.markers.size(), 2u);
    }
    {
        // From a list with only its whole-file marker: nothing appended, yet sorted and changed.
        OneFile to({FrameRange(100, 200)});
        OneFile whole;
        to.list.takeMarkers(whole.list, true);
        EXPECT_FALSE(to.list.matchesDatabase);
        EXPECT_EQ(to.list.markers.size(), 2u);
        EXPECT_EQ(to.list.markers[1].markerId, 11);
    }
    {
        // Appending a list to itself doubles its markers (read from a copy, not from moved storage).
        OneFile self({FrameRange(100, 200), FrameRange(300, 400), FrameRange(500, 600)});
        self.list.takeMarkers(self.list, true);
        ASSERT_EQ(self.list.markers.size(), 7u);
        EXPECT_EQ(self.list.markers[1].range, FrameRange(100, 200));
        EXPECT_EQ(self.list.markers[2].range, FrameRange(100, 200));
        EXPECT_EQ(self.list.markers[6].text, "m13");
    }
    {
        // Replace: copies of every marker, the whole-file marker included, all renumbered.
        OneFile from({FrameRange(5, 6)});
        OneFile to({FrameRange(100, 200), FrameRange(300, 400)});
        to.list.takeMarkers(from.list, false);
        EXPECT_EQ(to.idsInOrder(), (std::vector<int64_t>{-1, -2}));
        EXPECT_EQ(to.list.markers[1].range, FrameRange(5, 6));
    }
}

TEST(FileMarkerDataTake, AppendMarkersOfPassesTheKindFilterOnlyWhenItIsOn)
{
    OneFile from({FrameRange(10, 20), FrameRange(30, 30)}); // a range (kind 0) and a point (kind 5)
    SearchHistoryData filter;
    filter.types = 2; // points only
    for (const bool on : {false, true}) {
        FileMarkerData to;
        to.kindFilter = &filter;
        to.kindFilterOn = on;
        to.matchesDatabase = true;
        to.appendMarkersOf(7, from.list);
        // The whole-file marker's kind (2) is none the filter can hide.
        ASSERT_EQ(to.markers.size(), on ? 2u : 3u) << on;
        EXPECT_EQ(to.markers.back().range, FrameRange(30, 30));
        for (const FileMarker& m : to.markers)
            EXPECT_EQ(m.fileId, 7);
        EXPECT_TRUE(to.matchesDatabase);
    }
}

TEST(FileMarkerDataSelectionEdits, MergeKeepsTheFirstSelectedMarkerInPlace)
{
    OneFile f({FrameRange(10, 20), FrameRange(12, 13), FrameRange(15, 40)});
    f.list.markers[1].setText("a");
    f.list.markers[3].setText("b");
    f.list.setSelected(11, true);
    EXPECT_FALSE(f.list.mergeSelected()) << "one selected marker";
    EXPECT_TRUE(f.list.matchesDatabase);

    f.list.setSelected(13, true);
    ASSERT_TRUE(f.list.mergeSelected());
    EXPECT_EQ(f.idsInOrder(), (std::vector<int64_t>{1, 11, 12}));
    const FileMarker& merged = f.list.markers[1];
    EXPECT_EQ(merged.range, FrameRange(10, 40));
    EXPECT_EQ(merged.text, "a\nb");
    EXPECT_TRUE(merged.selected);
    EXPECT_EQ(f.list.currentMarkerId, 11);
    EXPECT_FALSE(f.list.matchesDatabase);
    EXPECT_FALSE(f.list.hasSelection(true));

    FileMarkerData empty;
    EXPECT_FALSE(empty.mergeSelected());
}

TEST(FileMarkerDataSelectionEdits, RemoveSelectedKeepsTheOrderOfTheRest)
{
    OneFile f({FrameRange(10, 20), FrameRange(30, 40), FrameRange(50, 60), FrameRange(70, 80)});
    EXPECT_FALSE(f.list.removeSelected());
    EXPECT_TRUE(f.list.matchesDatabase);
    f.list.selectIds({12, 14});
    f.list.setSelected(1, true); // the whole-file marker is never selected
    EXPECT_TRUE(f.list.removeSelected());
    EXPECT_EQ(f.idsInOrder(), (std::vector<int64_t>{1, 11, 13}));
    EXPECT_FALSE(f.list.matchesDatabase);
    EXPECT_FALSE(f.list.hasSelection());
}

TEST(FileMarkerDataRecords, RecordsRoundTripAndAddRecordMarkerFindsTwins)
{
    OneFile f({FrameRange(10, 20), FrameRange(30, 30)});
    FileMarker& m = f.list.markers[1];
    m.selected = true;
    m.compare = true;
    m.traceIndex = 2;
    m.peakPos = 15;
    m.peakDistance = 0.5f;
    m.peakFreq = 440.0f;
    m.peakInt = -12.0f;
    m.setText("take 7\nsecond line");
    m.visible = false;
    std::vector<FileMarkerRecord> records;
    f.list.toRecords(records);
    ASSERT_EQ(records.size(), 3u);

    FileMarkerData copy;
    copy.currentMarkerId = 99;
    copy.markers.resize(5);
    copy.fromRecords(records, 42);
    EXPECT_EQ(copy.currentMarkerId, 0);
    ASSERT_EQ(copy.markers.size(), 3u);
    EXPECT_TRUE(copy.equals(f.list));
    const FileMarker& back = copy.markers[1];
    EXPECT_EQ(back.fileId, 42);
    EXPECT_EQ(back.markerId, 11);
    EXPECT_TRUE(back.selected && back.compare);
    EXPECT_EQ(back.title, "take 7");
    EXPECT_TRUE(back.visible) << "visibility is no part of a record";

    // A record whose id is in the list only makes that marker current.
    EXPECT_EQ(copy.addRecordMarker(records[2]), 12);
    EXPECT_EQ(copy.markers.size(), 3u);
    EXPECT_EQ(copy.currentMarkerId, 12);
    FileMarkerRecord fresh;
    fresh.markerId = -9;
    fresh.range = FrameRange(5, 6);
    EXPECT_EQ(copy.addRecordMarker(fresh), -9);
    EXPECT_EQ(copy.markers[1].markerId, -9) << "sorted in behind the whole-file marker";
    EXPECT_EQ(copy.currentMarkerId, -9);
}

TEST(FileMarkerDataStepping, NextAndPreviousByPositionOrFromTheCurrentMarker)
{
    // Markers at 0 (whole file), 100, 200, 300.
    struct Case
    {
        const char* what;
        bool next;
        int64_t current; // 0: none
        int position;
        int64_t expected; // 0: null
    };
    const Case cases[] = {
        {"next without current: the first marker", true, 0, -1, 1},
        {"previous without current: null", false, 0, -1, 0},
        {"next from the current", true, 12, -1, 13},
        {"next from the last stays", true, 13, -1, 13},
        {"previous from the current", false, 12, -1, 11},
        {"previous from the first stays", false, 1, -1, 1},
        {"next after a position", true, 0, 150, 12},
        {"next beyond the last start: null", true, 12, 300, 0},
        {"previous before a position", false, 0, 250, 12},
        {"previous before the first start: the current one", false, 12, 0, 12},
        {"previous before the first start without current: null", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        OneFile f({FrameRange(100, 150), FrameRange(200, 200), FrameRange(300, 400)});
        if (c.current != 0)
            f.list.selectOnly(c.current);
        else
            f.list.currentMarkerId = 0;
        FileMarker* got = c.next ? f.list.selectNext(c.position) : f.list.selectPrevious(c.position);
        EXPECT_EQ(got ? got->markerId : 0, c.expected) << c.what;
        int selected = 0;
        for (const FileMarker& m : f.list.markers)
            selected += m.selected;
        EXPECT_EQ(selected, got ? 1 : 0) << c.what << ": only the target is selected";
        EXPECT_EQ(f.list.hasSelection(), got != nullptr) << c.what;
        if (got) {
            EXPECT_EQ(f.list.currentMarkerId, got->markerId) << c.what;
        }
    }
}

TEST(FileMarkerDataStepping, VisibilityFollowsTheKindFilterEvenWhenItIsOff)
{
    OneFile f({FrameRange(10, 20), FrameRange(30, 30)});
    f.list.markers.emplace_back(1, 20, FrameRange(40, 90), "take 1", autoCode, false);
    f.list.refreshVisibility();
    for (const FileMarker& m : f.list.markers)
        EXPECT_TRUE(m.visible) << "no filter: nothing changes";
    SearchHistoryData filter;
    filter.types = 4; // auto markers only
    f.list.kindFilter = &filter;
    f.list.refreshVisibility();
    EXPECT_FALSE(f.list.markers[1].visible);
    EXPECT_FALSE(f.list.markers[2].visible);
    EXPECT_TRUE(f.list.markers[3].visible);
    EXPECT_TRUE(f.list.markers[0].visible) << "kind 2 is not one of the filter's kinds";
}

TEST(MarkerTimeText, PointsShowOneTimeRangesTwo)
{
    FrameNumberFormatter seconds(true, true, 10.0);
    seconds.setLocale(QLocale::c());
    const double spf = 1.0 / 1000.0;
    EXPECT_EQ(rangeTimeText(FrameRange(1500, 1500), spf, seconds, false), "2");
    EXPECT_EQ(rangeTimeText(FrameRange(1250, 3500), spf, seconds, true), " 1.25s -  3.50s");

    QString start = "x", end = "x", duration = "x";
    EXPECT_EQ(rangeTimeTexts(FrameRange(1260, 1260), spf, seconds, false, 1, &start, &end, &duration), "1.3");
    EXPECT_EQ(start, "1.3");
    EXPECT_TRUE(end.isEmpty() && duration.isEmpty());
    EXPECT_EQ(rangeTimeTexts(FrameRange(1250, 3500), spf, seconds, true, 2, &start, &end, &duration),
              "1.25s - 3.50s");
    EXPECT_EQ(duration, "2.25s");
    EXPECT_EQ(rangeTimeTexts(FrameRange(0, 500), spf, seconds, false, 1, nullptr, nullptr, nullptr), "0.0 - 0.5");

    // The list's text of a marker of another file: that file's rate and unit.
    FileMarkerData list;
    list.fileInfo[5] = MarkerFileInfo("a.wav", "/x/a.wav", 48000 * 100, FrameNumberFormatter::UnitMinutes, 1.0 / 48000);
    FileMarker m(5, 1, FrameRange(48000 * 65, 48000 * 70), "", rangeCode, false);
    EXPECT_EQ(list.fileRangeTimeText(m, false), "1:05 - 1:10");
    FileMarker unknownFile(6, 1, FrameRange(100, 100), "", rangeCode, false);
    EXPECT_EQ(list.fileRangeTimeText(unknownFile, false), "0") << "no information: seconds per frame 0";
}

} // namespace FileMarkerDataEditTests
