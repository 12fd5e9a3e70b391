// The profile proxies: slices of the options root, engine values and schema-table choices as
// elements of a settings profile.
#include "AppEngineTestSupport.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/ApplyCurrentSchemas.h"
#include "Engine/settings/ProfileProxies.h"
#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/SkarnelOptions.h"

#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace ProfileProxiesTests {

std::string writtenBy(LoadableFromXML& proxy)
{
    XmlDocument out(proxy.getElementName());
    proxy.writeXML(out.root());
    return out.toString();
}

void readInto(LoadableFromXML& proxy, const std::string& xml)
{
    const XmlDocument in = XmlDocument::parse(xml);
    proxy.readXML(in.root());
}

std::string normalised(const std::string& xml)
{
    return XmlDocument::parse(xml).toString();
}

// ---- engine proxies ----

class ProfileProxiesEngine : public AppEngineTestSupport::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine->currentState = states[0];
    }
};

TEST_F(ProfileProxiesEngine, TimeZoomWithoutSessionWritesOneSecondAndRefreshes)
{
    ProfileProxies::TimeZoom zoom(handle.get());
    EXPECT_EQ(writtenBy(zoom), normalised("<TimeZoom desiredTimeRange=\"1.0\"/>"));
    EXPECT_EQ(zoom.getDescription(), "1.0s");

    for (const char* xml : {"<TimeZoom desiredTimeRange=\"10.0\"/>", "<TimeZoom/>", "<TimeZoom desiredTimeRange=\"-2\"/>"}) {
        SCOPED_TRACE(xml);
        journal.clear();
        readInto(zoom, xml);
        EXPECT_EQ(journal, (std::vector<std::string>{"waiting.update 0"}));
    }
}

// With a session the span goes to its frequency views, centred on the cursor, in whole columns of
// the hop the views choose for it; what they then show is what is written back.
TEST_F(ProfileProxiesEngine, TimeZoomShowsTheSpanAroundTheSessionsCursor)
{
    FileSession* session = addCurrentSession();
    FreqViewModelInput& input = session->getFreqViewModelInput();
    input.setDisplayMode(2, 0);
    input.secondsPerFrame = 1.0 / 44100.0;
    input.setTotalFrames(44100 * 60);
    input.setWidth(1024);
    session->getTimeSelection().cursorFrame = 100000;

    ProfileProxies::TimeZoom zoom(handle.get());
    journal.clear();
    readInto(zoom, "<TimeZoom desiredTimeRange=\"10.0\"/>");
    EXPECT_EQ(journal, (std::vector<std::string>{"waiting.update 0"}));
    // 441000 frames over 1024 columns: a hop of 431, so 441344 frames are shown. The range asked
    // for is 100000 -/+ 220672; its start then snaps to the nearest whole column, 431 * -280.
    EXPECT_EQ(input.getHop(), 431);
    EXPECT_NEAR(input.timeRange.start, -120680 / 44100.0, 1e-9);
    EXPECT_NEAR(input.timeRange.end, (-120680 + 441344) / 44100.0, 1e-9);
    XmlDocument out("TimeZoom");
    zoom.writeXML(out.root());
    double written = 0.0;
    getXmlDouble(written, out.root(), "desiredTimeRange");
    EXPECT_NEAR(written, 441344 / 44100.0, 1e-9) << "the span shown, not the one asked for";
    EXPECT_EQ(zoom.getDescription(), "10.0s");

    // No span or a negative one: the range stays, the engine state is still refreshed. A span past
    // the int range of frames is limited.
    const TimeRange shown = input.timeRange;
    for (const char* xml : {"<TimeZoom/>", "<TimeZoom desiredTimeRange=\"-2\"/>",
                            "<TimeZoom desiredTimeRange=\"1e300\"/>"}) {
        SCOPED_TRACE(xml);
        journal.clear();
        readInto(zoom, xml);
        EXPECT_EQ(journal, (std::vector<std::string>{"waiting.update 0"}));
        if (std::string(xml).find("1e300") != std::string::npos) {
            EXPECT_GT(input.timeRange.end, input.timeRange.start) << "the longest span a view can show";
            continue;
        }
        EXPECT_EQ(input.timeRange.start, shown.start);
        EXPECT_EQ(input.timeRange.end, shown.end);
    }
    input.setWidth(0);
    readInto(zoom, "<TimeZoom desiredTimeRange=\"10.0\"/>");
    EXPECT_GT(input.timeRange.end - input.timeRange.start, 0.0) << "a view without width keeps its range";
}

// The slider proxies work on the current document's slider set while one is open.
TEST_F(ProfileProxiesEngine, SliderProxiesFollowTheCurrentSession)
{
    FileSession* session = addCurrentSession();
    ProfileProxies::SliderSettings settings(handle.get());
    readInto(settings, "<SliderSettings temporal=\"true\"/>");
    EXPECT_TRUE(session->getSliderData().isTemporal());
    EXPECT_FALSE(handle->getSliderData().isTemporal()) << "the global set is for when no document is open";
}

