#pragma once
// ToneGeneratorResonances: the "Resonances" tab of the Generate Sound window. It edits the
// resonance path of a tone-generator profile: whether the resonances apply, the filters of the
// selected path node (or of the default node when none is selected) in a table, the filter model,
// how smoothly the resonances change from one node to the next, and the set of nodes, which can be
// rebuilt from the pitch steps of a stepwise fundamental.
//
// Edits reach the profile at once (smoothness, model, nodes, the apply switch) or through saveData
// (the filters, saved on each filter edit; it stores the switch too). After an edit the engine's
// other listeners are told; the page itself reloads whenever the tone generator or the options
// change, so moves made elsewhere (nodes dragged on the vowel chart, rulers dragged on the
// frequency scale) show here.
// While loadData runs, no handler emits a signal.
//
// Threads: GUI thread only.
#include "Engine/audio/AppEngineListener.h"
#include "Engine/audio/OptionsChangeListener.h"
#include "Engine/generator/FilterParam.h"
#include "Engine/session/FilterParamEditorData.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class FilterParamEditor;
class FormantPathTimeline2;
class NumericEditWidget;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;
class SelectedPathNodeImage;
namespace Options {
class ToneGeneratorOptions;
}

class ToneGeneratorResonances : public QWidget, public AppEngineListener, public Options::OptionsChangeListener
{
    Q_OBJECT
public:
    /// The page over `profile`, which must outlive it. Fills only the two check boxes and the
    /// smoothness editor; the owner runs the first loadData.
    ToneGeneratorResonances(QWidget* parent, Options::ToneGeneratorOptions* profile);
    ~ToneGeneratorResonances() override;

    /// Shows the profile: the check boxes, the selected node's filters, the timeline and the node.
    void loadData();
    /// Writes the apply switch and the table's filters into the profile; the default node takes
    /// the selected node's filters, and every node the default node's filter count and switches.
    void saveData();
    /// What "Show Vowel Chart" runs (the main window's command).
    void setVowelChartOpener(std::function<void()> opener) { vowelChartOpener = std::move(opener); }

    // ---- AppEngineListener, Options::OptionsChangeListener ----
    void onToneGeneratorChanged(bool flag) override;
    void optionsChanged() override;

    FilterParamEditor* filterEditor() const { return editor.get(); }

    // ---- the form ----
    QCheckBox* m_applyFormantFilter = nullptr;
    QToolButton* m_showVowelChartButtonWin = nullptr;
    QPushButton* m_showVowelChartButtonMac = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* m_selectedNodeLabel = nullptr;
    SelectedPathNodeImage* m_selectedNodeImage = nullptr;
    QLabel* m_selectedNodeTime = nullptr;
    QLabel* m_transitionSmoothnessLabel = nullptr;
    NumericEditWidget* m_editSpinTransitionSmoothness = nullptr;
    QToolButton* m_applyPitchTimeStepsWin = nullptr;
    QPushButton* m_applyPitchTimeStepsMac = nullptr;
    FormantPathTimeline2* m_formantPathTimeline = nullptr;
    QCheckBox* m_showSpectralEnvelope = nullptr;
    QPushButton* m_manageCurveButton = nullptr;
    QTableWidget* m_filterParamsTable = nullptr;
    QAction* matchSmoothedSpectrumAction = nullptr;
    QAction* loadDefaultResonancesAction = nullptr;
    QAction* resetBandwidthsAction = nullptr;
    QAction* resetGainsAction = nullptr;

signals:
    /// The number of active filters changed.
    void hasChangedLayout();
    /// The profile was edited.
    void hasChanged();

private:
    void buildForm();
    void buildMenu();
    QString timelineToolTip() const;
    void updateSelectedNodeDisplay();
    void showFilters(const std::vector<Options::FilterParam>& filters, double lipDiameter);
    void tellEngine();

    void onChangeSelectedFormantPathNode();
    void onChangeSmoothnessValue(double value);
    void onChangeFormantValue();
    void onChangeFormantModel(int model);
    void onApplyResonancesClicked(bool on);
    void onLoadPitchSteps();
    void onMatchSmoothedSpectrum();
    void onShowSpectralEnvelope(bool on);

    Options::ToneGeneratorOptions* profile;
    FilterParamEditorData editorData;
    /// Lip diameter of the node whose filters the table shows.
    double shownLipDiameter = 0.0;
    std::unique_ptr<FilterParamEditor> editor;
    bool updating = false;
    std::function<void()> vowelChartOpener;
};
