// The colour-map page and its two tabs: the first edit of a built-in map forks a numbered copy
// that the second edit changes in place; choosing the old map brings its picture back; a default
// map stays read-only; "Use Function:" samples 16 stops or clears them; the dynamic range is
// limited when published; the shaded relief applies at once; the linked-colours tree lists the
// editable entries and stores every listed one on the first edit.
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/ColorSchemeDialog.h"
#include "dialogs/customize/ColorSchemeSettingsPage.h"
#include "dialogs/customize/CustomizeLinkedColorsCtrl.h"
#include "widgets/NumericEditWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace ColorSchemeDialogTest_detail {

/// The colour-map table holding the built-in "Rainbow" (current) and "Grey", and the options
/// root's settings the page touches; all restored afterwards.
struct PageFixture
{
    ColorGradientSchemaManager savedTable = colorGradientSchemaTable;
    ColorGradientModel savedMap = *Options::SkarnelOptions::getInstance().colorGradient;
    Options::AnalyzerData savedAnalyzer = Options::SkarnelOptions::getInstance().analyzerData;
    bool savedRelief = Options::SkarnelOptions::getInstance().analyzerDisplayType->useSpectrogramShadeEffect;
    int savedTab = Options::SkarnelOptions::getInstance().activeColorSchemeTab;

    PageFixture()
    {
        ColorGradientModel rainbow(true); // the built-in default gradient: read-only, default
        ColorGradientModel grey;
        grey.appendStop(ColorGradientStop(0.0f, 0u));
        grey.appendStop(ColorGradientStop(1.0f, 0x808080u));
        grey.readOnly = true;
        grey.isDefault = true;
        colorGradientSchemaTable.schemas.clear();
        colorGradientSchemaTable.schemas["Rainbow"] = rainbow;
        colorGradientSchemaTable.schemas["Grey"] = grey;
        colorGradientSchemaTable.currentName.clear();
        colorGradientSchemaTable.currentSchema = nullptr;
        colorGradientSchemaTable.setCurrentSchema("Rainbow");
        Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
        *options.colorGradient = rainbow;
        options.analyzerData.colorMapTop = -20.0;
        options.analyzerData.colorMapRange = 60.0;
        options.activeColorSchemeTab = 0;
    }
    ~PageFixture()
    {
        colorGradientSchemaTable = savedTable;
        Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
        *options.colorGradient = savedMap;
        options.analyzerData = savedAnalyzer;
        options.analyzerDisplayType->useSpectrogramShadeEffect = savedRelief;
        options.activeColorSchemeTab = savedTab;
    }
};

std::vector<float> positions(const ColorGradientModel& model)
{
    std::vector<float> result;
    for (const ColorGradientStop& stop : model.stops)
        result.push_back(stop.pos);
    return result;
}

/// Moves the stop at 0.5 of the editor's map to `to`, as a drag step does.
void dragMiddleStop(ColorSchemeDialog& page, float from, double to)
{
    ColorGradientModel& model = page.gradientEditor()->model;
    model.selectedStop = nullptr;
    for (ColorGradientStop& stop : model.stops)
        if (stop.pos == from)
            model.selectedStop = &stop;
    ASSERT_NE(model.selectedStop, nullptr);
    model.moveSelectedStop(to);
    page.gradientChanged();
}

TEST(ColorSchemeDialog, FirstEditOfABuiltInMapForksANumberedCopy)
{
    PageFixture fixture;
    ColorSchemeDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(page.schemeList->currentText(), QStringLiteral("Rainbow"));
    EXPECT_TRUE(page.isReadOnlyCheckBox->isChecked());
    EXPECT_FALSE(page.deleteSchemeButton->isEnabled());

    dragMiddleStop(page, 0.5f, 0.6);
    EXPECT_EQ(page.table.currentName, "Rainbow1");
    EXPECT_EQ(page.schemeList->currentText(), QStringLiteral("Rainbow1"));
    EXPECT_FALSE(page.isReadOnlyCheckBox->isChecked());
    EXPECT_TRUE(page.isModified());
    // The stop is still being dragged: the fork kept the editor's selection.
    ASSERT_NE(page.gradientEditor()->model.selectedStop, nullptr);
    // The built-in map is untouched, in the working copy and program-wide.
    EXPECT_EQ(positions(page.table.schemas.at("Rainbow")), positions(ColorGradientModel(true)));
    EXPECT_EQ(colorGradientSchemaTable.schemas.count("Rainbow1"), 0u);

    // The second edit changes the copy in place.
    dragMiddleStop(page, 0.6f, 0.7);
    EXPECT_EQ(page.table.schemas.count("Rainbow2"), 0u);
    EXPECT_EQ(page.table.schemas.size(), 3u);
    const std::vector<float> edited = positions(page.table.schemas.at("Rainbow1"));
    EXPECT_NE(std::find(edited.begin(), edited.end(), 0.7f), edited.end());

    // Publishing: the table and the map in use.
    page.OnOK();
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(colorGradientSchemaTable.currentName, "Rainbow1");
    EXPECT_EQ(positions(*Options::SkarnelOptions::getInstance().colorGradient), edited);
    EXPECT_FALSE(Options::SkarnelOptions::getInstance().colorGradient->readOnly);

    // Choosing the map that was current brings the "before" picture back.
    page.schemeList->setCurrentIndex(page.schemeList->findText(QStringLiteral("Rainbow")));
    EXPECT_EQ(page.table.currentName, "Rainbow");
    EXPECT_EQ(positions(page.gradientEditor()->model), positions(ColorGradientModel(true)));
}