TEST_F(ProfileProxiesEngine, AuxWindowLayoutGoesThroughTheMainApp)
{
    ProfileProxies::AuxWindowLayoutProxy proxy(handle.get());
    mainApp.savedGeometry = QStringLiteral("geo");
    mainApp.savedState = QStringLiteral("c3RhdGU=");
    EXPECT_EQ(writtenBy(proxy),
              normalised("<AuxWindowLayout><AuxWindowLayout2 geometry=\"geo\" stateData=\"c3RhdGU=\"/></AuxWindowLayout>"));

    readInto(proxy, "<AuxWindowLayout><AuxWindowLayout2 geometry=\"g2\" stateData=\"s2\"/></AuxWindowLayout>");
    EXPECT_EQ(mainApp.restoredGeometry, QStringLiteral("g2"));
    EXPECT_EQ(mainApp.restoredState, QStringLiteral("s2"));
    readInto(proxy, "<AuxWindowLayout/>");
    EXPECT_EQ(mainApp.restoredGeometry, QString()) << "a missing child restores an empty layout";

    handle->setMainApp(nullptr);
    mainApp.calls.clear();
    EXPECT_EQ(writtenBy(proxy), normalised("<AuxWindowLayout/>"));
    readInto(proxy, "<AuxWindowLayout><AuxWindowLayout2 geometry=\"x\"/></AuxWindowLayout>");
    EXPECT_TRUE(mainApp.calls.empty());
}

TEST_F(ProfileProxiesEngine, SliderProxiesMoveTheirPartOfTheSliderSet)
{
    SliderData& sliders = handle->getSliderData();
    const XmlDocument whole = XmlDocument::parse(
        "<SliderData name=\"N\" showNoteName=\"false\" temporal=\"false\" numSliders=\"2\">"
        "<Sliders><Note f=\"110.0\" o=\"3\" b=\"0.0\"/><Note f=\"220.0\" b=\"1.0\" e=\"2.0\"/></Sliders>"
        "<Rulers><Ruler f=\"440.0\"/></Rulers><FileFormat channelType=\"1\"/></SliderData>");
    sliders.readXML(whole.root());

    ProfileProxies::SliderSettings settings(handle.get());
    ProfileProxies::SliderLayout layout(handle.get());
    ProfileProxies::RulerLayout rulers(handle.get());
    const std::string settingsText = writtenBy(settings);
    EXPECT_NE(settingsText.find("showNoteName=\"false\""), std::string::npos) << settingsText;
    EXPECT_NE(settingsText.find("temporal=\"false\""), std::string::npos) << settingsText;
    EXPECT_EQ(settingsText.find("name=\"N\""), std::string::npos) << "the layout's name is no setting";
    EXPECT_EQ(settingsText.find("<Sliders"), std::string::npos);
    EXPECT_EQ(writtenBy(layout),
              normalised("<SliderLayout temporal=\"false\" name=\"N\" numSliders=\"2\"><Sliders>"
                         "<Note f=\"110.0\" o=\"3\" b=\"0.0\"/><Note f=\"220.0\" b=\"1.0\" e=\"2.0\"/>"
                         "</Sliders></SliderLayout>"));
    EXPECT_EQ(writtenBy(rulers),
              normalised("<RulerLayout><Rulers><Ruler f=\"440.0\"/></Rulers><FileFormat channelType=\"1\"/></RulerLayout>"));

    readInto(settings, "<SliderSettings showNoteName=\"true\" temporal=\"true\"/>");
    EXPECT_TRUE(sliders.isTemporal());
    readInto(rulers, "<RulerLayout><Rulers><Ruler f=\"300.0\" i=\"0\"/><Ruler f=\"200.0\"/></Rulers></RulerLayout>");
    EXPECT_EQ(sliders.rulers.indexedRulers.size(), 1u) << "a ruler layout keeps the indexed rulers";
    readInto(settings, "<SliderSettings/>");
    EXPECT_FALSE(sliders.isTemporal()) << "an absent temporal reads as false";

    XmlDocument out("SliderData");
    sliders.writeXML(out.root());
    const std::string text = out.toString();
    EXPECT_NE(text.find("showNoteName=\"true\""), std::string::npos) << text;
    EXPECT_NE(text.find("<Ruler f=\"200.0\"/>"), std::string::npos) << text;
    EXPECT_EQ(text.find("f=\"300.0\""), std::string::npos) << "the whole element keeps only the placed rulers";
    EXPECT_NE(text.find("<FileFormat channelType=\"7\"/>"), std::string::npos) << "the rulers part replaces FileFormat too";
    EXPECT_NE(text.find("<Note f=\"110.0\" o=\"3\""), std::string::npos) << "the sliders part stays\n" << text;
}

