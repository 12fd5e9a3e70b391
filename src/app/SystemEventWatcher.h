#pragma once
// SystemEventWatcher: connects the platform's device-change source (PulseAudio's server events)
// and sleep source (logind's PrepareForSleep) to the engine through a SystemEventHandler, which
// debounces device changes. Made once the engine is initialised; a child of the application
// object, so it goes before the engine does.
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
    ~SystemEventWatcher() override;

private:
    SystemEventHandler handler;
    std::unique_ptr<AudioDeviceWatcher> devices;
    std::unique_ptr<SleepWatcher> sleep;
};
