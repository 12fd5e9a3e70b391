// The toolbar controls of the main window kept in step with the engine and the options: volume
// sliders, brightness and contrast, the number of note sliders, and their value labels.
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "mainwindow/ToolbarControls.h"
#include "widgets/HVSlider.h"
#include "widgets/LevelMeterSlider.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/OutputVolumeSlider.h"

#include <QSignalBlocker>
#include <QToolBar>

#include <algorithm>

namespace MainWindowToolbarControlsDetail {

AppEngine* engine()
{
    AppEngine* registered = AppEngine::getRegistered();
    return registered && registered->hasImplementation() ? registered : nullptr;
}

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
    refreshVolumeSliders();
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
    emit volumeHasChanged();
    c.volumeUpdating = false;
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