// ---- options proxies ----

TEST(ProfileProxiesOptions, InnerWindowLayoutKeepsModeAndFlagsItDoesNotGet)
{
    Options::SkarnelOptions options;
    options.setAnalyzerDisplayMode(1);
    options.searchHistory->types = 5;
    ProfileProxies::InnerWindowLayout proxy(&options);

    readInto(proxy, "<InnerWindowLayout analyzerDisplayMode=\"7\"/>");
    EXPECT_EQ(options.analyzerDisplayMode, 1u);
    EXPECT_EQ(options.searchHistory->types, 5u);

    readInto(proxy, "<InnerWindowLayout analyzerDisplayMode=\"3\" visibleMarkerTypes=\"2\"/>");
    EXPECT_EQ(options.analyzerDisplayMode, 3u);
    EXPECT_EQ(options.searchHistory->types, 2u);

    const std::string written = writtenBy(proxy);
    EXPECT_NE(written.find("<Layout"), std::string::npos) << written;
    EXPECT_NE(written.find("analyzerDisplayMode=\"3\" visibleMarkerTypes=\"2\""), std::string::npos) << written;
}

TEST(ProfileProxiesOptions, CursorSettingsReadAndWriteTheNineFlags)
{
    Options::SkarnelOptions options;
    ProfileProxies::CursorSettings proxy(&options);
    readInto(proxy, "<CursorSettings lockSelection2=\"true\" showTimeRangeCrosshair=\"true\"/>");
    EXPECT_TRUE(options.lockSelection2);
    EXPECT_TRUE(options.showTimeRangeCrosshair);
    EXPECT_TRUE(options.showTimeCursor) << "absent flags are kept";
    const std::string written = writtenBy(proxy);
    EXPECT_EQ(XmlDocument::parse(written).root().attributeCount(), 9u) << written;
}

TEST(ProfileProxiesOptions, VowelChartSettingsReadAndWriteTheirFifteenValues)
{
    Options::SkarnelOptions options;
    ProfileProxies::VowelChartSettings proxy(&options);
    readInto(proxy, "<VowelChartSettings vowelChartF1Max=\"900.0\" vowelChartProfile=\"Tenor\"/>");
    EXPECT_DOUBLE_EQ(options.vowelChartF1Max, 900.0);
    EXPECT_EQ(options.vowelChartProfile, "Tenor");
    const XmlDocument written = XmlDocument::parse(writtenBy(proxy));
    EXPECT_EQ(written.root().attributeCount(), 15u);
    EXPECT_EQ(written.root().attributes().front().name(), "vowelChartF1Min");
    EXPECT_EQ(written.root().attributes().back().name(), "vowelChartProfile");
}

// ---- schema-table proxies ----

TEST(ProfileProxiesSchemas, ColorMapIsWrittenByNameWhenBuiltInAndInFullWhenOwn)
{
    ColorGradientSchemaManager table;
    ColorGradientModel live;
    table.schemas["Built"].isDefault = true;
    table.setCurrentSchema("Built");
    ProfileProxies::ColorGradientSchemaProxy proxy(&table, &live);
    EXPECT_EQ(writtenBy(proxy), normalised("<ColorGradientTable current=\"Built\"/>"));
    EXPECT_EQ(proxy.getDescription(), "Built");

    table.schemas["Mine"].interpolation = 2;
    table.setCurrentSchema("Mine");
    const std::string written = writtenBy(proxy);
    EXPECT_NE(written.find("<ColorGradientTable current=\"Mine\">"), std::string::npos) << written;
    EXPECT_NE(written.find("<ColorGradient "), std::string::npos) << written;

    // Reading a profile that names a schema selects it and applies it to the live map.
    readInto(proxy, "<ColorGradientTable current=\"Built\"/>");
    EXPECT_EQ(table.currentName, "Built");
    EXPECT_TRUE(live.isDefault);
    readInto(proxy, "<ColorGradientTable current=\"Nope\"/>");
    EXPECT_EQ(table.currentName, "Built") << "an unknown name changes nothing";
}

