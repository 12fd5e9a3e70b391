#include "core/FrameRange.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace FrameRangeTestHelpers {

std::string rangeListText(const std::vector<FrameRange>& list)
{
    std::string s;
    for (const FrameRange& r : list)
        s += r.toStdString();
    return s;
}

} // namespace FrameRangeTestHelpers

using FrameRangeTestHelpers::rangeListText;

TEST(FrameRangeValue, NoneIsOneSharedEmptyRange)
{
    EXPECT_EQ(&FrameRange::none(), &FrameRange::none());
    EXPECT_EQ(FrameRange::none(), FrameRange(0, 0));
}

TEST(FrameRangeValue, OrderingComparesStartThenEnd)
{
    EXPECT_LT(FrameRange(1, 9), FrameRange(2, 3));
    EXPECT_LT(FrameRange(1, 3), FrameRange(1, 4));
    EXPECT_EQ(FrameRange(4, 7), FrameRange(4, 7));
    EXPECT_NE(FrameRange(4, 7), FrameRange(4, 8));
}

TEST(FrameRangeText, FormatsStartAndEnd)
{
    const struct { FrameRange r; const char* expected; } cases[] = {
        {{12, 480}, "[12,480]"},
        {{-3, 0}, "[-3,0]"},
        {{INT_MIN, INT_MAX}, "[-2147483648,2147483647]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.r.toStdString(), c.expected);
        EXPECT_EQ(c.r.toQString(), QString::fromLatin1(c.expected));
    }
}

TEST(FrameRangeIntersect, TableOfCases)
{
    const struct { FrameRange a, b, expected; } cases[] = {
        {{0, 5}, {5, 9}, {0, 0}},      // touching ranges share no frame
        {{0, 10}, {3, 4}, {3, 4}},
        {{0, 10}, {5, 20}, {5, 10}},
        {{5, 20}, {0, 10}, {5, 10}},
        {{0, 10}, {20, 30}, {0, 0}},   // apart: (0, 0), not (20, 10)
        {{0, 10}, {4, 4}, {0, 0}},     // empty other
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.toStdString() + " & " + c.b.toStdString());
        EXPECT_EQ(c.a.intersected(c.b).toStdString(), c.expected.toStdString());
        FrameRange out(99, 99);
        c.a.intersectInto(c.b, &out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(FrameRangeContains, ReportsOverlapOnlyWhenNotContained)
{
    const struct { FrameRange r, o; bool contained, overlaps; } cases[] = {
        {{0, 10}, {5, 10}, true, false},
        {{0, 10}, {3, 3}, true, false},   // an empty range inside counts
        {{0, 10}, {0, 10}, true, false},
        {{0, 10}, {8, 12}, false, true},
        {{0, 10}, {10, 12}, false, false}, // touching only
        {{0, 10}, {-2, 3}, false, true},
        {{0, 10}, {-5, 15}, false, true},  // o around r
        {{0, 10}, {20, 30}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r.toStdString() + " contains " + c.o.toStdString());
        bool overlaps = !c.overlaps;
        EXPECT_EQ(c.r.contains(c.o, &overlaps), c.contained);
        EXPECT_EQ(overlaps, c.overlaps);
        EXPECT_EQ(c.r.contains(c.o), c.contained);
    }
}

TEST(FrameRangeUnion, UniteAlwaysWidensMergeOnlyWhenTouching)
{
    const struct { FrameRange r, o; bool merges; FrameRange merged, united; } cases[] = {
        {{0, 5}, {5, 9}, true, {0, 9}, {0, 9}},
        {{5, 9}, {0, 5}, true, {0, 9}, {0, 9}},
        {{0, 5}, {6, 9}, false, {0, 5}, {0, 9}},
        {{0, 10}, {2, 3}, true, {0, 10}, {0, 10}},
        {{20, 30}, {0, 10}, false, {20, 30}, {0, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r.toStdString() + " with " + c.o.toStdString());
        FrameRange m = c.r;
        EXPECT_EQ(m.mergeWith(c.o), c.merges);
        EXPECT_EQ(m, c.merged);
        FrameRange u = c.r;
        u.unite(c.o);
        EXPECT_EQ(u, c.united);
    }
}

TEST(FrameRangeMove, KeepsLengthAndClampsOnlyMoveTo)
{
    FrameRange r(10, 20);
    r.moveTo(-5);
    EXPECT_EQ(r, FrameRange(0, 10));
    r.moveTo(30);
    EXPECT_EQ(r, FrameRange(30, 40));
    r.moveEndTo(5);
    EXPECT_EQ(r, FrameRange(-5, 5));

    EXPECT_EQ(r.shiftToNonNegative(), -5);
    EXPECT_EQ(r, FrameRange(0, 10));
    FrameRange positive(3, 8);
    EXPECT_EQ(positive.shiftToNonNegative(), 3);
    EXPECT_EQ(positive, FrameRange(3, 8));
}

TEST(FrameRangeSubtract, TableOfCases)
{
    const FrameRange r(10, 20);
    const struct { FrameRange o; bool keepSides; FrameRange inter, left, right; } cases[] = {
        {{0, 30}, false, {10, 20}, {0, 10}, {20, 30}},
        {{0, 30}, true, {10, 20}, {0, 10}, {20, 30}},
        {{15, 30}, false, {15, 20}, {20, 30}, {0, 0}}, // the lone right piece comes first
        {{15, 30}, true, {15, 20}, {0, 0}, {20, 30}},
        {{0, 15}, false, {10, 15}, {0, 10}, {0, 0}},
        {{12, 18}, false, {12, 18}, {0, 0}, {0, 0}},   // wholly inside: nothing outside
        {{25, 30}, true, {0, 0}, {0, 0}, {25, 30}},    // after r, sides kept
        {{25, 30}, false, {0, 0}, {25, 30}, {0, 0}},
        {{20, 30}, true, {0, 0}, {0, 0}, {20, 30}},    // touching the end counts as after
        {{0, 5}, true, {0, 0}, {0, 5}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.o.toStdString() + (c.keepSides ? " keepSides" : ""));
        FrameRange inter(7, 7), left(7, 7), right(7, 7);
        r.subtract(c.o, inter, left, right, c.keepSides);
        EXPECT_EQ(inter.toStdString() + left.toStdString() + right.toStdString(),
                  c.inter.toStdString() + c.left.toStdString() + c.right.toStdString());
    }
}

TEST(FrameRangeSplitAgainst, TableOfCases)
{
    const FrameRange r(10, 20);
    const struct { FrameRange o, inter; int32_t offset; FrameRange first, second; } cases[] = {
        {{0, 30}, {10, 20}, 10, {0, 10}, {20, 30}},
        {{15, 30}, {15, 20}, -5, {20, 30}, {0, 0}},
        {{5, 15}, {10, 15}, 5, {5, 10}, {0, 0}},
        {{12, 18}, {12, 18}, -2, {0, 0}, {0, 0}},
        {{30, 40}, {0, 0}, 0, {30, 40}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.o.toStdString());
        FrameRange inter, first(7, 7), second(7, 7);
        int32_t offset = 99;
        r.splitAgainst(c.o, inter, offset, first, second);
        EXPECT_EQ(inter, c.inter);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(first.toStdString() + second.toStdString(), c.first.toStdString() + c.second.toStdString());
    }
}

TEST(FrameRangeSymmetricDifference, TableOfCases)
{
    const struct { FrameRange a, b, first, second; } cases[] = {
        {{0, 10}, {5, 15}, {0, 5}, {10, 15}},
        {{0, 10}, {3, 7}, {0, 3}, {7, 10}},
        {{0, 10}, {0, 15}, {10, 15}, {0, 0}}, // same start: the end piece moves first
        {{0, 10}, {0, 10}, {0, 0}, {0, 0}},   // identical: nothing, written as (0, 0)
        {{0, 10}, {20, 30}, {0, 10}, {20, 30}},
        {{0, 10}, {10, 20}, {0, 10}, {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.toStdString() + " ^ " + c.b.toStdString());
        FrameRange first, second;
        c.a.symmetricDifference(c.b, first, second);
        EXPECT_EQ(first.toStdString() + second.toStdString(), c.first.toStdString() + c.second.toStdString());
    }
}

TEST(FrameRangeDivide, TableOfCases)
{
    const struct { FrameRange r; int count; const char* expected; } cases[] = {
        {{0, 10}, 3, "[0,3][3,6][6,10]"},
        {{0, 3}, 5, "[0,1][1,2][2,3][0,0][0,0]"},
        {{100, 107}, 2, "[100,103][103,107]"},
        {{0, 10}, 1, "[0,10]"},
        {{0, 10}, 0, ""},
        {{0, 10}, -2, ""},
        {{5, 5}, 2, "[0,0][0,0]"}, // nothing to divide: no invented frames
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r.toStdString() + " / " + std::to_string(c.count));
        std::vector<FrameRange> out{{1, 2}};
        c.r.divide(c.count, out);
        EXPECT_EQ(rangeListText(out), c.expected);
    }
}
