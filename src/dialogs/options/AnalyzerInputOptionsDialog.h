#pragma once
// AnalyzerInputOptionsDialog: the settings-sheet page "Analyzer Settings": transform sizes of the
// spectrogram and spectrum, their time windows, the FFT window function, spectrum averaging, and
// the pitch detection (time window, frequency range, clarity and intensity thresholds, harmonic
// preference), with named analysis profiles.
//
// The page edits a working copy of the options' analysis record and a working copy of the
// analysis profile table. Every derived number (Hz steps, window lengths, lowest pitch) follows
// the sample rate in use: the current recording's when it holds audio, else the input device's;
// the page recomputes them when the device options change, another recording becomes current or
// a file is opened. OnOK (500 ms after the last change, and when the sheet closes) stops
// recording and playback, writes the record, lets the engine re-initialise the analysis and
// resumes what ran before.
//
// Threads: GUI thread only.
#include "Engine/audio/AppEngineListener.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/SchemaTables.h"
#include "dialogs/SchemaEditorBase.h"
#include "dialogs/options/DeviceOptionsDialogListener.h"
#include "dialogs/options/OptionsPage.h"

#include <memory>
#include <vector>

class AdjustedComboBox;
class DeviceOptionsDialogParent;
class DeviceOptionsManager;
class NumericEditWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
namespace tartini {
class Tartini3;
}

class AnalyzerInputOptionsDialog : public OptionsPage,
                                   public DeviceOptionsDialogListener,
                                   public AppEngineListener,
                                   public SchemaEditorBase<Options::AnalyzerData, FontStyleComboBox, AnalyzerDataSchemaManager>
{
    Q_OBJECT
public:
    /// `parent` is the sheet (also the widget parent); null in tests of the page alone.
    AnalyzerInputOptionsDialog(DeviceOptionsDialogParent* parent, QWidget* widgetParent);
    ~AnalyzerInputOptionsDialog() override;

    std::string getHelpTopic() const override;
    void updateFromOptions() override;

    /// The sample rate the derived values use.
    virtual int getSampleRate() const;
    const Options::AnalyzerData& workingData() const { return data; }
    /// The four-entry profile menu ("Reload", "Save", "Rename / Copy", "Delete").
    QMenu* manageMenu() const { return m_manageMenu; }

    // DeviceOptionsDialogListener
    void onDeviceOptionsChanged() override;
    // SchemaEditorBase
    void onSchemaChanged() override;
    void applySchema(const Options::AnalyzerData& record) override;
    void onSchemaItemAdded(int row, const std::string& name, const Options::AnalyzerData& record) override;
    // AppEngineListener
    void onCurrentFileSessionChanged(FileSession* session) override;
    void onFileOpened(FileSession* session) override;

    // ---- form ----
    QLabel* m_titleLabel = nullptr;
    QGroupBox* groupBox_spectral = nullptr;
    FontStyleComboBox* m_frequencyResolution = nullptr;
    QLabel* m_pointsPerTransform = nullptr;
    FontStyleComboBox* m_frequencyResolutionHD = nullptr;
    QLabel* m_pointsPerTransformHDCtrl = nullptr;
    QLabel* m_spectrogramWindowLabel = nullptr;
    QLabel* m_spectrumWindowLabel = nullptr;
    FontStyleComboBox* m_timeResolutionType = nullptr;
    NumericEditWidget* m_updatesPerSecondCtrl = nullptr;
    NumericEditWidget* m_updatesPerSecondCtrl2 = nullptr;
    QCheckBox* m_linkTimeWindows = nullptr;
    QLabel* m_samplesPerBufferCtrl = nullptr;
    FontStyleComboBox* m_windowFunction = nullptr;
    NumericEditWidget* m_avgSpectrumPitchDuration = nullptr;
    QLabel* m_ltasResolutionLabel = nullptr;
    NumericEditWidget* m_ltasTimeResolution = nullptr;
    QGroupBox* groupBox_pitch = nullptr;
    FontStyleComboBox* m_pitchResolutionCombo = nullptr;
    QLabel* m_pitchSamplesPerBufferCtrl = nullptr;
    NumericEditWidget* m_lowestFrequency = nullptr;
    NumericEditWidget* m_highestFrequency = nullptr;
    NumericEditWidget* m_minimumClarity = nullptr;
    NumericEditWidget* m_minimumIntensity = nullptr;
    QCheckBox* m_preferHarmonicFundamental = nullptr;
    AdjustedComboBox* schemeListCombo = nullptr;
    QPushButton* m_manageProfileButton = nullptr;

public slots:
    void OnOK() override;
    void onReloadProfile();
    void onSaveProfile();
    void onRenameProfile();
    void onDeleteProfile();

private:
    void buildForm();
    void setToolTips();
    /// Fills every control from the working data.
    void updateControls();
    void fillResolutionCombo(FontStyleComboBox* box, int selected, int greyBelow);
    void fillPitchResolutionCombo();
    void updateTimeWindowControls();
    void updateSpeedLabel();
    void updatePitchWindowLabel();
    void refreshDerivedControls(bool sizes, bool pitch);
    int indexOfPointSize(int points) const;

    void onSpectrogramSizeChosen(int index);
    void onSpectrumSizeChosen(int index);
    void onFormatChosen(int index);
    void onLinkToggled(bool on);
    void onSpectrogramWindowEdited(double value);
    void onSpectrumWindowEdited(double value);
    void onPitchWindowChosen(int index);
    void onFrequencyRangeEdited();

    DeviceOptionsDialogParent* sheet = nullptr;
    Options::AnalyzerData data;
    DeviceOptionsManager* deviceOptions = nullptr;
    std::unique_ptr<tartini::Tartini3> pitchFilter;
    std::vector<int> pointSizes;
    int spectrogramSizeIndex = 0;
    int spectrumSizeIndex = 0;
    bool initialized = false;
    bool updating = false;
    bool applying = false;
    QMenu* m_manageMenu = nullptr;
};
