// The built-in defaults res/DefaultSettings.hv: the compiled resource is the file in the
// repository, every authored fragment stands in it unchanged (so scripts/make-default-settings.py
// and the fragments cannot drift apart), its root and children have the shipped form, and it loads
// through the same code as a user's file.
#include "SettingsLayerFixture.h"

#include "Engine/settings/IPAChartData.h"
#include "Engine/settings/LoadableFromXML.h"
#include "platform/xml/XmlDocument.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace DefaultSettingsTestHelpers {

using namespace SettingsLayerFixture;

// A fragment as the generator puts it into the file: no byte-order mark, "\n" line ends, no
// line breaks around it; a whole document (ColorTable.xml) loses its declaration and is indented
// by two blanks, as a child of the root.
std::string asStoredInDefaults(std::string text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    const auto trimLineBreaks = [](std::string& s) {
        s.erase(0, s.find_first_not_of('\n') == std::string::npos ? s.size() : s.find_first_not_of('\n'));
        s.erase(s.find_last_not_of('\n') + 1);
    };
    trimLineBreaks(text);
    if (text.starts_with("<?xml")) {
        text.erase(0, text.find("?>") + 2);
        trimLineBreaks(text);
        std::string indented;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            if (end > start)
                indented += "  ";
            indented.append(text, start, end - start);
            if (end < text.size())
                indented += '\n';
            start = end + 1;
        }
        text = indented;
    }
    return text;
}

// The element a fragment file provides; ColorTable.xml stands in for FontAndColorTable.xml.
std::string elementOfFragment(const QString& fileName)
{
    const std::string stem = QFileInfo(fileName).completeBaseName().toStdString();
    return stem == "ColorTable" ? "FontAndColorTable" : stem;
}

std::vector<std::string> childNames(const XmlElement& root)
{
    std::vector<std::string> names;
    for (const XmlElement& child : root.childElements())
        names.push_back(child.name());
    return names;
}

using OptionsRoot = Options::SkarnelOptions;

// A value of the options root, as a number for the comparison.
struct OptionsValue
{
    const char* attribute;
    double (*value)(const OptionsRoot&);
    double builtIn; // what the defaults file sets, unlike the constructor
};

} // namespace DefaultSettingsTestHelpers

using namespace DefaultSettingsTestHelpers;

TEST(DefaultSettingsFile, ResourceIsTheFileInTheRepository)
{
    const std::string resource = readFileText(defaultsResource);
    ASSERT_FALSE(resource.empty()) << "the engine's resources hold no " << defaultsResource;
    EXPECT_EQ(resource, readFileText(defaultsSource));
}

