#pragma once
// VideoSettingsPage: the form for the video options (recording video, the camera and its settings
// button, the capture resolution, rotation and mirroring of new takes, where the video view is
// placed). It is a form only: it lists no devices, reads and writes no setting, never becomes
// modified, and the settings sheet does not list it.
//
// Threads: GUI thread only.
#include "dialogs/options/OptionsPage.h"

class FontStyleComboBox;
class IconComboBox;
class NumericEditWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class VideoSettingsPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit VideoSettingsPage(QWidget* parent = nullptr);

    void updateFromOptions() override;

    QGroupBox* m_videoGroupControl = nullptr;
    QLabel* label_3 = nullptr;
    QCheckBox* m_recordVideoButton = nullptr;
    QLabel* m_videoInputLabel = nullptr;
    QComboBox* m_videoInputDeviceControl = nullptr;
    QPushButton* m_webcamSettingsButton = nullptr;
    QLabel* m_videoResolutionLabel = nullptr;
    FontStyleComboBox* m_videoResolutionControl = nullptr;
    QGroupBox* m_recordingDefaultsGroup = nullptr;
    QLabel* m_videoRotationLabel = nullptr;
    NumericEditWidget* m_videoRotationControl = nullptr;
    QCheckBox* m_mirrorCameraControl = nullptr;
    QLabel* m_videoPlacementLabel = nullptr;
    IconComboBox* m_videoPlacementControl = nullptr;

public slots:
    void OnOK() override;
    virtual void OnCancel();
    void OnBnClickedVideoWebcamsettings();
    void OnCbnSelchangeVideoInputdevice();
    void OnCbnSelchangeVideoResolution();
    void OnChangeVideoRotation();
    void OnChangeVideoMirror();

private:
    void buildForm();
};
