#pragma once
// ToneGeneratorModulation: the "Modulation" tab of the Generate Sound window. It edits the
// modifiers of a tone-generator record (irregularity, sine-wave modulation and gradients on the
// pitch, the volume and the frequency and amplitude of their sine waves) and how the volume of
// the sound is normalized. The modifiers form the fixed 23-row tree of ModifierTargetTable; a row
// is switched on by its check box and edited on the sub-page that selecting it shows.
//
// How the window drives it:
//   - Construct it by value inside the window: ToneGeneratorModulation page{window, &record}.
//     The record must outlive the page. The tree is built once, from the record as it is then.
//   - loadData() shows the record (check states, selected row, normalization); emits nothing.
//   - Every edit is written into the record at once, then `hasChanged` is emitted (never while
//     loading). On it the window stores its pages, which includes saveNormalization() (the
//     normalization mode and values reach the record only that way), calls
//     updateModifierTreeEnabled() and AppEngine::updateTonePlayer(false, false).
//   - refreshCurrentGradient(): connect the fundamental page's hasChangedFundamentalType to it;
//     the stepped-gradient display depends on the fundamental's pitch movement.
//
// Threads: GUI thread only.
#include "Engine/generator/ModifierParam.h"

#include <QWidget>

#include <array>

class ClickableLabel;
class NumericEditWidget;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Options {
class GradientParam;
class ToneGeneratorOptions;
}

class ToneGeneratorModulation : public QWidget, public Options::ModifierParam::Client
{
    Q_OBJECT
public:
    ToneGeneratorModulation(QWidget* parent, Options::ToneGeneratorOptions* options);
    ~ToneGeneratorModulation() override;

    void loadData();
    void saveNormalization();
    void updateModifierTreeEnabled();
    void refreshCurrentGradient();

    void loadNoiseParam(int target);
    void loadSineWaveParam(int target);
    void loadGradientParam(int target);

    /// The translated description of a modifier row; empty for a number outside 0 to 22.
    static QString modifierDescription(int row);

    QTreeWidgetItem* rowItem(int row) const { return rowItems[static_cast<size_t>(row)]; }

    // ---- the form ----
    ClickableLabel* m_uncheckAll = nullptr;
    QTreeWidget* m_noiseTarget = nullptr;
    QLabel* m_breadCrumbLabel = nullptr;
    QStackedWidget* m_stackedWidget = nullptr;
    QWidget* m_noisePage = nullptr;
    QWidget* m_sinePage = nullptr;
    QWidget* m_gradientPage = nullptr;
    QWidget* m_normalizationPage = nullptr;
    QWidget* m_summaryPage = nullptr;
    NumericEditWidget* m_editSpinNoiseFrequency = nullptr;
    NumericEditWidget* m_editSpinNoiseAmplitude = nullptr;
    NumericEditWidget* m_editSpinNumHarmonics = nullptr;
    NumericEditWidget* m_editSpinLacunarity = nullptr;
    NumericEditWidget* m_editSpinAmplitudeDBDelta = nullptr;
    NumericEditWidget* m_editSpinSineFrequency = nullptr;
    NumericEditWidget* m_editSpinSineAmplitude = nullptr;
    QComboBox* m_gradientTypeCombo = nullptr;
    QCheckBox* m_returnToStart = nullptr;
    QRadioButton* m_linButton = nullptr;
    QRadioButton* m_logButton = nullptr;
    NumericEditWidget* m_editSpinScaleMin = nullptr;
    NumericEditWidget* m_editSpinScaleMax = nullptr;
    QPushButton* m_swapFromToButtonMac = nullptr;
    QToolButton* m_swapFromToButtonWin = nullptr;
    QLabel* m_numStepsLabel = nullptr;
    NumericEditWidget* m_editSpinNumSteps = nullptr;
    QLabel* m_stepSizeLabel = nullptr;
    NumericEditWidget* m_editSpinStepSize = nullptr;
    QLabel* m_effectiveRangeLabelPrefix = nullptr;
    QLabel* m_effectiveRangeLabel = nullptr;
    QRadioButton* m_normalizeBeforeFilterButton = nullptr;
    QRadioButton* m_normalizeAfterFilterButton = nullptr;
    QRadioButton* m_dontNormalizeButton = nullptr;
    QButtonGroup* m_normalizationButtonGroup = nullptr;
    QLabel* m_targetMagnitudeLabel = nullptr;
    NumericEditWidget* m_targetMagnitude = nullptr;
    QCheckBox* m_compressDynamicRange = nullptr;
    NumericEditWidget* m_normalizationInterval = nullptr;

signals:
    void hasChanged();

private:
    enum SubPage { NoisePage, SinePage, GradientPage, NormalizationPage, SummaryPage, subPageCount };

    void onNoiseParam(int target) override { loadNoiseParam(target); }
    void onSineWaveParam(int target) override { loadSineWaveParam(target); }
    void onGradientParam(int target) override { loadGradientParam(target); }

    void buildForm();
    void buildTree();
    void configureFields();
    void connectHandlers();
    void reportChange();

    void onCurrentModifierTargetChanged(QTreeWidgetItem* item);
    void onItemChanged(QTreeWidgetItem* item);
    void onUncheckAll();
    void onChangeNumOvertones();
    void applyOvertoneRule();
    void onChangeCurrentNoiseValues();
    void onChangeCurrentSineWaveValues();
    void onChangeGradientType(int index);
    void onChangeCurrentGradientValues();
    void onScaleToggled(bool linear);
    void onChangeCurrentGradientValues2(int which);
    void onChangeStepValues(int which);
    void onSwapFromTo();
    void onNormalizationModeClicked();
    void onCompressClicked();

    /// The selected row's gradient for writing (created when missing); null for other rows.
    Options::GradientParam* selectedGradient();
    /// The selected gradient with its "return to start" and scale taken from the controls.
    Options::GradientParam* selectedGradientWithFlagsTaken();
    /// Writes the range and step size editors into a gradient that is not a list of steps.
    void takeRangeAndStep(Options::GradientParam& gradient);
    /// The selected row's gradient as stored (or the default), with the row filled in.
    Options::GradientParam shownGradient() const;
    void loadGradientValues(const Options::GradientParam& gradient);
    void updateGradientTypeControls();
    void updateLogButtonText();
    void updateEffectiveRange(const Options::GradientParam& gradient);
    void showStoredGradient(const Options::GradientParam& gradient);
    bool stepsSelected() const;

    Options::ToneGeneratorOptions* options;
    std::array<int, subPageCount> pagePositions{};
    std::array<QTreeWidgetItem*, 23> rowItems{};
    std::array<int, 23> rowPages{};
    std::array<bool, 23> rowCheckable{};
    bool isLoading = false;
    QPushButton* swapButton = nullptr;
};
