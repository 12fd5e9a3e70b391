#include <gtest/gtest.h>
TEST(EngineSkeleton, Runs) { EXPECT_TRUE(true); }
