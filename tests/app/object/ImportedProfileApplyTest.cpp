// A settings profile file from elsewhere, imported and applied by the application: whatever kinds
// it claims and whatever values it holds, the settings arrive clamped to what the program accepts.
#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/CSkarnelApp.h"
#include "common/TestMain.h"
#include "dialogs/ProfileManagerDlg.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SettingsSchema.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace ImportedProfileApplyTest_detail {

CSkarnelApp& app()
{
    return *CSkarnelApp::instance();
}

// A profile file that claims every kind of settings, all user settings among them, with values no
// settings page would give: imported and applied, the values arrive clamped.
TEST(ImportedProfileApply, EveryKindWithHostileValuesAppliesClamped)
{
    ASSERT_EQ(appInit(app()), 1);
    const QString path = TestEnv::makeTempDir(QStringLiteral("hostileprofile")) + QStringLiteral("/all.lmxp");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Harvelin name=\"Everything\" included=\"-1\"><Options numUndoSteps=\"-5\" initialNumSliders=\"99\" "
                   "fadeInOutTimeMs2=\"100000\"/><LinLog scaleMode=\"1\" requiredMin=\"nan\" requiredMax=\"inf\"/>"
                   "</Harvelin>");
    }
    SettingsSchemaManager table;
    ASSERT_TRUE(ProfileManagerDlg::importProfileFile(path.toUtf8().constData(), table, false));
    ASSERT_NE(table.currentSchema, nullptr);
    EXPECT_EQ(table.currentSchema->includedContent, -1);
    app().applyProfile(*table.currentSchema);

    const Options::SkarnelOptions& options = AppGlobals::engine().getOptions();
    EXPECT_EQ(options.numUndoSteps, 1);
    EXPECT_EQ(options.initialNumSliders, 12);
    EXPECT_EQ(options.fadeInOutTimeMs2, 500);
    const LinLogConverter& scale = AppGlobals::engine().getFrequencyScaleSettings();
    EXPECT_TRUE(std::isfinite(scale.getRequiredMin()));
    EXPECT_TRUE(std::isfinite(scale.getRequiredMax()));
    EXPECT_LT(scale.getRequiredMin(), scale.getRequiredMax());
    AppGlobals::engine().shutdown();
}

} // namespace ImportedProfileApplyTest_detail
