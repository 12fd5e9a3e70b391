// Text forms of typed attribute values: the written texts, the reader results (absent / empty /
// present) and the C-library-like conversions, independent of the locale.
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValues.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <climits>
#include <cstdio>
#include <cmath>
#include <limits>

namespace XmlValuesTestHelpers {

// One attribute to write into and read back.
struct XmlValueScratch
{
    XmlDocument doc{"R"};
    XmlElement element = doc.root();
    XmlAttribute attribute() { return element.getOrCreateAttribute("v"); }
    std::string text() { return element.findAttribute("v").value(); }
    void set(const char* value) { attribute().setValue(value); }
};

} // namespace XmlValuesTestHelpers

using namespace XmlValuesTestHelpers;

TEST(XmlValuesWrite, Doubles)
{
    const std::pair<double, const char*> cases[] = {
        {2.5, "2.5"},       {3.0, "3.0"},     {0.1, "0.1"},        {-0.25, "-0.25"},
        {0.0, "0.0"},       {-7.0, "-7.0"},   {1.0 / 3.0, "0.333333333333333"},
        {123456.789, "123456.789000000004307"}, // the 15 decimals of the nearest double
        {1e-16, "0.0"},
        // Longer than the 29 characters the format used to be cut to: never cut.
        {1e30, "1000000000000000019884624838656.0"},
    };
    XmlValueScratch s;
    for (const auto& [value, expected] : cases) {
        setXmlDouble(s.attribute(), value);
        EXPECT_EQ(s.text(), expected) << value;
    }
}

// A value that became non-finite is never written: a file holding "inf" or "nan" would carry it
// into every later run. The attribute keeps what it held; the element forms create none.
TEST(XmlValuesWrite, NonFiniteValuesAreNotWritten)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double value : {inf, -inf, nan}) {
        SCOPED_TRACE(value);
        XmlValueScratch s;
        s.set("2.5");
        setXmlDouble(s.attribute(), value);
        setXmlFloat(s.attribute(), float(value));
        EXPECT_EQ(s.text(), "2.5");
        setXmlDouble(s.element, "d", value);
        setXmlFloat(s.element, "f", float(value));
        EXPECT_TRUE(s.element.findAttribute("d").isNull());
        EXPECT_TRUE(s.element.findAttribute("f").isNull());
        EXPECT_EQ(XmlValues::formatDouble(value), "");
        EXPECT_EQ(XmlValues::formatFloat(float(value)), "");
    }
}

// Files written by earlier versions came from printf("%.15f") / printf("%.6f") in the "C" locale;
// the locale-free formatting must give the same digits (this process never leaves the "C" locale).
TEST(XmlValuesWrite, SameDigitsAsPrintf)
{
    auto trimmed = [](const char* format, double value) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, format, value);
        std::string text = buffer;
        while (text.size() > text.find('.') + 2 && text.back() == '0')
            text.pop_back();
        return text;
    };
    for (double value : {0.0, 1e-15, 5e-16, 0.30000000000000004, 2.675, -1.0000005, 1e15 + 0.3, 8.5e-7, 440.123456789}) {
        EXPECT_EQ(XmlValues::formatDouble(value), trimmed("%.15f", value)) << value;
        EXPECT_EQ(XmlValues::formatFloat(float(value)), trimmed("%.6f", double(float(value)))) << value;
    }
}

TEST(XmlValuesWrite, Floats)
{
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"}, {2.0f, "2.0"}, {0.000001f, "0.000001"}, {1e-7f, "0.0"}, {-1.25f, "-1.25"},
        {0.1f, "0.1"}, // 0.100000001490116 at 6 decimals
        {1234.5678f, "1234.567749"},
    };
    XmlValueScratch s;
    for (const auto& [value, expected] : cases) {
        setXmlFloat(s.attribute(), value);
        EXPECT_EQ(s.text(), expected) << value;
    }
}

