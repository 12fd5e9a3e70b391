// The fonts-and-colours page: the tree's fonts and colour groups, an edit of a read-only schema
// forking a numbered copy, hidden colours and fonts keeping their values through an edit, a
// thickness edit touching only its width, bold read back from the font's weight, and OnOK
// publishing the live colour table (under the colour map's linked colours) and font table. Under
// real X input (xdotool, the page shown alone on the test display): a thickness and a font's size
// typed into the tree fork the built-in schema, and what the tree hides keeps its value.
#include "app/XdoTool.h"
#include "common/DisplayChild.h"
#include "Engine/settings/ColorTableEntries.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/CustomizeFontsAndColorsCtrl.h"
#include "dialogs/customize/CustomizeFontsAndColorsDialog.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/propertybrowser/QtBrowserItem.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"
#include "common/MissingService.h"

#include <QCheckBox>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace CustomizeFontsAndColorsDialogTest_detail {

constexpr int backgroundEntry = 7;

/// The program-wide schema table with the read-only built-in "Standard" (current) and the
/// writable "Mine"; the live tables and the colour map; all restored afterwards.
struct SchemaFixture
{
    FontAndColorSchemaManager savedTable = fontAndColorSchemaTable;
    ColorTable::ColorTableInstance savedColors = ColorTable::currentInstance();
    FontTable::FontTableInstance savedFonts = FontTable::getInstance();
    ColorGradientModel savedMap = *Options::SkarnelOptions::getInstance().colorGradient;

    SchemaFixture()
    {
        FontAndColorSchema standard;
        standard.readOnly = true;
        standard.isDefault = true;
        FontAndColorSchema mine;
        fontAndColorSchemaTable.schemas.clear();
        fontAndColorSchemaTable.schemas["Standard"] = standard;
        fontAndColorSchemaTable.schemas["Mine"] = mine;
        fontAndColorSchemaTable.currentName.clear();
        fontAndColorSchemaTable.currentSchema = nullptr;
        fontAndColorSchemaTable.setCurrentSchema("Standard");
        *Options::SkarnelOptions::getInstance().colorGradient = ColorGradientModel(true);
    }
    ~SchemaFixture()
    {
        fontAndColorSchemaTable = savedTable;
        ColorTable::currentInstance() = savedColors;
        FontTable::getInstance() = savedFonts;
        *Options::SkarnelOptions::getInstance().colorGradient = savedMap;
    }
};

QtVariantProperty* variant(QtProperty* property)
{
    return static_cast<QtVariantProperty*>(property);
}

/// The first entry that is not a heading and that the tree does not list.
int firstHiddenEntry()
{
    for (int index = 0; index < ColorTable::numEntries; ++index)
        if (!ColorTable::isHeading(index) && !ColorTable::isEntryEditable(index))
            return index;
    return -1;
}

int firstLineEntry(const CustomizeFontsAndColorsCtrl& control)
{
    for (int index = 0; index < ColorTable::numEntries; ++index)
        if (control.thicknessProperty(index) != nullptr)
            return index;
    return -1;
}

TEST(CustomizeFontsAndColorsDialog, TreeListsEditableFontsAndColourGroups)
{
    SchemaFixture fixture;
    CustomizeFontsAndColorsDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    const CustomizeFontsAndColorsCtrl& control = *page.m_propertyControl;
    const QList<QtProperty*> top = control.properties();
    ASSERT_EQ(top.size(), 2);
    for (int font = 0; font < FontTable::numEntries; ++font)
        EXPECT_EQ(control.fontProperty(font) != nullptr, FontTable::isFontEditable(font)) << font;
    EXPECT_EQ(top[0]->subProperties().size(), 6);
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        const bool shown = control.colorProperty(index) != nullptr || control.switchProperty(index) != nullptr;
        if (ColorTable::isHeading(index))
            continue;
        if (shown) {
            EXPECT_TRUE(ColorTable::isEntryEditable(index)) << index;
        }
        EXPECT_EQ(control.thicknessProperty(index) != nullptr, shown && ColorTable::hasWidth(index)) << index;
    }
    EXPECT_NE(control.colorProperty(backgroundEntry), nullptr);
    const int line = firstLineEntry(control);
    ASSERT_GE(line, 0);
    EXPECT_EQ(control.thicknessProperty(line)->propertyName(), ColorTable::getEntryName(line) + " Thickness");
    EXPECT_EQ(top[1]->subProperties().back()->propertyName(), QStringLiteral("Other"));
}

