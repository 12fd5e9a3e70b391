// The window layout record: its saved form, the repairs and enum rules of reading, merge mode, the
// reset-layout defaults, the pixel setters and the window-visibility bit set.
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/WindowLayout.h"

#include "core/SettingsLoadingFlag.h"

#include <gtest/gtest.h>

#include <string>

namespace WindowLayoutTestHelpers {

std::string written(Options::WindowLayout& layout)
{
    std::string text;
    layout.saveToString(text, false);
    return text;
}

void read(Options::WindowLayout& layout, const std::string& attributes)
{
    ASSERT_TRUE(layout.loadFromString(("<WindowLayout " + attributes + "/>").c_str()));
}

// Restores the display scale factor that a test changed.
struct ScaleFactorScope {
    explicit ScaleFactorScope(double factor) : previous(ColorTable::displayScaleFactor())
    {
        ColorTable::setDisplayScaleFactor(factor);
    }
    ~ScaleFactorScope() { ColorTable::setDisplayScaleFactor(previous); }
    double previous;
};


TEST(WindowLayoutXml, DefaultsAreWrittenInAttributeOrder)
{
    Options::WindowLayout layout;
    EXPECT_EQ(written(layout),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<WindowLayout maxStaffWidth=\"100\" staveDistance=\"3\" waveViewHeight2=\"0.25\" "
              "timeRulerHeight2=\"0.2\" secondarySpectrumWidth=\"0.6180339887\" videoViewWidth=\"0.6180339887\" "
              "videoViewHeight=\"0.4\" videoPlacement=\"0\" videoOverlayWidth=\"0.0\" videoOverlayHeight=\"0.0\" "
              "windowVisibility=\"1443183\" useVerticalScaleText=\"false\" hideScaleLabels=\"false\" "
              "hideTiledFrequencyScale=\"false\" timeRulerOnTop=\"false\" horzSpectrumStacked=\"true\" "
              "spectrogramFrequencyVertical=\"true\" spectrumFrequencyVertical=\"true\" markerListHeight=\"0.6\" "
              "cqHistoryHeight=\"0.18\" fullScreen=\"false\" mainMenu=\"true\" markerScopeInfo=\"false\" "
              "symmetricWaveform=\"true\" waveformUseDB=\"false\" showStereoChannelsSeparately=\"false\" "
              "tilingMode=\"0\" useFixedTwoPaneLayout=\"true\" splitPaneIndex=\"0\" activePaneIndex=\"0\" "
              "firstPaneActiveIndex=\"0\" secondPaneActiveIndex=\"0\"/>");
}

TEST(WindowLayoutXml, ChangedRecordSurvivesWriteAndRead)
{
    Options::WindowLayout layout;
    layout.maxStaffWidth = 321;
    layout.waveViewHeight2 = 0.375;
    layout.videoPlacement = 5;
    layout.videoOverlayHeight = 0.125;
    layout.windowVisibility.setVideoPane(true);
    layout.timeRulerOnTop = true;
    layout.mainMenu = false;
    layout.tilingMode = 2;
    layout.secondPaneActiveIndex = 3;
    const std::string text = written(layout);

    Options::WindowLayout back;
    ASSERT_TRUE(back.loadFromString(text.c_str()));
    EXPECT_EQ(written(back), text);
    EXPECT_EQ(back.videoPlacement, 5);
    EXPECT_TRUE(back.windowVisibility.isSet(Options::WindowVisibility::videoPane));
}

TEST(WindowLayoutXml, ReadingRepairsPaneSizesAndEnums)
{
    struct Case {
        const char* attributes;
        double secondarySpectrumWidth, videoViewWidth, videoViewHeight;
        int videoPlacement, tilingMode;
    };
    const Case cases[] = {
        {R"(videoViewHeight="0")", 0.6180339887, 0.6180339887, 0.5, 0, 0},
        {R"(videoViewWidth="-1" secondarySpectrumWidth="0")", 0.618, 0.618, 0.4, 0, 0},
        {R"(videoViewHeight="0.75" videoPlacement="5" tilingMode="2")", 0.6180339887, 0.6180339887, 0.75, 5, 2},
        {R"(videoPlacement="6" tilingMode="3")", 0.6180339887, 0.6180339887, 0.4, 0, 0},
        {R"(videoPlacement="-1" tilingMode="-2")", 0.6180339887, 0.6180339887, 0.4, 0, 0},
        {R"(videoPlacement="" tilingMode="")", 0.6180339887, 0.6180339887, 0.4, 0, 0},
    };
    for (const Case& c : cases) {
        Options::WindowLayout layout;
        layout.videoPlacement = 3;
        layout.tilingMode = 1;
        read(layout, c.attributes);
        EXPECT_DOUBLE_EQ(layout.secondarySpectrumWidth, c.secondarySpectrumWidth) << c.attributes;
        EXPECT_DOUBLE_EQ(layout.videoViewWidth, c.videoViewWidth) << c.attributes;
        EXPECT_DOUBLE_EQ(layout.videoViewHeight, c.videoViewHeight) << c.attributes;
        EXPECT_EQ(layout.videoPlacement, c.videoPlacement) << c.attributes;
        EXPECT_EQ(layout.tilingMode, c.tilingMode) << c.attributes;
    }
}

TEST(WindowLayoutXml, AbsentAttributesKeepValuesButEnumsResetOutsideMergeMode)
{
    Options::WindowLayout layout;
    layout.secondarySpectrumWidth = 0.3;
    layout.maxStaffWidth = 44;
    layout.fullScreen = true;
    layout.videoPlacement = 4;
    layout.tilingMode = 2;
    read(layout, R"(staveDistance="7" maxStaffWidth="")");
    EXPECT_DOUBLE_EQ(layout.secondarySpectrumWidth, 0.3);
    EXPECT_EQ(layout.maxStaffWidth, 44); // empty keeps
    EXPECT_EQ(layout.staveDistance, 7);
    EXPECT_TRUE(layout.fullScreen);
    EXPECT_EQ(layout.videoPlacement, 0);
    EXPECT_EQ(layout.tilingMode, 0);

    layout.videoPlacement = 4;
    layout.tilingMode = 2;
    {
        SettingsLoadingScope merge;
        read(layout, R"(staveDistance="8")");
    }
    EXPECT_EQ(layout.videoPlacement, 4);
    EXPECT_EQ(layout.tilingMode, 2);
    EXPECT_EQ(layout.staveDistance, 8);
}

TEST(WindowLayoutXml, WindowVisibilityIsReadAsStored)
{
    Options::WindowLayout layout;
    read(layout, R"(windowVisibility="1447295")");
    using B = Options::WindowVisibility;
    for (int bit = 0; bit < 32; ++bit) {
        const bool expected = (bit <= 6) || bit == 8 || bit == 10 || bit == 12 || bit == 17 || bit == 18 || bit == 20;
        EXPECT_EQ(layout.windowVisibility.isSet(B::Bit(bit)), expected) << "bit " << bit;
    }
}

TEST(WindowLayout, SetDefaultsKeepsTheViewPreferences)
{
    Options::WindowLayout layout;
    layout.maxStaffWidth = 9;
    layout.videoViewHeight = 0.9;
    layout.mainMenu = false;
    layout.splitPaneIndex = 4;
    layout.windowVisibility.setBits(5);
    layout.useVerticalScaleText = true;
    layout.hideScaleLabels = true;
    layout.hideTiledFrequencyScale = true;
    layout.timeRulerOnTop = true;
    layout.horzSpectrumStacked = false;
    layout.waveformUseDB = true;
    layout.symmetricWaveform = false;
    layout.setDefaults();

    EXPECT_EQ(layout.maxStaffWidth, 100);
    EXPECT_DOUBLE_EQ(layout.videoViewHeight, 0.4);
    EXPECT_TRUE(layout.mainMenu);
    EXPECT_EQ(layout.splitPaneIndex, 0);
    EXPECT_EQ(layout.windowVisibility.bits(), 5u);
    EXPECT_TRUE(layout.useVerticalScaleText);
    EXPECT_TRUE(layout.hideScaleLabels);
    EXPECT_TRUE(layout.hideTiledFrequencyScale);
    EXPECT_TRUE(layout.timeRulerOnTop);
    EXPECT_FALSE(layout.horzSpectrumStacked);
    EXPECT_TRUE(layout.waveformUseDB);
    EXPECT_FALSE(layout.symmetricWaveform);
}

TEST(WindowLayout, FrequencyOrientationSettersKeepTheirPairConsistent)
{
    Options::WindowLayout layout;
    layout.setSpectrogramFrequencyVertical(false);
    EXPECT_FALSE(layout.spectrumFrequencyVertical);
    EXPECT_FALSE(layout.isOnlySpectrogramVertical());

    layout.setSpectrumFrequencyVertical(true);
    EXPECT_TRUE(layout.spectrogramFrequencyVertical);
    EXPECT_TRUE(layout.spectrumFrequencyVertical);

    layout.setSpectrumFrequencyVertical(false);
    EXPECT_TRUE(layout.isOnlySpectrogramVertical());
}

TEST(WindowLayout, PixelSettersDivideByScaleAndClamp)
{
    ScaleFactorScope scale(2.0);
    Options::WindowLayout layout;
    const struct {
        int px;
        int width, distance;
    } cases[] = {{301, 150, 12}, {5, 5, 2}, {0, 5, 1}, {-40, 5, 1}, {5000, 800, 12}, {23, 11, 11}};
    for (const auto& c : cases) {
        layout.setMaxStaffWidthFromPixels(c.px);
        layout.setStaveDistanceFromPixels(c.px);
        EXPECT_EQ(layout.maxStaffWidth, c.width) << c.px;
        EXPECT_EQ(layout.staveDistance, c.distance) << c.px;
    }
}

TEST(WindowLayout, ClampPaneHeightsRaisesToOneTenth)
{
    Options::WindowLayout layout;
    layout.waveViewHeight2 = 0.01;
    layout.timeRulerHeight2 = -3.0;
    layout.clampPaneHeights();
    EXPECT_DOUBLE_EQ(layout.waveViewHeight2, 0.1);
    EXPECT_DOUBLE_EQ(layout.timeRulerHeight2, 0.1);
    layout.waveViewHeight2 = 0.3;
    layout.clampPaneHeights();
    EXPECT_DOUBLE_EQ(layout.waveViewHeight2, 0.3);
}

TEST(WindowVisibility, SettersTouchOnlyTheirBits)
{
    static_assert(Options::WindowVisibility::defaultBits == 1443183u);
    Options::WindowVisibility visibility;
    visibility.setBits(0);
    visibility.setVibratoView(true);
    visibility.setReservedBit29(true);
    visibility.setBits13And14(true);
    EXPECT_EQ(visibility.bits(), (1u << 27) | (1u << 29) | (1u << 13) | (1u << 14));
    visibility.setBits13And14(false);
    visibility.setVibratoView(false);
    EXPECT_EQ(visibility.bits(), 1u << 29);
}

TEST(WindowVisibility, WaveTimeScaleNeedsBit4AndWaveformOrAllPanes)
{
    using V = Options::WindowVisibility;
    const struct {
        std::uint32_t bits;
        bool shown;
    } cases[] = {
        {1u << 4, false},
        {(1u << 4) | (1u << 7), true},
        {(1u << 4) | (1u << 23), true},
        {(1u << 7) | (1u << 23), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V(c.bits).isWaveTimeScaleShown(), c.shown) << c.bits;
}

} // namespace WindowLayoutTestHelpers
