// The analysis settings in settings files: the written form and its attribute order, the reading
// rules (transform sizes, enumerations, merge mode) and the built-in defaults fragments with the
// analysis presets.
#include "common/TestMain.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/SchemaTables.h"

#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValues.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <string>
#include <vector>

namespace AnalyzerDataXmlTests {

using Options::AnalyzerData;

const char* const liveFragmentPath = TestEnv::sourcePath("res/defaults-fragments/AnalyzerData.xml");
const char* const tableFragmentPath = TestEnv::sourcePath("res/defaults-fragments/AnalyzerDataTable.xml");

std::string written(AnalyzerData& record)
{
    std::string text;
    record.saveToString(text, false);
    return text;
}

// Reads `<AnalyzerData attributes/>` into the record, in merge mode or not.
void readAttributes(AnalyzerData& record, const std::string& attributes, bool merge = false)
{
    SettingsLoadingScope scope(merge);
    const XmlDocument document = XmlDocument::parse("<AnalyzerData " + attributes + "/>");
    record.readXML(document.root());
}

std::string readFile(const char* path)
{
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
}

// Cuts the text between the settings root's start and end tags: a fragment of the defaults file.
std::string fragmentOf(const XmlDocument& document)
{
    const std::string text = document.toString();
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin>\n";
    const std::string tail = "</Harvelin>";
    EXPECT_TRUE(text.starts_with(head) && text.ends_with(tail)) << text;
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

const char* const defaultAttributes =
    "fundamentalPeriodFactor=\"3.0\" updatesPerSecond=\"11.984\" numPointsPerTransform=\"8192\" "
    "numPointsPerHDTransform=\"8192\" colorMapTop=\"-20.0\" colorMapRange=\"60.0\" normalizedSpectrumRange=\"30.0\" "
    "windowFunction2=\"6\" windowSizeType=\"0\" linkWindowSizes=\"true\" windowSizeTypeHD=\"0\" "
    "updatesPerSecondHD=\"11.984\" fundamentalPeriodFactorHD=\"3.0\" pitchUpdatesPerSecond=\"50.0\" "
    "pitchThreshold=\"0.85\" avgPitchDuration=\"0.2\" freqDisplayDigits=\"0\" ltasDuration=\"0.2\" "
    "ltasTimeResolution=\"10.0\" calculatePeaks=\"false\" lowestFrequency=\"65.0\" highestFrequency=\"1400.0\" "
    "minimumClarity=\"0.5\" minimumIntensity=\"-50.0\" useHighPassFilterBeforePitch=\"false\" "
    "preferHarmonicFundamental=\"true\" vibratoTimeResolution=\"100.0\" resonanceIntensityTop=\"-20.0\" "
    "resonanceIntensityRange=\"150.0\" numSpectrogramPeaks=\"2\" minPeakIntensity=\"-60.0\" "
    "minPeakFrequency=\"50.0\" maxPeakFrequency=\"5000.0\" useSmoothedCurvesForPeaks=\"false\" "
    "dynamicSmoothingRadius=\"false\" smoothedCurveRadiusPercent=\"100.0\" smoothedCurveRadiusHz=\"100.0\"";

TEST(AnalyzerDataXml, DefaultsAreWrittenInTheirOrderAfterTheSchemaPart)
{
    AnalyzerData data;
    EXPECT_EQ(written(data), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AnalyzerData ") +
                                 defaultAttributes + "/>");

    data.category = "Presets";
    data.readOnly = true;
    const std::string text = written(data);
    EXPECT_NE(text.find("<AnalyzerData category=\"Presets\" readOnly=\"true\" fundamentalPeriodFactor=\"3.0\" "),
              std::string::npos)
        << text;
}

TEST(AnalyzerDataXml, ChangedRecordReadsBackUnchanged)
{
    AnalyzerData data;
    data.description = "Mine";
    data.setWindowSizeType(1);
    data.hdCalculator.mode = 2;
    data.value = 25.5;
    data.factor = 2.0;
    data.hdCalculator.value = 300.0;
    data.hdCalculator.factor = 4.0;
    data.setNumPointsPerHDTransform(2048);
    data.setNumPointsPerTransform(1024);
    data.linkWindowSizes = false;
    data.colorMapTop = -33.5;
    data.windowFunction = 11;
    data.pitchThreshold = 0.7;
    data.freqDisplayDigits = 2;
    data.calculatePeaks = true;
    data.preferHarmonicFundamental = false;
    data.numSpectrogramPeaks = 4;
    data.useSmoothedCurvesForPeaks = true;
    data.dynamicSmoothingRadius = true;
    data.smoothedCurveRadiusHz = 33.0;
    const std::string text = written(data);

    AnalyzerData again;
    ASSERT_TRUE(again.loadFromString(text.c_str()));
    EXPECT_EQ(written(again), text);
    EXPECT_TRUE(again == data);
    EXPECT_EQ(again.hdCalculator.mode, 2);
    EXPECT_EQ(again.mode, 1);
    EXPECT_EQ(again.getNumPointsPerHDTransform(), 2048);
}

// Transform sizes from a file pass the size rules before anything can be allocated from them.
TEST(AnalyzerDataXml, TransformSizesAreClampedWhenRead)
{
    struct Case
    {
        const char* attributes;
        int points;
        int hdPoints;
    };
    const Case cases[] = {
        {"numPointsPerTransform=\"100\" numPointsPerHDTransform=\"100\"", 256, 256},
        {"numPointsPerTransform=\"20000\" numPointsPerHDTransform=\"131072\"", 8192, 8192},
        {"", 1024, 8192}, // absent: 1024 and 32768 before the clamp
        {"numPointsPerTransform=\"\" numPointsPerHDTransform=\"\"", 1024, 8192},
        {"numPointsPerTransform=\"3000\" numPointsPerHDTransform=\"600\"", 4096, 1024},
        {"numPointsPerTransform=\"-4096\" numPointsPerHDTransform=\"junk\"", 256, 256},
        {"numPointsPerTransform=\"4096\" numPointsPerHDTransform=\"512\"", 4096, 512},
        {"numPointsPerTransform=\"99999999999\"", 8192, 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        AnalyzerData data;
        readAttributes(data, c.attributes);
        EXPECT_EQ(data.getNumPointsPerTransform(), c.points);
        EXPECT_EQ(data.getNumPointsPerHDTransform(), c.hdPoints);
        // The sizes hold in merge mode too, where an absent count still starts from 1024.
        AnalyzerData merged;
        readAttributes(merged, c.attributes, true);
        EXPECT_EQ(merged.getNumPointsPerTransform(), c.points);
    }
}

TEST(AnalyzerDataXml, WindowFunctionAndWindowSizeTypesFallBackWhenOutOfRange)
{
    struct Case
    {
        const char* attributes;
        bool merge;
        int windowFunction;
        int mode;
        int hdMode;
    };
    // The record starts with window function 3 and modes 1 / 1.
    const Case cases[] = {
        {"windowFunction2=\"11\" windowSizeType=\"2\" windowSizeTypeHD=\"2\"", false, 11, 2, 2},
        {"windowFunction2=\"0\" windowSizeType=\"0\" windowSizeTypeHD=\"0\"", false, 0, 0, 0},
        {"windowFunction2=\"12\" windowSizeType=\"3\" windowSizeTypeHD=\"5\"", false, 6, 0, 0},
        {"windowFunction2=\"-1\" windowSizeType=\"-1\"", false, 6, 0, 0},
        {"windowFunction2=\"\" windowSizeType=\"\" windowSizeTypeHD=\"\"", true, 6, 0, 0},
        {"windowFunction2=\"8x\"", false, 8, 0, 0}, // leading number, as atoi
        {"", false, 6, 0, 0},
        {"", true, 3, 1, 1}, // merge mode keeps absent values
        {"windowSizeType=\"1\" useMaximumFreqResolution=\"true\"", false, 6, 2, 0},
        {"useMaximumFreqResolution=\"true\"", true, 3, 2, 1},
        {"windowSizeType=\"1\" useMaximumFreqResolution=\"True\"", false, 6, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attributes << (c.merge ? " (merge)" : ""));
        AnalyzerData data;
        data.windowFunction = 3;
        data.setWindowSizeType(1);
        readAttributes(data, c.attributes, c.merge);
        EXPECT_EQ(data.windowFunction, c.windowFunction);
        EXPECT_EQ(data.mode, c.mode);
        EXPECT_EQ(data.hdCalculator.mode, c.hdMode);
    }
}

TEST(AnalyzerDataXml, MergeModeLaysTheFileOverTheValuesAndDefaultsModeResetsFirst)
{
    AnalyzerData data;
    data.colorMapTop = -10.0;
    data.pitchThreshold = 0.6;
    data.hdCalculator.value = 200.0;
    data.useHighPassFilterBeforePitch = true;
    data.description = "kept";
    readAttributes(data, "colorMapRange=\"80.0\" useHighPassFilterBeforePitch=\"true\"", true);
    EXPECT_DOUBLE_EQ(data.colorMapTop, -10.0);
    EXPECT_DOUBLE_EQ(data.colorMapRange, 80.0);
    EXPECT_DOUBLE_EQ(data.pitchThreshold, 0.6);
    EXPECT_DOUBLE_EQ(data.hdCalculator.value, 200.0);
    EXPECT_FALSE(data.useHighPassFilterBeforePitch); // written, never read
    EXPECT_EQ(data.description, "kept");

    readAttributes(data, "colorMapRange=\"80.0\" pitchThreshold=\"\"");
    EXPECT_DOUBLE_EQ(data.colorMapTop, -20.0);
    EXPECT_DOUBLE_EQ(data.colorMapRange, 80.0);
    EXPECT_DOUBLE_EQ(data.pitchThreshold, 0.85);
    EXPECT_DOUBLE_EQ(data.hdCalculator.value, 11.984);

    // Doubles are taken as they stand; the window size still stays within its cap.
    readAttributes(data, "updatesPerSecond=\"0\" colorMapTop=\"40\" pitchUpdatesPerSecond=\"-3\"");
    EXPECT_DOUBLE_EQ(data.value, 0.0);
    EXPECT_DOUBLE_EQ(data.colorMapTop, 40.0);
    EXPECT_EQ(data.getNumPointsPerTransform(44100, false), 1024);
    EXPECT_EQ(data.getPitchBlockSize(44100), 16384);
}

// ---- built-in defaults ----

AnalyzerData liveDefaults()
{
    AnalyzerData data;
    data.value = 12.0;
    data.setNumPointsPerTransform(8192);
    data.colorMapTop = -20.0;
    data.colorMapRange = 60.0;
    return data;
}

struct Preset
{
    const char* name;
    const char* description;
    std::function<void(AnalyzerData&)> differences;
};

void singingNarrowband(AnalyzerData& d)
{
    d.value = 12.0;
    d.windowFunction = 8;
    d.avgPitchDuration = 0.5;
    d.minimumClarity = 0.25;
}

const std::vector<Preset>& presets()
{
    static const std::vector<Preset> list = {
        {"Singing - Narrowband", "Analyze the singing voice with a narrowband spectrum to show the harmonics",
         singingNarrowband},
        {"Voice - Broadband",
         "Broadband spectrum with very high temporal resolution that emphasizes glottal cycles and formants",
         [](AnalyzerData& d) {
             singingNarrowband(d);
             d.value = 300.0;
         }},
        {"Speech", "High clarity threshold for analyzing speech",
         [](AnalyzerData& d) {
             singingNarrowband(d);
             d.highestFrequency = 400.0;
             d.minimumClarity = 0.85;
             d.minimumIntensity = -25.0;
         }},
        {"Gongs / Singing Bowls", "Analyze non-harmonic sounds with highest frequency accuracy (Ultra-Narrowband)",
         [](AnalyzerData& d) {
             d.mode = 2; // the normal calculator only, as an old "useMaximumFreqResolution" gave it
             d.value = 12.0;
             d.windowFunction = 9;
             d.avgPitchDuration = 0.5;
             d.lowestFrequency = 50.0;
             d.preferHarmonicFundamental = false;
         }},
    };
    return list;
}

AnalyzerData builtInPreset(const Preset& preset)
{
    AnalyzerData data;
    data.category = "Presets";
    data.description = preset.description;
    data.readOnly = true;
    data.isDefault = true;
    preset.differences(data);
    return data;
}

TEST(AnalyzerDataDefaultsFragment, LiveRecordIsTheConstructorDefaultsWithTheBuiltInRate)
{
    AnalyzerData expected = liveDefaults();
    XmlDocument document("Harvelin");
    expected.writeXML(document.root().appendChild(expected.getElementName()));
    const std::string fragment = readFile(liveFragmentPath);
    EXPECT_EQ(fragment, fragmentOf(document));

    // Read as the built-in defaults are: the record becomes exactly the expected one.
    AnalyzerData live;
    live.setNumPointsPerTransform(256);
    live.pitchThreshold = 0.1;
    {
        SettingsLoadingScope scope(false);
        const std::string text = "<Harvelin releaseVersion=\"2\">\n" + fragment + "</Harvelin>";
        ASSERT_TRUE(live.loadFromString(text.c_str(), "AnalyzerData"));
    }
    EXPECT_EQ(written(live), written(expected));
    EXPECT_EQ(live.getNumPointsPerTransform(44100, false), 3676);
}

TEST(AnalyzerDataDefaultsFragment, PresetTableHoldsTheFourReadOnlyPresets)
{
    AnalyzerDataSchemaManager writer;
    XmlDocument document("Harvelin");
    XmlElement tableElement = document.root().appendChild(AnalyzerData::tableElementName);
    setXmlString(tableElement, "current", "Singing - Narrowband");
    for (const Preset& preset : presets())
        writer.writeNamedSchema(tableElement, preset.name, builtInPreset(preset));
    const std::string fragment = readFile(tableFragmentPath);
    EXPECT_EQ(fragment, fragmentOf(document));

    AnalyzerDataSchemaManager table;
    {
        SettingsLoadingScope scope(false);
        const std::string text = "<Harvelin releaseVersion=\"2\">\n" + fragment + "</Harvelin>";
        ASSERT_TRUE(table.loadFromString(text.c_str(), AnalyzerData::tableElementName));
    }
    ASSERT_EQ(table.schemas.size(), presets().size());
    EXPECT_EQ(table.currentName, "Singing - Narrowband");
    ASSERT_NE(table.currentSchema, nullptr);
    EXPECT_EQ(table.currentSchema, &table.schemas.at("Singing - Narrowband"));
    for (const Preset& preset : presets()) {
        SCOPED_TRACE(preset.name);
        ASSERT_EQ(table.schemas.count(preset.name), 1u);
        AnalyzerData& loaded = table.schemas.at(preset.name);
        AnalyzerData expected = builtInPreset(preset);
        EXPECT_EQ(written(loaded), written(expected));
        EXPECT_EQ(loaded.categorySource, "Presets");
        EXPECT_EQ(loaded.descriptionSource, preset.description);
        EXPECT_EQ(loaded.getNumPointsPerTransform(), 8192);
    }
    EXPECT_EQ(table.schemas.at("Gongs / Singing Bowls").hdCalculator.mode, 0);
    EXPECT_EQ(table.schemas.at("Gongs / Singing Bowls").getNumPointsPerTransform(48000, false), 8192);
    EXPECT_EQ(table.schemas.at("Voice - Broadband").getNumPointsPerTransform(48000, false), 160);

    // Built-in presets never reach the user's file.
    std::string userText;
    table.saveToString(userText, false);
    EXPECT_EQ(userText, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<AnalyzerDataTable current=\"Singing - Narrowband\"/>");
}

} // namespace AnalyzerDataXmlTests
