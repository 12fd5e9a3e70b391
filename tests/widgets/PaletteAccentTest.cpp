// The accent stand-in: unset groups report Highlight, set groups keep their own colour through
// copies and comparisons.
#include "widgets/PaletteAccent.h"

#include <gtest/gtest.h>

namespace PaletteAccentTest_detail {

TEST(PaletteAccent, UnsetGroupFallsBackToHighlight)
{
    QPalette palette(QColor(200, 200, 200));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(1, 2, 3));
    EXPECT_FALSE(PaletteAccent::hasAccent(palette, QPalette::Inactive));
    EXPECT_EQ(PaletteAccent::accent(palette, QPalette::Inactive), QColor(1, 2, 3));
}

TEST(PaletteAccent, SetPerGroupAndForAll)
{
    QPalette palette(QColor(200, 200, 200));
    const QColor highlight = palette.color(QPalette::Disabled, QPalette::Highlight);
    PaletteAccent::setAccent(palette, QPalette::Active, QColor(10, 20, 30));
    EXPECT_EQ(PaletteAccent::accent(palette, QPalette::Active), QColor(10, 20, 30));
    EXPECT_EQ(PaletteAccent::accent(palette, QPalette::Disabled), highlight);

    const QPalette before = palette;
    const QPalette copy = palette; // travels with copies
    EXPECT_EQ(PaletteAccent::accent(copy, QPalette::Active), QColor(10, 20, 30));

    PaletteAccent::setAccent(palette, QPalette::All, QColor(40, 50, 60));
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(PaletteAccent::accent(palette, group), QColor(40, 50, 60));
    EXPECT_FALSE(palette == before); // the accent counts in comparisons
    // The accent is not any named role: those are untouched.
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Highlight), highlight);
}

}
