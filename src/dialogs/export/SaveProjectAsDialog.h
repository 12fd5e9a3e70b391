#pragma once
// SaveProjectAsDialog: chooses where a recording or project is saved as a project folder (output
// folder, a name that always ends in ".lmproj") and whether the source media are copied into it.
// The choices are kept in the engine's project-archive record (copied back on Save, even when the
// replace question is then answered No) and the folder joins the recent folders. It only chooses;
// the caller saves.
//
// Threads: GUI thread only.
#include "Engine/export/ProjectArchiveExportOptions.h"
#include "core/RecentItemsList.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class ExportFileNamesController;
class FileSession;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class OSXHelpButton;
class SettingsCheckBox;

class SaveProjectAsDialog : public QDialog
{
    Q_OBJECT
public:
    /// Runs the dialog; on Save writes the project path and the source-media choice and answers
    /// true; false when cancelled.
    static bool run(QWidget* parent, FileSession* session, QString& path, bool& includeSourceMedia);
    /// Opens a help topic; none set: the help button does nothing.
    static std::function<void(const std::string&)> helpOpener;

    SaveProjectAsDialog(QWidget* parent, FileSession* session);
    ~SaveProjectAsDialog() override;

    QString resultPath;
    bool resultIncludeSourceMedia = false;

    QGroupBox* m_outputFileGroupBox = nullptr;
    QComboBox* m_outputFolderControl = nullptr;
    QPushButton* m_selectOutputFolderControl = nullptr;
    QCheckBox* m_useRecordingFolderControl = nullptr;
    SettingsCheckBox* m_openDestFolder = nullptr;
    QLineEdit* m_fileNameCtrl = nullptr;
    QPushButton* m_selectFilenameControl = nullptr;
    QCheckBox* m_useFilenameControl = nullptr;
    QCheckBox* m_includeSourceMediaCheck = nullptr;
    OSXHelpButton* m_helpButtonMac = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private:
    void buildForm();
    void confirm();

    FileSession* session;
    Options::ProjectArchiveExportOptions record;
    RecentItemsList recentFolders{QStringLiteral("saveProjectOutputFolder"), 10};
    ExportFileNamesController* controller = nullptr;
};
