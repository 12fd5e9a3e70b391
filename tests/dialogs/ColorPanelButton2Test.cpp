// The colour swatch: a click picks a colour (the colour dialog answered by the test) that goes at
// once into the current font-and-colour schema and the live colour table, and every
// CustomUIListener hears it; a read-only schema gets a writable copy under the next free name; the
// same colour changes nothing; an entry with a width opens the line popup at the click and applies
// its reports; the swatch's tooltip and painting.
#include "common/DisplayChild.h"
#include "dialogs/ColorPanelButton2.h"
#include "fakes/RegisteredEngine.h"
#include "Engine/filestore/CustomUIListener.h"
#include "widgets/LineColorDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>

namespace ColorPanelButton2Test_detail {

struct CountingListener : CustomUIListener
{
    int heard = 0;
    void customUIChanged() override { ++heard; }
};

int firstEntry(bool withWidth)
{
    for (int i = 0; i < ColorTable::numEntries; ++i)
        if (ColorTable::isCustomizable(i) && !ColorTable::isHeading(i) && !ColorTable::hasAlpha(i) &&
            ColorTable::hasWidth(i) == withWidth)
            return i;
    return -1;
}

// The program-wide table holding "Mine" (writable) and "Dark 2" (read-only); restored afterwards.
struct SchemaFixture
{
    FontAndColorSchemaManager saved = fontAndColorSchemaTable;
    ColorTable::ColorTableInstance savedColors = ColorTable::getColorArray();
    SchemaFixture(const std::string& current)
    {
        fontAndColorSchemaTable.schemas.clear();
        fontAndColorSchemaTable.schemas["Mine"] = FontAndColorSchema();
        FontAndColorSchema dark;
        dark.readOnly = true;
        fontAndColorSchemaTable.schemas["Dark 2"] = dark;
        fontAndColorSchemaTable.currentName.clear();
        fontAndColorSchemaTable.currentSchema = nullptr;
        fontAndColorSchemaTable.setCurrentSchema(current);
    }
    ~SchemaFixture()
    {
        fontAndColorSchemaTable = saved;
        ColorTable::getColorArray() = savedColors;
    }
};

// Clicks the swatch and answers the modal colour dialog with `answer`.
bool pickWithDialog(ColorPanelButton2& button, QColor answer)
{
    bool answered = false;
    QTimer timer;
    timer.setInterval(30);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            dialog->setCurrentColor(answer);
            dialog->accept();
            answered = true;
        }
    });
    timer.start();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, 4));
    return answered;
}

TEST(ColorPanelButton2, PickedColourGoesIntoSchemaAndTableAndListenersHearIt)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    CountingListener listener;
    SchemaFixture fixture("Mine");
    const int entry = firstEntry(false);
    ASSERT_GE(entry, 0);
    ColorPanelButton2 button;
    button.setColorIndex(entry);
    button.resize(20, 10);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    const QColor chosen(12, 200, 34);
    ASSERT_TRUE(pickWithDialog(button, chosen));
    EXPECT_EQ(ColorTable::getColor(entry), chosen);
    EXPECT_EQ(fontAndColorSchemaTable.currentName, "Mine");
    EXPECT_EQ(fontAndColorSchemaTable.schemas["Mine"].colors.getColor(entry), chosen);
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(fontAndColorSchemaTable.schemas.size(), 2u);

    // The same colour again: nothing is stored, nobody is told.
    ASSERT_TRUE(pickWithDialog(button, chosen));
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(fontAndColorSchemaTable.schemas.size(), 2u);
}

