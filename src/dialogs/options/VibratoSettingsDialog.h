#pragma once
// VibratoSettingsDialog: the "Vibrato" tab of the analyzer view settings: how the vibrato view is
// drawn (rate and extent curves with their axis ranges and colours, the mean-pitch line, the
// individual cycles and the highlight of the current cycle) and the vibrato analysis parameters
// (mean interval, minimum period, minimum extent, largest mean step, time resolution).
//
// "Rate", "Extent" and "Reset to defaults" change the settings at once; everything else waits for
// OnOK, which writes every shown value. The vibrato display record is not saved, so those values
// last while the program runs; the time resolution and the display flags are saved.
//
// The "Vibrato view" box mirrors the vibrato view's visibility bit, so an apply of another edit
// never hides a shown view. The frame's controls are enabled only while it is checked.
//
// Threads: GUI thread only.
#include "Engine/filestore/CustomUIListener.h"
#include "dialogs/options/OptionsPage.h"

#include <vector>

class ColorPanelButton2;
class NumericEditWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class VibratoSettingsDialog : public OptionsPage, public CustomUIListener
{
    // Its own translation context: without it tr() looks the texts up under the base class.
    Q_OBJECT

public:
    explicit VibratoSettingsDialog(QWidget* parent = nullptr);
    ~VibratoSettingsDialog() override;

    std::string getHelpTopic() const override;
    /// reloadValues, then reloadCheckBoxes(false).
    void updateFromOptions() override;
    void OnOK() override;
    // CustomUIListener
    void customUIChanged() override;

    void reloadValues();
    void reloadCheckBoxes(bool updateViewBit);
    void updateFrameEnabled();
    void onRateClicked();
    void onExtentClicked();
    void resetToDefaults();

    QFrame* m_vibratoViewFrame = nullptr;
    QCheckBox* m_displayVibratoView = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_4 = nullptr;
    QCheckBox* m_showRate = nullptr;
    ColorPanelButton2* m_vibratoRateColor = nullptr;
    NumericEditWidget* m_rateFrom = nullptr;
    NumericEditWidget* m_rateTo = nullptr;
    QCheckBox* m_showExtent = nullptr;
    ColorPanelButton2* m_vibratoExtentColor = nullptr;
    NumericEditWidget* m_extentFrom = nullptr;
    NumericEditWidget* m_extentTo = nullptr;
    QCheckBox* m_showMeanPitch = nullptr;
    ColorPanelButton2* m_meanPitchColor = nullptr;
    QCheckBox* m_showVibratoCycles = nullptr;
    ColorPanelButton2* m_cyclesColor = nullptr;
    QCheckBox* m_highlightCurrentCycle = nullptr;
    NumericEditWidget* m_meanInterval = nullptr;
    NumericEditWidget* m_minimumPeriod = nullptr;
    NumericEditWidget* m_peakThreshold = nullptr;
    NumericEditWidget* m_maxMeanStep = nullptr;
    NumericEditWidget* m_vibratoTimeResolution = nullptr;
    QPushButton* m_defaultSettingsButton = nullptr;

private:
    void buildForm();
    std::vector<NumericEditWidget*> numericEdits() const;
};