TEST(ColorSchemeDialog, ADefaultMapStaysReadOnly)
{
    PageFixture fixture;
    ColorSchemeDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    page.isReadOnlyCheckBox->click();
    EXPECT_TRUE(page.isReadOnlyCheckBox->isChecked());
    EXPECT_FALSE(page.deleteSchemeButton->isEnabled());
    EXPECT_TRUE(page.table.schemas.at("Rainbow").readOnly);
}

TEST(ColorSchemeDialog, UseFunctionSamplesSixteenStopsOrClearsThem)
{
    PageFixture fixture;
    ColorSchemeDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    page.resize(700, 400);
    page.gradientEditor()->resize(ColorGradientEditor::editorWidth, 300);
    page.gradientEditor()->relayout();
    ColorSchemeSettingsPage& tab = *page.settingsTab();
    EXPECT_TRUE(tab.m_controlPointsGroup->isEnabled());
    EXPECT_FALSE(tab.m_generatorControlsWidget->isEnabled());

    tab.m_useFunction->click(); // on
    const ColorGradientModel& model = page.gradientEditor()->model;
    EXPECT_TRUE(model.useGenerator);
    EXPECT_TRUE(model.stops.empty());
    EXPECT_EQ(model.interpolation, 1);
    EXPECT_FALSE(tab.m_controlPointsGroup->isEnabled());
    EXPECT_TRUE(tab.m_generatorControlsWidget->isEnabled());
    EXPECT_TRUE(page.table.currentSchema->useGenerator);

    tab.m_useFunction->click(); // off
    EXPECT_FALSE(model.useGenerator);
    ASSERT_EQ(model.stops.size(), 16u);
    int a = 0;
    for (const ColorGradientStop& stop : model.stops)
        EXPECT_FLOAT_EQ(stop.pos, float(a++) / 15.0f);
    // Coloured from the generator's table as the editor drew it (rows 0 .. bar height).
    ColorGradientModel generator;
    generator.useGenerator = true;
    ColorGradientTable shown(page.gradientEditor()->barBottom() - page.gradientEditor()->barTop() + 1, 0);
    generator.fillColorTable(shown, ColorTable::getRgb(7), 0.0f);
    EXPECT_EQ(model.stops.front().color(), shown.colors().front() & 0xFFFFFFu);
    EXPECT_TRUE(tab.m_controlPointsGroup->isEnabled());
    EXPECT_FALSE(tab.m_useFunction->isChecked());
}

TEST(ColorSchemeDialog, DynamicRangeIsLimitedWhenPublishedAndReliefAppliesAtOnce)
{
    PageFixture fixture;
    ColorSchemeDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    ColorSchemeSettingsPage& tab = *page.settingsTab();
    EXPECT_EQ(tab.m_colorMapTop->value(), -20.0);
    EXPECT_EQ(page.gradientEditor()->axisTop, -20.0);

    page.onChangeColorMapTop2(-80.0);
    tab.m_colorMapTop->setValue(-80.0);
    EXPECT_TRUE(page.isModified());
    EXPECT_EQ(page.gradientEditor()->axisTop, -80.0);
    EXPECT_EQ(Options::SkarnelOptions::getInstance().analyzerData.colorMapTop, -20.0);
    page.OnOK();
    EXPECT_EQ(Options::SkarnelOptions::getInstance().analyzerData.colorMapTop, -50.0);
    // The options root tells the page, which shows the stored value.
    EXPECT_EQ(tab.m_colorMapTop->value(), -50.0);
    EXPECT_EQ(page.gradientEditor()->axisTop, -50.0);

    const bool relief = Options::SkarnelOptions::getInstance().analyzerDisplayType->useSpectrogramShadeEffect;
    EXPECT_EQ(tab.m_spectrogramShadeEffect->isChecked(), relief);
    tab.m_spectrogramShadeEffect->click();
    EXPECT_EQ(Options::SkarnelOptions::getInstance().analyzerDisplayType->useSpectrogramShadeEffect, !relief);
    EXPECT_FALSE(page.isModified());
}

