#pragma once
// EggSettingsDialog: the "EGG" tab of the analyzer view settings. It chooses the EGG views (the
// EGG history with contact quotient and wavegrams, the short-term audio and EGG view) and their
// curves, the audio delay against the EGG, the smoothing before the EGG derivative, how the
// contact quotient is found (dEGG peaks or a criterion level) and the two wavegram colour maps.
//
// The criterion level applies at once; every other control is deferred (OnOK). The controls show
// the stored values from the start, after a reload and after "Reset to defaults", so an apply
// never writes a value the user did not see. A reload while an edit is pending writes the edit
// first.
//
// Threads: GUI thread only.
#include "dialogs/options/OptionsPage.h"

#include <memory>

class ColorPanelButton2;
class ColorSchemeCombo;
class ColorSchemeComboModel;
class NumericEditWidget;
class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

class EggSettingsDialog : public OptionsPage
{
    Q_OBJECT
public:
    explicit EggSettingsDialog(QWidget* parent = nullptr);
    ~EggSettingsDialog() override;

    std::string getHelpTopic() const override;
    void updateFromOptions() override;

    ColorSchemeComboModel& eggColorMapModel() { return *eggModel; }
    ColorSchemeComboModel& dEggColorMapModel() { return *dEggModel; }

    QCheckBox* m_CQHistoryButton = nullptr;
    QCheckBox* m_eggHistoryWavegram = nullptr;
    ColorPanelButton2* m_eggWavegramColor = nullptr;
    QCheckBox* m_eggHistoryDEGGWavegram = nullptr;
    ColorPanelButton2* m_dEggWavegramColor = nullptr;
    QCheckBox* m_eggHistoryCQ = nullptr;
    ColorPanelButton2* m_eggHistoryCQColor = nullptr;
    QCheckBox* m_eggHistoryDEGGMax = nullptr;
    ColorPanelButton2* m_eggHistoryMaxColor = nullptr;
    QCheckBox* m_eggHistoryDEGGMin = nullptr;
    ColorPanelButton2* m_eggHistoryMinColor = nullptr;
    QCheckBox* m_showSecondaryShortTermEGG = nullptr;

    QCheckBox* m_shortTermAudioEggButton = nullptr;
    QCheckBox* m_shortTermAudio = nullptr;
    ColorPanelButton2* m_audioLineColor = nullptr;
    QCheckBox* m_shortTermAudioDerivative = nullptr;
    ColorPanelButton2* m_DAudioLineColor = nullptr;
    QCheckBox* m_shortTermEGG = nullptr;
    ColorPanelButton2* m_eggLineColor = nullptr;
    QCheckBox* m_shortTermDEGG = nullptr;
    ColorPanelButton2* m_DEGGLineColor = nullptr;
    QCheckBox* m_cyclePosCursor = nullptr;
    ColorPanelButton2* m_cursorLineColor = nullptr;
    QCheckBox* m_eggOnTop = nullptr;
    NumericEditWidget* m_audioDelay = nullptr;

    QCheckBox* m_invertAudioDisplayPolarity = nullptr;
    QCheckBox* m_invertEGGDisplayPolarity = nullptr;
    NumericEditWidget* m_smoothingRadius = nullptr;
    QCheckBox* m_usedEGGPeaks = nullptr;
    QLabel* m_criterionLevelLabel = nullptr;
    NumericEditWidget* m_criterionLevelWidget = nullptr;
    ColorSchemeCombo* m_eggWavegramColormap = nullptr;
    ColorSchemeCombo* m_dEggWavegramColormap = nullptr;
    QPushButton* m_defaultSettingsButton = nullptr;

public slots:
    void OnOK() override;
    /// Marks the page modified.
    void OnBnClicked();
    void onShowSecondaryShortTermEGGClicked();

private:
    void buildForm();
    QFrame* buildHistoryFrame();
    QFrame* buildShortTermFrame();
    void buildGroups(QGridLayout* groups);
    /// Shows the stored values (signals blocked).
    void loadControls();
    void resetToDefaults();

    std::unique_ptr<ColorSchemeComboModel> eggModel;
    std::unique_ptr<ColorSchemeComboModel> dEggModel;
};
