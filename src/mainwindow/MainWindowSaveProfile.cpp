// Tools > Save Profile: the save-profile dialog over the window, the profile manager when the
// dialog hands over to it, and the profile selector refilled with what was stored.
#include "mainwindow/MainWindow.h"

#include "dialogs/ProfileManagerDlg.h"
#include "dialogs/SaveProfileDialog.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/ToolbarControls.h"

#include <QSignalBlocker>

namespace MainWindowSaveProfileDetail {

/// What both profile dialogs ask of the application, through the host.
template <class Dialog>
void connectToHost(Dialog& dialog)
{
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
}

} // namespace MainWindowSaveProfileDetail

void MainWindow::runSaveProfileDialog()
{
    bool advancedRequested = false;
    {
        SaveProfileDialog dialog(this);
        MainWindowSaveProfileDetail::connectToHost(dialog);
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
    {
        ProfileManagerDlg dialog(this);
        MainWindowSaveProfileDetail::connectToHost(dialog);
        dialog.applyProfile = [](SettingsSchema& profile) {
            if (MainWindowHost* host = MainWindowHost::instance())
                host->applyProfile(profile);
        };
        dialog.applyHotkeys = [this] { applyHotkeys(); };
        dialog.exec();
    }
    fillProfileSelector();
}
