#include "core/StringUtils.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdint>
#include <limits>
#include <locale.h>
#include <string>

TEST(StringUtilsConvertTest, SimpleTexts)
{
    EXPECT_EQ(safeStdString(nullptr), "");
    EXPECT_EQ(safeStdString("abc"), "abc");
    EXPECT_EQ(boolToStdString(true), "true");
    EXPECT_EQ(boolToStdString(false), "false");
    EXPECT_EQ(intToStdString(0), "0");
    EXPECT_EQ(intToStdString(-42), "-42");
    EXPECT_EQ(intToStdString(INT_MIN), "-2147483648");
    EXPECT_EQ(intToStdString(INT_MAX), "2147483647");
}

TEST(StringUtilsConvertTest, Hex8)
{
    struct Case
    {
        std::uint64_t value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "00000000"},
        {255, "000000ff"},
        {0xABCDEF12u, "abcdef12"},
        {0xFFFFFFFFu, "ffffffff"},
        {0x100000000ull, "100000000"}, // beyond 32 bits every digit is kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(toHex8StdString(c.value), c.expected);
}

TEST(StringUtilsConvertTest, FixedPointTexts)
{
    struct Case
    {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {3.14159, 2, "3.14"},
        {2.5, 0, "2"},       // exact halves go to even, as printf does
        {-0.5, 0, "-0"},
        {1.0, -1, "1.000000"}, // a negative count means printf's default of six
        {1e20, 1, "100000000000000000000.0"},
        {-1.25, 3, "-1.250"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doubleToStdString(c.value, c.decimals), c.expected) << c.value;

    // Long texts are not cut short: a cut would silently write a different number.
    const std::string large = doubleToStdString(1e60, 0);
    EXPECT_EQ(large, "999999999999999949387135297074018866963645011013410073083904");
    EXPECT_EQ(doubleToStdString(1.0, 60).size(), 62u);

    EXPECT_EQ(doubleToPaddedStdString(2, 8, 3.14159), "    3.14");
    EXPECT_EQ(doubleToPaddedStdString(2, -8, 3.14159), "3.14    ");
    EXPECT_EQ(doubleToPaddedStdString(2, 2, 3.14159), "3.14");
    EXPECT_EQ(doubleToPaddedStdString(1, 100, 1.0), std::string(97, ' ').append("1.0"));
}

TEST(StringUtilsConvertTest, TrimmedTexts)
{
    struct DoubleCase
    {
        double value;
        const char* expected;
    };
    const DoubleCase doubles[] = {
        {2.5, "2.5"},
        {1.0, "1.0"},
        {0.0, "0.0"},
        {-0.125, "-0.125"},
        {0.1, "0.100000000000000006"}, // 18 decimals show the binary value
        {100.0, "100.0"},              // zeros before the point stay
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(doubleToTrimmedStdString(c.value), c.expected) << c.value;

    struct FloatCase
    {
        float value;
        const char* expected;
    };
    const FloatCase floats[] = {
        {2.5f, "2.5"},
        {1.0f, "1.0"},
        {0.1f, "0.1"},
        {3.14159265f, "3.141593"},
        {-1e-7f, "-0.0"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440.0"},
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(floatToTrimmedStdString(c.value), c.expected) << c.value;
}

TEST(StringUtilsConvertTest, ByteSizeText)
{
    struct Case
    {
        std::uint64_t bytes;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0.0 MB"},
        {1048576, "1.0 MB"},
        {1073741824, "1024.0 MB"}, // exactly one gigabyte still counts in megabytes
        {1073741825, "1.0 GB"},
        {1610612736, "1.5 GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(byteSizeText(c.bytes), c.expected) << c.bytes;
}

// Number texts end up in settings files, so they must not pick up a decimal comma from the
// C library's locale. uselocale changes this thread only, unlike setlocale.
TEST(StringUtilsConvertTest, IgnoresTheCLibraryNumericLocale)
{
    const locale_t german =
        newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
    if (german == static_cast<locale_t>(nullptr))
        SKIP_OR_FAIL_WITHOUT("the locale de_DE.UTF-8") << "de_DE.UTF-8 is not installed";
    const locale_t previous = uselocale(german);
    ASSERT_EQ(*localeconv()->decimal_point, ',');
    const std::string fixed = doubleToStdString(1.5, 1);
    const std::string trimmedText = doubleToTrimmedStdString(2.25);
    const std::string bytes = byteSizeText(1610612736);
    uselocale(previous);
    freelocale(german);
    EXPECT_EQ(fixed, "1.5");
    EXPECT_EQ(trimmedText, "2.25");
    EXPECT_EQ(bytes, "1.5 GB");
}
