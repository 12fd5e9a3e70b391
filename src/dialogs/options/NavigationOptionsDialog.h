#pragma once
// NavigationOptionsDialog: the "Pointer & Selection" tab of the navigation settings. It edits what
// a mouse drag in the analysis views does (select, or move the cursor and select only with the
// selection modifier), which crosshair lines are drawn, whether a live spectrum follows the mouse
// over the spectrogram, and it shows a reference table of the modifier keys. The views read the
// settings themselves; the page only edits them.
//
// The check boxes are coupled: the hover spectrum needs the crosshair and its time line, and the
// time-range helper lines need the time and frequency lines.
//
// Threads: GUI thread only.
#include "dialogs/options/OptionsPage.h"

class ColorPanelButton2;
class QCheckBox;
class QGroupBox;
class QLabel;

class NavigationOptionsDialog : public OptionsPage
{
    Q_OBJECT
public:
    explicit NavigationOptionsDialog(QWidget* parent = nullptr);

    void updateFromOptions() override;
    std::string getHelpTopic() const override;

    /// The modifier's key text, or with `withName` the text and its name; empty for any modifier
    /// but Control, Alt and Shift. On this platform the keys are known by their names (Ctrl, Alt,
    /// Shift), so both forms give the name.
    static QString modifierKeyText(Qt::KeyboardModifier modifier, bool withName);

    QCheckBox* m_dragSelects = nullptr;
    QLabel* m_dragSelectsLabel = nullptr;
    QCheckBox* m_showCrosshair = nullptr;
    QLabel* m_enableCrosshairLabel = nullptr;
    QCheckBox* m_showTimeCursorLine = nullptr;
    ColorPanelButton2* m_timeCursorLineColor = nullptr;
    QCheckBox* m_showFrequencyCursorLine = nullptr;
    ColorPanelButton2* m_frequencyCursorLineColor = nullptr;
    QCheckBox* m_showIntensityCursorLine = nullptr;
    ColorPanelButton2* m_intensityCursorLineColor = nullptr;
    QCheckBox* m_showTimeRangeOnCrosshair = nullptr;
    QCheckBox* m_enableHover = nullptr;
    QLabel* m_enableHoverLabel = nullptr;
    QGroupBox* m_LTASgroupBox = nullptr;
    QCheckBox* m_syncLTASwithSelection = nullptr;
    /// The drag column's cells of the no-modifier and the selection-modifier rows.
    QLabel* m_noModifierDragLabel = nullptr;
    QLabel* m_commandDragLabel = nullptr;
    QLabel* m_commandKeyLabel = nullptr;
    QLabel* m_shiftKeyLabel = nullptr;
    QLabel* m_optionKeyLabel = nullptr;
    QLabel* m_modifierHelpLabel = nullptr;

public slots:
    void OnOK() override;

private:
    void buildForm();
    void refreshLabels();
    void onCrosshairToggled(bool on);
    void onTimeCursorLineToggled(bool on);
    void onTimeRangeToggled(bool on);
    void onHoverToggled(bool on);
};
