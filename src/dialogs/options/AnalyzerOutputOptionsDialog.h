#pragma once
// AnalyzerOutputOptionsDialog: the "Acoustic" tab of the Analyzer View settings page. It chooses
// what the long-term view (spectrogram, pitch, piano and staff beside it) and the short-term view
// (spectrum, pitch, piano and staff) show, the direction of each frequency axis, how the spectrum
// is drawn and which texts follow the cursor.
//
// View, content and orientation controls act at once: each flips the stored value, reloads the
// page's controls from the options (which adjust themselves: hiding the last view shows the other)
// and asks the engine for an update of level 3. The spectrum-type buttons and the text check boxes
// only mark the page modified; OnOK writes them (500 ms after the last change, or when the sheet
// closes) and asks for level 4. A pending deferred edit is written before any reload, so an
// immediate control or a change from elsewhere never drops it.
//
// Threads: GUI thread only.
#include "Engine/audio/OptionsChangeListener.h"
#include "Engine/filestore/CustomUIListener.h"
#include "dialogs/ColorPanelButton2.h"
#include "dialogs/options/OptionsPage.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;

class AnalyzerOutputOptionsDialog : public OptionsPage, public CustomUIListener, public Options::OptionsChangeListener
{
    Q_OBJECT
public:
    /// The spectrumType2 value of each spectrum-type button, in form order.
    static constexpr std::array<int, 4> spectrumTypes{0, 2, 4, 5};

    explicit AnalyzerOutputOptionsDialog(QWidget* parent = nullptr);
    ~AnalyzerOutputOptionsDialog() override;

    std::string getHelpTopic() const override;
    void updateFromOptions() override;
    // CustomUIListener
    void customUIChanged() override;
    // Options::OptionsChangeListener
    void optionsChanged() override;
    /// Colour picks on the swatches go through this editor (the sheet's fonts-and-colours page).
    void setFontAndColorSchemaEditor(ColorPanelButton2::Editor* editor);

    QCheckBox* m_longTermViewButton = nullptr;
    QCheckBox* m_analyzerSpectrogramButton = nullptr;
    QCheckBox* m_displayPitchOnSpectrogramButton = nullptr;
    ColorPanelButton2* m_pitchOnSpectrogramColor = nullptr;
    QCheckBox* m_pianoOnSpectrogram = nullptr;
    QCheckBox* m_staffViewOnSpectrogram = nullptr;
    QRadioButton* m_verticalSpectrogramFrequency = nullptr;
    QRadioButton* m_horizontalSpectrogramFrequency = nullptr;
    QWidget* m_checkBoxPlaceholder = nullptr;
    QCheckBox* m_secondarySpectrumButton = nullptr;
    QCheckBox* m_analyzerSpectrumButton = nullptr;
    ColorPanelButton2* m_spectrumLineColor = nullptr;
    QCheckBox* m_displayPitchOnSpectrumButton = nullptr;
    ColorPanelButton2* m_pitchOnSpectrumColor = nullptr;
    QCheckBox* m_pianoOnSpectrum = nullptr;
    QCheckBox* m_staffViewOnSpectrum = nullptr;
    QRadioButton* m_verticalSpectrumFrequency = nullptr;
    QRadioButton* m_horizontalSpectrumFrequency = nullptr;
    QCheckBox* m_horzSpectrumStacked = nullptr;
    QGroupBox* spectrumTypeGroup = nullptr;
    std::array<QToolButton*, 4> spectrumTypeButtons{};
    QCheckBox* m_useSpectrumTransparency = nullptr;
    QCheckBox* m_normalizeSpectrumButton = nullptr;
    QGroupBox* m_pitchAndCursorTextGroup = nullptr;
    QCheckBox* m_trackPitchOn2ndSpectrumButton = nullptr;
    QCheckBox* m_trackFreqOn2ndSpectrum = nullptr;
    QCheckBox* m_trackIntensityOn2ndSpectrum = nullptr;
    QCheckBox* m_trackPitchNoteDisplay = nullptr;
    QCheckBox* m_displayHarmonicLabels = nullptr;

public slots:
    void OnOK() override;

private:
    void buildForm();
    /// Controls from the options, writing nothing.
    void refreshControls();
    void reload();
    void updateViewIcons();
    /// An immediate control: writes a pending deferred edit, makes the change, refreshes and asks
    /// for a level-3 update.
    template <class Change>
    void immediate(Change change);
};