TEST(XmlValuesWrite, IntegersAndBools)
{
    XmlValueScratch s;
    setXmlInt(s.attribute(), INT_MIN);
    EXPECT_EQ(s.text(), "-2147483648");
    setXmlUnsigned(s.attribute(), UINT_MAX);
    EXPECT_EQ(s.text(), "4294967295");
    setXmlInt64(s.attribute(), LLONG_MIN);
    EXPECT_EQ(s.text(), "-9223372036854775808");
    setXmlUInt64(s.attribute(), ULLONG_MAX);
    EXPECT_EQ(s.text(), "18446744073709551615");
    setXmlLong(s.element, "v", -42L);
    EXPECT_EQ(s.text(), "-42");
    setXmlULong(s.element, "v", 42UL);
    EXPECT_EQ(s.text(), "42");
    setXmlBool(s.attribute(), false);
    EXPECT_EQ(s.text(), "false");

    setXmlTrueIfSet(s.element, "flag", false);
    setXmlStringIfNotEmpty(s.element, "text", "");
    EXPECT_TRUE(s.element.findAttribute("flag").isNull());
    EXPECT_TRUE(s.element.findAttribute("text").isNull());
    setXmlTrueIfSet(s.element, "flag", true);
    EXPECT_EQ(s.element.findAttribute("flag").value(), "true");

    setXmlSize(s.element, 640, -1);
    long cx = 0, cy = 0;
    getXmlSize(s.element, cx, cy);
    EXPECT_EQ(cx, 640);
    EXPECT_EQ(cy, -1);
}

TEST(XmlValuesRead, AbsentEmptyAndPresent)
{
    XmlValueScratch s;
    int i = 5;
    double d = 1.5;
    bool b = true;
    std::string str = "keep";
    QString q = "keep";
    EXPECT_FALSE(getXmlInt(i, s.element, "v"));
    EXPECT_FALSE(getXmlDouble(d, s.element.findAttribute("v")));
    EXPECT_FALSE(getXmlNonEmptyString(str, s.element, "v"));

    s.set("");
    EXPECT_TRUE(getXmlInt(i, s.element, "v"));
    EXPECT_TRUE(getXmlDouble(d, s.element, "v"));
    EXPECT_TRUE(getXmlBool(b, s.element, "v"));
    EXPECT_FALSE(getXmlNonEmptyString(str, s.element, "v"));
    EXPECT_FALSE(getXmlQString(q, s.element, "v"));
    EXPECT_EQ(i, 5);
    EXPECT_EQ(d, 1.5);
    EXPECT_TRUE(b);
    EXPECT_EQ(str, "keep");
    EXPECT_EQ(q, "keep");

    s.set("Grüße");
    EXPECT_TRUE(getXmlQString(q, s.element, "v"));
    EXPECT_EQ(q, QString::fromUtf8("Grüße"));
    long cx = 3, cy = 4;
    s.element.getOrCreateAttribute("cx").setValue("");
    getXmlSize(s.element, cx, cy);
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 4);
}

TEST(XmlValuesRead, ConversionsLikeTheCLibrary)
{
    XmlValueScratch s;
    const std::pair<const char*, int> ints[] = {
        {"12abc", 12}, {"  7", 7}, {"+3", 3}, {"-0", 0}, {"abc", 0}, {"99999999999", INT_MAX}, {"1.9", 1},
    };
    for (const auto& [text, expected] : ints) {
        int value = -1;
        s.set(text);
        EXPECT_TRUE(getXmlInt(value, s.attribute()));
        EXPECT_EQ(value, expected) << text;
    }

    unsigned u = 0;
    s.set("-1");
    getXmlUnsigned(u, s.attribute());
    EXPECT_EQ(u, 4294967295u);
    s.set("4294967296"); // kept in 32 bits
    getXmlUnsigned(u, s.attribute());
    EXPECT_EQ(u, 0u);
    long long ll = 0;
    s.set("-9223372036854775808");
    getXmlInt64(ll, s.attribute());
    EXPECT_EQ(ll, LLONG_MIN);
    unsigned long long ull = 0;
    s.set("18446744073709551615");
    getXmlUInt64(ull, s.attribute());
    EXPECT_EQ(ull, ULLONG_MAX);

    const std::pair<const char*, bool> bools[] = {{"true", true}, {"True", false}, {"1", false}, {"yes", false}};
    for (const auto& [text, expected] : bools) {
        bool value = !expected;
        s.set(text);
        getXmlBool(value, s.attribute());
        EXPECT_EQ(value, expected) << text;
    }

    const std::pair<const char*, double> doubles[] = {
        {"2.5", 2.5},   {" -2.5x", -2.5}, {"+.5", 0.5},  {"1e3", 1000.0}, {"0,5", 0.0},
        {"abc", 0.0},   {"--1", 0.0},     {"1e-400", 0.0},  {"3.4e38", 3.4e38},
    };
    for (const auto& [text, expected] : doubles) {
        double value = -99.0;
        s.set(text);
        getXmlDouble(value, s.attribute());
        EXPECT_EQ(value, expected) << text;
    }

    float f = 0;
    s.set("0.1");
    getXmlFloat(f, s.attribute());
    EXPECT_EQ(f, 0.1f);
    s.set("-3.4e38");
    getXmlFloat(f, s.attribute());
    EXPECT_EQ(f, -3.4e38f);
}

