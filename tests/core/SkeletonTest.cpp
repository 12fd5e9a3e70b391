#include <gtest/gtest.h>
TEST(Skeleton, Runs) { EXPECT_TRUE(true); }
