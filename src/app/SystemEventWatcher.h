#pragma once
// SystemEventWatcher: connects the platform's device-change source (PulseAudio's server events)
// and sleep source (logind's PrepareForSleep) to the engine through a SystemEventHandler, which
// debounces device changes. A device change also has every GPU viewport probe for a display
// transition at once (a display that goes away can take the graphics device with it), before the
// debounced rescan. Made once the engine is initialised; a child of the application object, so
// it goes before the engine does.
//
// Threads: main thread.

#include "Engine/audio/SystemEventHandler.h"

#include <QObject>

#include <memory>

class AppEngine;
class AudioDeviceWatcher;
class SleepWatcher;

class SystemEventWatcher : public QObject
{
public:
    SystemEventWatcher(AppEngine& engine, QObject* parent);
    /// With the given sources (tests give fakes).
    SystemEventWatcher(AppEngine& engine, QObject* parent, std::unique_ptr<AudioDeviceWatcher> devices,
                       std::unique_ptr<SleepWatcher> sleep);
    ~SystemEventWatcher() override;

    const SystemEventHandler& eventHandler() const { return handler; }

private:
    SystemEventHandler handler;
    std::unique_ptr<AudioDeviceWatcher> devices;
    std::unique_ptr<SleepWatcher> sleep;
};
