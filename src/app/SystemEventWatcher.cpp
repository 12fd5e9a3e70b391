#include "app/SystemEventWatcher.h"

#include "Engine/audio/AppEngine.h"
#include "platform/audio/PulseDeviceWatcher.h"
#include "platform/power/LogindSleepWatcher.h"

SystemEventWatcher::SystemEventWatcher(AppEngine& engine, QObject* parent)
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
    , devices(std::make_unique<PulseDeviceWatcher>())
    , sleep(std::make_unique<LogindSleepWatcher>())
{
    devices->setHandler([this] { handler.onAudioDevicesChanged(); });
    sleep->setHandler([this](bool sleeping) {
        handler.onPowerEvent(sleeping ? SystemEventHandler::Suspend : SystemEventHandler::Resume);
    });
}

SystemEventWatcher::~SystemEventWatcher() = default;
