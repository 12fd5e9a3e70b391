#include "Engine/audio/SystemEventHandler.h"

#include "core/Logger.h"

SystemEventHandler::SystemEventHandler(std::function<void()> deviceChange, std::function<void(int)> power)
    : deviceChange(std::move(deviceChange)), power(std::move(power))
{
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
    if (sinceResume.isValid() && sinceResume.elapsed() <= settlingWindowMs) {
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
            sinceResume.start();
        }
        break;
    default:
        break;
    }
    if (power)
        power(event);
}
