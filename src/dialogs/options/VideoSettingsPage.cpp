#include "dialogs/options/VideoSettingsPage.h"

#include "widgets/FontStyleComboBox.h"
#include "widgets/IconComboBox.h"
#include "widgets/NumericEditWidget.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

VideoSettingsPage::VideoSettingsPage(QWidget* parent) : OptionsPage(parent)
{
    buildForm();
    clearModified();
}

void VideoSettingsPage::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("VideoSettingsPage"));
    resize(586, 600);
    setWindowTitle(tr("Form"));
    auto* page = new QVBoxLayout(this);

    m_videoGroupControl = new QGroupBox(tr("Video"), this);
    m_videoGroupControl->setObjectName(QStringLiteral("m_videoGroupControl"));
    m_videoGroupControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    page->addWidget(m_videoGroupControl);
    auto* column = new QVBoxLayout(m_videoGroupControl);
    auto* preview = new QHBoxLayout;
    preview->setObjectName(QStringLiteral("horizontalLayout_preview"));
    column->addLayout(preview);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setSpacing(6);
    grid->setContentsMargins(8, 2, 8, 2);
    column->addLayout(grid);

    QWidget* group = m_videoGroupControl;
    auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    label_3 = named(new QLabel(tr("Recording:"), group), "label_3");
    m_recordVideoButton = named(new QCheckBox(tr("Record video"), group), "m_recordVideoButton");
    m_videoInputLabel = named(new QLabel(tr("Video Input Device:"), group), "m_videoInputLabel");
    m_videoInputDeviceControl = named(new QComboBox(group), "m_videoInputDeviceControl");
    m_videoInputDeviceControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_webcamSettingsButton = named(new QPushButton(tr("Settings..."), group), "m_webcamSettingsButton");
    m_webcamSettingsButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_videoResolutionLabel = named(new QLabel(tr("Resolution:"), group), "m_videoResolutionLabel");
    m_videoResolutionControl = named(new FontStyleComboBox(group), "m_videoResolutionControl");
    m_videoResolutionControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_recordingDefaultsGroup = named(new QGroupBox(tr("Defaults for new recordings"), group), "m_recordingDefaultsGroup");
    m_recordingDefaultsGroup->setToolTip(
        tr("How the camera is oriented for takes you record from now on. To change the video that is already open, "
           "use Rotate / Mirror Image in its context menu."));
    auto* defaults = new QHBoxLayout(m_recordingDefaultsGroup);
    m_videoRotationLabel = named(new QLabel(tr("Rotation:"), m_recordingDefaultsGroup), "m_videoRotationLabel");
    m_videoRotationControl = named(new NumericEditWidget(m_recordingDefaultsGroup), "m_videoRotationControl");
    m_mirrorCameraControl =
        named(new QCheckBox(tr("Mirror camera image"), m_recordingDefaultsGroup), "m_mirrorCameraControl");
    // The sentence named a video-call product by its maker; the comparison stands without the name.
    m_mirrorCameraControl->setToolTip(
        tr("Record with the camera flipped horizontally, like a mirror. This is what makes it possible to watch your "
           "own mouth, jaw and posture while you sing, and it matches what video calls show. Only the display is "
           "mirrored: the recorded file always keeps the true image, so you can turn this off again at any time."));
    defaults->addWidget(m_videoRotationLabel);
    defaults->addWidget(m_videoRotationControl);
    defaults->addSpacerItem(new QSpacerItem(18, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    defaults->addWidget(m_mirrorCameraControl);
    defaults->addStretch();

    m_videoPlacementLabel = named(new QLabel(tr("View placement:"), group), "m_videoPlacementLabel");
    m_videoPlacementControl = named(new IconComboBox(group), "m_videoPlacementControl");
    m_videoPlacementControl->addItem(tr("Right of the analysis views"));
    m_videoPlacementControl->addItem(tr("Above the analysis views (full width)"));
    m_videoPlacementControl->setToolTip(tr("Where the video view appears relative to the analysis views."));
    m_videoPlacementControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    grid->addWidget(label_3, 0, 0);
    grid->addWidget(m_recordVideoButton, 0, 1);
    grid->addWidget(m_videoInputLabel, 1, 0);
    auto* device = new QHBoxLayout;
    device->addWidget(m_videoInputDeviceControl);
    device->addWidget(m_webcamSettingsButton);
    grid->addLayout(device, 1, 1, 1, 4);
    grid->addWidget(m_videoResolutionLabel, 2, 0);
    grid->addWidget(m_videoResolutionControl, 2, 1);
    grid->addWidget(m_recordingDefaultsGroup, 3, 0, 1, 5);
    grid->addWidget(m_videoPlacementLabel, 4, 0);
    grid->addWidget(m_videoPlacementControl, 4, 1, 1, 4);
}

// The page presents the form only: nothing is loaded, stored or reacted to.
void VideoSettingsPage::updateFromOptions() {}
void VideoSettingsPage::OnOK() {}
void VideoSettingsPage::OnCancel() {}
void VideoSettingsPage::OnBnClickedVideoWebcamsettings() {}
void VideoSettingsPage::OnCbnSelchangeVideoInputdevice() {}
void VideoSettingsPage::OnCbnSelchangeVideoResolution() {}
void VideoSettingsPage::OnChangeVideoRotation() {}
void VideoSettingsPage::OnChangeVideoMirror() {}
