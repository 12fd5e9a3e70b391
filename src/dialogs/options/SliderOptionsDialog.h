#pragma once
// SliderOptionsDialog: the "Note Sliders" settings page: how note sliders are shown, labelled,
// snapped, edited and played, and how many sliders a fixated set has. The slider flags live in the
// current slider data (the current document's, or the engine's global set without one), the
// transparency, snapping and practice switches in the options root. "note name" and "frequency"
// act at once through the main window's label commands (so the toolbar and the views agree); the
// rest is written by OnOK. The page reloads itself whenever the engine reports changed sliders.
//
// Threads: GUI thread only.
#include "Engine/audio/AppEngineListener.h"
#include "dialogs/options/OptionsPage.h"

class NumericEditWidget;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class SliderData;

class SliderOptionsDialog : public OptionsPage, public AppEngineListener
{
    Q_OBJECT
public:
    explicit SliderOptionsDialog(QWidget* parent = nullptr);

    std::string getHelpTopic() const override;
    void updateFromOptions() override;
    void onSlidersChanged() override;

    /// The slider data the page edits: the current document's, or the global set without one.
    static SliderData& currentSliderData();
    /// The snapping value stored for "no snapping": 3 keeps piano-note snapping for the temporary
    /// reverse (Alt while dragging), 0 keeps peak snapping.
    static int noSnappingValue(int previous);
    /// Brings the global slider-label flag of the command ("show note name" 163, "show frequency"
    /// 164) to `on` through the main window's command, so that its toolbar state follows; without
    /// a main window the global set takes the state itself. The scale page shares it.
    static void setLabelFlag(int commandId, bool on);

    QLabel* m_titleLabel = nullptr;
    QCheckBox* m_showSliders = nullptr;
    QCheckBox* m_slidersSpatial = nullptr;
    QLabel* label_2 = nullptr;
    NumericEditWidget* m_editSpinNumSliders = nullptr;
    QGroupBox* groupBox = nullptr;
    QCheckBox* m_displayNote = nullptr;
    QCheckBox* m_hideMiddleLabels = nullptr;
    QCheckBox* m_transparentSliders = nullptr;
    NumericEditWidget* m_editSpinSliderTransparency = nullptr;
    QCheckBox* m_displayFrequency = nullptr;
    QCheckBox* m_onlyUndertoneOctaves = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QRadioButton* m_snapModeNone = nullptr;
    QRadioButton* m_snapModeTempered = nullptr;
    QRadioButton* m_snapModePeak = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QCheckBox* m_highlightNoteBoundaries = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QCheckBox* m_playbackPlaySliders = nullptr;
    QCheckBox* m_playTopLabels = nullptr;
    QCheckBox* m_playBottomLabels = nullptr;
    QCheckBox* m_playStereo = nullptr;
    QGroupBox* groupBox_5 = nullptr;
    QCheckBox* m_remoteControlSingleSlider = nullptr;
    QCheckBox* m_pianoSetsSlider = nullptr;

public slots:
    void OnOK() override;

private:
    void buildForm();
    void init();
    void loadControls(bool quietly);
    void updateSliderCountEnabled();
    void onSliderCountChanged();
    void onFixateToggled();
    void onShowNoteNameToggled(bool on);
    void onShowFrequencyToggled(bool on);
};
