// The options root's "Options" element: the byte-exact written form, the built-in defaults
// fragment, every clamp and enum rule of the reader, absent attributes in merge mode, and safe mode.
#include "common/TestMain.h"
#include "Engine/settings/SkarnelOptions.h"

#include "Engine/generator/FormantPathNode.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "core/SettingsLoadingFlag.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace SkarnelOptionsXmlTestHelpers {

const char* const fragmentPath = TestEnv::sourcePath("res/defaults-fragments/Options.xml");

// The attributes of a freshly built root, in the order in which they must be written.
const char* const defaultAttributes =
    R"(analyzerDisplayMode="2" drawAmbitus="true" drawTransparentSliders="false" sliderTransparencyValue="80" )"
    R"(ambitusViewTransparency="80" snapMode="2" remoteControlSingleSlider="false" pianoSetsActiveSlider="true" )"
    R"(drawTempered="true" frequencyBackgroundLineType="0" frequencyBackgroundLineSpacing="1000.0" )"
    R"(drawDecibelLines="10.0" minSelectionSizePx="3" toolbarIconSize="2" toolbarsFloatable="false" )"
    R"(showContextMenuTitles="true" showSpectrogramOrientation="false" showTouchGestureHelp="true" )"
    R"(enableDirectionalPinch="true" pinchSensitivityPercent="100" enableSoundGeneratorTransparency="false" )"
    R"(soundGeneratorTransparency="50" soundGeneratorScaleFactor="0.77" loopSelection="true" loopEntireFile="true" )"
    R"(startPlaybackOnGenerate="true" fadeInOutTimeMs2="50" playbackSpeed="1.0" lastCustomPlaybackSpeed="1.0" )"
    R"(useTimeStretchPlayback="true" disableSleepWhileRecording="true" initialTimeRangeSeconds="10" )"
    R"(fixedTimelineRangeSeconds="0.0" initialNumSliders="0" playSlidersInStereo="true" )"
    R"(useCurrentPeakAsColorMapTop="true" showOscilloscopeWhileRecording="true" scrollType="0" lastOptionsPage="0" )"
    R"(optionsPageExpansion="0" activeRecordingSettingsTab="0" activeNavigationSettingsTab="0" )"
    R"(activeColorSchemeTab="0" activeAnalyzerViewTab="0" activeToneGeneratorTab="0" activeAnalysisViewTab="0" )"
    R"(analysisViewUpdatesPerSecond="10" analysisViewShowFullSpectrumRange="0" iconTheme="2" )"
    R"(expandEditMarkerPanel="false" logLevel2="3" measurePerformance="false" hideKeysThatDontFit="1" )"
    R"(reopenLastSession="true" autoShowVideoOnRecord="true" videoHardwareDecoding="true" )"
    R"(numCachedConvertedFiles="25" enableLevelMeter="true" levelMeterRange="48" levelMeterUpdateFreq="10" )"
    R"(levelPeakHistorySecs="2" maxAmplitude="1.0" normalizeToDB="-0.5" normalizeStereoSeparately="false" )"
    R"(dbFloor="-60.0" dbRange="55.0" showAdvancedAnalyzerSettings="false" showAdvancedRecordingSettings="false" )"
    R"(lockSelection2="false" enableHoverCursor="false" enableHoverSpectrum="false" syncLTASwithSelection="false" )"
    R"(showFrequencyCursor="true" showPlaybackCursor="true" showTimeCursor="true" showTimeRangeCrosshair="false" )"
    R"(showIntensityCursor="true" autoCheckUpdates="true" useVideo="false" numUndoSteps="50" defaultFileFormat="1" )"
    R"(mp3PresetMode="2" oggQuality="0.6" midiExport="1" midiExportRoundToPianoNotes="false" )"
    R"(showExportedFilesInExplorer="true" insertSilenceLength="10.0" insertSilenceAfterTake="0.5" )"
    R"(clearRecordingTimeS="0" autoStartRecording="false" closeFilesWithoutConfirmation="false" )"
    R"(autoPasteWeblinks="false" defaultRecordingFolder="" lameDllPath="" vowelChartF1Min="200.0" )"
    R"(vowelChartF1Max="1200.0" vowelChartF2Min="400.0" vowelChartF2Max="3000.0" vowelChartIsLog="true" )"
    R"(vowelChartLockAspectRatio="false" vowelChartControlRulers="true" vowelChartControlFilters="false" )"
    R"(vowelChartShowResonanceMatrix="true" vowelChartHarmonicVowels="false" vowelChartShowNoteNames="true" )"
    R"(vowelChartPlayVowels="true" vowelChartShowControlPanel="true" vowelChartPlayFundamental="75.0" )"
    R"(vowelChartProfile="" syncRulersAcrossWindows="false" playSignalWhileRecording="false" )"
    R"(signalFrequency="15.0" signalPhaseRatio="0.5" frequencyFilterSize="4096" filterListContent="7")";

