// The window-layout chooser under real input on the test display: a click on a picture applies its
// built-in profile at once (again on a second click), OK alone applies nothing although the modern
// picture is shown checked, and a missing profile makes its picture do nothing. The test runs itself
// again in a child process on the xcb platform.
#include "common/DisplayChild.h"
#include "dialogs/WelcomeDialogLMX.h"

#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SettingsSchema.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace WelcomeDialogLMXTests {

using DisplayChild::inChild;

void runOnDisplay()
{
    DisplayChild::run();
}

TEST(WelcomeDialogLMX, EachPictureClickAppliesItsProfileAndOkAloneAppliesNothing)
{
    if (!inChild())
        return runOnDisplay();
    settingsSchemaTable.schemas.clear();
    settingsSchemaTable.schemas["Lumarel Log Layout"];
    settingsSchemaTable.schemas["Lumarel Lin Layout"];
    QStringList applied;
    const auto nameOf = [](const SettingsSchema& profile) {
        for (const auto& [name, entry] : settingsSchemaTable.schemas)
            if (&entry == &profile)
                return QString::fromStdString(name);
        return QString();
    };
    {
        WelcomeDialogLMX dialog;
        dialog.setProfileApplier([&](SettingsSchema& profile) { applied << nameOf(profile); });
        EXPECT_EQ(dialog.windowTitle(), "Lumarel");
        EXPECT_EQ(dialog.m_appTitle->text(), "Welcome to <b>Lumarel</b>");
        EXPECT_TRUE(dialog.m_modernLayoutButton->isChecked());
        EXPECT_EQ(dialog.m_modernLayoutButton->iconSize(), QSize(427, 240));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS"))
            dialog.grab().save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath("welcome.png"));
        QTest::mouseClick(dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(applied.isEmpty()) << "OK only ends the dialog";
    }
    {
        WelcomeDialogLMX dialog;
        dialog.setProfileApplier([&](SettingsSchema& profile) { applied << nameOf(profile); });
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.m_classicLayoutButton, Qt::LeftButton);
        QTest::mouseClick(dialog.m_classicLayoutButton, Qt::LeftButton);
        QTest::mouseClick(dialog.m_modernLayoutButton, Qt::LeftButton);
        EXPECT_EQ(applied, QStringList({"Lumarel Lin Layout", "Lumarel Lin Layout", "Lumarel Log Layout"}));
        EXPECT_TRUE(dialog.m_modernLayoutButton->isChecked());
        EXPECT_FALSE(dialog.m_classicLayoutButton->isChecked());

        applied.clear();
        settingsSchemaTable.schemas.erase("Lumarel Lin Layout");
        QTest::mouseClick(dialog.m_classicLayoutButton, Qt::LeftButton);
        EXPECT_TRUE(applied.isEmpty()) << "no profile of that name";
    }
    settingsSchemaTable.schemas.clear();
}

} // namespace WelcomeDialogLMXTests
