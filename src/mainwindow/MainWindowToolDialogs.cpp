// The tool dialogs the main window runs: insert silence (asked for by the document view), the
// set-selection tool window (one at a time), the about box and the window-layout chooser.
#include "mainwindow/MainWindow.h"

#include "core/Logger.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/InsertSilenceDialog.h"
#include "dialogs/SetSelectionDialog.h"
#include "dialogs/WelcomeDialogLMX.h"
#include "mainwindow/MainWindowHost.h"
#include "views/framework/CursorManager.h"

#include <QPointer>

void MainWindow::runInsertSilenceDialog(FileSession* session, QWidget* parent)
{
    if (session == nullptr)
        return;
    InsertSilenceDialog dialog(session, parent != nullptr ? parent : this);
    dialog.exec();
    updateActionStates();
}

SetSelectionDialog* MainWindow::setSelectionDialog() const
{
    return m_setSelectionDialog;
}

bool MainWindow::runToolDialogCommand(int commandId)
{
    switch (commandId) {
    case ID_EDIT_SETSELECTION:
        if (!m_setSelectionDialog) {
            m_setSelectionDialog = new SetSelectionDialog(this);
            m_setSelectionDialog->show();
        }
        m_setSelectionDialog->activateWindow();
        m_setSelectionDialog->raise();
        return true;
    case ID_HELP_SHOW_WELCOME_DIALOG: {
        logMessage("ShowWelcomeDialog");
        WelcomeDialogLMX dialog(this);
        dialog.setProfileApplier([](SettingsSchema& profile) {
            if (MainWindowHost* host = MainWindowHost::instance())
                host->applyProfile(profile);
        });
        dialog.exec();
        return true;
    }
    case ID_APP_ABOUT: {
        CursorManager::setCursor(0);
        AboutDlg dialog(this);
        dialog.exec();
        return true;
    }
    default:
        return false;
    }
}
