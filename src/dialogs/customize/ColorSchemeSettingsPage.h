#pragma once
// ColorSchemeSettingsPage: the "Settings" tab of the colour-map page: the displayed dynamic range
// (brightness = top, contrast = range, dB), the spectrogram's shaded relief, the control-point
// tools (Space Evenly, Reverse Order, interpolation) and the generator (function, gamma, offset,
// range). It changes no settings itself: its controls lead to the owning page, which also wires
// the generator controls and the relief box to its own handlers.
//
// Threads: GUI thread only.
#include <QPixmap>
#include <QWidget>

class ColorSchemeDialog;
class NumericEditWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class ColorSchemeSettingsPage : public QWidget
{
    Q_OBJECT
public:
    /// The range edits start from the options root's colour-map top and range.
    ColorSchemeSettingsPage(ColorSchemeDialog* owner, QWidget* parent);
    ~ColorSchemeSettingsPage() override;

    /// The control-point group is enabled exactly when "Use Function:" is off, the generator's
    /// edits exactly when it is on.
    void updateGeneratorControls();

    QGroupBox* groupBox = nullptr;
    QLabel* m_labelMaxPixmap = nullptr;
    QLabel* m_labelMax = nullptr;
    NumericEditWidget* m_colorMapTop = nullptr;
    QLabel* m_labelRangePixmap = nullptr;
    QLabel* m_labelRange = nullptr;
    NumericEditWidget* m_colorMapRange = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QCheckBox* m_spectrogramShadeEffect = nullptr;
    NumericEditWidget* m_reliefSpacerWidget = nullptr;
    QGroupBox* m_controlPointsGroup = nullptr;
    QPushButton* m_spaceEvenlyButton = nullptr;
    QComboBox* m_interpolationMethod = nullptr;
    QPushButton* m_reverseOrderButton = nullptr;
    QGroupBox* m_generatorGroup = nullptr;
    QCheckBox* m_useFunction = nullptr;
    QComboBox* m_generatorFunction = nullptr;
    QWidget* m_generatorControlsWidget = nullptr;
    NumericEditWidget* m_gammaEdit = nullptr;
    NumericEditWidget* m_offsetEdit = nullptr;
    NumericEditWidget* m_rangeEdit = nullptr;

public slots:
    void OnBnClickedInterpolateColors();
    void OnBnClickedSpaceEvenly();
    void OnBnClickedReverseOrder();

private:
    void buildForm();
    void setUpIcons();

    QPixmap m_brightnessIcon;
    QPixmap m_contrastIcon;
    ColorSchemeDialog* m_owner;
};
