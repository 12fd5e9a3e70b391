// The toolbar controls of the main window kept in step with the engine and the options: volume
// sliders, brightness and contrast, the number of note sliders, and their value labels.
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDetail.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "widgets/ScaleWidgetController.h"
#include "mainwindow/ToolbarControls.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/HVSlider.h"
#include "widgets/LevelMeterSlider.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/OutputVolumeSlider.h"

#include <QAction>
#include <QLocale>
#include <QSignalBlocker>
#include <QThread>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace MainWindowToolbarControlsDetail {

using MainWindowDetail::engine;

// The slider data the note-slider count applies to: the current document's, else the global one.
SliderData* currentSliderData()
{
    AppEngine* current = engine();
    if (current == nullptr)
        return nullptr;
    if (FileSession* session = current->getCurrentFileSession())
        return &session->getSliderData();
    return &current->getSliderData();
}

// A printf-style label text with one number; the texts come from the translation tables.
QString formatLabel(const QString& format, double value, bool integer)
{
    const QByteArray pattern = format.toUtf8();
    return integer ? QString::asprintf(pattern.constData(), static_cast<int>(value))
                   : QString::asprintf(pattern.constData(), value);
}

// Speeds closer than a relative 1e-12 count as the same (a stored speed read back from text).
bool sameSpeed(double a, double b)
{
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

// The speed editor's range: a quarter to four times the normal speed.
constexpr double minSpeed = 0.25;
constexpr double maxSpeed = 4.0;

} // namespace MainWindowToolbarControlsDetail

void MainWindow::addNumSlidersEditor(QToolBar* toolbar)
{
    ToolbarControls& c = toolbarControls();
    auto* editor = new NumericEditWidget(toolbar);
    editor->setStatusTip(tr("Set the number of fixed note sliders visible on the screen"));
    editor->setToolTip(tr("Number of note sliders"));
    const SliderData* sliders = MainWindowToolbarControlsDetail::currentSliderData();
    const int maximum = sliders ? sliders->maxSliders : 0;
    const int count = sliders ? sliders->numSliders : 0;
    editor->setup(0, 0, 0, 0.0, maximum, count, 1.0);
    connect(editor, &NumericEditWidget::valueChanged, this, &MainWindow::commitChangeNumSliders);
    c.numSliders = editor;
    toolbar->addWidget(editor);
    refreshToolbarControls();
}

void MainWindow::commitChangeNumSliders(double count)
{
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    SliderData* sliders = MainWindowToolbarControlsDetail::currentSliderData();
    if (engine == nullptr || sliders == nullptr)
        return;
    if (sliders->isTemporal())
        sliders->setTemporal(false);
    sliders->setNumSliders(static_cast<int>(count), false);
    if (FileSession* session = engine->getCurrentFileSession())
        session->redrawViews();
    engine->notifySlidersChanged();
}

void MainWindow::refreshToolbarControls()
{
    ToolbarControls& c = toolbarControls();
    const SliderData* sliders = MainWindowToolbarControlsDetail::currentSliderData();
    if (c.numSliders && sliders) {
        const QSignalBlocker blocker(c.numSliders.data());
        c.numSliders->setValue(sliders->numSliders);
        c.numSliders->setEnabled(sliders->numSliders == 0 || !sliders->isTemporal());
    }
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    if (engine == nullptr)
        return;
    const Options::AnalyzerData& analyzer = engine->getOptionsConst().analyzerData;
    if (c.brightness) {
        const QSignalBlocker blocker(c.brightness.data());
        c.brightness->setValue(static_cast<int>(-analyzer.colorMapTop));
    }
    if (c.contrast) {
        const QSignalBlocker blocker(c.contrast.data());
        c.contrast->setValue(static_cast<int>(analyzer.colorMapRange));
    }
    updateSliderLabels();
    refreshPlaybackSpeedControls();
    refreshScaleControls();
}