TEST(ProfileProxiesSchemas, ImportedFontSchemeNeverOverwritesAReadOnlyOne)
{
    Options::SkarnelOptions options;
    const std::string embedded = "<FontAndColorTable current=\"x\"><FontAndColorSchema readOnly=\"false\">"
                                 "<Fonts><Font name=\"Staff View\" face=\"Verdana\" size=\"30.0\" bold=\"true\" os=\"osx\"/></Fonts>"
                                 "</FontAndColorSchema></FontAndColorTable>";
    struct Case
    {
        bool existingReadOnly;
        const char* storedUnder;
        std::size_t entries;
    };
    for (const Case& c : {Case{true, "Imported Profile1", 2}, Case{false, "Imported Profile", 1}}) {
        SCOPED_TRACE(c.storedUnder);
        FontAndColorSchemaManager table;
        table.schemas["Imported Profile"].readOnly = c.existingReadOnly;
        table.setCurrentSchema("Imported Profile");
        ProfileProxies::FontAndColorSchemeProxy proxy(&table, &options);
        readInto(proxy, embedded);
        EXPECT_EQ(table.currentName, c.storedUnder);
        EXPECT_EQ(table.schemas.size(), c.entries);
        EXPECT_TRUE(table.schemas[c.storedUnder].fonts.entry(3).bold);
        EXPECT_TRUE(FontTable::getInstance().entry(3).bold) << "the scheme is applied to the font table";
        EXPECT_DOUBLE_EQ(FontTable::getInstance().entry(3).size, 30.0);
    }
}

TEST(ProfileProxiesSchemas, ToolbarSchemeGoesToTheProcessWideTable)
{
    ToolbarSchemaManager table;
    ToolbarSchema& oneLine = table.schemas["OneLine"];
    oneLine.isDefault = true;
    oneLine.table.rows = {{ToolbarElement(0), ToolbarElement(379)}};
    ProfileProxies::ToolbarSchemeProxy proxy(&table);
    readInto(proxy, "<ToolbarSchemaTable current=\"OneLine\"/>");
    ASSERT_EQ(ToolbarTable::getInstance().rows.size(), 1u);
    EXPECT_EQ(ToolbarTable::getInstance().rows[0].size(), 2u);
    EXPECT_EQ(writtenBy(proxy), normalised("<ToolbarSchemaTable current=\"OneLine\"/>"));
}

// ---- applyCurrentSchemas ----

// The process-wide tables are put back afterwards, for tests that share the process.
class ApplyCurrentSchemas : public ::testing::Test
{
protected:
    void TearDown() override
    {
        colorGradientSchemaTable = colorMaps;
        fontAndColorSchemaTable = fontSchemes;
        ambitusDataSchemaTable = voiceRanges;
        hotkeySchemaTable = hotkeys;
        toolbarSchemaTable = toolbars;
    }

    const ColorGradientSchemaManager colorMaps = colorGradientSchemaTable;
    const FontAndColorSchemaManager fontSchemes = fontAndColorSchemaTable;
    const AmbitusDataSchemaManager voiceRanges = ambitusDataSchemaTable;
    const HotkeySchemaManager hotkeys = hotkeySchemaTable;
    const ToolbarSchemaManager toolbars = toolbarSchemaTable;
};

TEST_F(ApplyCurrentSchemas, CopiesEveryCurrentSchemaIntoItsLiveObject)
{
    Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();

    colorGradientSchemaTable.schemas["Map"].interpolation = 2;
    colorGradientSchemaTable.schemas["Map"].linkedColors.setColor(5, 0x00112233u);
    colorGradientSchemaTable.setCurrentSchema("Map");

    FontAndColorSchema& scheme = fontAndColorSchemaTable.schemas["Scheme"];
    scheme.fonts.entry(1).size = 21.0;
    scheme.colors.setColor(6, 0x00445566u);
    fontAndColorSchemaTable.setCurrentSchema("Scheme");

    ambitusDataSchemaTable.schemas["Ranges"].rangeBorder = 9;
    ambitusDataSchemaTable.setCurrentSchema("Ranges");

    HotkeySchema& keys = hotkeySchemaTable.schemas["Keys"];
    keys.table.setKeySequence(2, 0, QKeySequence(QStringLiteral("Ctrl+O")));
    keys.table.assignProfileSlot("P");
    hotkeySchemaTable.setCurrentSchema("Keys");

    toolbarSchemaTable.schemas["Bar"].table.rows = {{ToolbarElement(1)}};
    toolbarSchemaTable.setCurrentSchema("Bar");

    applyCurrentSchemas();

    EXPECT_EQ(options.colorGradient->interpolation, 2);
    EXPECT_DOUBLE_EQ(FontTable::getInstance().entry(1).size, 21.0);
    EXPECT_EQ(ColorTable::getColorArray().getRawColor(6), 0x00445566u);
    EXPECT_EQ(ColorTable::getColorArray().getRawColor(5), 0x00112233u) << "the colour map's linked colour wins";
    EXPECT_EQ(currentAmbitusData.rangeBorder, 9);
    EXPECT_EQ(HotkeyTable::getKeySequence(2), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(HotkeyTable::getInstance().slotOfProfile("P"), 172);
    ASSERT_EQ(ToolbarTable::getInstance().rows.size(), 1u);
    EXPECT_EQ(ToolbarTable::getInstance().rows[0][0].commandId, 1);
}

} // namespace ProfileProxiesTests