std::string written(Options::SkarnelOptions& options)
{
    std::string text;
    options.saveToString(text, false);
    return text;
}

void read(Options::SkarnelOptions& options, const std::string& attributes)
{
    ASSERT_TRUE(options.loadFromString(("<Options " + attributes + "/>").c_str()));
}

// A value other than the default for every attribute (the enums inside their ranges).
const char* const changedAttributes =
    R"(analyzerDisplayMode="1" drawAmbitus="false" drawTransparentSliders="true" sliderTransparencyValue="11" )"
    R"(ambitusViewTransparency="12" snapMode="3" remoteControlSingleSlider="true" pianoSetsActiveSlider="false" )"
    R"(drawTempered="false" frequencyBackgroundLineType="2" frequencyBackgroundLineSpacing="500.5" )"
    R"(drawDecibelLines="6.0" minSelectionSizePx="7" toolbarIconSize="4" toolbarsFloatable="true" )"
    R"(showContextMenuTitles="false" showSpectrogramOrientation="true" showTouchGestureHelp="false" )"
    R"(enableDirectionalPinch="false" pinchSensitivityPercent="150" enableSoundGeneratorTransparency="true" )"
    R"(soundGeneratorTransparency="20" soundGeneratorScaleFactor="0.5" loopSelection="false" loopEntireFile="false" )"
    R"(startPlaybackOnGenerate="false" fadeInOutTimeMs2="120" playbackSpeed="1.5" lastCustomPlaybackSpeed="0.75" )"
    R"(useTimeStretchPlayback="false" disableSleepWhileRecording="false" initialTimeRangeSeconds="30" )"
    R"(fixedTimelineRangeSeconds="90.0" initialNumSliders="4" playSlidersInStereo="false" )"
    R"(useCurrentPeakAsColorMapTop="false" showOscilloscopeWhileRecording="false" scrollType="1" lastOptionsPage="3" )"
    R"(optionsPageExpansion="9" activeRecordingSettingsTab="1" activeNavigationSettingsTab="2" )"
    R"(activeColorSchemeTab="3" activeAnalyzerViewTab="4" activeToneGeneratorTab="5" activeAnalysisViewTab="6" )"
    R"(analysisViewUpdatesPerSecond="20" analysisViewShowFullSpectrumRange="1" iconTheme="1" )"
    R"(expandEditMarkerPanel="true" logLevel2="6" measurePerformance="true" hideKeysThatDontFit="0" )"
    R"(reopenLastSession="false" autoShowVideoOnRecord="false" videoHardwareDecoding="false" )"
    R"(numCachedConvertedFiles="10" enableLevelMeter="false" levelMeterRange="30" levelMeterUpdateFreq="5" )"
    R"(levelPeakHistorySecs="3" maxAmplitude="0.5" normalizeToDB="-3.0" normalizeStereoSeparately="true" )"
    R"(dbFloor="-70.0" dbRange="40.0" showAdvancedAnalyzerSettings="true" showAdvancedRecordingSettings="true" )"
    R"(lockSelection2="true" enableHoverCursor="true" enableHoverSpectrum="true" syncLTASwithSelection="true" )"
    R"(showFrequencyCursor="false" showPlaybackCursor="false" showTimeCursor="false" showTimeRangeCrosshair="true" )"
    R"(showIntensityCursor="false" autoCheckUpdates="false" useVideo="true" numUndoSteps="20" defaultFileFormat="3" )"
    R"(mp3PresetMode="0" oggQuality="0.3" midiExport="0" midiExportRoundToPianoNotes="true" )"
    R"(showExportedFilesInExplorer="false" insertSilenceLength="2.5" insertSilenceAfterTake="0.0" )"
    R"(clearRecordingTimeS="600" autoStartRecording="true" closeFilesWithoutConfirmation="true" )"
    R"(autoPasteWeblinks="true" defaultRecordingFolder="/home/sängerin/Aufnahmen" lameDllPath="/opt/lame.so" )"
    R"(vowelChartF1Min="150.0" vowelChartF1Max="1100.0" vowelChartF2Min="500.0" vowelChartF2Max="2800.0" )"
    R"(vowelChartIsLog="false" vowelChartLockAspectRatio="true" vowelChartControlRulers="false" )"
    R"(vowelChartControlFilters="true" vowelChartShowResonanceMatrix="false" vowelChartHarmonicVowels="true" )"
    R"(vowelChartShowNoteNames="false" vowelChartPlayVowels="false" vowelChartShowControlPanel="false" )"
    R"(vowelChartPlayFundamental="110.0" vowelChartProfile="Whisper &amp; &quot;breath&quot;" )"
    R"(syncRulersAcrossWindows="true" playSignalWhileRecording="true" signalFrequency="20.0" )"
    R"(signalPhaseRatio="0.25" frequencyFilterSize="1024" filterListContent="3")";


