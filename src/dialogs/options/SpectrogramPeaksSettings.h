#pragma once
// SpectrogramPeaksSettings: the "Peaks" tab of the analyzer view settings: how many spectral peaks
// each analysis frame looks for, their minimum level and frequency range, and whether the peaks are
// drawn on the spectrogram (the line colour is a swatch that edits the colour table itself).
//
// Every control is deferred: a change marks the page modified and OnOK writes the values. When the
// settings change elsewhere while an edit is pending, the edit is written first and then the page
// reloads, so the user's edit is neither lost nor overwritten by the stored values.
//
// Threads: GUI thread only.
#include "Engine/audio/OptionsChangeListener.h"
#include "dialogs/options/OptionsPage.h"

class ColorPanelButton2;
class NumericEditWidget;
class QCheckBox;
class QLabel;

class SpectrogramPeaksSettings : public OptionsPage, public Options::OptionsChangeListener
{
    Q_OBJECT
public:
    explicit SpectrogramPeaksSettings(QWidget* parent = nullptr);
    ~SpectrogramPeaksSettings() override;

    std::string getHelpTopic() const override;
    void updateFromOptions() override;
    // Options::OptionsChangeListener
    void optionsChanged() override;

    QCheckBox* m_displaySpectrogramPeaks = nullptr;
    ColorPanelButton2* m_spectrogramPeaksColor = nullptr;
    NumericEditWidget* m_numPeaks = nullptr;
    NumericEditWidget* m_minIntensity = nullptr;
    QLabel* m_frequencyLabel = nullptr;
    NumericEditWidget* m_minFrequency = nullptr;
    QLabel* m_toLabel = nullptr;
    NumericEditWidget* m_maxFrequency = nullptr;

public slots:
    void OnOK() override;

private:
    void buildForm();
    /// Writes a pending edit, then shows the stored values.
    void refresh();
};
