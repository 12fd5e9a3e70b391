#include "core/FrameNumberFormatter.h"
#include "core/LocaleNumbers.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <cstring>
#include <limits>

namespace TimeFormatTestData {

// A formatter with the C locale, so that texts do not depend on the machine's locale.
FrameNumberFormatter formatterWithUnit(int unit, bool colonStyle)
{
    FrameNumberFormatter formatter(true, colonStyle, 1.0);
    formatter.setUnit(unit);
    formatter.setLocale(QLocale::c());
    return formatter;
}

// 65 s with no decimals reads differently in each unit, which makes the chosen unit visible.
QString unitProbe(const FrameNumberFormatter& formatter)
{
    return formatter.format(0, false, 65.0);
}

const QString secondsProbe = QStringLiteral("65");
const QString minutesProbe = QStringLiteral("1:05");
const QString hoursProbe = QStringLiteral("0:01:05");

} // namespace TimeFormatTestData

TEST(FrameNumberFormatterTest, PicksUnitFromTheMaximum)
{
    using namespace TimeFormatTestData;
    struct Case
    {
        bool allowSeconds;
        double maximum;
        QString probe;
    };
    const Case cases[] = {
        {true, 0.0, secondsProbe},
        {false, 0.0, minutesProbe},
        {true, 59.9, secondsProbe},
        {true, 60.0, minutesProbe},
        {false, 30.0, minutesProbe}, // seconds not allowed: below 60 s still gives minutes
        {true, 3599.0, minutesProbe},
        {true, 3599.9, minutesProbe}, // whole minutes 59
        {true, 3600.0, hoursProbe},
        {false, 100000.0, hoursProbe},
    };
    for (const Case& c : cases) {
        const FrameNumberFormatter formatter(c.allowSeconds, true, c.maximum);
        EXPECT_EQ(unitProbe(formatter), c.probe) << c.allowSeconds << " " << c.maximum;
    }

    FrameNumberFormatter formatter(true, true, 7200.0);
    formatter.setMaximum(true, 10.0);
    EXPECT_EQ(unitProbe(formatter), secondsProbe);
    formatter.setMaximum(false, 10.0);
    EXPECT_EQ(unitProbe(formatter), minutesProbe);
    formatter.setMaximum(true, 3600.0);
    EXPECT_EQ(unitProbe(formatter), hoursProbe);
    formatter.setMaximum(true, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(unitProbe(formatter), hoursProbe);
}

TEST(FrameNumberFormatterTest, DecimalTexts)
{
    using namespace TimeFormatTestData;
    using U = FrameNumberFormatter;
    struct Case
    {
        int unit;
        bool colonStyle;
        int decimals;
        bool suffix;
        double seconds;
        const char* expected;
    };
    const Case cases[] = {
        // seconds: right-aligned in decimals + 3 characters, padded with blanks
        {U::UnitSeconds, true, 1, true, 5.26, " 5.3s"},
        {U::UnitSeconds, true, 2, false, 25.25, "25.25"},
        {U::UnitSeconds, true, 1, false, 123.4, "123.4"},
        {U::UnitSeconds, true, 1, true, -5.26, "-5.3s"},
        // minutes: seconds padded with "0"; the suffix letter is that of the last field
        {U::UnitMinutes, true, 2, false, 25.25, "0:25.25"},
        {U::UnitMinutes, true, 1, true, 65.3, "1:05.3m"},
        {U::UnitMinutes, false, 1, true, 65.3, "1m05.3s"},
        {U::UnitMinutes, false, 1, false, 65.3, "1m05.3"},
        {U::UnitMinutes, true, 1, false, 3725.0, "62:05.0"},
        // a seconds part that rounds to 60 carries into the minute...
        {U::UnitMinutes, true, 1, false, 59.96, "1:00.0"},
        {U::UnitMinutes, true, 1, false, 119.96, "2:00.0"},
        {U::UnitMinutes, true, 3, false, 59.9996, "1:00.000"},
        // ...but one that rounds down stays in its minute
        {U::UnitMinutes, true, 1, false, 59.92, "0:59.9"},
        {U::UnitMinutes, true, 2, false, 59.994, "0:59.99"},
        // hours
        {U::UnitHours, true, 1, false, 3725.3, "1:02:05.3"},
        {U::UnitHours, true, 1, true, 3725.3, "1:02:05.3h"},
        {U::UnitHours, false, 1, true, 3725.3, "1h02m05.3s"},
        {U::UnitHours, true, 2, false, 7322.5, "2:02:02.50"},
        {U::UnitHours, true, 1, false, 3599.96, "1:00:00.0"}, // carry through the hour
        {U::UnitHours, true, 1, false, 0.0, "0:00:00.0"},
        // negative times: a sign before the text of the magnitude
        {U::UnitMinutes, true, 1, false, -65.3, "-1:05.3"},
        {U::UnitHours, true, 1, false, -3725.3, "-1:02:05.3"},
    };
    for (const Case& c : cases) {
        const FrameNumberFormatter formatter = formatterWithUnit(c.unit, c.colonStyle);
        EXPECT_EQ(formatter.format(c.decimals, c.suffix, c.seconds), QString::fromUtf8(c.expected))
            << "unit " << c.unit << " colon " << c.colonStyle << " decimals " << c.decimals
            << " seconds " << c.seconds;
    }
}

TEST(FrameNumberFormatterTest, WholeSecondTexts)
{
    using namespace TimeFormatTestData;
    using U = FrameNumberFormatter;
    struct Case
    {
        int unit;
        bool colonStyle;
        bool suffix;
        double seconds;
        const char* expected;
    };
    const Case cases[] = {
        {U::UnitSeconds, true, true, 65.4, "65"}, // no suffix in whole seconds
        {U::UnitSeconds, true, false, 2.5, "3"},  // halves away from zero
        {U::UnitSeconds, true, false, -2.5, "-3"},
        {U::UnitMinutes, true, false, 3725.0, "62:05"},
        {U::UnitMinutes, true, true, 3725.0, "62:05m"},
        {U::UnitMinutes, false, true, 3725.0, "62:05m"}, // letter style writes the colon form
        {U::UnitMinutes, true, false, 59.5, "1:00"},
        {U::UnitMinutes, true, false, -65.0, "-1:05"},
        {U::UnitHours, true, false, 3725.0, "1:02:05"},
        {U::UnitHours, false, true, 3725.0, "1:02:05"}, // no suffix in whole hours
        {U::UnitHours, true, false, 0.4, "0:00:00"},
        {U::UnitHours, true, false, 90061.0, "25:01:01"},
    };
    for (const Case& c : cases) {
        const FrameNumberFormatter formatter = formatterWithUnit(c.unit, c.colonStyle);
        EXPECT_EQ(formatter.format(0, c.suffix, c.seconds), QString::fromUtf8(c.expected))
            << "unit " << c.unit << " seconds " << c.seconds;
    }
}

TEST(FrameNumberFormatterTest, FollowsItsLocale)
{
    FrameNumberFormatter formatter(false, true, 30.0);
    formatter.setLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatter.format(2, false, 25.25), QStringLiteral("0:25,25"));

    formatter.setUnit(FrameNumberFormatter::UnitSeconds);
    EXPECT_EQ(formatter.format(1, true, 5.26), QStringLiteral(" 5,3s"));
    // Group separators of the given locale are the caller's choice; whole seconds never use them.
    EXPECT_EQ(formatter.format(0, false, 12345.0), QStringLiteral("12345"));

    // Without a locale of its own the formatter uses the system locale without group separators.
    const FrameNumberFormatter plain(true, true, 10.0);
    EXPECT_EQ(plain.locale(), systemLocaleNoGroupSeparator());
    EXPECT_TRUE(plain.locale().numberOptions() & QLocale::OmitGroupSeparator);
    const QChar point = systemLocaleNoGroupSeparator().decimalPoint().at(0);
    EXPECT_EQ(plain.format(1, false, 1234.5), QStringLiteral("1234") + point + QStringLiteral("5"));
}