TEST(DefaultSettingsFile, EveryFragmentStandsInItUnchanged)
{
    const std::string file = readFileText(defaultsSource);
    const QDir folder(fragmentsFolder);
    const QStringList fragments = folder.entryList({"*.xml"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(fragments.isEmpty());
    const std::vector<std::string>& order = defaultsElementOrder();
    for (const QString& name : fragments) {
        SCOPED_TRACE(name.toStdString());
        const std::string element = elementOfFragment(name);
        ASSERT_NE(std::find(order.begin(), order.end(), element), order.end())
            << "no root child of the defaults is named " << element
            << "; add it to scripts/make-default-settings.py";
        if (name == "ColorTable.xml" && folder.exists("FontAndColorTable.xml"))
            continue; // the stand-in has been replaced by the full table
        const std::string stored = asStoredInDefaults(readFileText(folder.filePath(name)));
        EXPECT_TRUE(stored.starts_with("  <" + element));
        EXPECT_NE(file.find("\n" + stored + "\n"), std::string::npos)
            << "res/DefaultSettings.hv is out of date: run scripts/make-default-settings.py";
    }
}

TEST(DefaultSettingsFile, RootAndChildrenHaveTheShippedForm)
{
    const std::string file = readFileText(defaultsSource);
    ASSERT_TRUE(file.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<Harvelin releaseVersion=\"2\" build=\"0.8.21.1748\">\n"));
    const XmlDocument document = XmlDocument::parse(file);
    EXPECT_EQ(document.root().attributeCount(), 2u);

    // The children stand in the listed order, each at most once; the eight schema tables are
    // always there (an empty table element until their fragment exists).
    const std::vector<std::string> children = childNames(document.root());
    const std::vector<std::string>& order = defaultsElementOrder();
    auto next = order.begin();
    for (const std::string& child : children) {
        const auto at = std::find(next, order.end(), child);
        ASSERT_NE(at, order.end()) << child << " is out of order or unknown";
        next = at + 1;
    }
    for (const char* table : {"AmbitusDataTable", "AnalyzerDataTable", "ColorGradientTable", "FontAndColorTable",
                              "HotkeySchemaTable", "SettingsSchemaTable", "ToolbarSchemaTable",
                              "ToneGeneratorOptionsTable"}) {
        SCOPED_TRACE(table);
        const XmlElement element = document.root().findChild(table);
        ASSERT_TRUE(element);
        if (std::string(table) != "FontAndColorTable") { // the colour-only stand-in names none
            EXPECT_FALSE(element.findAttribute("current").isNull());
        }
    }
}

TEST(DefaultSettingsFile, LoadsThroughTheProfileLikeAUserFile)
{
    SettingsLayer layer;
    LoadableFromXML::loadedReleaseVersion = 0;
    ASSERT_TRUE(layer.loadDefaults());
    EXPECT_EQ(LoadableFromXML::loadedReleaseVersion, 2);

    const XmlDocument document = XmlDocument::parse(readFileText(defaultsSource));
    for (const std::string& child : childNames(document.root()))
        EXPECT_TRUE(layer.profile.isIncluded(child)) << child;

    EXPECT_EQ(layer.colorMaps.schemas.size(), 32u);
    EXPECT_EQ(layer.colorMaps.builtInNames.size(), 32u);
    EXPECT_EQ(layer.colorMaps.currentName, "Lumarel Video");
    ASSERT_NE(layer.colorMaps.currentSchema, nullptr);
    EXPECT_EQ(layer.colorMaps.currentSchema, &layer.colorMaps.schemas.at("Lumarel Video"));

    // Every table has a current entry; a table whose element holds no entry has exactly the
    // read-only "Standard" fallback.
    layer.forEachTable([&](auto& table) {
        SCOPED_TRACE(table.getElementName());
        EXPECT_NE(table.currentSchema, nullptr);
        const XmlElement element = document.root().findChild(table.getElementName());
        if (element.countChildren(table.entryElementName()) == 0) {
            ASSERT_EQ(table.schemas.size(), 1u);
            EXPECT_TRUE(table.schemas.begin()->second.readOnly);
            EXPECT_EQ(table.currentName, "Standard");
        }
    });

    // The plain base route (one record, one named child of the root) reads the same table.
    ColorGradientSchemaManager colorMaps;
    {
        SettingsLoadingScope defaultsMode(false);
        ASSERT_TRUE(colorMaps.loadFromFile(defaultsResource, "ColorGradientTable"));
    }
    EXPECT_EQ(colorMaps.builtInNames, layer.colorMaps.builtInNames);
    EXPECT_EQ(colorMaps.currentName, "Lumarel Video");
}

// The records that are one element each write, after reading the defaults, exactly their fragment
// again: the fragments are what the writers produce, and the readers keep every value. (The
// image-export fragment is left out: reading fills its empty folders with the user's own.)
TEST(DefaultSettingsFile, SingleRecordFragmentsAreWhatTheirRecordsWrite)
{
    const QString dir = TestEnv::makeTempDir("defaultsfixedpoint");
    const std::string userPath = (dir + "/UserSettings.hv").toStdString();
    {
        SettingsLayer layer;
        ASSERT_TRUE(layer.loadDefaults());
        layer.saveUserFile(userPath);
    }
    const std::string written = readFileText(QString::fromStdString(userPath));
    ASSERT_FALSE(written.empty());
    for (const char* element : {"AnalyzerData", "AnalyzerDisplayType", "Freq", "LinLog", "Options"}) {
        SCOPED_TRACE(element);
        const std::string fragment =
            asStoredInDefaults(readFileText(QDir(fragmentsFolder).filePath(QString(element) + ".xml")));
        ASSERT_TRUE(fragment.starts_with(std::string("  <") + element + " "));
        EXPECT_NE(written.find("\n" + fragment + "\n"), std::string::npos)
            << "the record writes otherwise than its fragment";
    }
}

// The defaults applied to the registered records give the values the defaults file sets where
// they differ from the records' own defaults.
TEST(DefaultSettingsFile, AppliedDefaultsGiveTheBuiltInValues)
{
    SettingsLayer layer;
    ASSERT_TRUE(layer.loadDefaults());
    const Options::SkarnelOptions& options = layer.options;
    const Options::SkarnelOptions constructed(false);

    const OptionsValue values[] = {
        {"analyzerDisplayMode", [](const OptionsRoot& o) { return double(o.analyzerDisplayMode); }, 3},
        {"sliderTransparencyValue", [](const OptionsRoot& o) { return double(o.sliderTransparencyValue); }, 42},
        {"minSelectionSizePx", [](const OptionsRoot& o) { return double(o.minSelectionSizePx); }, 5},
        {"useCurrentPeakAsColorMapTop", [](const OptionsRoot& o) { return double(o.useCurrentPeakAsColorMapTop); }, 0},
        {"optionsPageExpansion", [](const OptionsRoot& o) { return double(o.optionsPageExpansion); }, 9},
        {"levelMeterRange", [](const OptionsRoot& o) { return double(o.levelMeterRange); }, 30},
        {"levelPeakHistorySecs", [](const OptionsRoot& o) { return double(o.levelPeakHistorySecs); }, 3},
        {"mp3PresetMode", [](const OptionsRoot& o) { return double(o.mp3PresetMode); }, 1},
    };
    for (const OptionsValue& v : values) {
        SCOPED_TRACE(v.attribute);
        EXPECT_NE(v.value(constructed), v.builtIn) << "not a value that shows the file was read";
        EXPECT_EQ(v.value(options), v.builtIn);
    }
    EXPECT_EQ(options.vowelChartProfile, "Steady tone");
    EXPECT_EQ(options.levelMeterUpdateFreq, 10);

    // The default formant node: six enabled filters with their bandwidths, six disabled ones;
    // read as the built-in node and copied into the current one.
    for (const FormantPathNode* node : {options.builtInDefaultFormantNode.get(), options.defaultFormantNode.get()}) {
        ASSERT_EQ(node->filters.size(), 12u);
        EXPECT_EQ(node->filters[0].frequency, 800.0);
        EXPECT_EQ(node->filters[0].bandwidth, 48.0);
        EXPECT_EQ(node->filters[1].bandwidth, 96.0);
        EXPECT_TRUE(node->filters[5].enabled);
        EXPECT_EQ(node->filters[5].frequency, 3500.0);
        EXPECT_FALSE(node->filters[6].enabled);
        EXPECT_EQ(node->filters[11].frequency, 10000.0);
    }

    // Note naming and the engine's frequency scale, snapped to the piano keys around 65..4186 Hz.
    EXPECT_EQ(layer.freq.a1Freq, 440.0);
    EXPECT_EQ(layer.freq.getNotation(), 1);
    EXPECT_EQ(layer.linLog.getScaleMode(), 1);
    EXPECT_EQ(layer.linLog.getRequiredMin(), 65.0);
    EXPECT_EQ(layer.linLog.getRequiredMax(), 4186.0);
    EXPECT_TRUE(layer.linLog.getAdjustPianoKeys());
    EXPECT_NEAR(layer.linLog.getWorkingMin(), 63.807, 0.001); // the key edges to a thousandth of a Hz
    EXPECT_NEAR(layer.linLog.getWorkingMax(), 4508.721, 0.001);

    // Analysis presets.
    const std::vector<std::string> presets = {"Singing - Narrowband", "Voice - Broadband", "Speech",
                                              "Gongs / Singing Bowls"};
    EXPECT_EQ(layer.analyzerPresets.builtInNames, presets);
    EXPECT_EQ(layer.analyzerPresets.schemas.size(), presets.size());
    EXPECT_EQ(layer.analyzerPresets.currentName, "Singing - Narrowband");
    ASSERT_EQ(layer.analyzerPresets.currentSchema, &layer.analyzerPresets.schemas.at("Singing - Narrowband"));
    EXPECT_EQ(layer.analyzerPresets.currentSchema->windowFunction, 8);
    EXPECT_TRUE(layer.analyzerPresets.currentSchema->readOnly);
    EXPECT_EQ(layer.analyzerPresets.schemas.at("Speech").highestFrequency, 400.0);

    // Voice-range charts. The astronomical ones (display mode 2) read as not visible, and the
    // table takes visible charts only.
    EXPECT_EQ(layer.voiceRanges.builtInNames,
              (std::vector<std::string>{"SATB+Overtones by Technique", "SATB", "SATB+Resonances",
                                        "SATB+Resonances+Overtones", "Speaking Voice Ranges", "Standard"}));
    EXPECT_EQ(layer.voiceRanges.currentName, "Standard");
    ASSERT_NE(layer.voiceRanges.currentSchema, nullptr);
    EXPECT_TRUE(layer.voiceRanges.currentSchema->isDefault);
    EXPECT_FALSE(layer.voiceRanges.currentSchema->ranges.empty());

    // Font-and-colour schemes.
    EXPECT_EQ(layer.fontsAndColors.builtInNames,
              (std::vector<std::string>{"Standard", "White Background", "Lumarel Video"}));
    EXPECT_EQ(layer.fontsAndColors.currentName, "Standard");
    EXPECT_NE(layer.fontsAndColors.currentSchema, nullptr);

    // The vowel charts: no record claims their table, so it stays in the document as it is, and
    // each chart reads as a vowel chart.
    EXPECT_TRUE(layer.profile.isIncluded("IPAChartTable"));
    const XmlDocument document = XmlDocument::parse(readFileText(defaultsResource));
    const XmlElement table = document.root().findChild("IPAChartTable");
    EXPECT_EQ(table.findAttribute("current").value(), "de - male");
    std::set<std::string> names;
    std::vector<IPAChartData> charts;
    for (const XmlElement& child : table.childElements()) {
        names.insert(child.findAttribute("name").value());
        charts.emplace_back();
        charts.back().readXML(child);
    }
    ASSERT_EQ(charts.size(), 17u);
    EXPECT_EQ(names.size(), 17u) << "chart names repeat";
    for (std::size_t i = 0; i < charts.size(); ++i) {
        SCOPED_TRACE(i);
        const IPAChartData& chart = charts[i];
        EXPECT_TRUE(chart.readOnly && chart.isDefault);
        EXPECT_FALSE(chart.category.empty());
        EXPECT_LE(chart.vowels.size(), 28u);
        EXPECT_EQ(chart.vowels.empty(), i + 1 == charts.size()) << "only the last chart is empty";
        for (const IPAChartData::Vowel& vowel : chart.vowels) {
            EXPECT_FALSE(vowel.symbol.isEmpty());
            EXPECT_GT(vowel.f1, 0.0f);
            EXPECT_LT(vowel.f1, vowel.f2) << vowel.symbol.toStdString();
        }
    }
    ASSERT_FALSE(charts.front().vowels.empty());
    EXPECT_EQ(charts.front().vowels.front().symbol, QString::fromUtf8("i\u02D0"));
    EXPECT_EQ(charts.front().vowels.front().f2, 2210.0f);
    EXPECT_EQ(charts.back().description, "Empty vowel chart");
}
