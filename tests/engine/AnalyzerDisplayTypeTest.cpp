// The analyzer display type: its saved form and built-in defaults fragment, the reset before
// reading, the enum rules and retired spectrum types, and the setters that keep fields in step.
#include "common/TestMain.h"
#include "Engine/settings/AnalyzerDisplayType.h"

#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace AnalyzerDisplayTypeTestHelpers {

const char* const fragmentPath = TestEnv::sourcePath("res/defaults-fragments/AnalyzerDisplayType.xml");

const char* const defaultElement =
    "<AnalyzerDisplayType spectrumType2=\"2\" spectrogramType=\"1\" displaySpectrogram=\"true\" "
    "displaySpectrum=\"true\" displayPitch=\"3\" showMeanPitchLine=\"true\" harmonicsLabel=\"true\" "
    "displaySpectrogramPeaks=\"false\" displaySpectrogramGeneratorResonances=\"false\" showVibratoCycles=\"false\" "
    "resonanceCurve=\"false\" resonanceLoadType=\"0\" colorPitchByFrequency=\"false\" "
    "pitchFrequencyColorMap=\"Sinebow\" displayAverageSpectrum=\"true\" unfilteredSpectrum=\"true\" "
    "normalizeSpectrum=\"false\" showLTASDifference=\"false\" trackPitchOn2ndSpectrum=\"true\" "
    "showFreqOn2ndSpectrum=\"true\" showIntensityOn2ndSpectrum=\"true\" trackPitchNoteDispatch=\"true\" "
    "stereoDisplay=\"0\" pitchCursorLabel=\"true\" writeCursorInfo=\"true\" useSpectrogramShadeEffect=\"true\" "
    "reliefStrength=\"0.01\" useSpectrumTransparency=\"true\"/>";

std::string written(Options::AnalyzerDisplayType& type)
{
    std::string text;
    type.saveToString(text, false);
    return text;
}

void read(Options::AnalyzerDisplayType& type, const std::string& attributes)
{
    ASSERT_TRUE(type.loadFromString(("<AnalyzerDisplayType " + attributes + "/>").c_str()));
}


TEST(AnalyzerDisplayTypeXml, DefaultsAreWrittenInAttributeOrder)
{
    Options::AnalyzerDisplayType type;
    EXPECT_EQ(written(type), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + defaultElement);
}