TEST(CustomizeFontsAndColorsDialog, EditingAReadOnlySchemaForksItAndKeepsHiddenValues)
{
    SchemaFixture fixture;
    // Hidden values of the built-in schema that differ from the defaults.
    const int hidden = firstHiddenEntry();
    ASSERT_GE(hidden, 0);
    FontAndColorSchema& standard = fontAndColorSchemaTable.schemas["Standard"];
    standard.colors.setColor(hidden, 0x00123456u);
    const int hiddenFont = 4; // "Markers": not offered by the tree
    ASSERT_FALSE(FontTable::isFontEditable(hiddenFont));
    standard.fonts.entry(hiddenFont).face = "Hidden Face";

    CustomizeFontsAndColorsDialog page;

    page.setTrackModifications(true); // as the sheet does once its pages exist
    variant(page.m_propertyControl->colorProperty(backgroundEntry))->setValue(QColor(1, 2, 3));
    EXPECT_EQ(page.table.currentName, "Standard1");
    EXPECT_EQ(page.schemeListCombo->currentText(), QStringLiteral("Standard1"));
    EXPECT_TRUE(page.isModified());
    const FontAndColorSchema& edited = page.table.schemas.at("Standard1");
    EXPECT_FALSE(edited.readOnly);
    EXPECT_EQ(edited.colors.getRawColor(backgroundEntry), 0x00030201u);
    // What the tree does not show keeps its value.
    EXPECT_EQ(edited.colors.getRawColor(hidden), 0x00123456u);
    EXPECT_EQ(edited.fonts.entry(hiddenFont).face, "Hidden Face");
    // The built-in schema is unchanged.
    EXPECT_EQ(page.table.schemas.at("Standard").colors.getRawColor(backgroundEntry),
              ColorTable::defaultInstance().getRawColor(backgroundEntry));

    // A second edit changes the copy in place.
    variant(page.m_propertyControl->colorProperty(backgroundEntry))->setValue(QColor(4, 5, 6));
    EXPECT_EQ(page.table.schemas.count("Standard2"), 0u);
    EXPECT_EQ(page.table.schemas.at("Standard1").colors.getRawColor(backgroundEntry), 0x00060504u);
}

TEST(CustomizeFontsAndColorsDialog, AThicknessShowsAsTheDecimalItWasStoredAs)
{
    SchemaFixture fixture;
    fontAndColorSchemaTable.setCurrentSchema("Mine");
    FontAndColorSchema& mine = fontAndColorSchemaTable.schemas["Mine"];
    CustomizeFontsAndColorsDialog probe;
    const int line = firstLineEntry(*probe.m_propertyControl);
    ASSERT_GE(line, 0);
    for (float width : {1.65f, 0.1f, 2.5f}) {
        mine.colors.setWidth(line, width);
        CustomizeFontsAndColorsDialog page;
        QtProperty* thickness = page.m_propertyControl->thicknessProperty(line);
        // The tree shows 12 significant digits: the float itself would read 1.64999997616.
        EXPECT_EQ(variant(thickness)->value().toDouble(), QString::number(width).toDouble()) << width;
    }
}

TEST(CustomizeFontsAndColorsDialog, ThicknessAndBoldAreReadBackAlone)
{
    SchemaFixture fixture;
    fontAndColorSchemaTable.setCurrentSchema("Mine");
    CustomizeFontsAndColorsDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    const int line = firstLineEntry(*page.m_propertyControl);
    ASSERT_GE(line, 0);
    const std::uint32_t color = page.table.currentSchema->colors.getRawColor(line);
    variant(page.m_propertyControl->thicknessProperty(line))->setValue(3.5);
    EXPECT_EQ(page.table.currentName, "Mine");
    EXPECT_FLOAT_EQ(page.table.currentSchema->colors.getWidth(line), 3.5f);
    EXPECT_EQ(page.table.currentSchema->colors.getRawColor(line), color);

    struct Case
    {
        int weight;
        bool bold;
    };
    const Case cases[] = {{700, true}, {501, true}, {500, false}, {400, false}};
    for (const Case& c : cases) {
        QFont font = variant(page.m_propertyControl->fontProperty(1))->value().value<QFont>();
        font.setWeight(QFont::Weight(c.weight));
        variant(page.m_propertyControl->fontProperty(1))->setValue(font);
        EXPECT_EQ(page.table.currentSchema->fonts.entry(1).bold, c.bold) << c.weight;
    }
}