TEST(FrameNumberFormatterTest, BufferAndStdTexts)
{
    using namespace TimeFormatTestData;
    const FrameNumberFormatter formatter = formatterWithUnit(FrameNumberFormatter::UnitHours, true);

    char buffer[16];
    std::memset(buffer, 'X', sizeof(buffer));
    formatter.formatToBuffer(buffer, 4, 0, false, 3725.0); // "1:02:05"
    EXPECT_STREQ(buffer, "1:0");
    EXPECT_EQ(buffer[4], 'X'); // nothing beyond size bytes

    std::memset(buffer, 'X', sizeof(buffer));
    formatter.formatToBuffer(buffer, 0, 0, false, 3725.0);
    formatter.formatToBuffer(buffer, -3, 0, false, 3725.0);
    EXPECT_EQ(buffer[0], 'X');

    formatter.formatToBuffer(buffer, 1, 0, false, 3725.0);
    EXPECT_EQ(buffer[0], '\0');

    formatter.formatToBuffer(buffer, sizeof(buffer), 0, false, 3725.0);
    EXPECT_STREQ(buffer, "1:02:05");
    formatter.formatToBuffer(nullptr, 8, 0, false, 3725.0); // no buffer: nothing happens

    EXPECT_EQ(formatter.formatStd(1, true, 3725.3), "1:02:05.3h");

    // Locales with other digits come out as UTF-8.
    FrameNumberFormatter arabic(true, true, 10.0);
    arabic.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString text = arabic.format(1, false, 5.5);
    EXPECT_EQ(arabic.formatStd(1, false, 5.5), text.toStdString());
}

TEST(FormatDurationTest, Texts)
{
    const QString point = systemLocaleNoGroupSeparator().decimalPoint();
    const auto secondsText = [&point](const char* whole, const char* fraction) {
        return QString::fromLatin1(whole) + point + QString::fromLatin1(fraction)
            + QLatin1Char('s');
    };
    struct Case
    {
        double seconds;
        QString expected;
    };
    const Case cases[] = {
        {0.0, QString()},
        {-5.0, QString()},
        {std::numeric_limits<double>::quiet_NaN(), QString()},
        {0.04, secondsText("0", "0")},
        {12.5, secondsText("12", "5")},
        {59.94, secondsText("59", "9")},
        {60.0, QStringLiteral("1m 00s")},
        {125.0, QStringLiteral("2m 05s")},
        {3599.4, QStringLiteral("59m 59s")},
        {3599.5, QStringLiteral("1h 00m 00s")}, // rounds up into the hours form
        {3725.4, QStringLiteral("1h 02m 05s")},
        {90061.0, QStringLiteral("25h 01m 01s")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDuration(c.seconds), c.expected) << c.seconds;
}