TEST(AnalyzerDisplayTypeXml, DefaultsFragmentIsTheWrittenDefaultRecord)
{
    QFile file(QString::fromUtf8(fragmentPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << fragmentPath;
    EXPECT_EQ(file.readAll().toStdString(), std::string("  ") + defaultElement + "\n");
}

TEST(AnalyzerDisplayTypeXml, EnumsAndRetiredSpectrumTypes)
{
    struct Case {
        const char* attributes;
        int spectrumType2, spectrogramType, displayPitch, stereoDisplay, resonanceLoadType;
    };
    // Outside merge mode an absent enum gives its "absent" value, not the constructor default.
    const Case cases[] = {
        {"", 0, 0, 3, 0, 0},
        {R"(spectrumType2="3")", 4, 0, 3, 0, 0},
        {R"(spectrumType2="1")", 2, 0, 3, 0, 0},
        {R"(spectrumType2="5" spectrogramType="2" displayPitch="2" stereoDisplay="2" resonanceLoadType="9999")", 5, 2, 2, 2, 9999},
        {R"(spectrumType2="7" spectrogramType="3" displayPitch="5" stereoDisplay="3" resonanceLoadType="10000")", 0, 0, 3, 0, 0},
        {R"(spectrumType2="-1" spectrogramType="-1" displayPitch="-1" stereoDisplay="-1" resonanceLoadType="-1")", 0, 0, 3, 0, 0},
        {R"(spectrumType2="" spectrogramType="" displayPitch="" stereoDisplay="" resonanceLoadType="")", 0, 0, 3, 0, 0},
        {R"(displayPitch="0")", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Options::AnalyzerDisplayType type;
        type.stereoDisplay = 1;
        read(type, c.attributes);
        EXPECT_EQ(type.spectrumType2, c.spectrumType2) << c.attributes;
        EXPECT_EQ(type.spectrogramType, c.spectrogramType) << c.attributes;
        EXPECT_EQ(type.displayPitch, c.displayPitch) << c.attributes;
        EXPECT_EQ(type.stereoDisplay, c.stereoDisplay) << c.attributes;
        EXPECT_EQ(type.resonanceLoadType, c.resonanceLoadType) << c.attributes;
    }
}

TEST(AnalyzerDisplayTypeXml, ReadingResetsToDefaultsFirstEvenWhenMerging)
{
    Options::AnalyzerDisplayType type;
    type.harmonicsLabel = false;
    type.pitchFrequencyColorMap = "Jet";
    type.reliefStrength = 0.5;
    type.spectrogramType = 2;
    type.displayPitch = 1;
    type.smoothedSpectrum = true;
    {
        SettingsLoadingScope merge;
        read(type, R"(normalizeSpectrum="true" pitchFrequencyColorMap="")");
    }
    EXPECT_TRUE(type.harmonicsLabel);
    EXPECT_EQ(type.pitchFrequencyColorMap, "Sinebow");
    EXPECT_DOUBLE_EQ(type.reliefStrength, 0.01);
    EXPECT_EQ(type.spectrogramType, 1); // absent in merge mode: the reset value stays
    EXPECT_EQ(type.displayPitch, 3);
    EXPECT_EQ(type.spectrumType2, 2);
    EXPECT_FALSE(type.smoothedSpectrum);
    EXPECT_TRUE(type.normalizeSpectrum);
}

TEST(AnalyzerDisplayTypeXml, ChangedRecordSurvivesWriteAndRead)
{
    Options::AnalyzerDisplayType type;
    type.setSpectrumType2(5);
    type.setSpectrogramType(2);
    type.setDisplayPitch(1);
    type.setResonanceCurve(true);
    type.pitchFrequencyColorMap = "Viridis & <Co>";
    type.reliefStrength = 0.25;
    type.stereoDisplay = 2;
    type.showLTASDifference = true;
    const std::string text = written(type);

    Options::AnalyzerDisplayType back;
    ASSERT_TRUE(back.loadFromString(text.c_str()));
    EXPECT_EQ(written(back), text);
    EXPECT_EQ(back.resonanceLoadType, 9999);
    EXPECT_EQ(back.pitchFrequencyColorMap, "Viridis & <Co>");
}

TEST(AnalyzerDisplayType, SettersKeepRangesAndPairedFields)
{
    Options::AnalyzerDisplayType type;
    type.setSpectrumType2(6);
    type.setSpectrogramType(-1);
    EXPECT_EQ(type.spectrumType2, 2);
    EXPECT_EQ(type.spectrogramType, 1);

    type.setPitchOnSpectrogram(false);
    EXPECT_EQ(type.displayPitch, 1);
    EXPECT_TRUE(type.isPitchOnSpectrum());
    EXPECT_FALSE(type.isPitchOnSpectrogram());
    type.setPitchOnSpectrum(false);
    EXPECT_FALSE(type.isPitchDisplayed());
    type.setPitchOnSpectrogram(true);
    EXPECT_EQ(type.displayPitch, 2);

    type.setResonanceCurve(true);
    EXPECT_EQ(type.resonanceLoadType, 9999);
    type.setResonanceCurve(false);
    EXPECT_EQ(type.resonanceLoadType, 0);
}

TEST(AnalyzerDisplayType, WriteCursorInfoSwitchesTheSecondSpectrumFlagsOn)
{
    Options::AnalyzerDisplayType type;
    type.trackPitchOn2ndSpectrum = type.showFreqOn2ndSpectrum = type.showIntensityOn2ndSpectrum = false;
    EXPECT_FALSE(type.shouldWriteCursorInfo());

    type.setWriteCursorInfo(false);
    EXPECT_FALSE(type.trackPitchOn2ndSpectrum || type.showFreqOn2ndSpectrum || type.showIntensityOn2ndSpectrum);

    type.setWriteCursorInfo(true);
    EXPECT_TRUE(type.trackPitchOn2ndSpectrum && type.showFreqOn2ndSpectrum && type.showIntensityOn2ndSpectrum);
    EXPECT_TRUE(type.shouldWriteCursorInfo());

    type.showFreqOn2ndSpectrum = false;
    type.setWriteCursorInfo(true); // one flag still set: the others stay as they are
    EXPECT_FALSE(type.showFreqOn2ndSpectrum);
}

TEST(AnalyzerDisplayType, SwitchedOffElementsAnswerFalseWhateverIsStored)
{
    Options::AnalyzerDisplayType type;
    type.displayAverageSpectrum = type.unfilteredSpectrum = type.showMeanPitchLine = true;
    type.setResonanceCurve(true);
    type.smoothedSpectrum = type.smoothedAverageSpectra = true;
    EXPECT_FALSE(type.isAverageSpectrumShown());
    EXPECT_FALSE(type.isUnfilteredSpectrumShown());
    EXPECT_FALSE(type.isMeanPitchLineShown());
    EXPECT_FALSE(type.isResonanceCurveShown());
    EXPECT_FALSE(type.isSmoothedSpectrumShown());
    EXPECT_FALSE(type.isSmoothedAverageSpectraShown());
    EXPECT_FALSE(type.isSpectrumSmoothingOn());
}

} // namespace AnalyzerDisplayTypeTestHelpers
