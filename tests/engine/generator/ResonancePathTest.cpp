// The resonance path: filter order on reading, the filter and node XML, the visible-filter count
// and its synchronisation over the nodes, and the node operations on their documented examples.
#include "Engine/generator/FormantPathNode.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace ResonancePathTests {

Options::FilterParam filter(double frequency, bool enabled)
{
    Options::FilterParam f;
    f.frequency = frequency;
    f.enabled = enabled;
    return f;
}

TEST(ResonancePath, NodeXmlOrdersFiltersAndResetsGainAndIntensity)
{
    const XmlDocument doc = XmlDocument::parse(
        "<Node timeFraction=\"0.5\"><Filters><Filter enabled=\"true\" frequency=\"800.0\"/>"
        "<Filter enabled=\"false\" frequency=\"300.0\"/><Filter enabled=\"true\" frequency=\"500.0\" "
        "intensity=\"-10000.0\"/></Filters></Node>");
    FormantPathNode node;
    node.filters = {filter(1, true)};
    node.filters[0].gain = 3.0;
    node.readXML(doc.root());
    ASSERT_EQ(node.filters.size(), 3u);
    EXPECT_EQ(node.filters[0].frequency, 500.0);
    EXPECT_EQ(node.filters[1].frequency, 800.0);
    EXPECT_EQ(node.filters[2].frequency, 300.0);
    EXPECT_EQ(node.filters[0].gain, 1.0);
    EXPECT_FALSE(node.filters[0].hasIntensity);

    FormantPathNode bare;
    XmlDocument out("Node");
    bare.writeXML(out.root());
    EXPECT_TRUE(out.root().findAttribute("lipdiameter").isNull());
    EXPECT_TRUE(out.root().findChild("Filters").isNull());
}

TEST(ResonancePath, VisibleFilterCountAndNodeSynchronisation)
{
    Options::ToneGeneratorOptions p;
    for (int i = 0; i < 12; ++i)
        p.DefaultNode.filters.push_back(filter(300.0 + 100 * i, i <= 3 || i == 6));
    p.Nodes.resize(2);
    const FormantPathNode templateNode = p.DefaultNode;
    p.recountVisibleFilters(templateNode);
    EXPECT_EQ(p.numVisibleFilterParams, 7);
    for (const FormantPathNode& node : p.Nodes) {
        ASSERT_EQ(node.filters.size(), 12u);
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(node.filters[size_t(i)].enabled, i <= 3 || i == 6) << i;
    }
    FormantPathNode empty;
    p.recountVisibleFilters(empty);
    EXPECT_EQ(p.numVisibleFilterParams, 7) << "a template without filters only stores the count";

    p.numVisibleFilterParams = 6;
    p.setVisibleFilterCount(8, templateNode);
    EXPECT_TRUE(p.DefaultNode.filters[6].enabled);
    EXPECT_TRUE(p.DefaultNode.filters[7].enabled);
    for (int i = 8; i < 12; ++i)
        EXPECT_FALSE(p.DefaultNode.filters[size_t(i)].enabled) << i;
    EXPECT_TRUE(p.Nodes[1].filters[7].enabled);
    p.setVisibleFilterCount(2, empty);
    EXPECT_EQ(p.numVisibleFilterParams, 8) << "nothing changes without template filters";
}

TEST(ResonancePath, NodeOperations)
{
    FormantPathNode node;
    node.filters = {filter(500, true), filter(900, true), filter(2500, false)};
    EXPECT_FALSE(node.moveFilter({700.0, -3.0, 5}, true));
    EXPECT_TRUE(node.moveFilter({700.0, -3.0, 1}, true));
    EXPECT_EQ(node.filters[1].frequency, 700.0);
    EXPECT_TRUE(node.filters[1].hasIntensity);
    EXPECT_EQ(&node.filterAt({0, 0, -1}), &FormantPathNode::defaultFilter());
    EXPECT_EQ(node.filterAt({0, 0, 3}).bandwidth, 50.0);

    node.setFiltersFromFrequencies({500.0, 1500.0}, 80.0);
    ASSERT_EQ(node.filters.size(), 2u);
    EXPECT_TRUE(node.filters[1].enabled);
    EXPECT_EQ(node.filters[1].bandwidth, 80.0);

    FormantPathNode templateNode;
    for (int i = 0; i < 6; ++i)
        templateNode.filters.push_back(filter(400.0 + 300 * i, false));
    FormantPathNode blank;
    blank.setFirstTwoFormants(templateNode, 500.0, 0.0);
    ASSERT_EQ(blank.filters.size(), 6u);
    EXPECT_EQ(blank.filters[0].frequency, 500.0);
    EXPECT_NEAR(blank.filters[0].bandwidth, 51.24, 0.01);
    EXPECT_TRUE(blank.filters[0].enabled);
    EXPECT_EQ(blank.filters[1].frequency, 700.0) << "filter 1 unchanged";

    blank.setTimeFraction(1.7);
    EXPECT_EQ(blank.timeFraction, 1.0);
    blank.resetNode();
    EXPECT_TRUE(blank.filters.empty());
    EXPECT_EQ(blank.smoothness, 20.0);
}

