// The C-locale scope only counts: it never switches the process locale, which other threads use.
#include "Engine/settings/ScopedCLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

TEST(ScopedCLocale, CountsNestingAndLeavesTheProcessLocaleAlone)
{
    const std::string before = std::setlocale(LC_ALL, nullptr); // query only
    ASSERT_EQ(ScopedCLocale::nestingCount(), 0);
    {
        ScopedCLocale outer;
        EXPECT_EQ(ScopedCLocale::nestingCount(), 1);
        {
            ScopedCLocale inner;
            EXPECT_EQ(ScopedCLocale::nestingCount(), 2);
            EXPECT_TRUE(ScopedCLocale::isActive());
        }
        EXPECT_EQ(ScopedCLocale::nestingCount(), 1);
        EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), before);
    }
    EXPECT_EQ(ScopedCLocale::nestingCount(), 0);
    EXPECT_FALSE(ScopedCLocale::isActive());
}

TEST(ScopedCLocale, ScopesMayCloseOutOfOrder)
{
    std::optional<ScopedCLocale> first(std::in_place);
    std::optional<ScopedCLocale> second(std::in_place);
    first.reset();
    EXPECT_EQ(ScopedCLocale::nestingCount(), 1);
    second.reset();
    EXPECT_EQ(ScopedCLocale::nestingCount(), 0);
}
