#pragma once
// ScaleOptionsDialog: the "Frequency Scale" page of the settings sheet: the displayed frequency
// range (by notes or in Hz, through a ScaleWidgetController, the same controller the main
// window's scale toolbar uses), linear or logarithmic scale, note naming (accidental, concert
// pitch, notation), the background lines of the frequency scale and the colouring of the pitch
// line by frequency.
//
// The range and the scale mode are edited on a working copy of the engine's frequency scale
// (m_converter) and written back by OnOK, like the background lines and the colour settings. The
// notation and the concert pitch change the user's FrequencyConverter at once (every note name and
// note frequency follows); "show note name" and "show frequency" act at once through the main
// window's slider-label commands and never mark the page.
//
// Threads: GUI thread only.
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/OutputZoomListener.h"
#include "dialogs/ColorSchemeComboModel.h"
#include "dialogs/options/OptionsPage.h"

class ColorPanelButton2;
class ColorSchemeCombo;
class FontStyleComboBox;
class FughettaLabel;
class NumericEditWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ScaleWidgetController;

class ScaleOptionsDialog : public OptionsPage, public CustomUIListener, public Options::OutputZoomListener
{
    Q_OBJECT
public:
    explicit ScaleOptionsDialog(QWidget* parent = nullptr);
    ~ScaleOptionsDialog() override;

    std::string getHelpTopic() const override;
    void updateFromOptions() override;

    /// The notation list shows the converter's notation (without counting as an edit).
    void customUIChanged() override;
    void onOutputZoomChanged() override {}
    /// The engine's frequency scale was set elsewhere: the range controls show it.
    void onOutputZoomSlot1() override;

    /// The working copy the range controls edit.
    const LinLogConverter& workingScale() const { return m_converter; }
    ScaleWidgetController* scaleController() const { return m_scaleController; }

    // The form.
    QFrame* frame = nullptr;
    QLabel* m_titleLabel = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    FontStyleComboBox* m_minNoteCombo = nullptr;
    FontStyleComboBox* m_maxNoteCombo = nullptr;
    NumericEditWidget* m_editSpinScaleMin = nullptr;
    NumericEditWidget* m_editSpinScaleMax = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QRadioButton* m_scaleLinearButton = nullptr;
    QRadioButton* m_scaleLogButton = nullptr;
    QGroupBox* groupBox_4 = nullptr;
    QCheckBox* m_displayNote = nullptr;
    QCheckBox* m_displayFrequency = nullptr;
    QLabel* label_4 = nullptr;
    QRadioButton* m_sharpButton = nullptr;
    FughettaLabel* m_sharpLabel = nullptr;
    QRadioButton* m_flatButton = nullptr;
    FughettaLabel* m_flatLabel = nullptr;
    QLabel* label_5 = nullptr;
    NumericEditWidget* m_editSpinConcertPitch = nullptr;
    QPushButton* m_resetConcertPitch = nullptr;
    QLabel* label_6 = nullptr;
    QComboBox* m_pitchNotationList = nullptr;
    QGroupBox* groupBox_3 = nullptr;
    QCheckBox* m_drawTemperedButton = nullptr;
    ColorPanelButton2* m_backgroundLineColor = nullptr;
    QComboBox* m_backgroundLineType = nullptr;
    NumericEditWidget* m_editSpinLineSpacing = nullptr;
    QGroupBox* m_colorByFrequencyGroup = nullptr;
    QCheckBox* m_colorPitchByFrequency = nullptr;
    QCheckBox* m_colorPianoLabels = nullptr;
    QCheckBox* m_colorStaffViewNotes = nullptr;
    QCheckBox* m_colorSliderLabels = nullptr;
    QLabel* label_7 = nullptr;
    ColorSchemeCombo* m_pitchFrequencyColormap = nullptr;

public slots:
    void OnOK() override;

private:
    void buildForm();
    QGroupBox* buildRangeGroup();
    QGroupBox* buildDisplayGroup();
    QGroupBox* buildNotesGroup();
    QGroupBox* buildLinesGroup();
    QGroupBox* buildColorGroup();
    void setToolTips();
    void init();
    void onScaleModeToggled();
    void onNotationSelected(int position);
    void onConcertPitchChanged();
    void refillNoteCombos(const LinLogConverter& range);

    ScaleWidgetController* m_scaleController = nullptr;
    LinLogConverter m_converter;
    ColorSchemeComboModel m_colormapModel;
};
