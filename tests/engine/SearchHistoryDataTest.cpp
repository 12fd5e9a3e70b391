// The search history: its saved form, the term list rules of addTerm, the bound on a stored list,
// the marker-kind bits and the match-mode flags.
#include "Engine/settings/SearchHistoryData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SearchHistoryDataTestHelpers {

std::string written(SearchHistoryData& data)
{
    std::string text;
    data.saveToString(text, false);
    return text;
}

std::vector<std::string> texts(const SearchHistoryData& data)
{
    std::vector<std::string> result;
    for (const SearchHistoryData::Term& term : data.terms)
        result.push_back(term.term);
    return result;
}


TEST(SearchHistoryDataXml, FreshAndFilledRecordsAreWrittenExactly)
{
    SearchHistoryData data;
    EXPECT_EQ(written(data), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SearchTerms flags=\"4\" types=\"7\"/>");

    data.addTerm("vib\"rato", 1);
    data.addTerm("tone", 3 | 8);
    data.types = 5;
    const std::string text = written(data);
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<SearchTerms flags=\"4\" types=\"5\">\n"
                    "  <Term term=\"vib&quot;rato\" flags=\"5\"/>\n"
                    "  <Term term=\"tone\" flags=\"7\"/>\n"
                    "</SearchTerms>");

    SearchHistoryData back;
    back.terms.push_back({"stale", 4});
    ASSERT_TRUE(back.loadFromString(text.c_str()));
    EXPECT_EQ(back.terms, data.terms);
    EXPECT_EQ(written(back), text);
}

TEST(SearchHistoryDataXml, TermsWithoutAttributesAndAbsentValues)
{
    SearchHistoryData data;
    data.flags = 9;
    data.types = 2;
    ASSERT_TRUE(data.loadFromString(R"(<SearchTerms flags=""><Term/><Other term="x"/><Term term="a" flags="1"/></SearchTerms>)"));
    EXPECT_EQ(data.flags, 9u);
    EXPECT_EQ(data.types, 2u);
    ASSERT_EQ(data.terms.size(), 2u);
    EXPECT_EQ(data.terms[0], (SearchHistoryData::Term{"", 4}));
    EXPECT_EQ(data.terms[1], (SearchHistoryData::Term{"a", 1}));
}

TEST(SearchHistoryDataXml, LongStoredListKeepsTheNewestFifty)
{
    std::string xml = "<SearchTerms>";
    for (int i = 0; i < 5000; ++i)
        xml += "<Term term=\"t" + std::to_string(i) + "\"/>";
    xml += "</SearchTerms>";
    SearchHistoryData data;
    ASSERT_TRUE(data.loadFromString(xml.c_str()));
    ASSERT_EQ(data.terms.size(), SearchHistoryData::maxTerms);
    EXPECT_EQ(data.terms.front().term, "t4950");
    EXPECT_EQ(data.terms.back().term, "t4999");
}

TEST(SearchHistoryData, AddTermMergesPrefixesAndMovesRepeats)
{
    const struct {
        std::vector<std::string> added;
        std::vector<std::string> expected;
    } cases[] = {
        {{"pit", "pitch", "pi"}, {"pi"}},
        {{"tone", "pitch", "tone"}, {"pitch", "tone"}},
        {{"a1", "b", "a1", "c", "a1"}, {"b", "c", "a1"}},
        {{"x", "y", "x"}, {"y", "x"}},
    };
    for (const auto& c : cases) {
        SearchHistoryData data;
        for (const std::string& text : c.added)
            data.addTerm(text, 0);
        EXPECT_EQ(texts(data), c.expected) << c.added.size();
    }
}

TEST(SearchHistoryData, AddTermKeepsFiftyAndForcesMatchModeZero)
{
    SearchHistoryData data;
    for (int i = 0; i < 51; ++i)
        data.addTerm("term" + std::string(1, char('A' + i % 26)) + std::string(1, char('a' + i / 26)), 8 | 2);
    ASSERT_EQ(data.terms.size(), 50u);
    EXPECT_EQ(data.terms.front().term, "termBa"); // the first one, "termAa", was dropped
    for (const SearchHistoryData::Term& term : data.terms)
        EXPECT_EQ(term.flags, 4u | 2u);
}

TEST(SearchHistoryData, MarkerKindBits)
{
    SearchHistoryData data;
    data.types = 0;
    EXPECT_TRUE(data.isTypeEnabled(3)); // kinds without a bit are always shown
    EXPECT_FALSE(data.isTypeEnabled(0));
    const int kinds[] = {0, 1, 5};
    for (int kind : kinds) {
        data.types = 0;
        data.setType(SearchHistoryData::typeBit(kind), true);
        EXPECT_TRUE(data.isTypeEnabled(kind)) << kind;
        EXPECT_TRUE(data.hasAnyType());
        data.setType(SearchHistoryData::typeBit(kind), false);
        EXPECT_FALSE(data.isTypeEnabled(kind)) << kind;
    }
    EXPECT_EQ(SearchHistoryData::typeBit(0), 1u);
    EXPECT_EQ(SearchHistoryData::typeBit(1), 4u);
    EXPECT_EQ(SearchHistoryData::typeBit(5), 2u);
    EXPECT_EQ(SearchHistoryData::typeBit(3), 0u);
    EXPECT_EQ(SearchHistoryData::typeBit(6), 0u);

    data.types = 2;
    data.toggleAllTypes();
    EXPECT_EQ(data.types, 0u);
    data.toggleAllTypes();
    EXPECT_EQ(data.types, 7u);
}

TEST(SearchHistoryData, MatchModeAndSearchOptions)
{
    SearchHistoryData data;
    data.flags = 0xF3;
    data.setMatchMode(1);
    EXPECT_EQ(data.flags, 0xFBu);
    data.setMatchMode(0);
    EXPECT_EQ(data.flags, 0xF7u);
    data.setMatchMode(2);
    EXPECT_EQ(data.flags, 0xF3u);

    SearchHistoryData::Term term{"a", 8};
    term.setMatchMode(0);
    EXPECT_EQ(term.flags, 4u);

    EXPECT_EQ(SearchHistoryData::matchModeBits(1), 8u);
    EXPECT_EQ(SearchHistoryData::matchModeBits(0), 4u);
    EXPECT_EQ(SearchHistoryData::matchModeBits(-1), 0u);
    EXPECT_EQ(SearchHistoryData::searchOptions(7, "x"), 3u);
    EXPECT_EQ(SearchHistoryData::searchOptions(7, ""), 0u);
    EXPECT_EQ(SearchHistoryData::searchOptions(7, nullptr), 0u);
}

} // namespace SearchHistoryDataTestHelpers
