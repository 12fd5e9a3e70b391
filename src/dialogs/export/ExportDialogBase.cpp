#include "dialogs/export/ExportDialogBase.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "dialogs/SettingsCheckBox.h"
#include "dialogs/export/ExportFileNamesController.h"
#include "views/framework/CursorManager.h"
#include "widgets/WidgetHelpers.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMessageBox>

ExportDialogBase::ExportDialogBase(QWidget* parent) : ModelessDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

ExportDialogBase::~ExportDialogBase() = default;

void ExportDialogBase::initExportControls(ExportFileNamesController* controller, SettingsCheckBox* openFolder,
                                          const QString& openFolderKey, SettingsCheckBox* keepOpen,
                                          const QString& keepOpenKey, QAbstractButton* button)
{
    fileNamesController = controller;
    openFolderCheck = openFolder;
    keepOpenCheck = keepOpen;
    exportButton = button;
    AppEngine* current = AppEngine::getRegistered();
    currentSession = current != nullptr ? current->getActiveFileSession() : nullptr;
    if (openFolderCheck != nullptr)
        openFolderCheck->bindSetting(openFolderKey, true);
    if (keepOpenCheck != nullptr)
        keepOpenCheck->bindSetting(keepOpenKey, false);
    if (exportButton != nullptr)
        connect(exportButton, &QAbstractButton::clicked, this, &ExportDialogBase::onExportNow);
}

void ExportDialogBase::initHelpButton(QWidget* textButton, QAbstractButton* roundButton, const std::string& topic)
{
    helpTopic = topic;
    roundButton->setToolTip(textButton->toolTip());
    textButton->hide();
    connect(roundButton, &QAbstractButton::clicked, this, [this] {
        if (helpOpener)
            helpOpener(helpTopic);
    });
}

void ExportDialogBase::placeOnScreen()
{
    restoreGeometryOrCenter(this);
}

bool ExportDialogBase::isOpenFolderChecked() const
{
    return openFolderCheck != nullptr && openFolderCheck->isChecked();
}

void ExportDialogBase::onExportNow()
{
    if (fileNamesController == nullptr)
        return;
    if (!fileNamesController->checkTarget(folderMissingText(), nameMissingText()))
        return;
    if (!checkExport())
        return;
    const QString path = fileNamesController->outputPath();
    if (IO::fileExists(path)) {
        const auto answer = QMessageBox::question(
            this, tr("Confirm Export"),
            tr("The file \"%1\" already exists.\nDo you want to replace it?").arg(IO::normalizeSlashes(path)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }
    storeChoices();
    if (runExport() && (keepOpenCheck == nullptr || !keepOpenCheck->isChecked()))
        accept();
}

void ExportDialogBase::storeChoices()
{
    if (fileNamesController != nullptr)
        fileNamesController->storeToRecord();
    // Stored before the export, so the choices are kept even when it fails or is cancelled.
    storeExportSettings();
    if (fileNamesController != nullptr)
        fileNamesController->rememberFolder();
    if (AppEngine* current = AppEngine::getRegistered())
        current->getOptions().showExportedFilesInExplorer = isOpenFolderChecked();
}

void ExportDialogBase::onCurrentFileSessionChanged(FileSession* session)
{
    if (session == currentSession)
        return;
    currentSession = session;
    if (currentSession != nullptr && fileNamesController != nullptr) {
        fileNamesController->updateFolderFromSession(currentSession);
        fileNamesController->updateFileNameFromSession(currentSession);
    }
    updateFromSession();
}

void ExportDialogBase::onFileSessionClosing(FileSession* session)
{
    if (session == currentSession)
        currentSession = nullptr;
}

void ExportDialogBase::onFileSaved(FileSession* session)
{
    currentSession = nullptr;
    onCurrentFileSessionChanged(session);
}

void ExportDialogBase::enterEvent(QEnterEvent* event)
{
    CursorManager::setCursor(0);
    ModelessDialog::enterEvent(event);
}

void ExportDialogBase::closeEvent(QCloseEvent* event)
{
    storeChoices();
    ModelessDialog::closeEvent(event);
}

void ExportDialogBase::done(int result)
{
    saveWidgetGeometry(this);
    ModelessDialog::done(result);
}
