#pragma once
// ToneGeneratorFundamental: the "Fundamental & Overtones" tab of the Generate Sound window. It
// edits the source sound of a tone-generator record: the waveform (sine waves or white noise),
// the breathiness, the pitch movement between a from- and a to-frequency (or the note sliders, or
// a click track), and the number, spacing and amplitudes of the overtones, with a bar editor of
// custom amplitudes.
//
// How the window drives it:
//   - Construct it by value inside the window: ToneGeneratorFundamental page{window, &record}.
//     The record (Options::ToneGeneratorOptions, the engine's current one) must outlive the page.
//   - loadData() shows the record in the controls. While it runs, hasChanged and hasChangedLayout
//     are not emitted; the window still sets its own updating flag around it, because
//     hasChangedFundamentalFrequency and hasChangedFundamentalType are emitted as usual.
//   - storeData() writes the controls into the record; call it before using the record.
//   - Signals (no arguments):
//       hasChangedLayout               controls were shown or hidden: fit the window to them;
//       hasChanged                     a setting changed: storeData() (with the other pages),
//                                      then AppEngine::updateTonePlayer(false, false);
//       hasChangedFundamentalType      the pitch movement changed: refresh the modulation page's
//                                      gradient (ToneGeneratorModulation::refreshCurrentGradient);
//       hasChangedFundamentalFrequency from/to changed: storeData(), then
//                                      AppEngine::updateTonePlayer(true, false);
//       hasChangedHarmonics            the page already wrote new custom amplitudes into the
//                                      record: AppEngine::updateTonePlayer(false, false) only.
//   - m_addSliders: the window enables it only while live playback is off.
// The page writes into the record by itself only for the custom amplitudes, the custom steps
// ("Load from note sliders") and the amplitude type they switch to.
//
// The page also follows the program's tone selection: the note of the from-frequency is put into
// channel 3 of the engine's tone dispatcher, and a tone added to channel 0 anywhere (keyboard,
// MIDI) moves the range to start on that note. Destroying the page empties the selection.
//
// Threads: GUI thread only.
#include "Engine/generator/MidiInputSource.h"
#include "Engine/generator/ToneSelectionOwner.h"

#include <QWidget>

#include <utility>
#include <vector>

class ContextMenuButton;
class FontStyleComboBox;
class FreqRangeWidgetController;
class HarmonicAmplitudeEditor;
class NumericEditWidget;
class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpacerItem;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

namespace Options {
class ToneGeneratorOptions;
}

class ToneGeneratorFundamental : public QWidget, public MidiInputSource
{
    Q_OBJECT
public:
    ToneGeneratorFundamental(QWidget* parent, Options::ToneGeneratorOptions* options);
    ~ToneGeneratorFundamental() override;

    void loadData();
    void storeData();

    void onTonesChanged(ToneSelectionOwner* owner, int channel, int kind) override;

    // ---- the form ----
    QLabel* m_waveformLabel = nullptr;
    QComboBox* m_waveformTypeCombo = nullptr;
    QLabel* m_whiteNoiseLabel = nullptr;
    NumericEditWidget* m_editSpinBreathiness = nullptr;
    QGroupBox* m_scaleRange_groupBox = nullptr;
    QLabel* label_6 = nullptr;
    FontStyleComboBox* m_fundamentalTypeCombo = nullptr;
    QLabel* m_smoothnessLabel = nullptr;
    NumericEditWidget* m_editSpinScaleTransition = nullptr;
    QToolButton* m_loadSliderPitchButtonWin = nullptr;
    QPushButton* m_loadSliderPitchButtonMac = nullptr;
    QCheckBox* m_returnToStart = nullptr;
    QTextEdit* m_sliderPitchText = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QLabel* m_noteLabel = nullptr;
    FontStyleComboBox* m_minNoteCombo = nullptr;
    FontStyleComboBox* m_maxNoteCombo = nullptr;
    QLabel* m_frequencyLabel = nullptr;
    NumericEditWidget* m_editSpinScaleMin = nullptr;
    NumericEditWidget* m_editSpinScaleMax = nullptr;
    QToolButton* m_swapFromToButtonWin = nullptr;
    QPushButton* m_swapFromToButtonMac = nullptr;
    QCheckBox* m_octavesOnly = nullptr;
    QCheckBox* m_addSliders = nullptr;
    QWidget* m_clickTrackWidget = nullptr;
    NumericEditWidget* m_clickTrackTempo = nullptr;
    NumericEditWidget* m_clickTrackBeatsPerMeasure = nullptr;
    NumericEditWidget* m_clickDuration = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    QWidget* page = nullptr;
    QWidget* page_2 = nullptr;
    QGroupBox* m_groupBox_Overtones = nullptr;
    FontStyleComboBox* m_overtoneNumberCombo = nullptr;
    NumericEditWidget* m_editSpinNumHarmonics = nullptr;
    FontStyleComboBox* m_overtoneSpacingCombo = nullptr;
    NumericEditWidget* m_editSpinLacunarity = nullptr;
    FontStyleComboBox* m_overtoneAmplitudeCombo = nullptr;
    NumericEditWidget* m_editSpinAmplitudeDBDelta = nullptr;
    HarmonicAmplitudeEditor* m_harmonicAmplitudeEditor = nullptr;
    ContextMenuButton* m_harmonicEditorContextMenuButton = nullptr;

    QMenu* harmonicsMenu() const { return menu; }
    QAction* resonancesApplied() const { return resonancesAppliedAction; }
    FreqRangeWidgetController* range() const { return rangeController; }

signals:
    void hasChangedLayout();
    void hasChanged();
    void hasChangedFundamentalType();
    void hasChangedFundamentalFrequency();
    void hasChangedHarmonics();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildForm();
    void buildHarmonicsMenu();
    void fillCombos();
    void connectHandlers();
    void onWaveformTypeChanged();
    void onFundamentalTypeChanged();
    void onOvertoneNumberTypeChanged();
    void onOvertoneSpacingTypeChanged();
    void onOvertoneAmplitudeTypeChanged();
    void showAmplitudeDeltaEditor();
    void updateHarmonicsEnabled();
    void onValueChanged(bool layoutToo);
    void onReturnToStartClicked();
    void onFrequencyRangeChanged();
    void onLoadFromNoteSliders();
    void updateSliderPitchText();
    void onMatchHarmonics();
    /// The matched (frequency, level in dB) pairs, harmonic 1 first, become the custom amplitudes.
    void applyMatchedHarmonics(const std::vector<std::pair<float, float>>& harmonics);
    void onCustomAmplitudesSet();
    void showCustomAmplitudeType();
    int currentFundamentalType() const;

    ToneSelectionOwner toneOwner;
    FreqRangeWidgetController* rangeController = nullptr;
    QMenu* menu = nullptr;
    QAction* resonancesAppliedAction = nullptr;
    QPushButton* swapButton = nullptr;
    Options::ToneGeneratorOptions* toneOptions;
    bool isDispatchingTone = false;
    bool isLoading = false;

    QSpacerItem* waveformSpacer = nullptr;
    QSpacerItem* pitchSpacer = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QVBoxLayout* m_verticalLayout_page1 = nullptr;
};
