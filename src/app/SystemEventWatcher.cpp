#include "app/SystemEventWatcher.h"

#include "Engine/audio/AppEngine.h"
#include "platform/audio/PulseDeviceWatcher.h"
#include "platform/power/LogindSleepWatcher.h"
#include "rhi/RhiViewport.h"

SystemEventWatcher::SystemEventWatcher(AppEngine& engine, QObject* parent)
    : SystemEventWatcher(engine, parent, std::make_unique<PulseDeviceWatcher>(), std::make_unique<LogindSleepWatcher>())
{
}

SystemEventWatcher::SystemEventWatcher(AppEngine& engine, QObject* parent,
                                       std::unique_ptr<AudioDeviceWatcher> deviceSource,
                                       std::unique_ptr<SleepWatcher> sleepSource)
    : QObject(parent)
    , handler([&engine] { engine.onDeviceChange(false); },
              [&engine](int event) {
                  switch (event) {
                  case SystemEventHandler::Suspend:
                      engine.onSuspend();
                      break;
                  case SystemEventHandler::Resume:
                      engine.onResume();
                      break;
                  case SystemEventHandler::DisplayOff:
                      engine.onDisplayOff();
                      break;
                  case SystemEventHandler::DisplayOn:
                      engine.onDisplayOn();
                      break;
                  default:
                      break;
                  }
              })
    , devices(std::move(deviceSource))
    , sleep(std::move(sleepSource))
{
    devices->setHandler([this] {
        RhiViewport::probeAllDisplayChanges();
        handler.onAudioDevicesChanged();
    });
    sleep->setHandler([this](bool sleeping) {
        handler.onPowerEvent(sleeping ? SystemEventHandler::Suspend : SystemEventHandler::Resume);
    });
}

SystemEventWatcher::~SystemEventWatcher() = default;
