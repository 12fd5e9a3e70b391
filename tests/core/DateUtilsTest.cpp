#include "core/DateUtils.h"

#include <gtest/gtest.h>

TEST(DateUtilsCompare, OrdersCalendarDays)
{
    const struct { int y1, m1, d1, y2, m2, d2, expected; } cases[] = {
        {2024, 3, 1, 2024, 2, 29, 1},
        {2024, 2, 29, 2024, 2, 29, 0},
        {2023, 12, 31, 2024, 1, 1, -1},
        {1999, 1, 2, 1999, 1, 1, 1},
        {2023, 13, 1, 2024, 1, 1, 0}, // month 13 rolls into the next year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y1 << "-" << c.m1 << "-" << c.d1);
        EXPECT_EQ(compareDates(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2), c.expected);
    }
}
