// The hotkey notice: the key text stands inside the parentheses of the second line and the check
// box shows the choice passed in; the dialog stores nothing itself.
#include "dialogs/export/ExportHotkeyDialog.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace ExportHotkeyDialogTests {

TEST(ExportHotkeyDialog, NamesTheKeyAndShowsTheChoicePassedIn)
{
    for (const bool capture : {false, true}) {
        ExportHotkeyDialog dialog(nullptr, QStringLiteral("Shift+F12"), capture);
        EXPECT_EQ(dialog.windowTitle(), "Export with Hotkey");
        EXPECT_EQ(dialog.label->text(), "Your settings have been saved.\nYou can now press (Shift+F12) whenever you "
                                        "want to capture a new image.");
        EXPECT_EQ(dialog.isCaptureCursorChecked(), capture);
        dialog.m_captureCursorControl->click();
        EXPECT_EQ(dialog.isCaptureCursorChecked(), !capture);
    }
}

} // namespace ExportHotkeyDialogTests