TEST(ColorPanelButton2, ReadOnlySchemaGetsACopyUnderTheNextName)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    SchemaFixture fixture("Dark 2");
    const int entry = firstEntry(false);
    ColorPanelButton2 button;
    button.setColorIndex(entry);
    button.resize(20, 10);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    const QColor before = fontAndColorSchemaTable.schemas["Dark 2"].colors.getColor(entry);

    ASSERT_TRUE(pickWithDialog(button, QColor(1, 2, 250)));
    EXPECT_EQ(fontAndColorSchemaTable.currentName, "Dark 3");
    EXPECT_EQ(fontAndColorSchemaTable.schemas["Dark 3"].colors.getColor(entry), QColor(1, 2, 250));
    EXPECT_FALSE(fontAndColorSchemaTable.schemas["Dark 3"].readOnly);
    EXPECT_EQ(fontAndColorSchemaTable.schemas["Dark 2"].colors.getColor(entry), before);
    EXPECT_TRUE(fontAndColorSchemaTable.schemas["Dark 2"].readOnly);

    // The copy is writable: a second edit changes it in place.
    ASSERT_TRUE(pickWithDialog(button, QColor(250, 2, 1)));
    EXPECT_EQ(fontAndColorSchemaTable.currentName, "Dark 3");
    EXPECT_EQ(fontAndColorSchemaTable.schemas.size(), 3u);
    EXPECT_EQ(fontAndColorSchemaTable.schemas["Dark 3"].colors.getColor(entry), QColor(250, 2, 1));
}

TEST(ColorPanelButton2, UniqueNamesCountTheDecimalSuffixUp)
{
    FontAndColorSchemaManager manager;
    for (const char* taken : {"", "X", "Default", "Dark 2", "Take 9", "Take 10", "Y1"})
        manager.schemas[taken] = FontAndColorSchema();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "1"},           {"X", "X1"},          {"Default", "Default1"}, {"Dark 2", "Dark 3"},
        {"Take 9", "Take 11"}, {"Free", "Free"}, {"Y1", "Y2"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(ColorPanelButton2::makeUniqueSchemaName(manager, name), expected) << name;
}

TEST(ColorPanelButton2, WidthEntryOpensThePopupAtTheClickAndAppliesItsReports)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    CountingListener listener;
    SchemaFixture fixture("Mine");
    const int entry = firstEntry(true);
    ASSERT_GE(entry, 0);
    ColorPanelButton2 button;
    button.setColorIndex(entry);
    EXPECT_TRUE(button.toolTip().contains(QStringLiteral("&nbsp;")));
    EXPECT_FALSE(button.toolTip().contains(QLatin1Char(' ')));
    EXPECT_TRUE(button.toolTip().contains(QString::number(double(ColorTable::getWidthRaw(entry)), 'f', 1) +
                                          QStringLiteral("&nbsp;px")));
    button.setGeometry(300, 300, 20, 10);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    auto* popup = button.findChild<LineColorDialog*>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(popup->y(), button.mapToGlobal(QPoint(5, 5)).y());
    EXPECT_NEAR(popup->x() + popup->width() / 2.0, button.mapToGlobal(QPoint(5, 5)).x(), 1.0);

    emit popup->valuesChanged(0x00112233u, 6.5f);
    EXPECT_EQ(ColorTable::getColor(entry), QColor(0x33, 0x22, 0x11));
    EXPECT_FLOAT_EQ(ColorTable::getWidthRaw(entry), 6.5f);
    EXPECT_FLOAT_EQ(fontAndColorSchemaTable.schemas["Mine"].colors.getWidth(entry), 6.5f);
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(button.toolTip().contains(QStringLiteral("6.5")));
    popup->close();
}

// A 20 x 10 swatch: a 8.75 x 5 rectangle centred (x 5.625 .. 14.375, y 2.5 .. 7.5).
TEST(ColorPanelButton2, PaintsACentredRectangleInTheEntryColour)
{
    SchemaFixture fixture("Mine");
    const int entry = firstEntry(false);
    ColorTable::getColorArray().setQColor(entry, QColor(0, 0, 255));
    ColorPanelButton2 button;
    button.setColorIndex(entry);
    button.resize(20, 10);
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(10, 5), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(2, 5).alpha(), 0);
    EXPECT_EQ(image.pixelColor(17, 5).alpha(), 0);
    EXPECT_EQ(image.pixelColor(10, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(10, 9).alpha(), 0);
}

} // namespace ColorPanelButton2Test_detail
