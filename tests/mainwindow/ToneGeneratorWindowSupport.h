#pragma once
// What the tests of the Generate Sound window share: opening it through the main window's command
// and taking the window, the main window and the session the command made down again.
#include "dialogs/tonegenerator/ToneGeneratorDialogBase.h"
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ToneGeneratorWindowSupport {

/// Runs the "Generate Sound" command and answers the window, shown and active (null when none).
inline ToneGeneratorDialogBase* open(MainWindow& window)
{
    window.action(MainWindow::ID_EDIT_GENERATESOUND)->trigger();
    ToneGeneratorDialogBase* dialog = ToneGeneratorDialogBase::instance;
    if (dialog != nullptr) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    return dialog;
}

/// Deletes the window (when open) and the main window, then closes the current session.
inline void tearDown(AppEngine& engine, std::unique_ptr<MainWindow>& window)
{
    delete ToneGeneratorDialogBase::instance;
    FileSession* session = engine.getCurrentFileSession();
    window.reset();
    if (session != nullptr)
        engine.closeFileSession(session);
}

} // namespace ToneGeneratorWindowSupport