TEST(SkarnelOptionsXml, DefaultsAreWrittenInAttributeOrder)
{
    Options::SkarnelOptions options;
    EXPECT_EQ(written(options), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Options ") + defaultAttributes
                                    + ">\n  <DefaultFormantNode timeFraction=\"0.0\" smoothness=\"20.0\" duration=\"0.0\" "
                                      "color=\"0\"/>\n</Options>");
}

TEST(SkarnelOptionsXml, EveryAttributeRoundTrips)
{
    // Each attribute is read into its own field and written back unchanged, in the writer's order.
    Options::SkarnelOptions options;
    read(options, changedAttributes);
    Options::SkarnelOptions copy;
    ASSERT_TRUE(copy.loadFromString(written(options).c_str()));
    const std::string text = written(copy);
    EXPECT_EQ(text.substr(0, text.find("\n  <DefaultFormantNode")),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Options ") + changedAttributes + ">");
    EXPECT_EQ(copy.defaultRecordingFolder, QStringLiteral("/home/sängerin/Aufnahmen"));
    EXPECT_EQ(copy.vowelChartProfile, "Whisper & \"breath\"");
}

TEST(SkarnelOptionsXml, ReaderClampsAndEnumRules)
{
    struct Case {
        const char* attributes;
        const char* field;
        int expected;
    };
    auto fieldOf = [](const Options::SkarnelOptions& o, const std::string& field) -> int {
        if (field == "analyzerDisplayMode") return static_cast<int>(o.analyzerDisplayMode);
        if (field == "snapMode") return o.snapMode;
        if (field == "frequencyBackgroundLineType") return o.frequencyBackgroundLineType;
        if (field == "scrollType") return o.scrollType;
        if (field == "iconTheme") return o.iconTheme;
        if (field == "logLevel2") return o.logLevel2;
        if (field == "defaultFileFormat") return o.defaultFileFormat;
        if (field == "mp3PresetMode") return o.mp3PresetMode;
        if (field == "midiExport") return o.midiExport;
        if (field == "levelMeterUpdateFreq") return o.levelMeterUpdateFreq;
        if (field == "initialTimeRangeSeconds") return o.initialTimeRangeSeconds;
        if (field == "numUndoSteps") return o.numUndoSteps;
        if (field == "initialNumSliders") return o.initialNumSliders;
        if (field == "numCachedConvertedFiles") return o.numCachedConvertedFiles;
        if (field == "levelPeakHistorySecs") return o.levelPeakHistorySecs;
        if (field == "fadeInOutTimeMs2") return o.fadeInOutTimeMs2;
        if (field == "frequencyFilterSize") return o.frequencyFilterSize;
        ADD_FAILURE() << "unknown field " << field;
        return -99;
    };
    // A full load (not merge mode): absent enums take their "absent" values, present ones are kept
    // in range or replaced by the fallback; an empty enum value counts as out of range.
    const Case cases[] = {
        {R"(analyzerDisplayMode="0")", "analyzerDisplayMode", 2},
        {R"(analyzerDisplayMode="1")", "analyzerDisplayMode", 1},
        {R"(analyzerDisplayMode="3")", "analyzerDisplayMode", 3},
        {R"(analyzerDisplayMode="4")", "analyzerDisplayMode", 2},
        {R"(analyzerDisplayMode="-1")", "analyzerDisplayMode", 2},
        {R"(analyzerDisplayMode="")", "analyzerDisplayMode", 2},
        {R"(snapMode="3")", "snapMode", 3},
        {R"(snapMode="4")", "snapMode", 2},
        {R"(snapMode="-1")", "snapMode", 2},
        {R"(frequencyBackgroundLineType="2")", "frequencyBackgroundLineType", 2},
        {R"(frequencyBackgroundLineType="3")", "frequencyBackgroundLineType", 0},
        {R"(scrollType="1")", "scrollType", 1},
        {R"(scrollType="2")", "scrollType", 0},
        {R"(iconTheme="0")", "iconTheme", 0},
        {R"(iconTheme="1")", "iconTheme", 1},
        {R"(iconTheme="5")", "iconTheme", 2},
        {R"()", "iconTheme", 2},
        {R"(logLevel2="7")", "logLevel2", 7},
        {R"(logLevel2="9")", "logLevel2", 3},
        {R"(logLevel2="")", "logLevel2", 3},
        // The old "logLevel" had another meaning and is not read.
        {R"(logLevel="6")", "logLevel2", 3},
        {R"(defaultFileFormat="4")", "defaultFileFormat", 4},
        {R"(defaultFileFormat="5")", "defaultFileFormat", 1},
        {R"(mp3PresetMode="0")", "mp3PresetMode", 0},
        {R"(mp3PresetMode="5")", "mp3PresetMode", 3},
        {R"()", "mp3PresetMode", 3},
        {R"(midiExport="5")", "midiExport", 1},
        {R"(midiExport="-2")", "midiExport", 1},
        {R"(midiExport="0")", "midiExport", 0},
        {R"(midiExport="")", "midiExport", 0},
        {R"()", "midiExport", 1},
        {R"(levelMeterUpdateFreq="30")", "levelMeterUpdateFreq", 10},
        {R"(levelMeterUpdateFreq="0")", "levelMeterUpdateFreq", 1},
        {R"(levelMeterUpdateFreq="4")", "levelMeterUpdateFreq", 4},
        {R"(initialTimeRangeSeconds="0")", "initialTimeRangeSeconds", 1},
        {R"(initialTimeRangeSeconds="-5")", "initialTimeRangeSeconds", 1},
        {R"(initialTimeRangeSeconds="600")", "initialTimeRangeSeconds", 600},
        // Values that size buffers are kept within bounds.
        {R"(numUndoSteps="0")", "numUndoSteps", 1},
        {R"(numUndoSteps="-100")", "numUndoSteps", 1},
        {R"(numUndoSteps="500")", "numUndoSteps", 500},
        {R"(initialNumSliders="-3")", "initialNumSliders", 0},
        {R"(initialNumSliders="1000000")", "initialNumSliders", 12},
        {R"(numCachedConvertedFiles="-1")", "numCachedConvertedFiles", 0},
        {R"(numCachedConvertedFiles="4000")", "numCachedConvertedFiles", 25},
        {R"(levelPeakHistorySecs="0")", "levelPeakHistorySecs", 1},
        {R"(levelPeakHistorySecs="86400")", "levelPeakHistorySecs", 60},
        {R"(fadeInOutTimeMs2="-10")", "fadeInOutTimeMs2", 0},
        {R"(fadeInOutTimeMs2="2000000000")", "fadeInOutTimeMs2", 500},
        {R"(frequencyFilterSize="3000")", "frequencyFilterSize", 4096},
        {R"(frequencyFilterSize="4096")", "frequencyFilterSize", 4096},
        {R"(frequencyFilterSize="0")", "frequencyFilterSize", 1},
        {R"(frequencyFilterSize="-4096")", "frequencyFilterSize", 1},
        {R"(frequencyFilterSize="2000000000")", "frequencyFilterSize", 1 << 30},
    };
    for (const Case& c : cases) {
        Options::SkarnelOptions options;
        read(options, c.attributes);
        EXPECT_EQ(fieldOf(options, c.field), c.expected) << c.attributes;
    }
}

TEST(SkarnelOptionsXml, EmptyDisplayModeIsRepairedWithSpectrogramContent)
{
    // Mode 0 shows no pane: it becomes 2 and the spectrogram pane gets content when it has none.
    Options::SkarnelOptions options;
    read(options, R"(analyzerDisplayMode="0")");
    EXPECT_EQ(options.analyzerDisplayMode, 2u);
    EXPECT_TRUE(options.analyzerDisplayType->displaySpectrogram);

    options.analyzerDisplayType->displaySpectrogram = false;
    options.analyzerDisplayType->displayPitch = 1;
    read(options, R"(analyzerDisplayMode="0")");
    EXPECT_TRUE(options.analyzerDisplayType->displaySpectrogram);

    options.analyzerDisplayType->displaySpectrogram = false;
    options.analyzerDisplayType->displayPitch = 2;
    read(options, R"(analyzerDisplayMode="0")");
    EXPECT_FALSE(options.analyzerDisplayType->displaySpectrogram) << "the pitch already fills the pane";
}

TEST(SkarnelOptionsXml, MergeModeKeepsEveryValueOfAnAbsentAttribute)
{
    Options::SkarnelOptions options;
    read(options, changedAttributes);
    const std::string before = written(options);
    {
        SettingsLoadingScope merge;
        read(options, "");
    }
    EXPECT_EQ(written(options), before);
}

TEST(SkarnelOptionsXml, FullLoadResetsAbsentAttributesButKeepsTheTwoPaths)
{
    Options::SkarnelOptions options;
    read(options, changedAttributes);
    read(options, "");

    Options::SkarnelOptions fresh;
    fresh.lameDllPath = "/opt/lame.so";
    fresh.vowelChartProfile = "Whisper & \"breath\"";
    fresh.mp3PresetMode = 3; // an absent mp3PresetMode reads 3, not the constructor's 2
    EXPECT_EQ(written(options), written(fresh));
    EXPECT_TRUE(options.defaultRecordingFolder.isEmpty());
}

TEST(SkarnelOptionsXml, EmptyPlainValuesLeaveTheField)
{
    Options::SkarnelOptions options;
    SettingsLoadingScope merge;
    options.numUndoSteps = 7;
    options.dbFloor = -80.0;
    options.drawAmbitus = false;
    options.lameDllPath = "/opt/lame.so";
    read(options, R"(numUndoSteps="" dbFloor="" drawAmbitus="" lameDllPath="" mp3PresetMode="")");
    EXPECT_EQ(options.numUndoSteps, 7);
    EXPECT_EQ(options.dbFloor, -80.0);
    EXPECT_FALSE(options.drawAmbitus);
    EXPECT_EQ(options.lameDllPath, "/opt/lame.so");
    EXPECT_EQ(options.mp3PresetMode, 3) << "an empty enum value takes the fallback";
}

TEST(SkarnelOptionsXml, MergeModeKeepsAbsentEnumsAndFlag)
{
    Options::SkarnelOptions options;
    options.mp3PresetMode = 2;
    options.midiExport = 0;
    options.iconTheme = 0;
    SettingsLoadingScope merge;
    read(options, "");
    EXPECT_EQ(options.mp3PresetMode, 2);
    EXPECT_EQ(options.midiExport, 0);
    EXPECT_EQ(options.iconTheme, 0);
}

TEST(SkarnelOptionsXml, SafeModeForcesItsSixOptionsOff)
{
    const char* const six[] = {"reopenLastSession", "autoShowVideoOnRecord", "videoHardwareDecoding",
                               "enableLevelMeter", "autoCheckUpdates", "autoStartRecording"};
    auto allOff = [](const Options::SkarnelOptions& o) {
        return !o.reopenLastSession && !o.autoShowVideoOnRecord && !o.videoHardwareDecoding && !o.enableLevelMeter
            && !o.autoCheckUpdates && !o.autoStartRecording;
    };
    Options::SkarnelOptions options;
    options.setSafeMode(true);
    EXPECT_TRUE(allOff(options)) << "on switching safe mode on";

    for (const char* name : six) {
        options.setDefaults(true);
        EXPECT_TRUE(allOff(options)) << "after defaults";
        read(options, std::string(name) + R"(="true")");
        EXPECT_TRUE(allOff(options)) << "after a full load of " << name;
        SettingsLoadingScope merge;
        read(options, std::string(name) + R"(="true")");
        EXPECT_TRUE(allOff(options)) << "after a merge of " << name;
    }

    options.setSafeMode(false);
    read(options, R"(reopenLastSession="true" autoStartRecording="true")");
    EXPECT_TRUE(options.reopenLastSession);
    EXPECT_TRUE(options.autoStartRecording);
    EXPECT_TRUE(options.enableLevelMeter) << "a full load outside safe mode gives the defaults back";
}

TEST(SkarnelOptionsXml, DefaultFormantNodeFullLoadSetsTheBuiltInNode)
{
    const char* const text =
        R"(<Options><DefaultFormantNode timeFraction="0.0" smoothness="20.0" color="255"><Filters>)"
        R"(<Filter enabled="false" frequency="5000.0" bandwidth="100.0"/>)"
        R"(<Filter enabled="true" frequency="1200.0" bandwidth="96.0"/>)"
        R"(<Filter enabled="true" frequency="800.0" bandwidth="48.0" gain="2.0" intensity="-6.5"/>)"
        R"(</Filters></DefaultFormantNode></Options>)";
    Options::SkarnelOptions options;
    ASSERT_TRUE(options.loadFromString(text));
    const FormantPathNode& node = *options.builtInDefaultFormantNode;
    ASSERT_EQ(node.filters.size(), 3u);
    // Enabled filters first, each group by ascending frequency.
    EXPECT_EQ(node.filters[0].frequency, 800.0);
    EXPECT_EQ(node.filters[0].gain, 2.0);
    EXPECT_TRUE(node.filters[0].hasIntensity);
    EXPECT_EQ(node.filters[1].frequency, 1200.0);
    EXPECT_EQ(node.filters[1].gain, 1.0);
    EXPECT_FALSE(node.filters[1].hasIntensity);
    EXPECT_EQ(node.filters[2].frequency, 5000.0);
    EXPECT_EQ(node.color, 255u);
    EXPECT_EQ(options.defaultFormantNode->filters.size(), 3u);

    // In merge mode only the current node changes; the built-in one stays for resetDefaultFormantNode.
    {
        SettingsLoadingScope merge;
        ASSERT_TRUE(options.loadFromString(
            R"(<Options><DefaultFormantNode><Filters><Filter enabled="true" frequency="300.0"/></Filters></DefaultFormantNode></Options>)"));
    }
    ASSERT_EQ(options.defaultFormantNode->filters.size(), 1u);
    EXPECT_EQ(options.builtInDefaultFormantNode->filters.size(), 3u);
    options.resetDefaultFormantNode();
    EXPECT_EQ(options.defaultFormantNode->filters.size(), 3u);

    // A node element without children changes nothing.
    ASSERT_TRUE(options.loadFromString(R"(<Options><DefaultFormantNode smoothness="99.0"/></Options>)"));
    EXPECT_EQ(options.defaultFormantNode->smoothness, 20.0);
}

TEST(SkarnelOptionsXml, FormantNodeWritesIntensityAndLipDiameterOnlyWhenSet)
{
    FormantPathNode node;
    node.lipdiameter = 1.5;
    node.color = 0xff8000;
    Options::FilterParam plain;
    plain.enabled = true;
    plain.frequency = 500.0;
    Options::FilterParam levelled = plain;
    levelled.hasIntensity = true;
    levelled.intensity = -12.0;
    node.filters = {plain, levelled};
    Options::SkarnelOptions options;
    options.setDefaultFormantNode(node);
    const std::string text = written(options);
    EXPECT_NE(text.find("\n  <DefaultFormantNode timeFraction=\"0.0\" smoothness=\"20.0\" duration=\"0.0\" "
                        "color=\"16744448\" lipdiameter=\"1.5\">\n    <Filters>\n"
                        "      <Filter enabled=\"true\" frequency=\"500.0\" bandwidth=\"50.0\" gain=\"1.0\"/>\n"
                        "      <Filter enabled=\"true\" frequency=\"500.0\" bandwidth=\"50.0\" gain=\"1.0\" intensity=\"-12.0\"/>\n"
                        "    </Filters>\n  </DefaultFormantNode>\n</Options>"),
              std::string::npos)
        << text;
}

TEST(SkarnelOptionsXml, BuiltInDefaultsFragmentIsTheWrittenBuiltInRoot)
{
    // The built-in file's values where they differ from the defaults.
    Options::SkarnelOptions options;
    options.analyzerDisplayMode = 3;
    options.sliderTransparencyValue = 42;
    options.minSelectionSizePx = 5;
    options.useCurrentPeakAsColorMapTop = false;
    options.optionsPageExpansion = 9;
    options.mp3PresetMode = 1;
    options.levelMeterRange = 30;
    options.setLevelMeterUpdateFreq(30);
    options.levelPeakHistorySecs = 3;
    options.vowelChartProfile = "Steady tone";
    FormantPathNode node;
    const double filters[][3] = {{800, 48, 1},   {1200, 96, 1},   {2500, 100, 1}, {2700, 100, 1},
                                 {2900, 100, 1}, {3500, 100, 1},  {5000, 100, 0}, {6000, 100, 0},
                                 {7000, 100, 0}, {8000, 100, 0},  {9000, 100, 0}, {10000, 100, 0}};
    for (const auto& f : filters) {
        Options::FilterParam filter;
        filter.frequency = f[0];
        filter.bandwidth = f[1];
        filter.enabled = f[2] != 0;
        node.filters.push_back(filter);
    }
    options.setDefaultFormantNode(node);

    // The fragment is the element as written, indented by two blanks as a child of the root.
    std::string text = written(options);
    text.erase(0, text.find('\n') + 1);
    std::string expected = "  ";
    for (char c : text) {
        expected += c;
        if (c == '\n')
            expected += "  ";
    }
    expected += '\n';
    QFile file(QString::fromUtf8(fragmentPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << fragmentPath;
    const std::string fragment = file.readAll().toStdString();
    EXPECT_EQ(fragment, expected);

    // Loaded as the built-in defaults are, it gives those values back.
    Options::SkarnelOptions loaded;
    ASSERT_TRUE(loaded.loadFromString(("<Harvelin>\n" + fragment + "</Harvelin>").c_str(), "Options"));
    EXPECT_EQ(written(loaded), written(options));
    EXPECT_EQ(loaded.builtInDefaultFormantNode->filters.size(), 12u);
}

} // namespace SkarnelOptionsXmlTestHelpers
