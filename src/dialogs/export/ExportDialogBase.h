#pragma once
// ExportDialogBase: the common base of the export tool windows. It follows the engine's current
// session while it stays open (AppEngineListener), binds the "open folder on export" and "keep
// dialog open" boxes to their QSettings keys, runs the Export Now sequence (target checks, the
// subclass's check, the replace question, storing the choices, the export, closing unless asked to
// stay) and stores the choices when the window closes. What is exported is the subclass's business.
//
// Every way of closing destroys the dialog (WA_DeleteOnClose). Missing boxes count as unchecked; a
// missing button gives no Export Now.
//
// Threads: GUI thread only; the export runs synchronously inside onExportNow.
#include "Engine/audio/AppEngineListener.h"
#include "widgets/ModelessDialog.h"

#include <functional>
#include <string>

class ExportFileNamesController;
class FileSession;
class QAbstractButton;
class SettingsCheckBox;

class ExportDialogBase : public ModelessDialog, public AppEngineListener
{
    Q_OBJECT
public:
    explicit ExportDialogBase(QWidget* parent);
    ~ExportDialogBase() override;

    /// The help button opens the dialog's topic through this (the main window's help call).
    void setHelpOpener(std::function<void(const std::string&)> opener) { helpOpener = std::move(opener); }
    bool isOpenFolderChecked() const;
    FileSession* getCurrentSession() const { return currentSession; }

    // ---- AppEngineListener ----
    void onCurrentFileSessionChanged(FileSession* session) override;
    void onFileSessionClosing(FileSession* session) override;
    void onFileSaved(FileSession* session) override;

public slots:
    void onExportNow();

protected:
    /// The window of its kind that is open, brought back, else a new one shown.
    template <class Dialog>
    static Dialog* showOne(QWidget* mainWindow)
    {
        if (Dialog* open = Dialog::openInstance) {
            open->show();
            open->showNormal();
            open->activateWindow();
            open->raise();
            return open;
        }
        auto* dialog = new Dialog(mainWindow);
        dialog->show();
        return dialog;
    }

    /// Performs the export for currentSession; true on success.
    virtual bool runExport() = 0;
    /// A refusal of the subclass's own (it shows its own message).
    virtual bool checkExport() { return true; }
    /// Copies the subclass's working record into the engine's record.
    virtual void storeExportSettings() {}
    /// Refreshes the controls that depend on currentSession.
    virtual void updateFromSession() {}
    virtual QString folderMissingText() const = 0;
    virtual QString nameMissingText() const = 0;

    /// Call from the subclass's constructor once the form and the controller exist.
    void initExportControls(ExportFileNamesController* controller, SettingsCheckBox* openFolderCheck,
                            const QString& openFolderKey, SettingsCheckBox* keepOpenCheck,
                            const QString& keepOpenKey, QAbstractButton* exportButton);
    /// Hides the text help button; the round one opens `topic`.
    void initHelpButton(QWidget* textButton, QAbstractButton* roundButton, const std::string& topic);
    /// Restores the stored geometry, else centres the dialog on its screen on the next loop turn.
    void placeOnScreen();

    void enterEvent(QEnterEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public:
    void done(int result) override;

protected:
    std::string helpTopic;
    FileSession* currentSession = nullptr;
    ExportFileNamesController* fileNamesController = nullptr;
    SettingsCheckBox* openFolderCheck = nullptr;
    SettingsCheckBox* keepOpenCheck = nullptr;
    QAbstractButton* exportButton = nullptr;

private:
    void storeChoices();
    std::function<void(const std::string&)> helpOpener;
};
