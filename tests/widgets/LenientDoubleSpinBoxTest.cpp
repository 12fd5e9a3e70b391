// Either decimal sign is accepted, judged with the spin box's own QLocale (the process locale is
// never touched): a German spin box takes 2.5 as 2,5, keeps 1.234 as a grouped thousand while it
// can take it as typed, and always takes 0.234 as a decimal.
#include "widgets/LenientDoubleSpinBox.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace LenientDoubleSpinBoxTest_detail {

struct Case
{
    QLocale::Language language;
    QLocale::Territory territory;
    double max;
    QString typed;
    QString validated; // the text after validate
    double value;      // valueFromText of the typed text
};

TEST(LenientDoubleSpinBox, EitherDecimalSignUnderTheWidgetsLocale)
{
    const QLocale::Language de = QLocale::German, en = QLocale::English;
    const QLocale::Territory dt = QLocale::Germany, us = QLocale::UnitedStates;
    const Case cases[] = {
        {de, dt, 10000, QStringLiteral("2.5"), QStringLiteral("2,5"), 2.5},
        {de, dt, 10000, QStringLiteral("2,5"), QStringLiteral("2,5"), 2.5},
        // One group of three digits: a thousand while the spin box accepts it ...
        {de, dt, 10000, QStringLiteral("1.234"), QStringLiteral("1.234"), 1234},
        // ... a decimal when 1234 is out of range.
        {de, dt, 100, QStringLiteral("1.234"), QStringLiteral("1,234"), 1.234},
        // A leading zero never starts a group.
        {de, dt, 10000, QStringLiteral("0.234"), QStringLiteral("0,234"), 0.234},
        {en, us, 10000, QStringLiteral("2,5"), QStringLiteral("2.5"), 2.5},
        {en, us, 10000, QStringLiteral("2.5"), QStringLiteral("2.5"), 2.5},
        // Two commas: left to the spin box, which reads them as (loose) group separators.
        {en, us, 10000, QStringLiteral("1,2,3"), QStringLiteral("1,2,3"), 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QLocale(c.language, c.territory).name().toStdString() + " " + c.typed.toStdString());
        LenientDoubleSpinBox box;
        box.setLocale(QLocale(c.language, c.territory));
        box.setDecimals(3);
        box.setRange(0, c.max);
        QString text = c.typed;
        int pos = int(text.size());
        box.validate(text, pos);
        EXPECT_EQ(text, c.validated);
        EXPECT_EQ(pos, c.typed.size());
        EXPECT_DOUBLE_EQ(box.valueFromText(c.typed), c.value);
    }
}

TEST(LenientDoubleSpinBox, OtherDecimalSignsLeaveTheTextAsTyped)
{
    LenientDoubleSpinBox box;
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    ASSERT_NE(arabic.decimalPoint(), QStringLiteral("."));
    ASSERT_NE(arabic.decimalPoint(), QStringLiteral(","));
    box.setLocale(arabic);
    for (QString typed : {QStringLiteral("2.5"), QStringLiteral("2,5")}) {
        const QString before = typed;
        int pos = 0;
        box.validate(typed, pos);
        EXPECT_EQ(typed, before);
    }
}

TEST(LenientDoubleSpinBox, TypedGermanTextIsCommittedAsItsValue)
{
    LenientDoubleSpinBox box;
    box.setLocale(QLocale(QLocale::German, QLocale::Germany));
    box.setDecimals(2);
    box.setRange(0, 100);
    box.setSuffix(QStringLiteral(" Hz"));
    box.findChild<QLineEdit*>()->setText(QStringLiteral("12.75 Hz"));
    box.interpretText();
    EXPECT_DOUBLE_EQ(box.value(), 12.75);
    EXPECT_EQ(box.text(), QStringLiteral("12,75 Hz"));
}

} // namespace LenientDoubleSpinBoxTest_detail