void MainWindow::updateSliderLabels()
{
    using MainWindowToolbarControlsDetail::formatLabel;
    ToolbarControls& c = toolbarControls();
    if (c.contrast) {
        const QString text = formatLabel(tr("Displayed Dynamic Range (Contrast): %.1d dB"), c.contrast->value(), true);
        c.contrast->setToolTipText(text);
        c.contrast->setToolTip(text);
    }
    if (c.brightness) {
        const QString text = formatLabel(tr("Dynamic Range Top (Brightness): %.1d dB"), -c.brightness->value(), true);
        c.brightness->setToolTipText(text);
        c.brightness->setToolTip(text);
    }
    if (c.masterVolume) {
        const int maximum = std::max(c.masterVolume->maximum(), 1);
        const QString text = formatLabel(tr("Master Volume for all audio playback: %.0f%%"),
                                         static_cast<double>(c.masterVolume->value()) / maximum * 100.0, false);
        c.masterVolume->setToolTip(text);
        c.masterVolume->setToolTipText(text);
    }
    if (c.inputVolume)
        c.inputVolume->updateToolTip();
}

void MainWindow::onBrightnessSlider(int value)
{
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    if (engine == nullptr)
        return;
    Options::SkarnelOptions& options = engine->getOptions();
    const double top = -value;
    if (top == options.analyzerData.colorMapTop)
        return;
    options.analyzerData.setColorMapTop(top);
    options.notifyOutputZoomChanged();
    engine->requestUpdate(1, false);
}

void MainWindow::onContrastSlider(int value)
{
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    if (engine == nullptr)
        return;
    Options::SkarnelOptions& options = engine->getOptions();
    if (value == options.analyzerData.colorMapRange)
        return;
    options.analyzerData.setColorMapRange(value);
    options.notifyOutputZoomChanged();
    engine->requestUpdate(1, false);
}

void MainWindow::onInputVolumeSlider(int value)
{
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    PortMixerVolumeControl* control = engine ? engine->getInputVolumeControl() : nullptr;
    if (control == nullptr || control->getVolume() == value)
        return;
    ToolbarControls& c = toolbarControls();
    c.volumeUpdating = true;
    control->setVolume(value);
    c.volumeUpdating = false;
}

void MainWindow::stepInputVolume(int delta)
{
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    PortMixerVolumeControl* control = engine ? engine->getInputVolumeControl() : nullptr;
    if (control == nullptr || !control->isAvailable())
        return;
    const int value = std::clamp(control->getVolume() + delta, 0, 100);
    ToolbarControls& c = toolbarControls();
    c.volumeUpdating = true;
    control->setVolume(value);
    c.volumeUpdating = false;
}

void MainWindow::stepOutputVolume(int delta)
{
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    if (engine == nullptr)
        return;
    const float volume = std::clamp(delta / 100.0f + engine->getDeviceOptionsManager().playbackVolume, 0.0f, 1.0f);
    engine->setPlaybackVolume(volume);
    notifyVolumeListeners(false);
}

void MainWindow::onMasterVolumeSlider(int value)
{
    (void)value;
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    ToolbarControls& c = toolbarControls();
    if (engine == nullptr || !c.masterVolume)
        return;
    engine->setPlaybackVolume(c.masterVolume->getRelativeValue());
    // The sliders' refresh hears this and must not write the value back while the user drags.
    c.volumeUpdating = true;
    notifyVolumeListeners(false);
    c.volumeUpdating = false;
}

void MainWindow::onInputVolumeChanged()
{
    if (QThread::currentThread() == thread())
        emit volumeHasChanged();
    else
        QMetaObject::invokeMethod(this, &MainWindow::volumeHasChanged, Qt::QueuedConnection);
}

void MainWindow::onOutputVolumeChanged()
{
    onInputVolumeChanged();
}

void MainWindow::refreshVolumeSliders()
{
    ToolbarControls& c = toolbarControls();
    if (c.volumeUpdating)
        return;
    if (c.inputVolume)
        c.inputVolume->updateFromInputVolume();
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    if (c.masterVolume && engine) {
        c.masterVolume->show();
        c.masterVolume->setRange(0, 500);
        const QSignalBlocker blocker(c.masterVolume.data());
        c.masterVolume->setRelativeValue(engine->getDeviceOptionsManager().playbackVolume);
    }
    updateSliderLabels();
}

bool MainWindow::runVolumeCommand(int commandId)
{
    switch (commandId) {
    case ID_VOLUME_INCREASEINPUT: stepInputVolume(5); return true;
    case ID_VOLUME_DECREASEINPUT: stepInputVolume(-5); return true;
    case ID_VOLUME_INCREASEOUTPUT: stepOutputVolume(5); return true;
    case ID_VOLUME_DECREASEOUTPUT: stepOutputVolume(-5); return true;
    default: return false;
    }
}