TEST(CustomizeFontsAndColorsDialog, OnOkPublishesUnderTheLinkedColours)
{
    SchemaFixture fixture;
    constexpr int linkedEntry = 9; // "Empty Background"
    Options::SkarnelOptions::getInstance().colorGradient->linkedColors.setColor(linkedEntry, 0x00ABCDEFu);
    CustomizeFontsAndColorsDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    variant(page.m_propertyControl->colorProperty(backgroundEntry))->setValue(QColor(1, 2, 3));
    variant(page.m_propertyControl->colorProperty(linkedEntry))->setValue(QColor(7, 7, 7));
    QFont font = variant(page.m_propertyControl->fontProperty(1))->value().value<QFont>();
    font.setPointSizeF(21.0);
    variant(page.m_propertyControl->fontProperty(1))->setValue(font);
    page.OnOK();
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(fontAndColorSchemaTable.currentName, "Standard1");
    EXPECT_EQ(ColorTable::currentInstance().getRawColor(backgroundEntry) & 0xFFFFFFu, 0x030201u);
    EXPECT_EQ(ColorTable::currentInstance().getRawColor(linkedEntry) & 0xFFFFFFu, 0xABCDEFu);
    EXPECT_DOUBLE_EQ(FontTable::getInstance().entry(1).size, 21.0);

    // A reload finding the same current name keeps the page's state.
    variant(page.m_propertyControl->colorProperty(backgroundEntry))->setValue(QColor(9, 9, 9));
    page.updateFromOptions();
    EXPECT_EQ(page.table.currentSchema->colors.getRawColor(backgroundEntry), 0x00090909u);
}

/// Screen point of the value column of `property`'s row, scrolled into view.
QPoint valueOfRow(CustomizeFontsAndColorsCtrl& control, QtProperty* property)
{
    QTreeWidget* tree = control.treeWidget();
    QTreeWidgetItem* row = control.treeItem(control.items(property).first());
    tree->scrollToItem(row);
    QTest::qWait(100);
    const QRect rect = tree->visualItemRect(row);
    const int x = tree->header()->sectionPosition(1) + tree->header()->sectionSize(1) / 3;
    return tree->viewport()->mapToGlobal(QPoint(x, rect.center().y()));
}

/// Clicks the row's value, replaces the editor's text with `text` and presses Return.
bool typeIntoRow(CustomizeFontsAndColorsCtrl& control, QtProperty* property, const QString& text)
{
    if (!XdoTool::click(valueOfRow(control, property)))
        return false;
    QTest::qWait(300);
    return XdoTool::keys({QStringLiteral("ctrl+a")}) && XdoTool::run({QStringLiteral("type"), text}) &&
           XdoTool::keys({QStringLiteral("Return")});
}

TEST(CustomizeFontsAndColorsDialog, AThicknessAndAFontTypedIntoTheTreeForkTheSchemaAndKeepHiddenValues)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool missing";
    SchemaFixture fixture;
    const int hidden = firstHiddenEntry();
    ASSERT_GE(hidden, 0);
    FontAndColorSchema& standard = fontAndColorSchemaTable.schemas["Standard"];
    standard.colors.setColor(hidden, 0x00123456u);

    CustomizeFontsAndColorsDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    page.setGeometry(40, 40, 760, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // No window manager on the test display: the focus is given the way one gives it.
    ASSERT_TRUE(XdoTool::run({QStringLiteral("windowfocus"), QString::number(page.winId())}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.isActiveWindow(); }, 5000));
    CustomizeFontsAndColorsCtrl& control = *page.m_propertyControl;

    const int line = firstLineEntry(control);
    ASSERT_GE(line, 0);
    const std::uint32_t lineColor = standard.colors.getRawColor(line);
    ASSERT_TRUE(typeIntoRow(control, control.thicknessProperty(line), QStringLiteral("3.5")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.table.currentName == "Standard1"; }, 5000));
    const FontAndColorSchema& edited = page.table.schemas.at("Standard1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return edited.colors.getWidth(line) == 3.5f; }, 5000))
        << edited.colors.getWidth(line);
    EXPECT_EQ(edited.colors.getRawColor(line), lineColor);
    EXPECT_EQ(edited.colors.getRawColor(hidden), 0x00123456u);
    EXPECT_EQ(page.table.schemas.at("Standard").colors.getWidth(line), standard.colors.getWidth(line));

    // The first font's size: its row opened, the size typed.
    QtProperty* font = control.fontProperty(1);
    ASSERT_NE(font, nullptr);
    control.setExpanded(control.items(font).first(), true);
    QtProperty* size = font->subProperties().value(1);
    ASSERT_NE(size, nullptr);
    ASSERT_TRUE(typeIntoRow(control, size, QStringLiteral("19")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.table.currentSchema->fonts.entry(1).size == 19.0; }, 5000))
        << page.table.currentSchema->fonts.entry(1).size;
    EXPECT_EQ(page.table.currentName, "Standard1");
    EXPECT_EQ(page.table.schemas.count("Standard2"), 0u);
    EXPECT_FLOAT_EQ(page.table.currentSchema->colors.getWidth(line), 3.5f);
    EXPECT_EQ(page.table.currentSchema->colors.getRawColor(hidden), 0x00123456u);
}

} // namespace CustomizeFontsAndColorsDialogTest_detail
