#include "dialogs/camera/CameraSettingsDialog.h"

#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cstdio>

namespace CameraSettingsDialogTables {

struct Group
{
    const char* title;
    std::vector<int> ids;
};

const Group cameraGroups[] = {
    {QT_TRANSLATE_NOOP("CameraSettingsDialog", "Exposure"), {UvcExposureTime, UvcAutoExposure, UvcGain}},
    {QT_TRANSLATE_NOOP("CameraSettingsDialog", "Focus / Zoom"), {UvcFocus, UvcAutoFocus, UvcZoom}},
    {QT_TRANSLATE_NOOP("CameraSettingsDialog", "White balance"), {UvcWhiteBalance, UvcAutoWhiteBalance}},
    {QT_TRANSLATE_NOOP("CameraSettingsDialog", "Image"),
     {UvcBrightness, UvcContrast, UvcSaturation, UvcSharpness, UvcGamma, UvcHue, UvcBacklightCompensation,
      UvcPowerLineFrequency}},
};

const std::pair<int, const char*> powerLineChoices[] = {
    {0, QT_TRANSLATE_NOOP("CameraSettingsDialog", "Disabled")},
    {1, QT_TRANSLATE_NOOP("CameraSettingsDialog", "50 Hz")},
    {2, QT_TRANSLATE_NOOP("CameraSettingsDialog", "60 Hz")},
    {3, QT_TRANSLATE_NOOP("CameraSettingsDialog", "Auto")},
};

// The control names, so that the translation tools see them in this context.
[[maybe_unused]] const char* const cameraControlNames[] = {
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Auto exposure"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Exposure time"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Focus"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Auto focus"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Zoom"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Brightness"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Contrast"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Saturation"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Sharpness"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Gamma"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Hue"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Gain"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Backlight compensation"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "White balance"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Auto white balance"),
    QT_TRANSLATE_NOOP("CameraSettingsDialog", "Power line frequency"),
};

QString cameraTr(const char* text)
{
    return QCoreApplication::translate("CameraSettingsDialog", text);
}

} // namespace CameraSettingsDialogTables

using namespace CameraSettingsDialogTables;

