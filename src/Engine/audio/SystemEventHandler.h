#pragma once
// SystemEventHandler: turns the platform's device-change and sleep notifications into engine calls.
//
// Audio devices come and go and the computer sleeps and wakes; the engine must then rescan its
// devices and reopen its streams. Device changes arrive in bursts (a headset is an input and an
// output; a server announces sinks, sources and cards one by one), so each one (re)starts a
// single-shot timer and only its expiry reaches the engine: 1500 ms normally, 8000 ms within 30 s
// after a resume, while the devices settle. Power events go to the engine at once.
//
// The sources (AudioDeviceWatcher, SleepWatcher; fakes in tests) call onAudioDevicesChanged and
// onPowerEvent on the main thread; the engine is reached through the two callbacks given at
// construction (AppEngine::onDeviceChange(false) and the power operations in the application).
// The time since a resume is read from a clock given at construction (a monotonic clock unless a
// test hands in its own, so the 30-second window is tested without waiting for it).
//
// Threads: main thread only.

#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

class SystemEventHandler
{
public:
    /// Power events; the platform sources send only Suspend (before sleep) and Resume (after).
    enum PowerEvent : int { PowerState = 0, Suspend = 1, Resume = 2, DisplayOff = 3, DisplayOn = 4 };
    static constexpr int deviceChangeDelayMs = 1500;
    static constexpr int settlingDelayMs = 8000;
    static constexpr int settlingWindowMs = 29999;

    /// Milliseconds on a clock that never goes back.
    using Clock = std::function<std::int64_t()>;

    /// deviceChange: the debounced change (not manual); power: every power event, after logging;
    /// clock: where the time since a resume is read (a steady clock when empty).
    SystemEventHandler(std::function<void()> deviceChange, std::function<void(int)> power, Clock clock = {});

    /// "POWER_STATE", "SUSPEND", "RESUME", "DISPLAY_OFF", "DISPLAY_ON", else "unknown".
    static const char* powerEventName(int event);

    void onAudioDevicesChanged();
    void onPowerEvent(int event);

    bool isTimerActive() const { return timer.isActive(); }
    int timerInterval() const { return timer.interval(); }
    /// Runs what the timer's expiry runs (for tests and a manual flush).
    void fireTimer();

private:
    std::function<void()> deviceChange;
    std::function<void(int)> power;
    Clock clock;
    QTimer timer;
    std::optional<std::int64_t> resumedAt; // on the clock; none until the first resume
    bool suspended = false;
};
