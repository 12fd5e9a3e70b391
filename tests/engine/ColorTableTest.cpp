// The colour table's entries, built-in values, accessors, conversions and overrides.
#include "Engine/settings/ColorTable.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaType>
#include <QTranslator>

#include <cstdint>

namespace ColorTableTestHelpers {

// 0xRRGGBB as written in XML -> packed colour (red in the low byte).
constexpr std::uint32_t packed(std::uint32_t rrggbb)
{
    return ((rrggbb >> 16) & 0xFFu) | (rrggbb & 0xFF00u) | ((rrggbb & 0xFFu) << 16);
}

// Keeps the process-wide tables and scale as they were, so tests can change them freely.
class ColorTableStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_standard = ColorTable::defaultInstance();
        m_current = ColorTable::currentInstance();
        m_scale = ColorTable::displayScaleFactor();
    }
    void TearDown() override
    {
        ColorTable::defaultInstance() = m_standard;
        ColorTable::currentInstance() = m_current;
        ColorTable::setDisplayScaleFactor(m_scale);
    }

private:
    ColorTable::ColorTableInstance m_standard{true};
    ColorTable::ColorTableInstance m_current{true};
    double m_scale = 1.0;
};

} // namespace ColorTableTestHelpers

using ColorTableTestHelpers::packed;

TEST(ColorTableDefaults, FreshAccessorsFollowTheAlphaRule)
{
    // Opaque entries report alpha 255 whatever is stored; alpha entries report their own alpha.
    EXPECT_EQ(ColorTable::getRgb(7), 0xFF000000u | packed(0x060606));
    EXPECT_EQ(ColorTable::getArgb(105), 0x66FF50FFu);
    EXPECT_EQ(ColorTable::getArgb(1), 0xFF000000u | packed(0xADB6D1));
    EXPECT_EQ(ColorTable::getRgb(105), 0xFFFF50FFu);
    EXPECT_EQ(ColorTable::getArgb(53), 0xC8FFDCDCu);

    const QColor filter = ColorTable::getColor(53);
    EXPECT_EQ(filter, QColor(0xDC, 0xDC, 0xFF, 0xC8));
    EXPECT_EQ(ColorTable::getColor(7), QColor(6, 6, 6, 255));

    // Only alpha entries keep an alpha byte in the store.
    for (int i = 0; i < ColorTable::numEntries; ++i) {
        if (!ColorTable::hasAlpha(i)) {
            EXPECT_EQ(ColorTable::defaultInstance().getRawColor(i) >> 24, 0u) << "entry " << i;
        }
    }
}

TEST(ColorTableDefaults, KindsWidthsAndSwitch)
{
    int headings = 0;
    for (int i = 0; i < ColorTable::numEntries; ++i)
        headings += ColorTable::isHeading(i) ? 1 : 0;
    EXPECT_EQ(headings, 16);

    struct Case
    {
        int index;
        bool width;
        float rawWidth;
    };
    const Case cases[] = {
        {3, true, 1.0f},   {5, true, 2.0f},   {14, true, 1.65f}, {15, true, 3.0f},
        {53, true, 1.5f},  {74, true, 1.5f},  {22, true, 3.5f},  {7, false, 2.0f},
        {105, false, 2.0f}, {57, false, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorTable::hasWidth(c.index), c.width) << c.index;
        EXPECT_FLOAT_EQ(ColorTable::getWidthRaw(c.index), c.rawWidth) << c.index;
    }

    EXPECT_TRUE(ColorTable::hasAlpha(53));
    EXPECT_TRUE(ColorTable::hasAlpha(105));
    EXPECT_FALSE(ColorTable::hasAlpha(1));

    EXPECT_EQ(ColorTable::getColorArray().getFlags(57), unsigned(ColorTableEntries::Switch));
    EXPECT_TRUE(ColorTable::getSwitch(57)); // "Automatic Marker Colors" is on by default
}

