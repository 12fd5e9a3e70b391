#include "core/SortedSearch.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SortedSearch, LowerBoundAndNearestIndex)
{
    const std::vector<double> v{1.0, 2.0, 4.0, 8.0};
    const struct { double x; int lower, nearest; } cases[] = {
        {0.0, 0, 0},
        {1.0, 0, 0},
        {1.5, 1, 1},  // halfway: the upper neighbour
        {1.4, 1, 0},
        {2.9, 2, 1},
        {3.0, 2, 2},  // halfway between 2 and 4
        {4.0, 2, 2},
        {7.9, 3, 3},
        {9.0, 3, 3},  // past the end: the last index
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(lowerBoundIndex(v, c.x), c.lower);
        EXPECT_EQ(findNearestIndex(v, c.x), c.nearest);
    }
    EXPECT_EQ(lowerBoundIndex({}, 3.0), 0);
    EXPECT_EQ(findNearestIndex({}, 3.0), 0);
    EXPECT_EQ(findNearestIndex({5.0}, 3.0), 0);
    EXPECT_EQ(findNearestIndex({5.0}, 7.0), 0);
}

TEST(SortedSearch, InsertSortedKeepsOrderAndSkipsDuplicates)
{
    std::vector<int> v{1, 3, 5};
    insertSorted(v, 4);
    insertSorted(v, 3);
    insertSorted(v, 0);
    insertSorted(v, 9);
    EXPECT_EQ(v, (std::vector<int>{0, 1, 3, 4, 5, 9}));
    std::vector<int> empty;
    insertSorted(empty, 2);
    EXPECT_EQ(empty, std::vector<int>{2});
}
