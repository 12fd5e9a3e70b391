#include "core/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace StringUtilsTestData {
using Tokens = std::vector<std::string>;
}

TEST(StringUtilsTest, CharacterClasses)
{
    // Only these four bytes are whitespace; vertical tab and form feed are not.
    for (const char c : {' ', '\t', '\n', '\r'})
        EXPECT_TRUE(isWhitespace(c)) << int(c);
    for (const char c : {'\v', '\f', '\0', 'a', '\xA0'})
        EXPECT_FALSE(isWhitespace(c)) << int(c);

    EXPECT_FALSE(isTabOrLineBreak(' '));
    EXPECT_TRUE(isTabOrLineBreak('\r'));

    EXPECT_TRUE(isDigit('0'));
    EXPECT_TRUE(isDigit('9'));
    EXPECT_FALSE(isDigit('a'));
    EXPECT_FALSE(isDigit('\xB2')); // superscript two in Latin-1 is not a digit byte

    EXPECT_FALSE(isNotUpperCaseLetter('A'));
    EXPECT_FALSE(isNotUpperCaseLetter('Z'));
    for (const char c : {'@', '[', 'a', '\xC4'})
        EXPECT_TRUE(isNotUpperCaseLetter(c)) << int(c);
}

TEST(StringUtilsTest, CaseConversionLeavesUtf8Alone)
{
    const std::string text = "abc-Z \xC3\xA4\xC3\x84"; // "abc-Z äÄ"
    EXPECT_EQ(toUpperStdString(text), "ABC-Z \xC3\xA4\xC3\x84");
    EXPECT_EQ(toLowerStdString(text), "abc-z \xC3\xA4\xC3\x84");
    std::string inPlace = "MiXeD";
    toUpperInPlace(inPlace);
    EXPECT_EQ(inPlace, "MIXED");
    toLowerInPlace(inPlace);
    EXPECT_EQ(inPlace, "mixed");
}

TEST(StringUtilsTest, SplitStdString)
{
    using StringUtilsTestData::Tokens;
    struct Case
    {
        std::string text;
        std::string separators;
        Tokens expected;
    };
    const Case cases[] = {
        {",,a,,b,", ",", {"a", "b"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"a b\tc", " \t", {"a", "b", "c"}},
        {"a,b", "", {"a,b"}}, // no separators: one token
        {"one", ",", {"one"}},
        {std::string("a\0b", 3), std::string(1, '\0'), {"a", "b"}},
    };
    for (const Case& c : cases) {
        Tokens tokens = {"stale"};
        EXPECT_EQ(splitStdString(c.text, c.separators, tokens), int(c.expected.size())) << c.text;
        EXPECT_EQ(tokens, c.expected) << c.text;
    }
}

TEST(StringUtilsTest, SplitQuoted)
{
    using StringUtilsTestData::Tokens;
    struct Case
    {
        std::string text;
        Tokens expected;
    };
    const Case cases[] = {
        {"a,\"b,c\",d", {"a", "b,c", "d"}},           // commas inside quotes stay
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},        // "" inside stands for one quote
        {"a,\"\",b", {"a", "", "b"}},                  // an empty quoted field counts
        {"a\"b\"", {"a", "b"}},                        // a quote right after a field starts another
        {"\"abc", {"abc"}},                            // missing closing quote: up to the end
        {"\"ab\"xy,c", {"ab", "c"}},                   // bytes after the closing quote are dropped
        {",,a,,", {"a"}},                              // empty unquoted fields vanish
        {"\"\"\"\"", {"\""}},
    };
    for (const Case& c : cases) {
        Tokens tokens = {"stale"};
        EXPECT_EQ(splitQuoted(c.text, ",", tokens), int(c.expected.size())) << c.text;
        EXPECT_EQ(tokens, c.expected) << c.text;
    }

    Tokens untouched = {"kept"};
    EXPECT_EQ(splitQuoted("", ",", untouched), 0);
    EXPECT_EQ(untouched, Tokens{"kept"});
}

