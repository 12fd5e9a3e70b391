// The "SliderData" element: compact and legacy slider forms, the list fix-ups, the limits of what a
// file may ask for, the whole element's round trip, and the undo snapshots.
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderSnapshot.h"
#include "Engine/settings/FrequencyConverter.h"

#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SliderXmlTests {

/// Reads `xml` (a "SliderData" element) as a file of the given release version would be read.
SliderData readSet(const std::string& xml, int releaseVersion = 7)
{
    LoadableFromXML::loadedReleaseVersion = releaseVersion;
    const XmlDocument document = XmlDocument::parse(xml);
    SliderData set;
    set.readXML(document.root());
    return set;
}

std::string written(SliderData& set)
{
    XmlDocument out(SliderData::elementName);
    set.writeXML(out.root());
    return out.toString();
}

std::string normalised(const std::string& xml)
{
    return XmlDocument::parse(xml).toString();
}

std::vector<std::pair<float, float>> times(const std::vector<Slider>& list)
{
    std::vector<std::pair<float, float>> out;
    for (const Slider& slider : list)
        out.emplace_back(slider.begin, slider.end);
    return out;
}

using Times = std::vector<std::pair<float, float>>;

TEST(SliderXml, LegacyFormGivesSlotsInOrder)
{
    SliderData set = readSet("<SliderData><Sliders>"
                             "<Note fundamental=\"100\" numOvertones=\"2\" selection=\"1,\"/>"
                             "<Slider fundamental=\"200\" numUndertones=\"1\"/>"
                             "<Note/></Sliders></SliderData>",
                             2);
    ASSERT_EQ(set.sliders.size(), 3u);
    EXPECT_EQ(times(set.sliders), (Times{{0.0f, 1.0f}, {1.0f, 2.0f}, {2.0f, 3.0f}}));
    EXPECT_EQ(set.numSliders, 3);
    EXPECT_FLOAT_EQ(set.sliders[0].fundamental, 100.0f);
    EXPECT_EQ(set.sliders[0].numOvertones, 2);
    EXPECT_EQ(set.sliders[0].selectedLines, (std::vector<int>{1}));
    EXPECT_EQ(set.sliders[1].numUndertones, 1);
    EXPECT_FLOAT_EQ(set.sliders[2].fundamental, 220.0f);

    // Written back, the compact form; read as a current file, the same sliders.
    const std::string text = written(set);
    EXPECT_NE(text.find("<Note f=\"100.0\" o=\"2\" b=\"0.0\" l=\"1,\"/>"), std::string::npos) << text;
    SliderData again = readSet(text);
    EXPECT_EQ(written(again), text);

    // Compact attribute names mean nothing in a file of release 2.
    SliderData old = readSet("<SliderData><Sliders><Note f=\"300\" o=\"4\"/></Sliders></SliderData>", 2);
    ASSERT_EQ(old.sliders.size(), 1u);
    EXPECT_FLOAT_EQ(old.sliders[0].fundamental, 220.0f);
    EXPECT_EQ(old.sliders[0].numOvertones, 0);
}

