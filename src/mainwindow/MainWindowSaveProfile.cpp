// Tools > Save Profile: the save-profile dialog over the window, the profile manager when the
// dialog hands over to it, and the profile selector refilled with what was stored.
#include "mainwindow/MainWindow.h"

#include "core/Logger.h"
#include "dialogs/SaveProfileDialog.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/ToolbarControls.h"

#include <QSignalBlocker>

void MainWindow::runSaveProfileDialog()
{
    bool advancedRequested = false;
    {
        SaveProfileDialog dialog(this);
        dialog.storeSettingsInProfile = [](SettingsSchema& profile) {
            if (MainWindowHost* host = MainWindowHost::instance())
                host->storeSettingsInProfile(profile);
        };
        dialog.saveUserSettings = [] {
            if (MainWindowHost* host = MainWindowHost::instance())
                host->saveUserSettings();
        };
        dialog.showHelpPage = [](const std::string& topic) {
            if (MainWindowHost* host = MainWindowHost::instance())
                host->showHelpPage(topic);
        };
        dialog.exec();
        advancedRequested = dialog.advancedRequested;
    }
    if (advancedRequested)
        runProfileManager();
    ToolbarControls& c = toolbarControls();
    if (c.profileSelector) {
        const QSignalBlocker blocker(c.profileSelector.data());
        c.profileSelector->setCurrentIndex(0);
    }
    fillProfileSelector();
}

void MainWindow::runProfileManager()
{
    // The profile manager dialog is not part of this build yet: the stored profile is there for
    // it in the published table.
    logMessage("The profile manager was asked for; it is not available in this build.");
}