TEST(ColorTableDefaults, NamesAndCustomizableEntries)
{
    EXPECT_EQ(ColorTable::getEntryName(0), QStringLiteral("General"));
    EXPECT_EQ(ColorTable::getEntryName(10), QStringLiteral("Background Line"));
    EXPECT_EQ(ColorTable::getEntryName(105), QStringLiteral("Image Export Area"));
    EXPECT_TRUE(ColorTable::getEntryName(106).isEmpty());
    EXPECT_TRUE(ColorTable::getEntryName(-1).isEmpty());
    EXPECT_STREQ(ColorTable::getXmlName(10), "TemperedLine");
    EXPECT_STREQ(ColorTable::getXmlName(67), "MarkerViewGroupText Dark");

    auto hidden = [](int i) {
        return (i >= 19 && i <= 22) || (i >= 52 && i <= 67) || (i >= 76 && i <= 80) || (i >= 85 && i <= 100)
               || i == 105;
    };
    for (int i = 0; i < ColorTable::numEntries; ++i)
        EXPECT_EQ(ColorTable::isCustomizable(i), !hidden(i)) << "entry " << i;
    EXPECT_FALSE(ColorTable::isCustomizable(106));
}

namespace ColorTableTestHelpers {
class GermanColorNames : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "ColorTable" && QByteArray(source) == "Pitch Line")
            return QStringLiteral("Tonhöhenlinie");
        return QString();
    }
    bool isEmpty() const override { return false; }
};
} // namespace ColorTableTestHelpers

TEST(ColorTableDefaults, EntryNamesAreTranslatedInTheColorTableContext)
{
    ColorTableTestHelpers::GermanColorNames translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(ColorTable::getEntryName(15), QStringLiteral("Tonhöhenlinie"));
    EXPECT_EQ(ColorTable::getEntryName(1), QStringLiteral("Selected"));
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(ColorTable::getEntryName(15), QStringLiteral("Pitch Line"));
}

TEST(ColorTableDefaults, MetaTypeConstructsAndDestroys)
{
    const QMetaType type = QMetaType::fromType<ColorTable>();
    void* object = type.create();
    ASSERT_NE(object, nullptr);
    type.destroy(object);
}