TEST(StringUtilsTest, SplitFirstToken)
{
    struct Case
    {
        std::string text;
        std::string head;
        std::string tail;
    };
    const Case cases[] = {
        {"  one two  three ", "one", "two  three "},
        {"one", "one", ""},
        {"one   ", "one", ""},
        {"   ", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string head = "stale";
        std::string tail = "stale";
        splitFirstToken(c.text, " ", head, tail);
        EXPECT_EQ(head, c.head) << c.text;
        EXPECT_EQ(tail, c.tail) << c.text;
    }
}

TEST(StringUtilsTest, RemoveBlankLines)
{
    std::string text = "a\n\n  \n\tb \r\n\r\n \t";
    removeBlankLines(text);
    EXPECT_EQ(text, "a\n\tb \r\n"); // kept lines unchanged, each ended by one line feed

    std::string empty;
    removeBlankLines(empty);
    EXPECT_EQ(empty, "");
}

TEST(StringUtilsTest, TrimAndRemove)
{
    struct Case
    {
        std::string text;
        std::string expected;
    };
    const Case trimCases[] = {
        {" \t\r\n", ""},
        {"", ""},
        {"  a b \n", "a b"},
        {"\va b\f", "\va b\f"}, // vertical tab and form feed are not whitespace
        {"x", "x"},
    };
    for (const Case& c : trimCases) {
        EXPECT_EQ(trimmed(c.text), c.expected);
        std::string inPlace = c.text;
        trimInPlace(inPlace);
        EXPECT_EQ(inPlace, c.expected);
    }

    std::string text = " a\tb\nc\rd\ve ";
    removeWhitespace(text);
    EXPECT_EQ(text, "abcd\ve");

    text = "a-b-c";
    removeChar(text, '-');
    EXPECT_EQ(text, "abc");

    text = "a1b2c3";
    removeChars(text, "123");
    EXPECT_EQ(text, "abc");
    removeChars(text, "");
    removeChars(text, nullptr);
    EXPECT_EQ(text, "abc");
    text = std::string("a\0b", 3);
    removeChars(text, "x"); // the C string's terminator is not one of its bytes
    EXPECT_EQ(text, std::string("a\0b", 3));

    text = "aBc\xC3\x84" "D-E";
    keepUpperCaseLetters(text);
    EXPECT_EQ(text, "BDE");
}

TEST(StringUtilsTest, RemoveWhitespaceOutsideQuotes)
{
    EXPECT_EQ(removeWhitespaceOutsideQuotes(QStringLiteral(" key = \"a b\" ,\tx\n")),
              QStringLiteral("key=\"a b\",x"));
    // An unclosed quote keeps everything after it.
    EXPECT_EQ(removeWhitespaceOutsideQuotes(QStringLiteral("a \"b c")), QStringLiteral("a\"b c"));
    EXPECT_EQ(removeWhitespaceOutsideQuotes(QString()), QString());
}

TEST(StringUtilsTest, Padding)
{
    EXPECT_EQ(padLeft("ab", 5), "   ab");
    EXPECT_EQ(padLeft("ab", 1), "ab");
    EXPECT_EQ(padLeft("ab", -3), "ab");
    EXPECT_EQ(padRight("ab", 4), "ab  ");
    EXPECT_EQ(padRight("ab", 2), "ab");
    EXPECT_EQ(padRight("", 0), "");
}

TEST(StringUtilsTest, ReplaceText)
{
    struct Case
    {
        std::string text;
        std::string searched;
        std::string replacement;
        bool all;
        std::string expected;
        bool found;
    };
    const Case cases[] = {
        {"a-b-c", "-", "+", false, "a+b-c", true},
        {"a-b-c", "-", "+", true, "a+b+c", true},
        {"abc", "x", "y", true, "abc", false},
        {"-", "-", "", true, "", true},
        // every pass starts again from the start: runs collapse, and occurrences that a
        // replacement forms with its neighbours are replaced too
        {"a    b", "  ", " ", true, "a b", true},
        {"aab", "ab", "b", true, "b", true},
        // a replacement that contains the searched text must not run forever
        {"a.b.c", ".", "..", true, "a..b..c", true},
        {"x", "x", "xx", true, "xx", true},
        {"ab", "b", "abc", true, "aabc", true},
        // an empty searched text must neither loop nor insert anything
        {"abc", "", "z", true, "abc", false},
        {"abc", "", "z", false, "abc", false},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(replaceText(text, c.searched, c.replacement, c.all), c.found)
            << c.text << " / " << c.searched;
        EXPECT_EQ(text, c.expected) << c.text << " / " << c.searched;
    }
}

TEST(StringUtilsTest, ContainsAndCount)
{
    EXPECT_TRUE(containsText("hello", "ll"));
    EXPECT_FALSE(containsText("hello", "lo!"));
    EXPECT_TRUE(containsText("hello", ""));
    EXPECT_TRUE(containsText("", ""));
    // Compared as C strings: bytes after a zero byte are not seen.
    EXPECT_FALSE(containsText(std::string("ab\0cd", 5), "cd"));
    EXPECT_TRUE(containsText("abc", std::string("b\0z", 3)));

    EXPECT_EQ(countOccurrences("aaaa", "aa"), 2); // non-overlapping
    EXPECT_EQ(countOccurrences("aaa", "aa"), 1);
    EXPECT_EQ(countOccurrences("abcabc", "abc"), 2);
    EXPECT_EQ(countOccurrences("abc", "x"), 0);
    EXPECT_EQ(countOccurrences("abc", ""), 0);
}

TEST(StringUtilsTest, QtHelpers)
{
    QJsonObject object;
    object.insert(QStringLiteral("s"), QStringLiteral("text"));
    object.insert(QStringLiteral("n"), 5);
    object.insert(QStringLiteral("empty"), QString());
    object.insert(QStringLiteral("null"), QJsonValue());
    const QString fallback = QStringLiteral("default");
    EXPECT_EQ(jsonStringValue(object, QStringLiteral("s"), fallback), QStringLiteral("text"));
    EXPECT_EQ(jsonStringValue(object, QStringLiteral("n"), fallback), QString()); // not the default
    EXPECT_EQ(jsonStringValue(object, QStringLiteral("null"), fallback), QString());
    EXPECT_EQ(jsonStringValue(object, QStringLiteral("empty"), fallback), QString());
    EXPECT_EQ(jsonStringValue(object, QStringLiteral("missing"), fallback), fallback);

    QMap<QString, QVariant> map;
    map.insert(QStringLiteral("n"), 5);
    map.insert(QStringLiteral("s"), QStringLiteral("t"));
    EXPECT_EQ(variantMapStringValue(map, QStringLiteral("n"), fallback), QStringLiteral("5"));
    EXPECT_EQ(variantMapStringValue(map, QStringLiteral("s"), fallback), QStringLiteral("t"));
    EXPECT_EQ(variantMapStringValue(map, QStringLiteral("x"), fallback), fallback);

    struct VersionCase
    {
        const char* first;
        const char* second;
        bool atLeast;
    };
    const VersionCase versions[] = {
        {"1.2", "1.10", true}, // numeric, not textual
        {"2.0", "1.9.9", false},
        {"1.2", "1.2", true},
        {"1.2.3", "2", true},
        {"1.10", "1.9", false},
    };
    for (const VersionCase& v : versions)
        EXPECT_EQ(isVersionAtLeast(QString::fromLatin1(v.first), QString::fromLatin1(v.second)),
                  v.atLeast)
            << v.first << " " << v.second;

    const QString& sign = degreeSign();
    EXPECT_EQ(&sign, &degreeSign());
    EXPECT_EQ(sign, QString(QChar(0x00B0)));
}