// Texts that name no finite number are refused like a value out of range: the reader answers true
// (the attribute is there) and the target keeps its value, for doubles and floats alike. Leading
// blanks and trailing text are ignored as in any other number.
TEST(XmlValuesRead, NonFiniteNumbersAreRefused)
{
    const char* const texts[] = {
        "inf",  "-inf",   "+inf", "INF",  "Infinity", "-infinity", "nan", "-nan", "NaN", "nan(0x7ff)",
        "1e400", "-1e400", " inf ", "infx", "1e309",   "nanometre",
    };
    XmlValueScratch s;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        s.set(text);
        double d = 1.5;
        float f = 2.5f;
        EXPECT_TRUE(getXmlDouble(d, s.element, "v"));
        EXPECT_TRUE(getXmlFloat(f, s.element, "v"));
        EXPECT_EQ(d, 1.5);
        EXPECT_EQ(f, 2.5f);
    }
    // Finite as a double, but beyond the range of a float: refused for the float only.
    s.set("1e300");
    double d = 0;
    float f = 2.5f;
    EXPECT_TRUE(getXmlFloat(f, s.attribute()));
    EXPECT_TRUE(getXmlDouble(d, s.attribute()));
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(d, 1e300);
}

// Kept texts (a profile stored as it was read) blank only what is a non-finite number as a whole.
TEST(XmlValuesRead, NonFiniteNumberTextsAreToldFromOtherTexts)
{
    struct Case {
        const char* text;
        bool nonFinite;
    };
    const Case cases[] = {
        {"inf", true},    {"-Infinity", true}, {" nan ", true},   {"nan(0x1)", true}, {"1e400", true},
        {"-1e999", true}, {"NaN", true},       {"1.5", false},    {"1e-400", false},  {"", false},
        {"-", false},     {"infx", false},     {"Information", false}, {"nanometre", false}, {"1e300", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlValues::isNonFiniteNumber(c.text), c.nonFinite) << c.text;
}

TEST(XmlValuesLocale, DecimalCommaDefaultLocaleStillUsesPoint)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));

    XmlValueScratch s;
    setXmlDouble(s.attribute(), 1234.5);
    EXPECT_EQ(s.text(), "1234.5");
    setXmlFloat(s.attribute(), -0.75f);
    EXPECT_EQ(s.text(), "-0.75");
    double d = 0;
    s.set("1234.5");
    getXmlDouble(d, s.attribute());
    EXPECT_EQ(d, 1234.5);

    QLocale::setDefault(previous);
}

// Doubles written with 15 decimals come back close to where they were: the format keeps 15
// decimals, so the error is at most half a unit in the 15th decimal place (plus binary rounding).
TEST(XmlValuesRoundTrip, DoublesWithinFifteenDecimals)
{
    XmlValueScratch s;
    for (double value : {0.1, -273.15, 440.0 * std::pow(2.0, 1.0 / 12.0), 1e-9, 12345678.123456789}) {
        setXmlDouble(s.attribute(), value);
        double back = 0;
        getXmlDouble(back, s.attribute());
        EXPECT_NEAR(back, value, 5e-16 + std::abs(value) * 1e-15) << s.text();
    }
}
