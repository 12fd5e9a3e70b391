#include "core/Base64.h"

#include <gtest/gtest.h>

#include <string>

TEST(Base64Encode, StandardVectorsAndPadding)
{
    const struct { std::string in; const char* out; } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFF\xFE\x00", 3), "//4A"}, // high bytes and the two last alphabet letters
        {std::string("\xFB\xEF", 2), "++8="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base64Encode(c.in), c.out) << c.out;
}
