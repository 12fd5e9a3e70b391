#pragma once
// RecordingSettingsDialog: the "Audio" tab of the recording settings page. It chooses the input
// device, the first physical channel of a multi-channel RtAudio device, the input volume, the
// sampling rate, channel format and sample size of new recordings, the temp folder recordings are
// written to, and how the current file's channels are displayed; it shows the current file's rate
// and sample size and the recording time left on the temp folder's volume.
//
// It edits the engine's live device options (taken from the sheet). The input device and the
// input volume act at once; the other edits are applied through the sheet by OnOK, which the
// page's debounce timer runs 500 ms after the last edit and the sheet once more when it closes.
// A temp folder the sheet refuses (empty, inside a protected folder, or not writable) is reported
// and the field goes back to the folder in use; a folder that does not exist yet is offered for
// creation when the sheet closes (OnKillActive).
//
// Threads: GUI thread only.
#include "Engine/audio/AppEngineListener.h"
#include "Engine/filestore/RecordingFormat.h"
#include "dialogs/options/DeviceOptionsDialogListener.h"
#include "dialogs/options/OptionsPage.h"
#include "dialogs/options/RecordingSettingsBase.h"

#include <string>
#include <vector>

class DeviceOptionsDialogParent;
class DeviceOptionsManager;
class FontStyleComboBox;
class LevelMeterSlider;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class RecordingSettingsDialog : public OptionsPage,
                                public DeviceOptionsDialogListener,
                                public AppEngineListener,
                                public RecordingSettingsBase
{
    Q_OBJECT
public:
    /// `sheet` gives the device options and is the QWidget parent.
    explicit RecordingSettingsDialog(DeviceOptionsDialogParent* sheet, QWidget* parent = nullptr);
    ~RecordingSettingsDialog() override;

    void updateFromOptions() override;

    // DeviceOptionsDialogListener: another page changed the input sampling rate; the device list
    // changed (also after this page switched the input device).
    void onDeviceOptionsChanged() override;
    void onDeviceListChanged() override;
    // AppEngineListener
    void onCurrentFileSessionChanged(FileSession* session) override;
    void onFileOpened(FileSession* session) override;

    /// Clears the combo box (signals blocked) and adds the texts in order, selecting `current`.
    static void fillComboBox(QComboBox* combo, const std::vector<std::string>& texts, int current);
    /// fillComboBox with each value followed by `suffix`, then fitted to its contents.
    static void fillComboWithNumbers(QComboBox* combo, const std::vector<int>& values, int current,
                                     const QString& suffix);

    QFrame* frame = nullptr;
    QGroupBox* inputDeviceGroup = nullptr;
    QLabel* label_2 = nullptr;
    QComboBox* m_inputSources = nullptr;
    QLabel* m_firstChannelLabel = nullptr;
    FontStyleComboBox* m_firstChannelSelector = nullptr;
    QLabel* m_recordingVolumeLabel = nullptr;
    LevelMeterSlider* m_inputVolumeSlider = nullptr;
    QCheckBox* m_enableASIO = nullptr;
    QCheckBox* m_enableSoftwarePlaythrough = nullptr;
    QGroupBox* qualityGroup = nullptr;
    QGroupBox* defaultSettingsGroup = nullptr;
    QLabel* m_samplingRateLabel = nullptr;
    QComboBox* m_inputSamplingRate = nullptr;
    QLabel* label_6 = nullptr;
    FontStyleComboBox* m_channels = nullptr;
    QLabel* label_5 = nullptr;
    QComboBox* m_inputBitDepth = nullptr;
    QGroupBox* currentSettingsGroup = nullptr;
    QLabel* m_currentSamplingRateLabel = nullptr;
    QComboBox* m_spacerCombo1 = nullptr;
    FontStyleComboBox* m_channelDisplay = nullptr;
    QLabel* m_currentSampleSizeLabel = nullptr;
    QComboBox* m_spacerCombo2 = nullptr;
    QLabel* m_tempFolderLabel = nullptr;
    QLabel* m_freeSpaceControl = nullptr;
    QLineEdit* m_tempFolderControl = nullptr;
    QPushButton* m_selectTempFolderButton = nullptr;

public slots:
    void OnOK() override;
    /// Checks the temp folder: a refused one is reported, a missing one offered for creation.
    /// False keeps the sheet open.
    bool OnKillActive() override;
    /// The slider takes the input volume control's volume (the main window saw it change).
    void updateVolumeFromEngine();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void connectControls();

    void fillInputDevices();
    void selectCurrentInputDevice();
    void fillFirstChannels();
    void fillFormatLists();
    void fillChannelFormats();
    void fillBitDepths();
    void fillDisplayFormats();
    void updateFreeSpace();
    void updateVolumeLabel();

    void onInputDeviceSelected(int index);
    void onSamplingRateSelected(int index);
    void onBitDepthSelected(int index);
    void onChannelFormatSelected(int index);
    void onFirstChannelSelected(int index);
    void onDisplayFormatSelected(int index);
    void onInputVolumeMoved(int value);
    void onSelectTempFolder();
    void onTempFolderEditingFinished();
    void onTempFolderEdited();

    /// A temp folder field the sheet would refuse goes back to the folder in use, with a warning.
    /// False when it was refused.
    bool acceptTempFolderField();
    /// Puts the text into the temp folder field without counting as an edit.
    void setTempFolderText(const QString& text);

    DeviceOptionsDialogParent* m_parent = nullptr;
    DeviceOptionsManager* m_deviceOptions = nullptr;
    RecordingFormat m_currentFormat;
    bool m_settingVolume = false;
    /// True while a temp-folder message is shown (the field's focus loss must not ask again).
    bool reportingTempFolder = false;
};