CameraSettingsDialog::CameraSettingsDialog(const QByteArray& cameraId, const QString& description, QWidget* parent,
                                           UvcDeviceProvider* provider)
    : QDialog(parent)
{
    controls = UvcCameraControls::open(cameraId, description, provider);
    setObjectName(QStringLiteral("CameraSettingsDialog"));
    setWindowTitle(cameraTr("Camera Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    buildUi();
    if (!restoreWidgetGeometry(this)) {
        fitToScreen();
        centerOnScreen(this);
    }
}

CameraSettingsDialog::~CameraSettingsDialog() = default;

void CameraSettingsDialog::done(int result)
{
    saveWidgetGeometry(this);
    QDialog::done(result);
}

void CameraSettingsDialog::buildUi()
{
    mainLayout = new QVBoxLayout(this);
    for (const Group& g : cameraGroups) {
        auto* box = new QGroupBox(cameraTr(g.title));
        auto* form = new QFormLayout(box);
        for (int id : g.ids) {
            const std::optional<UvcControlInfo> info = controls->controlInfo(id);
            if (!info)
                continue;
            const UvcControlDescription desc = uvcControlDescription(id);
            if (desc.kind == UvcControlKind::Toggle) {
                bool governs = false;
                for (const UvcControlInfo& other : controls->controls())
                    governs = governs || uvcControlDescription(other.id).autoPartner == id;
                if (governs)
                    continue;   // shown as the "Auto" box of the control it governs
            }
            switch (desc.kind) {
            case UvcControlKind::Range: addSliderRow(form, *info); break;
            case UvcControlKind::Toggle: addToggleRow(form, *info); break;
            case UvcControlKind::Menu: addMenuRow(form, *info); break;
            }
        }
        if (form->rowCount() == 0) {
            delete box;
            continue;
        }
        mainLayout->addWidget(box);
        hasAnyControl = true;
    }
    if (!hasAnyControl) {
        auto* label = new QLabel(cameraTr("This camera does not expose any adjustable settings."));
        label->setObjectName(QStringLiteral("m_emptyLabel"));
        label->setWordWrap(true);
        mainLayout->insertWidget(0, label);
    }
    mainLayout->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* restore = buttons->button(QDialogButtonBox::RestoreDefaults);
    restore->setEnabled(hasAnyControl);
    connect(restore, &QPushButton::clicked, this, &CameraSettingsDialog::restoreDefaults);
    mainLayout->addWidget(buttons);
    setMinimumWidth(400);
}

void CameraSettingsDialog::addSliderRow(QFormLayout* form, const UvcControlInfo& info)
{
    const int id = info.id;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    const int autoId = uvcControlDescription(id).autoPartner;
    const std::optional<UvcControlInfo> autoInfo = controls->controlInfo(autoId);
    QCheckBox* autoBox = nullptr;
    if (autoInfo) {
        autoBox = new QCheckBox(cameraTr("Auto"));
        row->addWidget(autoBox);
        checkBoxes[autoId] = autoBox;
    }
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(info.minimum, info.maximum);
    slider->setSingleStep(info.step < 2 ? 1 : info.step);
    slider->setValue(info.current);
    row->addWidget(slider, 1);
    sliders[id] = slider;
    auto* value = new QLabel(valueText(id, info.current));
    value->setMinimumWidth(72);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    valueLabels[id] = value;

    connect(slider, &QSlider::valueChanged, this, [this, id](int v) { onSliderChanged(id, v); });
    if (autoBox) {
        autoBox->setChecked(autoInfo->current != 0);
        slider->setEnabled(autoInfo->current == 0);
        connect(autoBox, &QCheckBox::toggled, this, [this, id, autoId](bool on) { onAutoToggled(id, autoId, on); });
    }
    form->addRow(cameraTr(uvcControlDescription(id).name) + QLatin1Char(':'), row);
}

void CameraSettingsDialog::addToggleRow(QFormLayout* form, const UvcControlInfo& info)
{
    const int id = info.id;
    auto* box = new QCheckBox;
    box->setChecked(info.current != 0);
    checkBoxes[id] = box;
    connect(box, &QCheckBox::toggled, this, [this, id](bool on) { controls->setValue(id, on ? 1 : 0); });
    form->addRow(cameraTr(uvcControlDescription(id).name) + QLatin1Char(':'), box);
}

void CameraSettingsDialog::addMenuRow(QFormLayout* form, const UvcControlInfo& info)
{
    const int id = info.id;
    auto* combo = new QComboBox;
    for (const auto& [value, text] : powerLineChoices)
        if (value >= info.minimum && value <= info.maximum)
            combo->addItem(cameraTr(text), value);
    const int index = combo->findData(info.current);
    if (index >= 0)
        combo->setCurrentIndex(index);
    comboBoxes[id] = combo;
    connect(combo, &QComboBox::currentIndexChanged, this, [this, id, combo](int) {
        controls->setValue(id, combo->currentData().toInt());
    });
    form->addRow(cameraTr(uvcControlDescription(id).name) + QLatin1Char(':'), combo);
}

void CameraSettingsDialog::onSliderChanged(int id, int value)
{
    controls->setValue(id, value);
    if (QLabel* label = valueLabels.value(id))
        label->setText(valueText(id, value));
}

void CameraSettingsDialog::onAutoToggled(int manualId, int autoId, bool on)
{
    controls->setValue(autoId, on ? 1 : 0);
    QSlider* slider = sliders.value(manualId);
    if (!slider)
        return;
    slider->setEnabled(!on);
    if (!on) {
        controls->setValue(manualId, slider->value());
        return;
    }
    if (const std::optional<int32_t> v = controls->readValue(manualId)) {
        const QSignalBlocker block(slider);
        slider->setValue(*v);
        if (QLabel* label = valueLabels.value(manualId))
            label->setText(valueText(manualId, *v));
    }
}

void CameraSettingsDialog::restoreDefaults()
{
    for (const UvcControlInfo& info : controls->controls()) {
        if (QSlider* s = sliders.value(info.id)) {
            s->setValue(info.defaultValue);
        } else if (QCheckBox* b = checkBoxes.value(info.id)) {
            b->setChecked(info.defaultValue != 0);
        } else if (QComboBox* c = comboBoxes.value(info.id)) {
            const int index = c->findData(info.defaultValue);
            if (index >= 0)
                c->setCurrentIndex(index);
        }
    }
}

QString CameraSettingsDialog::valueText(int id, int value)
{
    if (id == UvcExposureTime) {
        const double seconds = value * 0.0001;
        if (!(seconds > 0))
            return QString::number(value);
        if (seconds >= 1) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.3g", seconds);   // the C locale's point: no setlocale anywhere
            return cameraTr("%1 s").arg(QString::fromLatin1(buffer));
        }
        return cameraTr("1/%1 s").arg(int(1.0 / seconds + 0.5));
    }
    if (id == UvcWhiteBalance)
        return cameraTr("%1 K").arg(value);
    return QString::number(value);
}

void CameraSettingsDialog::fitToScreen()
{
    QScreen* screen = nullptr;
    if (parentWidget())
        screen = parentWidget()->window()->screen();
    else
        screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize hint = sizeHint();
    int width = std::max(hint.width(), minimumSize().width());
    int height = hint.height();
    if (screen) {
        const QRect area = screen->availableGeometry();
        width = std::min(width, area.width());
        height = std::min(height, area.height() - 60);
    }
    resize(width, height);
}
