#pragma once
// ExportVideoDialog: the "Export Video" tool window. Collects how the current session's video is
// written into an MP4 file (resolution or custom size, frame rate, encoder quality, the audio track
// as AAC or ALAC, the edited video or what is heard during playback) and hands the export to the
// session. The base runs the Export Now sequence; the output-file controls are those of the audio
// export.
//
// At most one instance (openInstance); it edits a copy of the engine's video export record, every
// change of a control goes straight into the copy, which is written back at every confirmed export
// and when the window closes.
//
// Threads: GUI thread only.
#include "Engine/export/VideoExportOptions.h"
#include "core/RecentItemsList.h"
#include "dialogs/export/ExportDialogBase.h"

class ExportFrameRateController;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

class ExportVideoDialog : public ExportDialogBase
{
    Q_OBJECT
public:
    /// Shows the open instance (restored, activated, raised) or a new one with `mainWindow` as
    /// parent; answers the dialog.
    static ExportVideoDialog* showDialog(QWidget* mainWindow);
    static ExportVideoDialog* openInstance;

    explicit ExportVideoDialog(QWidget* parent);
    ~ExportVideoDialog() override;

    const Options::VideoExportOptions& getWorkingRecord() const { return workingRecord; }

    // The form.
    QVBoxLayout* mainLayout = nullptr;
    QGroupBox* m_outputFileGroupBox = nullptr;
    QComboBox* m_outputFolderControl = nullptr;
    QPushButton* m_selectOutputFolderControl = nullptr;
    QCheckBox* m_useRecordingFolderControl = nullptr;
    SettingsCheckBox* m_openDestFolder = nullptr;
    QLineEdit* m_fileNameCtrl = nullptr;
    QPushButton* m_selectFilenameControl = nullptr;
    QCheckBox* m_useFilenameControl = nullptr;
    QGroupBox* groupBox_VideoSettings = nullptr;
    QComboBox* m_resolutionCombo = nullptr;
    QLabel* m_customSizeLabel = nullptr;
    QSpinBox* m_customWidthSpin = nullptr;
    QLabel* label_CustomTimes = nullptr;
    QSpinBox* m_customHeightSpin = nullptr;
    QToolButton* m_swapDimensionsButton = nullptr;
    QComboBox* m_qualityCombo = nullptr;
    QGroupBox* m_frameRateGroup = nullptr;
    QRadioButton* m_framerateSource = nullptr;
    QLabel* m_sourceFrameRateLabel = nullptr;
    QRadioButton* m_framerateCustom = nullptr;
    QComboBox* m_videoFrameRate = nullptr;
    QGroupBox* m_audioGroup = nullptr;
    QCheckBox* m_includeAudioCheck = nullptr;
    QLabel* m_audioCodecLabel = nullptr;
    QComboBox* m_audioCodecCombo = nullptr;
    QLabel* m_audioBitrateLabel = nullptr;
    QComboBox* m_audioBitrateCombo = nullptr;
    QGroupBox* groupBox_Content = nullptr;
    QRadioButton* m_contentEditedFileRadio = nullptr;
    QRadioButton* m_contentWhatYouHearRadio = nullptr;
    SettingsCheckBox* m_keepDialogOpen = nullptr;
    QPushButton* m_exportNowButton = nullptr;
    QPushButton* m_helpButtonWin = nullptr;
    QToolButton* m_helpButtonMac = nullptr;

protected:
    bool runExport() override;
    void storeExportSettings() override;
    void updateFromSession() override;
    QString folderMissingText() const override;
    QString nameMissingText() const override;

private:
    void buildForm();
    void setToolTips();
    void loadSettingsControls();
    void connectSettingsControls();
    void updateEnabling();
    void takeCustomSize();
    void updateSourceLabel();

    Options::VideoExportOptions workingRecord;
    RecentItemsList recentFolders{QStringLiteral("exportVideoOutputFolder"), 10};
    ExportFileNamesController* fileNamesController = nullptr;
    ExportFrameRateController* frameRateController = nullptr;
};