TEST(ColorTableConversions, PackedColours)
{
    EXPECT_EQ(ColorTable::toQColor(16711680u), QColor(0, 0, 255)); // pure blue
    EXPECT_EQ(ColorTable::toQColor(0x66FF50FFu), QColor(0xFF, 0x50, 0xFF, 255));
    EXPECT_EQ(ColorTable::toQColorWithAlpha(0x66FF50FFu), QColor(0xFF, 0x50, 0xFF, 0x66));
    EXPECT_EQ(ColorTable::fromQColor(QColor(0x11, 0x22, 0x33, 0x44)), 0x00332211u);

    const ColorTable::RgbaF f = ColorTable::toRgbaF(0x33FF8000u);
    EXPECT_FLOAT_EQ(f.red, 0.0f);
    EXPECT_FLOAT_EQ(f.green, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(f.blue, 1.0f);
    EXPECT_FLOAT_EQ(f.alpha, 0x33 / 255.0f);

    const ColorTable::ColorTableInstance& table = ColorTable::defaultInstance();
    EXPECT_FLOAT_EQ(table.getColorF(7).alpha, 1.0f);
    EXPECT_FLOAT_EQ(table.getColorF(105).alpha, 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(table.formatColor(105).green, 0x50 / 255.0f);
}

using ColorTableSetters = ColorTableTestHelpers::ColorTableStateTest;

TEST_F(ColorTableSetters, AlphaIsStoredOnlyForAlphaEntries)
{
    ColorTable::ColorTableInstance table;
    table.setRgba(1, 0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(table.getRawColor(1), 0x00332211u);
    EXPECT_EQ(table.getArgb(1), 0xFF332211u);
    table.setQColor(105, QColor(1, 2, 3, 4));
    EXPECT_EQ(table.getRawColor(105), 0x04030201u);
    table.setColor(1, QColor(1, 2, 3, 4));
    EXPECT_EQ(table.getRawColor(1), 0x00030201u);
    table.setColor(2, 0x7F123456u); // stored as given
    EXPECT_EQ(table.getRawColor(2), 0x7F123456u);
    table.setSwitch(57, false);
    EXPECT_FALSE(table.getSwitch(57));

    // A copy is independent of the current table, which the setters of getColorArray() change.
    ColorTable::getColorArray().setWidth(15, 4.0f);
    ColorTable::setDisplayScaleFactor(2.0);
    EXPECT_FLOAT_EQ(ColorTable::getWidthRaw(15), 4.0f);
    EXPECT_FLOAT_EQ(ColorTable::getWidth(15), 8.0f);
    EXPECT_FLOAT_EQ(table.getWidth(15), 3.0f);
}

TEST_F(ColorTableSetters, ConstructionForms)
{
    const ColorTable::ColorTableInstance overrides(true);
    EXPECT_TRUE(overrides.isOverrideForm());
    for (int i = 0; i < ColorTable::numEntries; ++i) {
        EXPECT_EQ(overrides.getRawColor(i), ColorTable::notSet);
        EXPECT_FLOAT_EQ(overrides.getWidth(i), 1.0f);
        EXPECT_EQ(overrides.getFlags(i), ColorTableEntries::entry(i).flags);
    }

    // A normal table copies the standard table as it is now, not the built-in colours.
    ColorTable::defaultInstance().setColor(7, packed(0x123456));
    ColorTable::defaultInstance().setWidth(15, 5.0f);
    const ColorTable::ColorTableInstance copy;
    EXPECT_FALSE(copy.isOverrideForm());
    EXPECT_EQ(copy.getRawColor(7), packed(0x123456));
    EXPECT_FLOAT_EQ(copy.getWidth(15), 5.0f);

    const ColorTable::ColorTableInstance builtIn(false, false);
    EXPECT_EQ(builtIn.getRawColor(7), packed(0x060606));
    EXPECT_FLOAT_EQ(builtIn.getWidth(15), 3.0f);
}

using ColorTableOverrides = ColorTableTestHelpers::ColorTableStateTest;

TEST_F(ColorTableOverrides, LinkedBackgroundChangesOnlyEntrySeven)
{
    ColorTable::ColorTableInstance scheme;
    scheme.setColor(2, packed(0xD04E40));
    scheme.setWidth(5, 1.0f);

    ColorTable::ColorTableInstance linked(true);
    linked.setColor(7, packed(0xFFFFFF));
    linked.setWidth(5, 7.0f); // widths of the linked table are never applied

    ColorTable::getColorArray().setColor(9, packed(0xABCDEF)); // stale state is replaced
    ColorTable::ColorTableInstance::applyColorOverrides(scheme, linked);

    const ColorTable::ColorTableInstance& current = ColorTable::getColorArray();
    EXPECT_FALSE(current.isOverrideForm());
    for (int i = 0; i < ColorTable::numEntries; ++i) {
        const std::uint32_t expected = i == 7 ? packed(0xFFFFFF) : scheme.getRawColor(i);
        EXPECT_EQ(current.getRawColor(i), expected) << "entry " << i;
        EXPECT_FLOAT_EQ(current.getWidth(i), scheme.getWidth(i)) << "entry " << i;
    }
    EXPECT_EQ(ColorTable::getRgb(7), 0xFFFFFFFFu);
}

TEST_F(ColorTableOverrides, OverlayCopiesOnlySetColours)
{
    ColorTable::ColorTableInstance table;
    ColorTable::ColorTableInstance other(true);
    other.setColor(3, packed(0x010203));
    other.setColor(8, 0u); // black is a colour, not "not set"
    other.setWidth(3, 9.0f);
    table.overlay(other);
    EXPECT_EQ(table.getRawColor(3), packed(0x010203));
    EXPECT_EQ(table.getRawColor(8), 0u);
    EXPECT_EQ(table.getRawColor(1), packed(0xADB6D1));
    EXPECT_FLOAT_EQ(table.getWidth(3), 1.0f);
}

TEST_F(ColorTableOverrides, StoreDifferencesFromTheStandardTable)
{
    ColorTable::ColorTableInstance scheme;
    scheme.setColor(2, packed(0xD04E40)); // colour differs
    scheme.setWidth(2, 6.0f);             // kept with the colour although "Playing" has no width
    scheme.setWidth(5, 1.0f);             // width entry, only the width differs
    scheme.setWidth(7, 9.0f);             // not a width entry: a width alone is no difference

    ColorTable::ColorTableInstance diff(true);
    diff.setColor(40, packed(0x999999)); // stale: must become "not set"
    diff.storeDifferencesFrom(scheme);

    for (int i = 0; i < ColorTable::numEntries; ++i) {
        if (i == 2 || i == 5)
            continue;
        EXPECT_EQ(diff.getRawColor(i), ColorTable::notSet) << "entry " << i;
    }
    EXPECT_EQ(diff.getRawColor(2), packed(0xD04E40));
    EXPECT_FLOAT_EQ(diff.getWidth(2), 6.0f);
    EXPECT_EQ(diff.getRawColor(5), packed(0xFAFAFF));
    EXPECT_FLOAT_EQ(diff.getWidth(5), 1.0f);
}
