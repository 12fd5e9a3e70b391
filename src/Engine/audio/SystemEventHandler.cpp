#include "Engine/audio/SystemEventHandler.h"

#include "core/Logger.h"

#include <chrono>

SystemEventHandler::SystemEventHandler(std::function<void()> deviceChange, std::function<void(int)> power, Clock clock)
    : deviceChange(std::move(deviceChange)), power(std::move(power)), clock(std::move(clock))
{
    if (!this->clock)
        this->clock = [] {
            return std::int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
        };
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [this] { fireTimer(); });
}

const char* SystemEventHandler::powerEventName(int event)
{
    switch (event) {
    case PowerState:
        return "POWER_STATE";
    case Suspend:
        return "SUSPEND";
    case Resume:
        return "RESUME";
    case DisplayOff:
        return "DISPLAY_OFF";
    case DisplayOn:
        return "DISPLAY_ON";
    default:
        return "unknown";
    }
}

void SystemEventHandler::onAudioDevicesChanged()
{
    if (resumedAt && clock() - *resumedAt <= settlingWindowMs) {
        timer.setInterval(settlingDelayMs);
        logf(LogLevel::Message, " starting device change timer (settling after resume, %i ms)", settlingDelayMs);
    } else {
        timer.setInterval(deviceChangeDelayMs);
        logf(LogLevel::Message, " starting device change timer");
    }
    timer.start();
}

void SystemEventHandler::fireTimer()
{
    timer.stop();
    logf(LogLevel::Message, " processing device change");
    if (deviceChange)
        deviceChange();
}

void SystemEventHandler::onPowerEvent(int event)
{
    logf(LogLevel::Message, "Received power event %i:%s", event, powerEventName(event));
    switch (event) {
    case Suspend:
    case DisplayOff:
        suspended = true;
        break;
    case Resume:
    case DisplayOn:
        if (suspended) {
            suspended = false;
            resumedAt = clock();
        }
        break;
    default:
        break;
    }
    if (power)
        power(event);
}
