#pragma once
// CameraSettingsDialog: the picture controls of one USB camera (exposure, gain, focus, zoom, white
// balance, the image controls), one row per control the camera has, every change written straight
// to the camera. Nothing but the dialog's geometry is remembered.
//
// GUI thread only; every camera request is synchronous.

#include "core/camera/UvcCameraControls.h"

#include <QDialog>
#include <QMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QVBoxLayout;

class CameraSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    /// Opens the camera's controls; `cameraId` and `description` exactly as the media framework
    /// lists the camera. Without a provider the platform's own is used.
    CameraSettingsDialog(const QByteArray& cameraId, const QString& description, QWidget* parent = nullptr,
                         UvcDeviceProvider* provider = nullptr);
    ~CameraSettingsDialog() override;

    void done(int result) override;
    void restoreDefaults();
    static QString valueText(int id, int value);

private:
    void buildUi();
    void addSliderRow(class QFormLayout* form, const UvcControlInfo& info);
    void addToggleRow(class QFormLayout* form, const UvcControlInfo& info);
    void addMenuRow(class QFormLayout* form, const UvcControlInfo& info);
    void onSliderChanged(int id, int value);
    void onAutoToggled(int manualId, int autoId, bool on);
    void fitToScreen();

    std::unique_ptr<UvcCameraControls> controls;
    bool hasAnyControl = false;
    QVBoxLayout* mainLayout = nullptr;
    QMap<int, QSlider*> sliders;
    QMap<int, QLabel*> valueLabels;
    QMap<int, QCheckBox*> checkBoxes;
    QMap<int, QComboBox*> comboBoxes;
};
