// The EGG display settings (saved form, the write-only attribute, merge reading) and the vibrato
// display settings (not saved; equality over the numbers only).
#include "Engine/settings/EggDisplaySettings.h"
#include "Engine/settings/VibratoDisplaySettings.h"

#include <gtest/gtest.h>

#include <string>

namespace EggAndVibratoDisplaySettingsTestHelpers {

template <class Record>
std::string written(Record& record)
{
    std::string text;
    record.saveToString(text, false);
    return text;
}


TEST(EggDisplaySettingsXml, DefaultsAreWrittenInAttributeOrder)
{
    Options::EggDisplaySettings settings;
    EXPECT_EQ(written(settings),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<EggDisplaySettings displayShortTermAudio=\"false\" displayShortTermDAudio=\"false\" "
              "displayShortTermEgg=\"true\" displayShortTermDEgg=\"true\" numPeriodsToDisplay=\"1.0\" "
              "eggAudioDelay=\"1.0\" eggHistoryShowCQ=\"false\" eggHistoryShowMax=\"false\" eggHistoryShowMin=\"true\" "
              "eggHistoryShowWavegram=\"true\" eggHistoryShowDEggWavegram=\"true\" showSecondaryShortTermEgg=\"true\" "
              "shortTermEggOnTop=\"true\" invertRecordingAudio=\"false\" invertRecordingEGG=\"false\" "
              "invertDisplayAudio=\"false\" invertDisplayEGG=\"false\" EggColorMap2=\"Dark Orange\" "
              "DEggColorMap=\"Blue-Orange\"/>");
}

TEST(EggDisplaySettingsXml, ReadingKeepsAbsentValuesAndIgnoresNumPeriods)
{
    Options::EggDisplaySettings settings;
    settings.numPeriodsToDisplay = 2.0;
    settings.invertDisplayEGG = true;
    settings.eggColorMap2 = "Jet";
    ASSERT_TRUE(settings.loadFromString(
        R"(<EggDisplaySettings numPeriodsToDisplay="4.0" eggAudioDelay="0.25" EggColorMap2="" DEggColorMap="Fire" eggHistoryShowMin="false"/>)"));
    EXPECT_DOUBLE_EQ(settings.numPeriodsToDisplay, 2.0);
    EXPECT_DOUBLE_EQ(settings.eggAudioDelay, 0.25);
    EXPECT_TRUE(settings.invertDisplayEGG);
    EXPECT_EQ(settings.eggColorMap2, "Jet");
    EXPECT_EQ(settings.dEggColorMap, "Fire");
    EXPECT_FALSE(settings.eggHistoryShowMin);

    settings.setDefaults();
    EXPECT_DOUBLE_EQ(settings.numPeriodsToDisplay, 1.0);
    EXPECT_EQ(settings.eggColorMap2, "Dark Orange");
    EXPECT_FALSE(settings.invertDisplayEGG);
}

TEST(VibratoDisplaySettings, IsNotSaved)
{
    Options::VibratoDisplaySettings settings;
    settings.rateTo = 12.0;
    EXPECT_EQ(written(settings), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VibratoSettings/>");
    ASSERT_TRUE(settings.loadFromString(R"(<VibratoSettings rateTo="3.0" showRate="false"/>)"));
    EXPECT_DOUBLE_EQ(settings.rateTo, 12.0);
    EXPECT_TRUE(settings.showRate);
}

TEST(VibratoDisplaySettings, EqualityComparesTheNumbersOnly)
{
    Options::VibratoDisplaySettings a;
    Options::VibratoDisplaySettings b;
    b.setShowRate(false);
    b.setShowExtent(false);
    b.highlightCurrentCycle = true;
    EXPECT_TRUE(a == b);

    double Options::VibratoDisplaySettings::*const numbers[] = {
        &Options::VibratoDisplaySettings::rateFrom,      &Options::VibratoDisplaySettings::rateTo,
        &Options::VibratoDisplaySettings::extentFrom,    &Options::VibratoDisplaySettings::extentTo,
        &Options::VibratoDisplaySettings::meanInterval,  &Options::VibratoDisplaySettings::peakThreshold,
        &Options::VibratoDisplaySettings::minimumPeriod, &Options::VibratoDisplaySettings::maxMeanStep,
    };
    for (auto number : numbers) {
        Options::VibratoDisplaySettings changed;
        changed.*number += 0.001;
        EXPECT_FALSE(a == changed);
        changed.setDefaults();
        EXPECT_TRUE(a == changed);
    }
}

} // namespace EggAndVibratoDisplaySettingsTestHelpers
