// The two built-in window layouts of the welcome chooser, read from the program's own built-in
// settings and applied by the application as the Help menu's chooser does: a click on the classic
// picture gives the linear frequency scale with the horizontal spectrum and hides staff, piano and
// pitch line; a click on the modern picture brings the logarithmic scale and those aids back.
#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/CSkarnelApp.h"
#include "dialogs/WelcomeDialogLMX.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SettingsSchema.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace WindowLayoutProfilesTest_detail {

TEST(WindowLayoutProfiles, TheWelcomeChooserSwitchesScaleSpectrumAndAids)
{
    CSkarnelApp& app = *CSkarnelApp::instance();
    ASSERT_EQ(appInit(app), 1);
    AppEngine& engine = AppGlobals::engine();
    Options::SkarnelOptions& options = engine.getOptions();

    for (const char* name : {"Lumarel Log Layout", "Lumarel Lin Layout"}) {
        const auto found = settingsSchemaTable.schemas.find(name);
        ASSERT_NE(found, settingsSchemaTable.schemas.end()) << name << " is not among the built-in profiles";
        EXPECT_TRUE(found->second.readOnly) << name;
        EXPECT_TRUE(found->second.isDefault) << name;
        EXPECT_EQ(found->second.categorySource, "Window Layouts") << name;
    }

    WelcomeDialogLMX dialog;
    dialog.setProfileApplier([&app](SettingsSchema& profile) { app.applyProfile(profile); });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    struct Layout
    {
        QToolButton* picture;
        const char* name;
        bool logarithmic;
        double lowest, highest;
        bool spectrumVertical;
        double secondarySpectrumWidth;
        unsigned visibility; // bit 0 piano, bit 1 staff
        int displayPitch;
    };
    // Classic first: the built-in defaults the run starts from are already close to the modern one.
    const Layout layouts[] = {
        {dialog.m_classicLayoutButton, "classic", false, 1.0, 5000.0, false, 0.5, 1054076u, 0},
        {dialog.m_modernLayoutButton, "modern", true, 65.0, 4186.0, true, 0.6180339887, 1054079u, 3},
        {dialog.m_classicLayoutButton, "classic again", false, 1.0, 5000.0, false, 0.5, 1054076u, 0},
    };
    for (const Layout& layout : layouts) {
        QTest::mouseClick(layout.picture, Qt::LeftButton);
        const LinLogConverter& scale = engine.getFrequencyScaleSettings();
        EXPECT_EQ(scale.isLogarithmic(), layout.logarithmic) << layout.name;
        EXPECT_DOUBLE_EQ(scale.getRequiredMin(), layout.lowest) << layout.name;
        EXPECT_DOUBLE_EQ(scale.getRequiredMax(), layout.highest) << layout.name;
        EXPECT_EQ(options.windowLayout.spectrumFrequencyVertical, layout.spectrumVertical) << layout.name;
        EXPECT_TRUE(options.windowLayout.spectrogramFrequencyVertical) << layout.name;
        EXPECT_DOUBLE_EQ(options.windowLayout.secondarySpectrumWidth, layout.secondarySpectrumWidth) << layout.name;
        EXPECT_EQ(options.windowLayout.windowVisibility.bits(), layout.visibility) << layout.name;
        EXPECT_EQ(options.analyzerDisplayType->displayPitch, layout.displayPitch) << layout.name;
    }
    dialog.close();
    engine.shutdown();
}

} // namespace WindowLayoutProfilesTest_detail
