#pragma once
// ExportAudioDialog: the "Export Audio" tool window. Writes the current session's recording into an
// audio file (WAV, FLAC, MP3, Ogg Vorbis, AAC or ALAC in m4a, Opus), either the edited file as
// saved or what is heard during playback. The base runs the Export Now sequence; this class adds
// the form, the format controls (AudioCompressionController), the content choice, its own check and
// the export through the session (FileProgressDialog), which writes the file.
//
// At most one instance (openInstance); it edits a copy of the engine's audio export record and
// writes it back at every confirmed export and when it closes.
//
// Threads: GUI thread only.
#include "dialogs/export/ExportDialogBase.h"

#include <memory>

class AudioCompressionController;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
class RecentItemsList;
namespace Options {
class AudioExportOptions;
}

class ExportAudioDialog : public ExportDialogBase
{
    Q_OBJECT
public:
    /// Shows the open instance (restored, activated, raised) or a new one with `mainWindow` as
    /// parent; answers the dialog.
    static ExportAudioDialog* showDialog(QWidget* mainWindow);
    static ExportAudioDialog* openInstance;

    explicit ExportAudioDialog(QWidget* parent);
    ~ExportAudioDialog() override;

    const Options::AudioExportOptions& getWorkingRecord() const { return *workingRecord; }

    // The form.
    QVBoxLayout* mainLayout = nullptr;
    QGroupBox* m_outputFileGroupBox = nullptr;
    QLabel* label_OutputFolder = nullptr;
    QComboBox* m_outputFolderControl = nullptr;
    QPushButton* m_selectOutputFolderControl = nullptr;
    QCheckBox* m_useRecordingFolderControl = nullptr;
    SettingsCheckBox* m_openDestFolder = nullptr;
    QLabel* label_FileName = nullptr;
    QLineEdit* m_fileNameCtrl = nullptr;
    QPushButton* m_selectFilenameControl = nullptr;
    QCheckBox* m_useFilenameControl = nullptr;
    QGroupBox* groupBox_Compression = nullptr;
    QLabel* label_Format = nullptr;
    QComboBox* m_formatCombo = nullptr;
    QLabel* m_qualityLabel = nullptr;
    QComboBox* m_qualityCombo = nullptr;
    QLabel* m_qualityLabel2 = nullptr;
    QComboBox* m_qualityCombo2 = nullptr;
    QGroupBox* groupBox_Content = nullptr;
    QRadioButton* m_contentEditedFileRadio = nullptr;
    QRadioButton* m_contentWhatYouHearRadio = nullptr;
    SettingsCheckBox* m_keepDialogOpen = nullptr;
    QPushButton* m_exportNowButton = nullptr;
    QPushButton* m_helpButtonWin = nullptr;
    QToolButton* m_helpButtonMac = nullptr;

protected:
    bool runExport() override;
    bool checkExport() override;
    void storeExportSettings() override;
    QString folderMissingText() const override;
    QString nameMissingText() const override;

private:
    void buildForm();
    void onFormatChanged(int format);
    void fixHeight();

    std::unique_ptr<Options::AudioExportOptions> workingRecord;
    std::unique_ptr<RecentItemsList> recentFolders;
    ExportFileNamesController* namesController = nullptr;
    AudioCompressionController* compressionController = nullptr;
};
