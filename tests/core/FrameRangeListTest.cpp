#include "core/FrameRangeList.h"
#include "core/FrameShiftList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace FrameRangeListTestHelpers {

std::string listText(const std::vector<FrameRange>& list)
{
    std::string s;
    for (const FrameRange& r : list)
        s += r.toStdString();
    return s;
}

std::string listText(const std::vector<std::pair<int32_t, int32_t>>& shifts)
{
    std::string s;
    for (const auto& [pos, shift] : shifts)
        s += "(" + std::to_string(pos) + "," + std::to_string(shift) + ")";
    return s;
}

} // namespace FrameRangeListTestHelpers

using FrameRangeListTestHelpers::listText;

TEST(FrameRangeListNormalize, TableOfCases)
{
    const struct { std::vector<FrameRange> in; const char* expected; } cases[] = {
        {{{5, 7}, {0, 0}, {1, 3}, {2, 6}}, "[1,7]"},
        {{{0, 5}, {5, 9}}, "[0,9]"}, // touching ranges join
        {{{10, 20}, {0, 5}}, "[0,5][10,20]"},
        {{{0, 10}, {2, 3}, {4, 5}, {12, 14}}, "[0,10][12,14]"},
        {{{3, 3}}, ""},
        {{}, ""},
        {{{8, 9}, {7, 3}, {1, 2}}, "[1,2][8,9]"}, // a reversed range holds no frames
        {{{0, 4}, {0, 2}, {1, 9}}, "[0,9]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(listText(c.in));
        FrameRangeList list(c.in.begin(), c.in.end());
        FrameRangeList::normalize(list);
        EXPECT_EQ(listText(list), c.expected);

        // The array forms give the same ranges; the plain form clears the slots behind them.
        std::vector<FrameRange> array = c.in;
        FrameRangeList::normalize(array.data(), static_cast<int>(array.size()));
        std::vector<FrameRange> expectedArray = list;
        expectedArray.resize(c.in.size());
        EXPECT_EQ(listText(array), listText(expectedArray));

        std::vector<FrameRange> packed = c.in;
        const int n = FrameRangeList::normalizePacked(packed.data(), static_cast<int>(packed.size()));
        packed.resize(static_cast<size_t>(n));
        EXPECT_EQ(listText(packed), c.expected);
    }
}

TEST(FrameRangeListMerge, MergesSortedListInPlace)
{
    std::vector<FrameRange> list{{0, 5}, {3, 4}, {4, 8}, {10, 12}, {12, 12}, {20, 25}};
    FrameRangeList::merge(list);
    EXPECT_EQ(listText(list), "[0,8][10,12][20,25]");
}

TEST(FrameRangeListContains, TableOfCases)
{
    const std::vector<FrameRange> list{{0, 10}, {20, 30}, {40, 50}};
    const struct { FrameRange r; bool contained, overlaps; FrameRange container; } cases[] = {
        {{0, 10}, true, false, {0, 10}},
        {{5, 8}, true, false, {0, 10}},
        {{20, 20}, true, false, {20, 30}},
        {{45, 50}, true, false, {40, 50}},
        {{8, 12}, false, true, {}},
        {{10, 20}, false, false, {}}, // touches both neighbours, shares no frame
        {{15, 25}, false, true, {}},  // overlaps the range after the candidate
        {{25, 45}, false, true, {}},
        {{-5, -1}, false, false, {}},
        {{-5, 1}, false, true, {}},   // before every range, overlapping the first
        {{45, 60}, false, true, {}},
        {{60, 70}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r.toStdString());
        bool overlaps = !c.overlaps;
        FrameRange container(-1, -1);
        EXPECT_EQ(FrameRangeList::contains(list, c.r, &overlaps, &container), c.contained);
        EXPECT_EQ(overlaps, c.overlaps);
        if (c.contained)
            EXPECT_EQ(container, c.container);
        else
            EXPECT_EQ(container, FrameRange(-1, -1));
    }
}

TEST(FrameRangeListContains, EmptyAndSingleLists)
{
    bool overlaps = true;
    EXPECT_FALSE(FrameRangeList::contains({}, FrameRange(0, 1), &overlaps));
    EXPECT_FALSE(overlaps);

    const std::vector<FrameRange> one{{10, 20}};
    EXPECT_TRUE(FrameRangeList::contains(one, FrameRange(12, 20)));
    EXPECT_FALSE(FrameRangeList::contains(one, FrameRange(5, 12), &overlaps));
    EXPECT_TRUE(overlaps);
    EXPECT_FALSE(FrameRangeList::contains(one, FrameRange(20, 22), &overlaps));
    EXPECT_FALSE(overlaps);
}

TEST(FrameRangeListSplit, TableOfCases)
{
    const std::vector<FrameRange> a{{10, 20}, {30, 40}};
    const struct { const char* name; std::vector<FrameRange> a, b; const char* covered; const char* uncovered; } cases[] = {
        {"b spans all", a, {{0, 50}}, "[10,20][30,40]", "[0,10][20,30][40,50]"},
        {"b partly inside", a, {{12, 15}, {35, 45}}, "[12,15][35,40]", "[40,45]"},
        {"b outside", a, {{0, 5}, {22, 28}}, "", "[0,5][22,28]"},
        {"b inside one range", a, {{11, 12}, {13, 19}}, "[11,12][13,19]", ""},
        {"a empty", {}, {{1, 4}, {6, 9}}, "", "[1,4][6,9]"},
        {"b empty", a, {}, "", ""},
        {"a exhausted early", {{0, 5}}, {{2, 8}, {10, 12}}, "[2,5]", "[5,8][10,12]"},
        // An empty range ends the walk: what follows stays uncovered even inside a.
        {"empty range in b", a, {{0, 15}, {0, 0}, {32, 35}}, "[10,15]", "[0,10][32,35]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FrameRange> covered, uncovered;
        FrameRangeList::split(c.a, c.b, covered, uncovered, true);
        EXPECT_EQ(listText(covered), c.covered);
        EXPECT_EQ(listText(uncovered), c.uncovered);
    }
}

TEST(FrameRangeListSplit, AppendsToOutputsAndMergesOnlyWhenAsked)
{
    const std::vector<FrameRange> a{{10, 20}};
    const std::vector<FrameRange> b{{10, 15}, {25, 30}};

    std::vector<FrameRange> covered{{0, 10}};
    std::vector<FrameRange> uncovered{{30, 35}};
    FrameRangeList::split(a, b, covered, uncovered, false);
    EXPECT_EQ(listText(covered), "[0,10][10,15]");
    EXPECT_EQ(listText(uncovered), "[25,35]"); // always normalised, with what was there before

    covered = {{0, 10}};
    uncovered.clear();
    FrameRangeList::split(a, b, covered, uncovered, true);
    EXPECT_EQ(listText(covered), "[0,15]");
}

TEST(FrameRangeListClipOverlaps, TableOfCases)
{
    const struct { std::vector<FrameRange> in; const char* out; bool gap; } cases[] = {
        {{{0, 10}, {5, 15}, {12, 14}, {20, 25}}, "[0,10][10,15][20,25]", true},
        {{{0, 10}, {5, 15}}, "[0,10][10,15]", false},
        {{{0, 10}, {10, 20}}, "[0,10][10,20]", false},
        {{{0, 10}, {2, 4}}, "[0,10]", false},
        {{{3, 8}}, "[3,8]", false},
        {{}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(listText(c.in));
        std::vector<FrameRange> out{{99, 100}};
        EXPECT_EQ(FrameRangeList::clipOverlaps(c.in, out), c.gap);
        EXPECT_EQ(listText(out), c.out);
    }
}

TEST(FrameShiftListAddInsertion, RecordsShiftsAtInsertionPoints)
{
    int32_t length = 100;
    std::vector<std::pair<int32_t, int32_t>> shifts;

    FrameShiftList::addInsertion(&length, FrameRange(10, 15), shifts);
    EXPECT_EQ(length, 105);
    EXPECT_EQ(listText(shifts), "(10,5)");

    // Later point: a new pair in old coordinates, carrying the shift before it.
    FrameShiftList::addInsertion(&length, FrameRange(50, 52), shifts);
    EXPECT_EQ(length, 107);
    EXPECT_EQ(listText(shifts), "(10,5)(45,7)");

    // Right behind the first insertion (position + shift == start): that pair grows.
    FrameShiftList::addInsertion(&length, FrameRange(15, 19), shifts);
    EXPECT_EQ(length, 111);
    EXPECT_EQ(listText(shifts), "(10,9)(45,11)");

    // At the first pair's own position: no new pair either.
    FrameShiftList::addInsertion(&length, FrameRange(10, 11), shifts);
    EXPECT_EQ(listText(shifts), "(10,10)(45,12)");

    // At or after the old end only the length grows.
    FrameShiftList::addInsertion(&length, FrameRange(112, 120), shifts);
    EXPECT_EQ(length, 120);
    EXPECT_EQ(listText(shifts), "(10,10)(45,12)");
}