void MainWindow::addPlaybackSpeedControls(QToolBar* toolbar)
{
    using namespace MainWindowToolbarControlsDetail;
    ToolbarControls& c = toolbarControls();
    auto* editor = new NumericEditWidget(toolbar);
    editor->setToolTip(tr("Playback Speed"));
    AppEngine* current = engine();
    const double speed = current ? current->getOptionsConst().playbackSpeed : 1.0;
    editor->setup(0, 2, 0, minSpeed, maxSpeed, std::clamp(speed, minSpeed, maxSpeed), 0.05);
    connect(editor, &NumericEditWidget::valueChanged, this, &MainWindow::changePlaybackSpeed);
    c.playbackSpeed = editor;
    toolbar->addWidget(editor);
    auto* last = new QAction(toolbar);
    connect(last, &QAction::triggered, this, [this] {
        if (AppEngine* current = MainWindowToolbarControlsDetail::engine())
            changePlaybackSpeed(current->getOptionsConst().lastCustomPlaybackSpeed);
    });
    c.lastCustomSpeed = last;
    toolbar->addAction(last);
    refreshPlaybackSpeedControls();
}

void MainWindow::changePlaybackSpeed(double speed)
{
    using MainWindowToolbarControlsDetail::sameSpeed;
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    if (engine == nullptr)
        return;
    Options::SkarnelOptions& options = engine->getOptions();
    const double before = options.playbackSpeed;
    if (!sameSpeed(before, 2.0) && !sameSpeed(before, 1.0) && !sameSpeed(before, 0.5))
        options.lastCustomPlaybackSpeed = before;
    options.setPlaybackSpeed(speed);
    engine->onPlaybackSettingsChanged();
    options.notifyOptionsChanged(nullptr);
    refreshPlaybackSpeedControls();
}

void MainWindow::refreshPlaybackSpeedControls()
{
    ToolbarControls& c = toolbarControls();
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    if (engine == nullptr)
        return;
    const Options::SkarnelOptions& options = engine->getOptionsConst();
    if (c.playbackSpeed) {
        const QSignalBlocker blocker(c.playbackSpeed.data());
        c.playbackSpeed->setValue(options.playbackSpeed);
    }
    if (c.lastCustomSpeed) {
        const double last = options.lastCustomPlaybackSpeed;
        c.lastCustomSpeed->setText(tr("Last custom speed (%1\u00d7)").arg(QLocale().toString(last, 'g', 3)));
        c.lastCustomSpeed->setVisible(!MainWindowToolbarControlsDetail::sameSpeed(last, 1.0));
    }
}

void MainWindow::addScaleController(QToolBar* toolbar)
{
    ToolbarControls& c = toolbarControls();
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    if (engine == nullptr)
        return;
    auto* controller = new ScaleWidgetController(toolbar, c.noteMin, c.noteMax, c.scaleMin, c.scaleMax);
    controller->setConverter(&engine->getFrequencyScaleSettings());
    controller->connectWidgets();
    connect(controller, &ScaleWidgetController::commitScaleChange, this, &MainWindow::commitScaleChange);
    c.scaleController = controller;
}

void MainWindow::commitScaleChange()
{
    // The controller changed the engine's frequency scale itself; the documents redraw with it.
    if (AppEngine* engine = MainWindowToolbarControlsDetail::engine())
        engine->requestUpdate(4, false);
}

void MainWindow::refreshScaleControls()
{
    ToolbarControls& c = toolbarControls();
    AppEngine* engine = MainWindowToolbarControlsDetail::engine();
    if (engine == nullptr)
        return;
    const LinLogConverter& scale = engine->getLinLogConverter();
    const double min = scale.getRequiredMin();
    const double max = scale.getRequiredMax();
    const auto select = [](FontStyleComboBox* box, double frequency) {
        const int position = ScaleWidgetController::notePosition(frequency);
        if (box == nullptr || position < 0 || position >= box->count())
            return;
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(position);
    };
    // A notation or accidental changed in the settings renames every note.
    for (FontStyleComboBox* box : {c.noteMin.data(), c.noteMax.data()})
        if (box != nullptr && !ScaleWidgetController::listsCurrentNoteNames(box))
            ScaleWidgetController::fillNoteCombo(box, -1);
    select(c.noteMin, min);
    select(c.noteMax, max);
    for (auto [field, value] : {std::pair{c.scaleMin.data(), min}, std::pair{c.scaleMax.data(), max}})
        if (field != nullptr) {
            const QSignalBlocker blocker(field);
            field->setValue(value);
        }
}
