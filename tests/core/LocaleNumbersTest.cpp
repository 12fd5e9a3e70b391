#include "core/LocaleNumbers.h"
#include "common/ChildEntry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <string>

namespace LocaleNumbersTestDetail {

struct ParseCase
{
    const char* locale;
    const char* text; // UTF-8
    bool ok;
    double value;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.locale << " \"" << c.text << "\"";
}

const char* const childVariable = "LUMAREL_LOCALE_CHILD";

} // namespace LocaleNumbersTestDetail

using LocaleNumbersTestDetail::ParseCase;

class LocaleNumbersParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(LocaleNumbersParse, AcceptsEitherDecimalSignButKeepsGroupedIntegers)
{
    const ParseCase c = GetParam();
    QLocale locale(QString::fromLatin1(c.locale));
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    bool ok = !c.ok;
    const double value = toDoubleLocaleAware(QString::fromUtf8(c.text), locale, &ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_DOUBLE_EQ(toDoubleLocaleAware(QString::fromUtf8(c.text), locale, nullptr), c.value) << "ok may be null";
}

INSTANTIATE_TEST_SUITE_P(
    LocaleNumbers, LocaleNumbersParse,
    testing::Values(
        // Decimal comma, group separator ".".
        ParseCase{"de_DE", "1.5", true, 1.5}, ParseCase{"de_DE", "1,5", true, 1.5},
        ParseCase{"de_DE", "0.234", true, 0.234},       // a leading zero is never a grouped integer
        ParseCase{"de_DE", "1.234", true, 1234.0},      // grouped integer keeps its meaning
        ParseCase{"de_DE", "12.345", true, 12345.0},
        ParseCase{"de_DE", "1.234.567", true, 1234567.0}, // two foreign signs: parsed unchanged
        ParseCase{"de_DE", "1,5.3", false, 0.0},        // holds the locale's own decimal point
        ParseCase{"de_DE", "1.2345", true, 1.2345},     // four digits after the sign: not grouped
        ParseCase{"de_DE", "-2.5", true, -2.5}, ParseCase{"de_DE", "", false, 0.0},
        ParseCase{"de_DE", "abc", false, 0.0},
        // Decimal point, group separator ",".
        ParseCase{"en_US", "1,5", true, 1.5}, ParseCase{"en_US", "1,234", true, 1234.0},
        ParseCase{"en_US", "1.5", true, 1.5}, ParseCase{"en_US", "0,25", true, 0.25},
        // Decimal comma whose group separator is a space: "." is never a group sign there.
        ParseCase{"fr_CA", "1.234", true, 1.234}, ParseCase{"fr_CA", "1,234", true, 1.234},
        // Decimal point U+066B: no foreign sign, texts are parsed only unchanged.
        ParseCase{"ar_EG", "1\xD9\xAB" "5", true, 1.5}, ParseCase{"ar_EG", "1.5", false, 0.0},
        ParseCase{"ar_EG", "1,5", false, 0.0}));

TEST(LocaleNumbersNormalize, ReplacesOnlyASingleForeignSign)
{
    const QLocale de(QStringLiteral("de_DE"));
    const QLocale en(QStringLiteral("en_US"));
    const QLocale ar(QStringLiteral("ar_EG"));
    EXPECT_EQ(normalizeDecimalPoint(QStringLiteral("1.5"), de), QStringLiteral("1,5"));
    EXPECT_EQ(normalizeDecimalPoint(QStringLiteral("1,5"), en), QStringLiteral("1.5"));
    EXPECT_TRUE(normalizeDecimalPoint(QStringLiteral("1.2.3"), de).isNull());
    EXPECT_TRUE(normalizeDecimalPoint(QStringLiteral("1,5.3"), de).isNull());
    EXPECT_TRUE(normalizeDecimalPoint(QStringLiteral("15"), de).isNull());
    EXPECT_TRUE(normalizeDecimalPoint(QString(), de).isNull());
    EXPECT_TRUE(normalizeDecimalPoint(QStringLiteral("1.5"), ar).isNull());
    EXPECT_TRUE(normalizeDecimalPoint(QStringLiteral("1,5"), ar).isNull());
}

TEST(LocaleNumbersGrouped, RecognisesOneThousandsGroupOfDecimalDigits)
{
    const QLocale de(QStringLiteral("de_DE"));
    const QLocale fr(QStringLiteral("fr_CA"));
    const QLocale ar(QStringLiteral("ar_EG"));
    struct Case
    {
        QString text;
        bool grouped;
    };
    const Case cases[] = {
        {QStringLiteral("1.234"), true},
        {QStringLiteral("999.000"), true},
        {QStringLiteral("1.234.567"), false}, // seven characters after the first sign
        {QStringLiteral(".234"), false},     // the sign is the first character
        {QStringLiteral("0.234"), false},    // starts with 0
        {QStringLiteral("1.23"), false},
        {QStringLiteral("1.2345"), false},
        {QStringLiteral("1.23a"), false},
        {QStringLiteral("a.234"), false},
        {QStringLiteral("1234"), false},     // no sign
        {QStringLiteral("\u0661.\u0662\u0663\u0664"), true}, // Arabic-Indic digits are decimal digits too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isGroupedInteger(c.text, de), c.grouped) << c.text.toStdString();
    }
    EXPECT_FALSE(isGroupedInteger(QStringLiteral("1.234"), fr)) << "group separator is not the foreign sign";
    EXPECT_FALSE(isGroupedInteger(QStringLiteral("1,234"), ar));
}

TEST(LocaleNumbersSystem, SystemLocaleWithoutGroupSeparatorOnly)
{
    const QLocale l = systemLocaleNoGroupSeparator();
    EXPECT_EQ(l.name(), QLocale::system().name());
    EXPECT_EQ(l.numberOptions(), QLocale::NumberOptions(QLocale::OmitGroupSeparator));
    EXPECT_EQ(l.toString(1234567), QStringLiteral("1234567"));
}

// The system form runs in a child process whose system locale is German (LC_ALL), since the system
// locale is fixed when a process starts.
TEST(LocaleNumbersSystem, TypedNumbersFollowAGermanSystemLocale)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(LocaleNumbersTestDetail::childVariable), QStringLiteral("1"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                ChildEntry::arguments("LocaleNumbersSystem", "ChildProcess"));
    ASSERT_TRUE(child.waitForFinished(120000));
    const std::string output = QString::fromUtf8(child.readAll()).toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

CHILD_ENTRY(LocaleNumbersSystem, ChildProcess)
{
    if (qEnvironmentVariableIsEmpty(LocaleNumbersTestDetail::childVariable))
        GTEST_SKIP() << "runs only as the child of TypedNumbersFollowAGermanSystemLocale";
    ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(systemLocaleNoGroupSeparator().toString(1234.5, 'f', 1), QStringLiteral("1234,5"));
    bool ok = false;
    EXPECT_DOUBLE_EQ(toDoubleLocaleAware(QStringLiteral("1.5"), &ok), 1.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(toDoubleLocaleAware(QStringLiteral("1,5"), &ok), 1.5);
    EXPECT_DOUBLE_EQ(toDoubleLocaleAware(QStringLiteral("1.234"), &ok), 1234.0);
    EXPECT_DOUBLE_EQ(toDoubleLocaleAware(QStringLiteral("1,5.3"), &ok), 0.0);
    EXPECT_FALSE(ok);
}