TEST(ResonancePath, NodesFromTimesKeepFiltersAndTakeThePaletteColours)
{
    Options::ToneGeneratorOptions profile;
    profile.Nodes.resize(4);
    profile.Nodes[0].filters.resize(3);
    profile.setNodesFromTimes({-0.1, 0.5, 1.2}, 100.0, 0.25);
    ASSERT_EQ(profile.Nodes.size(), 3u) << "the node beyond the times is removed";
    const double expected[] = {0.0, 0.5, 1.0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(profile.Nodes[i].timeFraction, expected[i]) << i;
        EXPECT_DOUBLE_EQ(profile.Nodes[i].smoothness, 100.0) << i;
        EXPECT_DOUBLE_EQ(profile.Nodes[i].duration, 0.25) << i;
    }
    EXPECT_EQ(profile.Nodes[0].filters.size(), 3u) << "an existing node keeps its filters";
    // Distinct hues by the golden ratio: index 0 is hue 0 at saturation 0.5, lightness 0.6 (red).
    const std::uint32_t first = profile.Nodes[0].color;
    EXPECT_GT(first & 0xFFu, (first >> 8) & 0xFFu) << "red above green";
    EXPECT_NE(profile.Nodes[1].color, first);
    EXPECT_NE(profile.Nodes[2].color, profile.Nodes[1].color);

    profile.setNodesFromTimes({0.2, 0.4, 0.6, 0.8}, 20.0, 0.0);
    ASSERT_EQ(profile.Nodes.size(), 4u);
    EXPECT_TRUE(profile.Nodes[3].filters.empty()) << "a missing node is added without filters";
}

TEST(ModifierRecords, GradientUnitsRangesAndSteps)
{
    Options::GradientParam g;
    g.from = 0;
    g.to = 10;
    g.stepSize = 4;
    EXPECT_EQ(g.numSteps(), 3) << "2.5 rounds away from zero";
    g.stepSize = 0;
    EXPECT_EQ(g.numSteps(), 1);

    g.isLog = true;
    EXPECT_EQ(g.unit(), 0) << "no row";
    EXPECT_EQ(g.valueRange(), (std::pair<double, double>{0.0, 1000.0}));
    g.row = 12;
    EXPECT_EQ(g.unit(), 1);
    EXPECT_EQ(g.valueRange(), (std::pair<double, double>{-150.0, 0.0}));

    Options::GradientParam cents(false, true, 4, true, 100.0, 200.0, 0.0);
    cents.changeUnitFrom(0);
    EXPECT_NEAR(cents.from, 0.0, 1e-9);
    EXPECT_NEAR(cents.to, 1200.0, 1e-9);

    Options::ToneGeneratorOptions p;
    p.setModifierEnabled(2, true); // the sine on the pitch
    EXPECT_TRUE(p.isModifierEnabled(2));
    EXPECT_FALSE(p.hasEnabledSineModifiers(2));
    p.setModifierEnabled(8, true); // a gradient on its amplitude
    EXPECT_TRUE(p.hasEnabledAmplitudeModifier(2));
    EXPECT_FALSE(p.hasEnabledFrequencyModifier(2));
    EXPECT_TRUE(p.hasEnabledChildModifier(7));
    EXPECT_EQ(p.getOrCreateModifier(0), nullptr) << "the pitch root holds no modifier";
    p.disableAllModifiers();
    EXPECT_FALSE(p.isModifierEnabled(2));
    EXPECT_FALSE(p.isModifierEnabled(8));
}

} // namespace ResonancePathTests
