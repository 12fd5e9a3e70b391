#include "widgets/OutputVolumeSlider.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceInfo.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "core/Logger.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>

#include <exception>

OutputVolumeSlider::OutputVolumeSlider(QWidget* parent)
    : HVSlider(parent)
{
}

void OutputVolumeSlider::contextMenuEvent(QContextMenuEvent* event)
{
    AppEngine* engine = AppEngine::getRegistered();
    if (engine == nullptr || !engine->hasImplementation()) {
        event->accept();
        return;
    }
    QMenu* menu = new QMenu(this);
    if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow()) {
        if (QLabel* title = window->addContextMenuTitle(menu))
            title->setText(tr("Output Device") + QStringLiteral("<hr>"));
    }
    DeviceOptionsManager& devices = engine->getDeviceOptionsManager();
    const int count = devices.getOutputDeviceCount();
    const int selected = devices.getSelectedOutputIndex();
    QList<QAction*> deviceActions;
    for (int i = 0; i < count; ++i) {
        QAction* action = menu->addAction(devices.outputDevices[static_cast<size_t>(i)]->name);
        action->setCheckable(true);
        action->setChecked(i == selected);
        deviceActions.append(action);
    }
    QAction* chosen = menu->exec(event->globalPos());
    const int i = chosen ? static_cast<int>(deviceActions.indexOf(chosen)) : -1;
    if (i >= 0 && i < count && i != selected) {
        AppEngineState* state = engine->getCurrentState();
        devices.selectOutputDevice(i);
        // Reopening stops recording and playback; they resume in the state they were in, also
        // when the reopening fails.
        try {
            engine->reopenMidiOutDevice();
        } catch (const std::exception& error) {
            logError(QStringLiteral("Reopening the MIDI output failed: %1").arg(QString::fromUtf8(error.what())));
        } catch (...) {
            logError(QStringLiteral("Reopening the MIDI output failed"));
        }
        engine->switchToState(state);
    }
    delete menu;
    event->accept();
}
