// The tool dialogs the main window runs: insert silence, the project media browser and the track
// offset tool window (asked for by the document view), the set-selection tool window (one at a time), the about box, the window-layout chooser, the audio
// export window (one at a time) and the normalize dialog with the edit it starts.
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "core/Logger.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/EditTrackOffsetDialog.h"
#include "dialogs/InsertSilenceDialog.h"
#include "dialogs/NormalizeDialog.h"
#include "dialogs/ProjectMediaBrowser.h"
#include "dialogs/SetSelectionDialog.h"
#include "dialogs/WelcomeDialogLMX.h"
#include "dialogs/export/ExportAudioDialog.h"
#include "dialogs/export/ExportVideoDialog.h"
#include "mainwindow/MainWindowCustomizeToolbars.h"
#include "mainwindow/MainWindowHost.h"
#include "views/framework/CursorManager.h"
#include "views/framework/WaitCursor.h"

#include <QPointer>

void MainWindow::runInsertSilenceDialog(FileSession* session, QWidget* parent)
{
    if (session == nullptr)
        return;
    InsertSilenceDialog dialog(session, parent != nullptr ? parent : this);
    dialog.exec();
    updateActionStates();
}

void MainWindow::runProjectMediaBrowser(FileSession* session, QWidget* parent)
{
    if (session == nullptr)
        return;
    ProjectMediaBrowser browser(parent != nullptr ? parent : this, session);
    browser.exec();
}

void MainWindow::showTrackOffsetDialog(FileSession* session, int trackMask)
{
    if (session == nullptr)
        return;
    EditTrackOffsetDialog::showInstance(trackMask);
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
    case ID_FILE_EXPORTAUDIO: {
        AppEngine* engine = AppEngine::getRegistered();
        if (engine == nullptr || !engine->hasCurrentFileSession())
            return true;
        ExportAudioDialog* dialog = ExportAudioDialog::showDialog(this);
        dialog->setHelpOpener([](const std::string& topic) {
            if (MainWindowHost* host = MainWindowHost::instance())
                host->showHelpPage(topic);
        });
        return true;
    }
    case ID_FILE_EXPORTVIDEO: {
        AppEngine* engine = AppEngine::getRegistered();
        FileSession* session = engine != nullptr ? engine->getActiveFileSession() : nullptr;
        if (session == nullptr || !session->hasExportableVideo())
            return true;
        ExportVideoDialog* dialog = ExportVideoDialog::showDialog(this);
        dialog->setHelpOpener([](const std::string& topic) {
            if (MainWindowHost* host = MainWindowHost::instance())
                host->showHelpPage(topic);
        });
        return true;
    }
    case ID_EDIT_NORMALIZEVOLUME:
        runNormalizeDialog();
        return true;
    case ID_TOOLS_CUSTOMIZE_TOOLBARS:
        runCustomizeToolbarsDialog(*this);
        return true;
    case ID_TOOLS_SAVEPROFILES:
        runSaveProfileDialog();
        return true;
    case ID_EDIT_GENERATESOUND:
        openSoundGenerator();
        return true;
    case ID_VIEW_SOUNDGENERATOR:
        toggleSoundGenerator();
        return true;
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

void MainWindow::runNormalizeDialog()
{
    AppEngine* engine = AppEngine::getRegistered();
    FileSession* session = engine != nullptr ? engine->getCurrentFileSession() : nullptr;
    if (session == nullptr)
        return;
    NormalizeDialog dialog(session, this);
    if (!(dialog.editRange.start < dialog.editRange.end))
        return;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The session may have been closed while the dialog ran (a queued close, a quit request).
    bool open = false;
    engine->applyToFileSessionsWith([&](FileSession& each) { open = open || &each == session; }, false);
    if (!open)
        return;
    {
        WaitCursor wait;
        session->normalize(dialog.separateChannels, static_cast<float>(dialog.targetDb));
    }
    updateActionStates();
}
