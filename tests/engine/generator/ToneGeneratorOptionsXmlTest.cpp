// The tone-generator profile in settings files: the built-in profiles (fragment, table, byte for
// byte round trips), profiles with resonances and every resonance model surviving a reload,
// hostile values limited on reading, and the reading rules for enumerations, custom amplitudes,
// node time fractions, legacy vibrato and the modifier lists.
#include "BuiltInToneProfiles.h"

#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "common/TestMain.h"
#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValues.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>
#include <tuple>
#include <utility>

namespace ToneGeneratorOptionsXmlTests {

using Options::ToneGeneratorOptions;

const char* const fragmentPath = TestEnv::sourcePath("res/defaults-fragments/ToneGeneratorOptionsTable.xml");

std::string written(ToneGeneratorOptions& p)
{
    std::string text;
    p.saveToString(text, false);
    return text;
}

ToneGeneratorOptions read(const std::string& element, bool merge = false)
{
    ToneGeneratorOptions p;
    SettingsLoadingScope scope(merge);
    const XmlDocument document = XmlDocument::parse(element);
    p.readXML(document.root());
    return p;
}

std::string readFile(const char* path)
{
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll().toStdString();
}

std::string tableFragment()
{
    ToneGeneratorSchemaManager writer;
    XmlDocument document("Harvelin");
    XmlElement table = document.root().appendChild(ToneGeneratorOptions::tableElementName);
    setXmlString(table, "current", "Default Settings");
    for (auto& [name, profile] : BuiltInToneProfiles::profiles())
        writer.writeNamedSchema(table, name, profile);
    const std::string text = document.toString();
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin>\n";
    const std::string tail = "</Harvelin>";
    EXPECT_TRUE(text.starts_with(head) && text.ends_with(tail));
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}

TEST(ToneGeneratorProfileXml, BuiltInProfilesLoadAndRoundTripByteForByte)
{
    const std::string fragment = readFile(fragmentPath);
    EXPECT_EQ(fragment, tableFragment()) << "the fragment is what writing the built-in profiles gives";

    ToneGeneratorSchemaManager table;
    {
        SettingsLoadingScope scope(false);
        const std::string text = "<Harvelin releaseVersion=\"2\">\n" + fragment + "</Harvelin>";
        ASSERT_TRUE(table.loadFromString(text.c_str(), ToneGeneratorOptions::tableElementName));
    }
    for (auto& [name, expected] : BuiltInToneProfiles::profiles()) {
        SCOPED_TRACE(name);
        ASSERT_EQ(table.schemas.count(name), 1u) << "a profile with resonances is kept too";
        ToneGeneratorOptions& loaded = table.schemas.at(name);
        const std::string first = written(loaded);
        EXPECT_EQ(first, written(expected));
        ToneGeneratorOptions again;
        {
            SettingsLoadingScope scope(false);
            ASSERT_TRUE(again.loadFromString(first.c_str()));
        }
        EXPECT_EQ(written(again), first);
    }
    const ToneGeneratorOptions& vowel = table.schemas.at("Default Settings");
    EXPECT_TRUE(vowel.applyFormantFilter);
    ASSERT_EQ(vowel.DefaultNode.filters.size(), 5u);
    EXPECT_EQ(vowel.DefaultNode.filters[0].frequency, 800.0);
    EXPECT_EQ(vowel.numVisibleFilterParams, 5);
    EXPECT_EQ(table.currentName, "Default Settings");
}

TEST(ToneGeneratorProfileXml, ResonancesAndEveryModelSurviveSaveAndReload)
{
    for (int model = 0; model <= 3; ++model) {
        SCOPED_TRACE(model);
        ToneGeneratorOptions p;
        p.applyFormantFilter = true;
        p.formantModelType = model;
        p.DefaultNode.filters = {BuiltInToneProfiles::filter(500.0, 60.0), BuiltInToneProfiles::filter(1500.0, 90.0)};
        p.numVisibleFilterParams = 2;
        FormantPathNode node;
        node.timeFraction = 0.5;
        node.filters = p.DefaultNode.filters;
        node.filters[1].frequency = 1700.0;
        p.Nodes = {node};
        const std::string text = written(p);
        ToneGeneratorOptions back;
        {
            SettingsLoadingScope scope(false);
            ASSERT_TRUE(back.loadFromString(text.c_str()));
        }
        EXPECT_EQ(back.formantModelType, model) << "no model is lost, \"Fant\" included";
        EXPECT_TRUE(back.applyFormantFilter);
        ASSERT_EQ(back.Nodes.size(), 1u);
        EXPECT_EQ(back.Nodes[0].filters[1].frequency, 1700.0);
        EXPECT_EQ(back.Nodes[0].timeFraction, 0.5);
        EXPECT_EQ(written(back), text);
    }
    // Through the profile table of a settings file as well.
    ToneGeneratorSchemaManager table;
    ToneGeneratorOptions mine;
    mine.applyFormantFilter = true;
    mine.formantModelType = 0;
    mine.DefaultNode.filters = {BuiltInToneProfiles::filter(700.0, 70.0)};
    table.schemas["Mine"] = mine;
    std::string file;
    table.saveToString(file, true);
    ToneGeneratorSchemaManager reloaded;
    {
        SettingsLoadingScope scope(false);
        ASSERT_TRUE(reloaded.loadFromString(file.c_str()));
    }
    ASSERT_EQ(reloaded.schemas.count("Mine"), 1u);
    EXPECT_EQ(reloaded.schemas.at("Mine").formantModelType, 0);
    EXPECT_TRUE(reloaded.schemas.at("Mine").applyFormantFilter);
}

// A path edited while the resonances are not applied (the vowel chart with no profile chosen edits
// the current profile so) is the user's: it was left out of the written profile, and lost with
// the next start.
TEST(ToneGeneratorProfileXml, APathWhoseResonancesAreNotAppliedSurvivesSaveAndReload)
{
    ToneGeneratorOptions p;
    p.DefaultNode.filters = {BuiltInToneProfiles::filter(500.0, 60.0), BuiltInToneProfiles::filter(1500.0, 90.0)};
    for (const auto& [time, f1, f2] : {std::tuple{0.0, 400.0, 2600.0}, std::tuple{0.5, 1000.0, 1500.0}}) {
        FormantPathNode node;
        node.timeFraction = time;
        node.setFirstTwoFormants(p.DefaultNode, f1, f2);
        p.Nodes.push_back(node);
    }
    const std::string text = written(p);
    ToneGeneratorOptions back;
    {
        SettingsLoadingScope scope(false);
        ASSERT_TRUE(back.loadFromString(text.c_str()));
    }
    EXPECT_FALSE(back.applyFormantFilter);
    ASSERT_EQ(back.Nodes.size(), 2u) << text;
    EXPECT_EQ(back.Nodes[0].firstTwoFormants(), std::make_pair(400.0, 2600.0));
    EXPECT_EQ(back.Nodes[1].firstTwoFormants(), std::make_pair(1000.0, 1500.0));
    EXPECT_EQ(back.Nodes[1].timeFraction, 0.5);
    EXPECT_EQ(back.DefaultNode.filters.size(), 2u) << "the template of the nodes' filters";
    EXPECT_EQ(written(back), text);
}

TEST(ToneGeneratorProfileXml, HostileValuesAreLimitedAndThenRoundTrip)
{
    const ToneGeneratorOptions p = read(
        "<ToneGeneratorOptions version=\"2\" duration=\"1e12\" fundamentalFrom=\"-5.0\" fundamentalTo=\"1e300\" "
        "fundamentalType=\"12\" clickTempo=\"-3\" beatsPerMeasure=\"0\" clickDuration=\"-7\" numHarmonics=\"-5\" "
        "maxHarmonicFrequency=\"-1\" transitionFraction=\"1e9\" breathiness=\"400\" normalizationInterval=\"1e30\" "
        "waveformType=\"9\" magnitudeType=\"-1\" selectedModifier=\"99\" overtoneAmplitudeType=\"4\">"
        "<CustomAmplitudes h0=\"0.5\" h1=\"1.5\" h2=\"-0.1\" h100=\"0.3\" hx=\"\" h=\"0.2\"/>"
        "<NoiseParams><NoiseParam enabled=\"true\" numOvertones=\"2000000000\" lacunarity=\"1.0\" target=\"0\"/>"
        "</NoiseParams></ToneGeneratorOptions>");
    EXPECT_EQ(p.duration, 3600.0);
    EXPECT_EQ(p.fundamentalFrom, 0.0);
    EXPECT_EQ(p.fundamentalTo, 1.0e6);
    EXPECT_EQ(p.clickTempo, 0.0);
    EXPECT_EQ(p.beatsPerMeasure, 1) << "a zero beat count would divide by zero";
    EXPECT_EQ(p.clickDuration, 0);
    EXPECT_EQ(p.numHarmonics, 0);
    EXPECT_EQ(p.transitionFraction, 100.0);
    EXPECT_EQ(p.breathiness, 100.0);
    EXPECT_EQ(p.normalizationInterval, 3600.0);
    EXPECT_EQ(p.waveformType, 0) << "out of range: the default";
    EXPECT_EQ(p.magnitudeType, 0);
    EXPECT_EQ(p.selectedModifier, 0);
    EXPECT_EQ(p.CustomAmplitudes, (std::vector<double>{0.5})) << "values outside 0..1 and indexes past 99 are ignored";
    EXPECT_EQ(p.NoiseParams.at(0).numOvertones, 32);

    ToneGeneratorOptions copy = p;
    const std::string first = written(copy);
    ToneGeneratorOptions back;
    {
        SettingsLoadingScope scope(false);
        ASSERT_TRUE(back.loadFromString(first.c_str()));
    }
    EXPECT_EQ(written(back), first);
}

TEST(ToneGeneratorProfileXml, ReadingRules)
{
    // Enumerations: out of range gives the default (1 for the amplitude type when read), absent
    // too unless merging; a stored model 0 stays 0.
    EXPECT_EQ(read("<T overtoneAmplitudeType=\"7\"/>").overtoneAmplitudeType, 1);
    EXPECT_EQ(read("<T/>").overtoneAmplitudeType, 1);
    EXPECT_EQ(read("<T/>", true).overtoneAmplitudeType, 2) << "merge reading keeps the field";
    EXPECT_EQ(read("<T formantModelType=\"0\"/>").formantModelType, 0);
    EXPECT_EQ(read("<T formantModelType=\"4\"/>").formantModelType, 1);

    EXPECT_EQ(read("<T overtoneAmplitudeType=\"4\"><CustomAmplitudes h3=\"0.25\"/></T>").CustomAmplitudes,
              (std::vector<double>{0.0, 0.0, 0.0, 0.25}));
    EXPECT_EQ(read("<T overtoneAmplitudeType=\"4\"><CustomAmplitudes h0x2=\"0.25\"/></T>").CustomAmplitudes,
              (std::vector<double>{0.0, 0.0, 0.25})) << "the index reads like strtol with base 0";

    // Node time fractions of older files move to the start of their segments.
    const char* nodes = "<Nodes><Node timeFraction=\"1.0\"/><Node timeFraction=\"0.0\"/><Node timeFraction=\"0.25\"/>"
                        "<Node timeFraction=\"0.5\"/><Node timeFraction=\"0.75\"/></Nodes>";
    const ToneGeneratorOptions old = read(std::string("<T>") + nodes + "</T>");
    const ToneGeneratorOptions current = read(std::string("<T version=\"2\">") + nodes + "</T>");
    const double oldExpected[] = {0.0, 0.2, 0.4, 0.6, 0.8};
    const double currentExpected[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    ASSERT_EQ(old.Nodes.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(old.Nodes[i].timeFraction, oldExpected[i], 1e-12) << i;
        EXPECT_EQ(current.Nodes[i].timeFraction, currentExpected[i]) << i;
    }

    // No default node: an empty filter list and no visible filters.
    const ToneGeneratorOptions bare = read("<T numVisibleFilterParams=\"6\"/>");
    EXPECT_TRUE(bare.DefaultNode.filters.empty());
    EXPECT_EQ(bare.numVisibleFilterParams, 0);

    // Legacy vibrato only without sine modifiers.
    const ToneGeneratorOptions legacy = read("<T useVibrato=\"true\" vibratoFrequency=\"6.5\" vibratoAmplitude=\"100.0\"/>");
    ASSERT_EQ(legacy.SineWaveParams.count(0), 1u);
    EXPECT_TRUE(legacy.SineWaveParams.at(0).enabled);
    EXPECT_EQ(legacy.SineWaveParams.at(0).frequency, 6.5);
    const ToneGeneratorOptions modern = read(
        "<T useVibrato=\"true\" vibratoFrequency=\"6.5\" vibratoAmplitude=\"100.0\">"
        "<SineWaveParams><SineWaveParam enabled=\"false\" frequency=\"4.0\" target=\"2\"/></SineWaveParams></T>");
    EXPECT_EQ(modern.SineWaveParams.count(0), 0u);

    // Modifier lists: a noise target of 6 is ignored, a repeated target reads into one entry;
    // a logarithmic volume gradient without a unit was stored in percent.
    const ToneGeneratorOptions mods = read(
        "<T><NoiseParams><NoiseParam enabled=\"true\" frequency=\"3.0\" target=\"6\"/>"
        "<NoiseParam enabled=\"true\" frequency=\"3.0\" target=\"1\"/><NoiseParam amplitude=\"4.0\" target=\"1\"/>"
        "</NoiseParams><GradientParams><GradientParam enabled=\"true\" isLog=\"true\" from=\"50\" to=\"100\" "
        "target=\"1\"/><GradientParam enabled=\"true\" isLog=\"true\" from=\"50\" to=\"100\" unit=\"1\" target=\"3\"/>"
        "</GradientParams></T>");
    EXPECT_EQ(mods.NoiseParams.size(), 1u);
    EXPECT_EQ(mods.NoiseParams.at(1).frequency, 3.0);
    EXPECT_EQ(mods.NoiseParams.at(1).amplitude, 4.0);
    EXPECT_NEAR(mods.GradientParams.at(1).from, -6.0206, 1e-4);
    EXPECT_NEAR(mods.GradientParams.at(1).to, 0.0, 1e-12);
    EXPECT_EQ(mods.GradientParams.at(3).from, 50.0);
}

TEST(ToneGeneratorProfileXml, WrittenForm)
{
    ToneGeneratorOptions p;
    p.SineWaveParams[0] = Options::SineWaveParam(true, 5.0, 20.0);
    std::string text = written(p);
    EXPECT_NE(text.find("<SineWaveParams>\n    <SineWaveParam enabled=\"true\" frequency=\"5.0\" amplitude=\"20.0\" "
                        "target=\"0\"/>\n  </SineWaveParams>"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("GradientParams"), std::string::npos) << "five disabled gradients are not written";
    EXPECT_EQ(text.find("NoiseParams"), std::string::npos);
    EXPECT_EQ(text.find("clickTempo"), std::string::npos) << "click attributes only for the click track";
    EXPECT_EQ(text.find("addSliderPerNote"), std::string::npos);
    EXPECT_EQ(text.find("DefaultNode"), std::string::npos) << "resonances only when applied";
    EXPECT_NE(text.find("version=\"2\""), std::string::npos);
    p.fundamentalType = 12;
    p.addSliderPerNote = true;
    text = written(p);
    EXPECT_NE(text.find("clickTempo=\"120.0\" beatsPerMeasure=\"4\" clickDuration=\"10\""), std::string::npos);
    EXPECT_NE(text.find("addSliderPerNote=\"true\""), std::string::npos);
}

TEST(ToneGeneratorProfile, ApplyProfileKeepsResonancesAndRangeUnlessAsked)
{
    ToneGeneratorOptions current;
    current.fundamentalFrom = 300.0;
    current.DefaultNode.filters = {BuiltInToneProfiles::filter(600.0, 60.0)};
    ToneGeneratorOptions picked;
    picked.fundamentalFrom = 100.0;
    picked.duration = 9.0;

    ToneGeneratorOptions a = current;
    a.applyProfile(picked, false, false);
    EXPECT_EQ(a.duration, 9.0);
    EXPECT_EQ(a.fundamentalFrom, 300.0);
    EXPECT_EQ(a.DefaultNode.filters.size(), 1u);

    picked.overwriteAll = true;
    ToneGeneratorOptions b = current;
    b.applyProfile(picked, false, false);
    EXPECT_EQ(b.fundamentalFrom, 100.0);
    EXPECT_TRUE(b.DefaultNode.filters.empty());
}

} // namespace ToneGeneratorOptionsXmlTests
