// The expansion state of the property trees: the saved form with descending item indices, reading
// of index names (C notation), the growth rule of setValue, and the bound on stored indices.
#include "Engine/settings/ExpansionState.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace ExpansionStateTestHelpers {

std::string written(LoadableFromXML& record)
{
    std::string text;
    record.saveToString(text, false);
    return text;
}

Options::ExpansionState::Node readNode(const std::string& nodesAttributes)
{
    Options::ExpansionState::Node node;
    node.values = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}; // reading replaces them
    node.loadFromString(("<Node><Nodes " + nodesAttributes + "/></Node>").c_str());
    return node;
}


TEST(ExpansionStateXml, NodesAreWrittenByNameWithDescendingIndices)
{
    Options::ExpansionState state;
    Options::ExpansionState::Node& k = state.getNode("k");
    k.values = {1, 0, 1};
    k.scrollPos = 40;
    state.getNode("B & a"); // no values: an empty "Nodes" child; "B" sorts before "k"

    const std::string text = written(state);
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<ExpansionState2>\n"
              "  <Node name=\"B &amp; a\" scrollPos=\"0\">\n"
              "    <Nodes/>\n"
              "  </Node>\n"
              "  <Node name=\"k\" scrollPos=\"40\">\n"
              "    <Nodes n2=\"1\" n1=\"0\" n0=\"1\"/>\n"
              "  </Node>\n"
              "</ExpansionState2>");

    Options::ExpansionState back;
    back.getNode("stale");
    ASSERT_TRUE(back.loadFromString(text.c_str()));
    EXPECT_EQ(back.nodes().size(), 2u);
    EXPECT_EQ(back.findNode("k").values, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(back.findNode("k").scrollPos, 40);
    EXPECT_TRUE(back.findNode("B & a").values.empty());
    EXPECT_EQ(written(back), text);
}

TEST(ExpansionStateXml, IndexNamesAndValues)
{
    struct Case {
        const char* attributes;
        std::vector<unsigned> values;
    };
    const Case cases[] = {
        {R"(n5="0")", {1, 1, 1, 1, 1, 0}},
        {R"(n0x10="0")", [] { std::vector<unsigned> v(17, 1u); v[16] = 0; return v; }()}, // index 16
        {R"(n010="0" n1="0")", {1, 0, 1, 1, 1, 1, 1, 1, 0}}, // octal 010 is 8
        {R"(n="0" nx="0")", {0}},                            // one-letter name skipped; no digits give 0
        {R"(n2="" n0="1")", {1}},                            // an empty value is skipped
        {R"(n0x="0")", {0}},                                 // "0x" without hex digits reads as 0
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readNode(c.attributes).values, c.values) << c.attributes;
}

TEST(ExpansionStateXml, HostileIndicesNeitherAllocateNorWriteOutOfBounds)
{
    Options::ExpansionState state;
    ASSERT_TRUE(state.loadFromFile(TestEnv::fixture("settings/expansion-state-hostile.xml").toUtf8().constData()));

    const Options::ExpansionState::Node& hostile = state.findNode("hostile");
    EXPECT_EQ(hostile.values, (std::vector<unsigned>{1, 1, 0})); // only n2 was usable
    EXPECT_EQ(hostile.scrollPos, 7);

    const Options::ExpansionState::Node& edge = state.findNode("edge");
    ASSERT_EQ(edge.values.size(), std::size_t(Options::ExpansionState::Node::maxItems));
    EXPECT_EQ(edge.getValue(65535), 0);
    EXPECT_EQ(edge.scrollPos, 0);
}

TEST(ExpansionStateNode, GetAndSetValue)
{
    Options::ExpansionState::Node node;
    node.values = {0, 1, 0};
    EXPECT_EQ(node.getValue(7), -1);
    EXPECT_EQ(node.getValue(-1), -1);
    EXPECT_EQ(node.getValue(2), 0);

    EXPECT_TRUE(node.setValue(4, 0));
    EXPECT_EQ(node.values, (std::vector<unsigned>{0, 1, 0, 1, 0}));

    EXPECT_FALSE(node.setValue(-1, 0));
    EXPECT_FALSE(node.setValue(INT_MAX, 0));
    EXPECT_FALSE(node.setValue(Options::ExpansionState::Node::maxItems, 0));
    EXPECT_EQ(node.values.size(), 5u);
}

TEST(ExpansionState, FindNodeAddsNothingGetNodeAdds)
{
    Options::ExpansionState state;
    const Options::ExpansionState::Node& unknown = state.findNode("nothing");
    EXPECT_TRUE(unknown.values.empty());
    EXPECT_EQ(unknown.scrollPos, 0);
    EXPECT_TRUE(state.nodes().empty());

    state.getNode("dialog").setValue(1, 0);
    EXPECT_EQ(state.nodes().size(), 1u);
    EXPECT_EQ(state.findNode("dialog").getValue(1), 0);
    EXPECT_EQ(&state.getNode("dialog"), &state.findNode("dialog"));
}

} // namespace ExpansionStateTestHelpers
