#pragma once
// TrackpadDialog: the "Trackpad" tab of the navigation settings. It edits how a two-finger pinch
// zooms the analysis views (along the pinch's axis or always the primary axis), how strongly, and
// whether an overlay names the detected gesture. The gesture handling itself reads the settings.
//
// Threads: GUI thread only.
#include "dialogs/options/OptionsPage.h"

class HVSlider;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class TrackpadDialog : public OptionsPage
{
    Q_OBJECT
public:
    explicit TrackpadDialog(QWidget* parent = nullptr);

    void updateFromOptions() override;
    std::string getHelpTopic() const override;

    QRadioButton* m_directionalPinch = nullptr;
    QLabel* m_directionalPinchLabel = nullptr;
    QRadioButton* m_simplePinch = nullptr;
    QLabel* m_simplePinchLabel = nullptr;
    QLabel* m_pinchSensitivityLabel = nullptr;
    HVSlider* m_pinchSensitivity = nullptr;
    QLabel* m_pinchSensitivityValue = nullptr;
    QCheckBox* m_showGestureHelp = nullptr;
    QLabel* m_showGestureHelpLabel = nullptr;
    QLabel* m_trackpadHelpLabel = nullptr;

public slots:
    void OnOK() override;

private:
    void buildForm();
    void refreshValueTexts();
};
