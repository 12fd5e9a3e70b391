#pragma once
// ToneGeneratorSettings: the third tab of the Generate Sound window. It carries the sampling rate
// at which the tone generator produces sound (the device setting waveGeneratorSamplingRate2, also
// copied into the engine's current tone-generator record) and the resonance intensity scale (top
// and range in dB) with which resonance intensities are drawn. updateFromOptions loads the
// controls, storeToOptions writes them back (telling nobody); a change by the user tells the
// engine. The form also holds a vowel-chart profile, an insert mode, pitch-step markers and an
// aliasing option, hidden and bound to no setting.
//
// The page listens to option changes and reloads its controls on each.
//
// It is also a profile-list editor of the tone-generator profiles, over a copy of the profile
// table taken at construction and listed into the editor's own (invisible) combo; it does not
// react to a selection. After a change of the interface language the copy gets its new display
// names and the list is refilled without applying a profile.
//
// Threads: GUI thread only.
#include "Engine/audio/OptionsChangeListener.h"
#include "Engine/settings/SchemaTables.h"
#include "dialogs/SchemaEditorBase.h"

#include <QWidget>

class FontStyleComboBox;
class NumericEditWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class ToneGeneratorSettings
    : public QWidget,
      public SchemaEditorBase<Options::ToneGeneratorOptions, FontStyleComboBox, ToneGeneratorSchemaManager>,
      public Options::OptionsChangeListener
{
    Q_OBJECT
public:
    explicit ToneGeneratorSettings(QWidget* parent = nullptr);
    ~ToneGeneratorSettings() override;

    /// Loads the sampling rate and the resonance scale from the settings (no signals).
    void updateFromOptions();
    /// Writes the controls into the settings; a rate that is not a positive number is not stored.
    void storeToOptions();
    void setVowelChartProfileMaximumWidth(int width);

    // ---- Options::OptionsChangeListener ----
    void optionsChanged() override;

    // ---- SchemaEditorBase: the page takes no profile ----
    void onSchemaChanged() override {}
    void applySchema(const Options::ToneGeneratorOptions&) override {}

    // ---- the form ----
    QComboBox* m_samplingRate = nullptr;
    QLabel* m_vowelChartProfileLabel = nullptr;
    FontStyleComboBox* m_vowelChartProfile = nullptr;
    QGroupBox* m_insertModeGroup = nullptr;
    QRadioButton* m_appendMode = nullptr;
    QRadioButton* m_replaceMode = nullptr;
    QCheckBox* m_insertMarkers = nullptr;
    QGroupBox* groupBox = nullptr;
    NumericEditWidget* m_resonanceIntensityTop = nullptr;
    NumericEditWidget* m_resonanceIntensityRange = nullptr;
    QGroupBox* m_specialOptionsGroup = nullptr;
    QCheckBox* checkBox = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void onSamplingRateChanged();
    void onResonanceScaleChanged();
};
