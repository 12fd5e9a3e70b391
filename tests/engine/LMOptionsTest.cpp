// The EGG options record: defaults, its exact XML form, and reading over existing values.
#include "Engine/analysis/LMOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace LMOptionsTestHelpers {

void expectDefaults(const Options::LMOptions& o)
{
    EXPECT_EQ(o.criterionLevel, 0.5);
    EXPECT_TRUE(o.useDEGGPeaks);
    EXPECT_EQ(o.eggPitchThreshold, 0.65);
    EXPECT_EQ(o.smoothingRadius, 1.5);
    EXPECT_EQ(o.secondPeakDelta, 10.0);
    EXPECT_EQ(o.hysteresisAngleDelta, 4.0);
}

Options::LMOptions changed()
{
    Options::LMOptions o;
    o.criterionLevel = 0.35;
    o.useDEGGPeaks = false;
    o.eggPitchThreshold = 0.8;
    o.smoothingRadius = 2.25;
    o.secondPeakDelta = 12.5;
    o.hysteresisAngleDelta = 3.0;
    return o;
}

} // namespace LMOptionsTestHelpers

TEST(LMOptions, DefaultsAndSetDefaults)
{
    Options::LMOptions o;
    LMOptionsTestHelpers::expectDefaults(o);
    EXPECT_EQ(o.getElementName(), "EggOptions");
    o = LMOptionsTestHelpers::changed();
    o.setDefaults();
    LMOptionsTestHelpers::expectDefaults(o);
}

TEST(LMOptions, WritesExactly)
{
    Options::LMOptions o;
    std::string text;
    o.saveToString(text, false);
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<EggOptions criterionLevel=\"0.5\" useDEGGPeaks=\"true\" eggPitchThreshold=\"0.65\" "
                    "smoothingRadius=\"1.5\" secondPeakDelta=\"10.0\" hysteresisAngleDelta=\"4.0\"/>");
}

TEST(LMOptions, RoundTripRestoresAllFields)
{
    const Options::LMOptions source = LMOptionsTestHelpers::changed();
    std::string text;
    Options::LMOptions(source).saveToString(text, true);

    Options::LMOptions target;
    ASSERT_TRUE(target.loadFromString(text.c_str()));
    EXPECT_EQ(target.criterionLevel, 0.35);
    EXPECT_FALSE(target.useDEGGPeaks);
    EXPECT_EQ(target.eggPitchThreshold, 0.8);
    EXPECT_EQ(target.smoothingRadius, 2.25);
    EXPECT_EQ(target.secondPeakDelta, 12.5);
    EXPECT_EQ(target.hysteresisAngleDelta, 3.0);
}

TEST(LMOptions, AbsentOrEmptyAttributesKeepValues)
{
    for (const char* text : {"<EggOptions/>", "<EggOptions criterionLevel=\"\" useDEGGPeaks=\"\"/>"}) {
        Options::LMOptions o = LMOptionsTestHelpers::changed();
        ASSERT_TRUE(o.loadFromString(text));
        EXPECT_EQ(o.criterionLevel, 0.35) << text;
        EXPECT_FALSE(o.useDEGGPeaks) << text;
        EXPECT_EQ(o.hysteresisAngleDelta, 3.0) << text;
    }
}

TEST(LMOptions, FlagIsTrueOnlyForExactTrue)
{
    const struct
    {
        const char* text;
        bool expected;
    } cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {"1", false}, {"yes", false}, {"false", false}};
    for (const auto& c : cases) {
        Options::LMOptions o;
        o.useDEGGPeaks = !c.expected;
        ASSERT_TRUE(o.loadFromString(("<EggOptions useDEGGPeaks=\"" + std::string(c.text) + "\"/>").c_str()));
        EXPECT_EQ(o.useDEGGPeaks, c.expected) << c.text;
    }
}