TEST(SliderXml, CompactListFillsMissingEndsAndDropsEmptyNotes)
{
    SliderData set = readSet("<SliderData temporal=\"true\"><Notes>"
                             "<Note f=\"200.0\" b=\"2.5\" e=\"3.0\"/>"
                             "<Note f=\"100.0\" b=\"1.5\"/>"
                             "<Note f=\"300.0\" b=\"2.0\" e=\"2.0\"/>"
                             "</Notes></SliderData>");
    ASSERT_TRUE(set.temporal);
    EXPECT_EQ(times(set.sliders), (Times{{1.5f, 2.0f}, {2.5f, 3.0f}}))
        << "sorted, the missing end taken from the next note, the empty note dropped";

    SliderData touching = readSet("<SliderData temporal=\"true\"><Notes>"
                                  "<Note f=\"100.0\" b=\"1.5\"/><Note f=\"200.0\" b=\"2.5\" e=\"3.0\"/>"
                                  "</Notes></SliderData>");
    EXPECT_EQ(times(touching.sliders), (Times{{1.5f, 2.5f}, {2.5f, 3.0f}}));
    EXPECT_EQ(touching.numSliders, 2);
    const std::string text = written(touching);
    EXPECT_NE(text.find("<Notes>\n    <Note f=\"100.0\" b=\"1.5\"/>\n    <Note f=\"200.0\" b=\"2.5\" e=\"3.0\"/>\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("<Sliders"), std::string::npos) << "no screen list is written in timeline mode";
}

TEST(SliderXml, ScreenSlidersAreLimitedToSixteen)
{
    std::string xml = "<SliderData temporal=\"false\"><Sliders>";
    for (int i = 0; i < 20; ++i)
        xml += "<Note f=\"" + std::to_string(100 + i) + ".0\" b=\"" + std::to_string(i) + ".0\"/>";
    xml += "</Sliders></SliderData>";
    SliderData set = readSet(xml);
    EXPECT_EQ(set.numSliders, 16);
    EXPECT_EQ(set.maxSliders, 16);
    EXPECT_EQ(set.endVisible, 16);
    EXPECT_FLOAT_EQ(set.sliders[15].right, 1.0f) << "the sixteen counted sliders fill the pane";

    const std::string withCount = xml.replace(xml.find("temporal"), 0, "numSliders=\"10\" ");
    SliderData cut = readSet(withCount);
    EXPECT_EQ(cut.numSliders, 10);
    EXPECT_EQ(cut.sliders.size(), 10u);
}

TEST(SliderXml, CountsFromAFileAreKeptWithinTheirLimits)
{
    struct Case
    {
        const char* what;
        const char* xml;
        int sliders;
        int overtones;
        int undertones;
    };
    const Case cases[] = {
        {"overtones beyond the limit", "<SliderData><Sliders><Note f=\"1.0\" o=\"2000000000\" b=\"0.0\"/></Sliders></SliderData>",
         1, Slider::maxLineCount, 0},
        {"negative undertones", "<SliderData><Sliders><Note u=\"-7\" b=\"0.0\"/></Sliders></SliderData>", 1, 0, 0},
        {"a negative slider count", "<SliderData numSliders=\"-3\"><Sliders><Note b=\"0.0\"/></Sliders></SliderData>",
         0, 0, 0},
        {"a huge slider count", "<SliderData numSliders=\"99999999999\"><Sliders><Note b=\"0.0\"/></Sliders></SliderData>",
         16, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SliderData set = readSet(c.xml);
        EXPECT_EQ(set.numSliders, c.sliders);
        ASSERT_EQ(int(set.sliders.size()), c.sliders);
        if (c.sliders == 1) {
            EXPECT_EQ(set.sliders[0].numOvertones, c.overtones);
            EXPECT_EQ(set.sliders[0].numUndertones, c.undertones);
            EXPECT_EQ(int(set.sliders[0].overtoneLines.size()), c.overtones + 1);
        }
    }
}

TEST(SliderXml, TheProfileRootIsRedirectedToItsSliderData)
{
    LoadableFromXML::loadedReleaseVersion = 7;
    const XmlDocument profile = XmlDocument::parse(
        "<Harvelin releaseVersion=\"7\"><LinLog/><SliderData name=\"Layout\" showFrequency=\"true\">"
        "<Sliders><Note f=\"300.0\" b=\"0.0\"/></Sliders></SliderData></Harvelin>");
    SliderData set;
    set.readElements(profile.root(), false, false, false, false);
    EXPECT_EQ(set.name, "Layout");
    EXPECT_TRUE(set.showFrequency) << "the whole element, whatever the switches";
    ASSERT_EQ(set.sliders.size(), 1u);

    const XmlDocument empty = XmlDocument::parse("<Harvelin/>");
    set.readElements(empty.root(), true, true, true, false);
    EXPECT_TRUE(set.sliders.empty());
}

TEST(SliderXml, WholeElementComesBackAsWritten)
{
    const std::string xml =
        "<SliderData timestamp=\"1700000000123\" allLabelsSameWidth=\"true\" showNoteName=\"false\""
        " showFrequency=\"true\" hideMiddleLabels=\"true\" highlightNoteBoundaries=\"true\" playTopLabels=\"true\""
        " playBottomLabels=\"false\" playbackPlay=\"true\" showSliders=\"true\" drawOnlyUndertoneOctaves=\"true\""
        " highlightMatchingLines=\"true\" dataPointOutputFile=\"/tmp/points.txt\" temporal=\"false\""
        " name=\"Choir &amp; solo\" numSliders=\"2\">"
        "<Notes><Note f=\"98.0\" o=\"4\" b=\"0.5\"/><Note f=\"130.5\" b=\"1.25\" e=\"3.0\"/></Notes>"
        "<Sliders><Note f=\"110.0\" o=\"7\" u=\"2\" b=\"0.0\" r=\"1365\" l=\"-2,0,7,\"/>"
        "<Note f=\"220.0\" b=\"1.0\" e=\"2.0\"/></Sliders>"
        "<Rulers><Ruler f=\"440.0\"/></Rulers>"
        "<AmplitudeRulers><Ruler f=\"0.5\"/></AmplitudeRulers>"
        "<FrequencyFilter inclusive=\"false\" active=\"true\" useCurve=\"false\">"
        "<Filter lowerFrequency=\"100.0\" upperFrequency=\"200.0\" enabled=\"true\" strength=\"0.0\"/>"
        "</FrequencyFilter>"
        "<FileFormat channelType=\"2\" rotationDegrees=\"90.0\" mirrored=\"1\"/>"
        "</SliderData>";
    SliderData set = readSet(xml);
    const std::string text = written(set);
    EXPECT_EQ(text, normalised(xml)) << "the element is what this program writes";
    SliderData again = readSet(text);
    EXPECT_EQ(written(again), text);
    for (const char* part :
         {"timestamp=\"1700000000123\"", "dataPointOutputFile=\"/tmp/points.txt\"", "name=\"Choir &amp; solo\"",
          "<Note f=\"110.0\" o=\"7\" u=\"2\" b=\"0.0\" r=\"1365\" l=\"-2,0,7,\"/>",
          "<Ruler f=\"440.0\"/>",
          "<FileFormat channelType=\"2\" rotationDegrees=\"90.0\" mirrored=\"1\"/>",
          "<Filter lowerFrequency=\"100.0\" upperFrequency=\"200.0\" enabled=\"true\" strength=\"0.0\"/>"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
    EXPECT_NE(text.find("showNoteName=\"false\" showFrequency=\"true\""), std::string::npos) << text;
    EXPECT_LT(text.find("<Notes>"), text.find("<Sliders>"));
    EXPECT_LT(text.find("</Sliders>"), text.find("<Rulers>"));
}

// ---- snapshots ----

TEST(SliderSnapshots, TakeChangeRestoreGivesTheSameElement)
{
    struct Case
    {
        const char* what;
        const char* xml;
        void (*change)(SliderData&);
    };
    const Case cases[] = {
        {"screen sliders, one deleted",
         "<SliderData numSliders=\"3\"><Sliders><Note f=\"110.0\" o=\"3\" b=\"0.0\" l=\"2,\"/>"
         "<Note f=\"220.0\" u=\"2\" b=\"1.0\" r=\"1365\"/><Note f=\"330.0\" b=\"2.0\" e=\"3.0\"/></Sliders></SliderData>",
         [](SliderData& set) {
             set.sliders[1].selected = true;
             set.deleteSelected();
         }},
        {"screen sliders, retuned and moved",
         "<SliderData numSliders=\"2\"><Sliders><Note f=\"110.0\" o=\"3\" b=\"0.0\"/>"
         "<Note f=\"220.0\" b=\"1.0\" e=\"2.0\"/></Sliders></SliderData>",
         [](SliderData& set) {
             set.setSliderFrequency(set.sliders[0], false, 97.5f);
             set.setOvertoneLimit(set.sliders[0], 2000.0f);
             set.sliders[1].moveCentreTo(0.9f);
             set.positionsToTimes(set.sliders[1]);
             set.sliders[0].clearLineSelection();
             set.normalize();
         }},
        {"notes, one inserted and the selection cleared",
         "<SliderData temporal=\"true\"><Notes><Note f=\"98.0\" o=\"4\" b=\"0.5\" l=\"-0,3,\"/>"
         "<Note f=\"130.5\" b=\"1.25\" e=\"3.0\"/></Notes></SliderData>",
         [](SliderData& set) {
             set.insertSlider(2, 0.7, 0.9, 300.0f);
             set.clearLineSelections();
             set.swapUndertoneWithFundamental(&set.sliders[2]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SliderData set = readSet(c.xml);
        set.sliders[0].selected = true;
        set.updateSelectedSliders();
        const std::string before = written(set);
        SliderSnapshot snapshot;
        set.takeSnapshot(snapshot);
        c.change(set);
        ASSERT_NE(written(set), before) << "the change shows in the element";
        set.restoreSnapshot(snapshot);
        EXPECT_EQ(written(set), before);
        EXPECT_TRUE(set.sliders[0].selected);
        EXPECT_EQ(set.selectedSliders, (std::vector<int>{0}));
    }
}

TEST(SliderSnapshots, RestoringAfterAModeSwitchSwitchesBack)
{
    SliderData set = readSet("<SliderData temporal=\"true\"><Notes><Note f=\"98.0\" b=\"0.5\"/>"
                             "<Note f=\"130.5\" b=\"1.25\" e=\"3.0\"/></Notes></SliderData>");
    set.focusSlider = 1;
    set.focusLine = 0;
    SliderSnapshot snapshot;
    set.takeSnapshot(snapshot);
    EXPECT_TRUE(snapshot.temporal);
    EXPECT_EQ(snapshot.count, 2);

    set.setTemporal(false);
    set.focusSlider = -1;
    set.restoreSnapshot(snapshot);
    EXPECT_TRUE(set.temporal);
    EXPECT_EQ(set.focusSlider, 1);
    EXPECT_EQ(times(set.sliders), (Times{{0.5f, 1.25f}, {1.25f, 3.0f}}));
    EXPECT_EQ(set.numSliders, 2);
}

TEST(SliderSnapshots, SelectedIndicesBeyondTheEntriesAreIgnored)
{
    SliderSnapshot snapshot;
    SliderSnapshotEntry entry;
    entry.begin = 0.0f;
    entry.end = 1.0f;
    snapshot.addEntry(entry);
    snapshot.selectedSliders = {0, 5, -2};
    snapshot.count = 9;
    SliderData set;
    set.restoreSnapshot(snapshot);
    ASSERT_EQ(set.sliders.size(), 1u);
    EXPECT_TRUE(set.sliders[0].selected);
    EXPECT_EQ(set.getSlider(1), nullptr);
}

TEST(SliderSnapshots, SimultaneousNotesMergeIntoASequence)
{
    const auto entry = [](float f, float begin, float end) {
        SliderSnapshotEntry e;
        e.fundamental = f;
        e.begin = begin;
        e.end = end;
        return e;
    };
    struct Expected
    {
        float fundamental;
        float begin;
        float end;
        int overtones;
    };
    struct Case
    {
        const char* what;
        std::vector<SliderSnapshotEntry> entries;
        bool snap;
        std::vector<Expected> merged;
    };
    const Case cases[] = {
        {"overlapping notes", {entry(200.0f, 1.0f, 3.0f), entry(100.0f, 0.0f, 2.0f)}, false,
         {{100.0f, 0.0f, 1.0f, 0}, {100.0f, 1.0f, 2.0f, 1}, {200.0f, 2.0f, 3.0f, 0}}},
        {"consecutive equal notes join", {entry(220.0f, 0.0f, 1.0f), entry(220.0f, 1.0f, 2.0f)}, false,
         {{220.0f, 0.0f, 2.0f, 0}}},
        {"a gap keeps them apart", {entry(220.0f, 0.0f, 1.0f), entry(220.0f, 1.5f, 2.0f)}, false,
         {{220.0f, 0.0f, 1.0f, 0}, {220.0f, 1.5f, 2.0f, 0}}},
        // 443 Hz snaps to A4 at 440 Hz; a fifth above 146.67 Hz is the third harmonic.
        {"snapped to the note of the upper voice", {entry(147.0f, 0.0f, 1.0f), entry(443.0f, 0.0f, 1.0f)}, true,
         {{440.0f / 3.0f, 0.0f, 1.0f, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SliderSnapshot snapshot(true);
        for (const SliderSnapshotEntry& e : c.entries)
            snapshot.addEntry(e);
        snapshot.mergeSimultaneous(c.snap);
        ASSERT_EQ(snapshot.entries.size(), c.merged.size());
        EXPECT_EQ(snapshot.count, int(c.merged.size()));
        for (std::size_t i = 0; i < c.merged.size(); ++i) {
            EXPECT_NEAR(snapshot.entries[i].fundamental, c.merged[i].fundamental, 1e-3);
            EXPECT_FLOAT_EQ(snapshot.entries[i].begin, c.merged[i].begin);
            EXPECT_FLOAT_EQ(snapshot.entries[i].end, c.merged[i].end);
            EXPECT_EQ(snapshot.entries[i].numOvertones, c.merged[i].overtones);
        }
    }
    EXPECT_FLOAT_EQ(SliderSnapshot().lastEnd(), 0.0f);
}

} // namespace SliderXmlTests
