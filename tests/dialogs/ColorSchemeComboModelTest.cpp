// The colour-map combo and its model: the first attach reports once, selectScheme and choosing the
// current row report nothing, the user's choice of another map reports once, a deleted map's row
// keeps its text without preview, and the previews (popup row and closed combo) are the
// gradient's colour table, column by column.
#include "common/DisplayChild.h"
#include "dialogs/ColorSchemeComboModel.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

namespace ColorSchemeComboModelTest_detail {

// The program-wide colour-map table holding "Alpha" (built-in) and "Beta" (its colours reversed,
// read-only); restored afterwards.
struct MapsFixture
{
    ColorGradientSchemaManager saved = colorGradientSchemaTable;
    MapsFixture()
    {
        colorGradientSchemaTable.schemas.clear();
        ColorGradientModel alpha(true);
        alpha.readOnly = false;
        ColorGradientModel beta(true);
        beta.reverseColors();
        beta.readOnly = true;
        colorGradientSchemaTable.schemas["Alpha"] = alpha;
        colorGradientSchemaTable.schemas["Beta"] = beta;
        colorGradientSchemaTable.currentName.clear();
        colorGradientSchemaTable.currentSchema = nullptr;
        colorGradientSchemaTable.setCurrentSchema("Alpha");
    }
    ~MapsFixture() { colorGradientSchemaTable = saved; }
};

std::vector<std::uint32_t> expectedColumns(const std::string& name)
{
    ColorGradientModel copy = colorGradientSchemaTable.schemas.at(name);
    ColorGradientTable table(ColorSchemeCombo::previewColumns, 0);
    copy.fillColorTable(table, ColorTable::getRgb(7), 0.0f);
    return table.colors();
}

TEST(ColorSchemeComboModel, ReportsTheFirstAttachAndUserChoicesOnly)
{
    MapsFixture maps;
    ColorSchemeComboModel model;
    ColorSchemeCombo combo;
    QSignalSpy changed(&model, &ColorSchemeComboModel::currentSchemeChanged);
    model.attach(&combo, "Beta");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.table.currentName, "Beta");
    EXPECT_EQ(combo.currentText(), QStringLiteral("Beta"));
    EXPECT_EQ(combo.itemData(combo.currentIndex(), Qt::FontRole).value<QFont>().weight(), QFont::Bold);

    model.selectScheme("Alpha");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Alpha"));
    combo.setCurrentIndex(combo.currentIndex());
    model.OnCbnSelchangeColorScheme();
    EXPECT_EQ(changed.count(), 1);

    combo.setCurrentIndex(combo.findText(QStringLiteral("Beta")));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(model.table.currentName, "Beta");
}

TEST(ColorSchemeComboModel, AttachWithAnUnknownNameKeepsTheCurrentMap)
{
    MapsFixture maps;
    ColorSchemeComboModel model;
    ColorSchemeCombo combo;
    model.attach(&combo, "Gone");
    EXPECT_EQ(model.table.currentName, "Alpha");
    EXPECT_EQ(combo.currentText(), QStringLiteral("Alpha"));
}

TEST(ColorSchemeComboModel, PopupRowPreviewIsTheGradientAndADeletedMapHasNone)
{
    MapsFixture maps;
    ColorSchemeComboModel model;
    ColorSchemeCombo combo;
    model.attach(&combo, "Alpha");
    QImage image(400, 20, QImage::Format_ARGB32);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 400, 20);
    const int betaRow = combo.findText(QStringLiteral("Beta"));
    for (const char* name : {"Alpha", "Beta"}) {
        SCOPED_TRACE(name);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            combo.paintItemDecoration(&p, option, combo.model()->index(combo.findText(QString::fromLatin1(name)), 0));
        }
        const std::vector<std::uint32_t> expected = expectedColumns(name);
        ASSERT_EQ(expected.size(), 150u);
        for (int i = 0; i < 150; ++i) {
            ASSERT_EQ(image.pixelColor(399 - 150 + i, 10), ColorTable::toQColor(expected[size_t(i)])) << i;
            ASSERT_EQ(image.pixelColor(399 - 150 + i, 0).alpha(), 0) << i;
        }
        EXPECT_EQ(image.pixelColor(399 - 151, 10).alpha(), 0);
    }

    model.table.schemas.erase("Beta");
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        combo.paintItemDecoration(&p, option, combo.model()->index(betaRow, 0));
    }
    EXPECT_EQ(image.pixelColor(320, 10).alpha(), 0);
    EXPECT_EQ(combo.itemText(betaRow), QStringLiteral("Beta"));
}

TEST(ColorSchemeComboModel, ClosedComboShowsTheCurrentGradient)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    MapsFixture maps;
    ColorSchemeComboModel model;
    ColorSchemeCombo combo;
    model.attach(&combo, "Beta");
    combo.resize(320, 28);
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    const QImage image = combo.grab().toImage();
    const double r = image.devicePixelRatio();
    const std::vector<std::uint32_t> expected = expectedColumns("Beta");
    const int left = combo.rect().right() - 150 - ColorSchemeCombo::rightInset();
    const int y = int(ColorSchemeCombo::topOffset(r)) + (28 - ColorSchemeCombo::verticalInset()) / 2;
    for (int i = 0; i < 150; i += 7)
        EXPECT_EQ(image.pixelColor(int((left + i) * r), int(y * r)), ColorTable::toQColor(expected[size_t(i)])) << i;
}

} // namespace ColorSchemeComboModelTest_detail