TEST(ColorSchemeDialog, ToolsEditTheMapAndTheTabIsRemembered)
{
    PageFixture fixture;
    Options::SkarnelOptions::getInstance().activeColorSchemeTab = 1;
    ColorSchemeDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    EXPECT_EQ(page.tabWidget()->currentIndex(), 1);

    ColorSchemeSettingsPage& tab = *page.settingsTab();
    EXPECT_EQ(tab.m_interpolationMethod->currentIndex(), 1);
    tab.m_interpolationMethod->setCurrentIndex(2);
    EXPECT_EQ(page.gradientEditor()->model.interpolation, 2);
    EXPECT_EQ(page.table.currentName, "Rainbow1");

    const std::uint32_t firstColor = page.gradientEditor()->model.stops.front().color();
    const std::uint32_t lastColor = page.gradientEditor()->model.stops.back().color();
    tab.m_reverseOrderButton->click();
    EXPECT_EQ(page.gradientEditor()->model.stops.front().color(), lastColor);
    EXPECT_EQ(page.table.currentSchema->stops.back().color(), firstColor);

    tab.m_spaceEvenlyButton->click();
    ColorGradientModel stored = *page.table.currentSchema;
    stored.sortStops();
    ASSERT_EQ(stored.stops.size(), 7u);
    int i = 0;
    for (const ColorGradientStop& stop : stored.stops)
        EXPECT_FLOAT_EQ(stop.pos, float(i++) / 6.0f);

    page.tabWidget()->setCurrentIndex(0);
    page.OnCancel();
    EXPECT_EQ(Options::SkarnelOptions::getInstance().activeColorSchemeTab, 0);
}

TEST(CustomizeLinkedColorsCtrl, ListsEditableEntriesAndStoresEveryListedOne)
{
    ColorTable::ColorTableInstance defaults;
    ColorTable::ColorTableInstance overrides(true, false);
    overrides.setColor(7, 0x00FFFFFFu); // "Background" linked to white
    CustomizeLinkedColorsCtrl control;
    control.buildTree(defaults, overrides);

    int listed = 0;
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        if (control.propertyOf(index) == nullptr)
            continue;
        ++listed;
        EXPECT_TRUE(ColorTable::isEntryEditable(index)) << index;
    }
    EXPECT_EQ(listed, 54);
    // The groups are the top-level properties, "Other" last and empty.
    const QList<QtProperty*> groups = control.properties();
    ASSERT_FALSE(groups.isEmpty());
    EXPECT_EQ(groups.front()->propertyName(), QStringLiteral("General"));
    EXPECT_EQ(groups.back()->propertyName(), QStringLiteral("Other"));
    EXPECT_TRUE(groups.back()->subProperties().isEmpty());

    auto shown = [&](int index) {
        return static_cast<QtVariantProperty*>(control.propertyOf(index))->value().value<QColor>();
    };
    EXPECT_EQ(shown(7), QColor(255, 255, 255));
    EXPECT_EQ(shown(9), defaults.getColor(9));

    ColorTable::ColorTableInstance out(true, false);
    control.getLinkedColors(out);
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        if (control.propertyOf(index) == nullptr)
            EXPECT_EQ(out.getRawColor(index), ColorTable::notSet) << index;
        else
            EXPECT_EQ(out.getRawColor(index), ColorTable::fromQColor(shown(index))) << index;
    }

    // Another map: values change, the rows stay.
    ColorTable::ColorTableInstance none(true, false);
    QtProperty* before = control.propertyOf(7);
    control.setColorTables(defaults, none);
    EXPECT_EQ(control.propertyOf(7), before);
    EXPECT_EQ(shown(7), defaults.getColor(7));
}

} // namespace ColorSchemeDialogTest_detail
