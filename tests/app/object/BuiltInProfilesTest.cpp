// The settings profiles the program brings: read from its own built-in settings, each applies what
// it covers. A toolbar profile rebuilds the main window's toolbars, the factory settings put every
// setting they cover back (and the options outside them too), the quick start brings its own
// toolbar and frequency range.
#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/CSkarnelApp.h"
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SettingsSchema.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToolbarTable.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolBar>

#include <gtest/gtest.h>

namespace BuiltInProfilesTest_detail {

CSkarnelApp& app()
{
    return *CSkarnelApp::instance();
}

long long bits(std::initializer_list<int> kinds)
{
    long long mask = 0;
    for (int kind : kinds)
        mask |= 1LL << kind;
    return mask;
}

/// The toolbars the main window shows (toolbars it retired are deleted first).
int shownToolbars(MainWindow& window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QToolBar* toolbar : window.findChildren<QToolBar*>())
        count += toolbar->objectName().startsWith(QStringLiteral("ToolBar")) ? 1 : 0;
    return count;
}

TEST(BuiltInProfiles, TheTenProfilesHaveTheirKindsTypesAndCategories)
{
    ASSERT_EQ(appInit(app()), 1);
    struct Expected
    {
        const char* name;
        int type;
        long long included;
        const char* category;
    };
    const long long layout = bits({0, 1, 2, 3, 4, 7, 9, 13});
    const Expected profiles[] = {
        {"Standard Frequency Range", 0, bits({0}), "Presets"},
        {"Standard Time Zoom", 0, bits({1}), "Presets"},
        {"Quickstart", 1, bits({0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 17}), "Presets"},
        {"Factory Settings", 2, bits({0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15}), "Presets"},
        {"1 Minimal Toolbar", 0, bits({5}), ""},
        {"2 Single Row Toolbar", 0, bits({5}), ""},
        {"3 Standard Toolbar", 0, bits({5}), ""},
        {"4 Full Toolbar", 0, bits({5}), ""},
        {"Lumarel Lin Layout", 0, layout, "Window Layouts"},
        {"Lumarel Log Layout", 0, layout, "Window Layouts"},
    };
    EXPECT_EQ(bits({0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 17}), 147135);
    EXPECT_EQ(bits({0, 1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13, 14, 15}), 65215);
    EXPECT_EQ(layout, 8863);
    EXPECT_EQ(settingsSchemaTable.schemas.size(), std::size(profiles)) << "a fresh settings folder";
    for (const Expected& expected : profiles) {
        SCOPED_TRACE(expected.name);
        const auto found = settingsSchemaTable.schemas.find(expected.name);
        ASSERT_NE(found, settingsSchemaTable.schemas.end());
        const SettingsSchema& profile = found->second;
        EXPECT_TRUE(profile.readOnly);
        EXPECT_TRUE(profile.isDefault);
        EXPECT_TRUE(profile.isVisible);
        EXPECT_EQ(profile.type, expected.type);
        EXPECT_EQ(profile.includedContent, expected.included);
        EXPECT_EQ(profile.categorySource, expected.category);
        EXPECT_TRUE(profile.profile.hasDocument());
        // What a profile holds belongs to the kinds it names: nothing beyond them is applied.
        EXPECT_EQ(profile.profile.isIncluded("ToolbarSchemaTable"), (expected.included & bits({5})) != 0);
        EXPECT_EQ(profile.profile.isIncluded("LinLog"), (expected.included & bits({0})) != 0);
    }
    EXPECT_TRUE(settingsSchemaTable.builtInNames.size() >= std::size(profiles));
    AppGlobals::engine().shutdown();
}

TEST(BuiltInProfiles, ToolbarProfilesRebuildTheToolbars)
{
    ASSERT_EQ(appInit(app()), 1);
    MainWindow window;
    window.initialize();
    struct Expected
    {
        const char* profile;
        const char* layout;
    };
    const Expected cases[] = {
        {"1 Minimal Toolbar", "Minimal"},
        {"3 Standard Toolbar", "Standard"},
        {"4 Full Toolbar", "Full"},
        {"2 Single Row Toolbar", "OneLine"},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(expected.profile);
        app().applyProfile(settingsSchemaTable.schemas.at(expected.profile));
        EXPECT_EQ(toolbarSchemaTable.currentName, expected.layout);
        const std::size_t rows = toolbarSchemaTable.schemas.at(expected.layout).table.rows.size();
        EXPECT_EQ(ToolbarTable::getInstance().rows.size(), rows);
        EXPECT_EQ(shownToolbars(window), static_cast<int>(rows)) << "one toolbar per row, rebuilt at once";
    }
    AppGlobals::engine().shutdown();
}

TEST(BuiltInProfiles, FactorySettingsResetWhatTheyCoverAndTheOptions)
{
    ASSERT_EQ(appInit(app()), 1);
    AppEngine& engine = AppGlobals::engine();
    Options::SkarnelOptions& options = engine.getOptions();
    LinLogConverter& scale = engine.getFrequencyScaleSettings();
    const Options::SkarnelOptionsValues factory;

    scale.setScaleMode(0, false);
    scale.setRange(false, 10.0, 900.0);
    options.analyzerData.pitchThreshold = 0.5;
    options.numUndoSteps = factory.numUndoSteps + 7;
    toolbarSchemaTable.setCurrentSchema("Full");
    app().applyProfile(settingsSchemaTable.schemas.at("Factory Settings"));

    EXPECT_TRUE(scale.isLogarithmic());
    EXPECT_DOUBLE_EQ(scale.getRequiredMin(), 65.0);
    EXPECT_DOUBLE_EQ(scale.getRequiredMax(), 4186.0);
    EXPECT_DOUBLE_EQ(options.analyzerData.pitchThreshold, 0.85);
    EXPECT_EQ(options.numUndoSteps, factory.numUndoSteps) << "outside the profile's kinds, reset with the options";
    EXPECT_EQ(toolbarSchemaTable.currentName, "OneLine");
    AppGlobals::engine().shutdown();
}

TEST(BuiltInProfiles, QuickstartAndTheStandardPresetsApplyWhatTheyCover)
{
    ASSERT_EQ(appInit(app()), 1);
    MainWindow window;
    window.initialize();
    AppEngine& engine = AppGlobals::engine();
    engine.getFrequencyScaleSettings().setRange(false, 10.0, 900.0);
    app().applyProfile(settingsSchemaTable.schemas.at("Quickstart"));
    EXPECT_EQ(toolbarSchemaTable.currentName, "Quickstart Toolbar");
    EXPECT_EQ(shownToolbars(window), 1);
    EXPECT_DOUBLE_EQ(engine.getFrequencyScaleSettings().getRequiredMin(), 65.0);

    // Applied again, a standard range and time zoom change only what they cover.
    app().applyProfile(settingsSchemaTable.schemas.at("1 Minimal Toolbar"));
    engine.getFrequencyScaleSettings().setRange(false, 10.0, 900.0);
    app().applyProfile(settingsSchemaTable.schemas.at("Standard Frequency Range"));
    EXPECT_DOUBLE_EQ(engine.getFrequencyScaleSettings().getRequiredMax(), 4186.0);
    app().applyProfile(settingsSchemaTable.schemas.at("Standard Time Zoom"));
    EXPECT_EQ(toolbarSchemaTable.currentName, "Minimal");
    AppGlobals::engine().shutdown();
}

} // namespace BuiltInProfilesTest_detail
