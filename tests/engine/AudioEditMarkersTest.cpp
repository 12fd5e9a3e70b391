// Markers and time-bound note sliders follow the audio edits, and undo and redo put them back as
// the snapshots of the command hold them.
#include "AudioEditTestSupport.h"

#include "Engine/filestore/AudioFileModifyFileLengthCommand.h"
#include "Engine/session/FileMarker.h"
#include "Engine/session/MarkerSnapshot.h"
#include "Engine/session/Slider.h"

using namespace AudioEditTestSupport;

namespace AudioEditMarkersTests {

std::vector<FrameRange> markerRanges(FileSessionImplementation& doc)
{
    std::vector<FrameRange> out;
    for (const FileMarker& marker : doc.getMarkers().markers)
        out.push_back(marker.range);
    return out;
}

class EditMarkers : public EditFixture
{
protected:
    void addMarkers()
    {
        auto& markers = doc->getMarkers().markers;
        markers.emplace_back(1, -3, FrameRange(1000, 1000), "before", 0, false);
        markers.emplace_back(1, 17, FrameRange(20000, 22000), "behind", 0, false);
        markers.emplace_back(1, 5, FrameRange(50000, 50000), "far", 0, false);
        markers.emplace_back(1, 6, FrameRange(11000, 12000), "inside the cut", 0, false);
    }
};

TEST_F(EditMarkers, MarkersMoveWithCutAndPasteAndComeBackOnUndo)
{
    openShuffled();
    addMarkers();
    const std::vector<FrameRange> original = markerRanges(*doc);

    select(10000, 15000);
    doc->cutSelection(view());
    EXPECT_EQ(markerRanges(*doc), (std::vector<FrameRange>{{1000, 1000}, {15000, 17000}, {45000, 45000}}))
        << "markers behind the cut move left by its length; the one inside it goes";
    doc->undo();
    EXPECT_EQ(markerRanges(*doc), original);
    EXPECT_EQ(doc->getMarkers().markers[3].text, "inside the cut");
    doc->redo();
    EXPECT_EQ(markerRanges(*doc), (std::vector<FrameRange>{{1000, 1000}, {15000, 17000}, {45000, 45000}}));
    doc->undo();

    // The copy takes the marker it covers along, counted from the copy's start.
    select(19000, 23000);
    doc->startCopyCommand(view(), false, 7);
    select(0, 0);
    view().timeSelection.setCursor(40000);
    ASSERT_TRUE(doc->paste(view()));
    EXPECT_EQ(markerRanges(*doc), (std::vector<FrameRange>{{1000, 1000},
                                                          {20000, 22000},
                                                          {54000, 54000},
                                                          {11000, 12000},
                                                          {41000, 43000}}));
    doc->undo();
    EXPECT_EQ(markerRanges(*doc), original);

    // Pasting over a range drops the markers in it before the copy's come in.
    select(10000, 15000);
    ASSERT_TRUE(doc->paste(view()));
    EXPECT_EQ(markerRanges(*doc),
              (std::vector<FrameRange>{{1000, 1000}, {19000, 21000}, {49000, 49000}, {11000, 13000}}));
    doc->undo();
    EXPECT_EQ(markerRanges(*doc), original);
}

TEST(MarkerSnapshotRelink, RecordsTakeTheFileIdAndMappedTemporaryIds)
{
    MarkerSnapshot snapshot;
    snapshot.records.resize(2);
    snapshot.records[0].markerId = -3;
    snapshot.records[1].markerId = 17;
    relinkMarkerRecords(snapshot, {{-3, 42}}, 9);
    EXPECT_EQ(snapshot.records[0].markerId, 42);
    EXPECT_EQ(snapshot.records[1].markerId, 17);
    EXPECT_EQ(snapshot.records[0].fileId, 9);
    EXPECT_EQ(snapshot.records[1].fileId, 9);
}

/// Note sliders at one frame per millisecond.
std::vector<std::pair<float, float>> notesAfter(const std::vector<std::pair<float, float>>& notes,
                                                const std::function<void(std::vector<Slider>&)>& edit)
{
    std::vector<Slider> sliders;
    for (const auto& [begin, end] : notes) {
        Slider slider;
        slider.begin = begin;
        slider.end = end;
        sliders.push_back(slider);
    }
    edit(sliders);
    std::vector<std::pair<float, float>> out;
    for (const Slider& slider : sliders)
        out.emplace_back(slider.begin, slider.end);
    return out;
}

TEST(NoteSliderFrames, RemovalAndInsertionMoveShrinkSplitOrDropNotes)
{
    using FileManagerCommands::insertFramesIntoNotes;
    using FileManagerCommands::removeFramesFromNotes;
    using Notes = std::vector<std::pair<float, float>>;
    const double spf = 0.001;
    struct Case
    {
        FrameRange range;
        bool insert;
        Notes before, after;
    };
    const Case cases[] = {
        {{3000, 4000}, false, {{2, 6}}, {{2, 5}}},
        {{1000, 3000}, false, {{2, 6}}, {{1, 4}}},
        {{1000, 7000}, false, {{2, 6}}, {}},
        {{7000, 8000}, false, {{2, 6}}, {{2, 6}}},
        {{4000, 5000}, true, {{2, 6}}, {{2, 4}, {5, 7}}},
        {{6000, 7000}, true, {{2, 6}}, {{2, 6}}}, // ends at the insertion point: stays
        {{2000, 3000}, true, {{2, 6}}, {{3, 7}}}, // starts there: moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.range.start << "," << c.range.end << ") " << c.insert);
        const Notes got = notesAfter(c.before, [&](std::vector<Slider>& notes) {
            if (c.insert)
                insertFramesIntoNotes(c.range, notes, 0, spf);
            else
                removeFramesFromNotes(c.range, notes, spf);
        });
        ASSERT_EQ(got.size(), c.after.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].first, c.after[i].first);
            EXPECT_FLOAT_EQ(got[i].second, c.after[i].second);
        }
    }
}

TEST_F(EditMarkers, TimeBoundNoteSlidersFollowACutAndUndoRestoresThem)
{
    openShuffled();
    SliderData& sliders = doc->getSliderData();
    sliders.setTemporal(true);
    sliders.sliders.clear();
    Slider note;
    note.begin = 30000 / 48000.0f;
    note.end = 36000 / 48000.0f;
    sliders.sliders.push_back(note);

    select(10000, 15000);
    doc->cutSelection(view());
    ASSERT_EQ(sliders.sliders.size(), 1u);
    EXPECT_NEAR(sliders.sliders[0].begin * 48000.0, 25000.0, 0.5);
    EXPECT_NEAR(sliders.sliders[0].end * 48000.0, 31000.0, 0.5);
    doc->undo();
    ASSERT_EQ(sliders.sliders.size(), 1u);
    EXPECT_NEAR(sliders.sliders[0].begin * 48000.0, 30000.0, 0.5);
}

} // namespace AudioEditMarkersTests
