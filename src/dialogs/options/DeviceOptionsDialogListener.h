#pragma once
// DeviceOptionsDialogListener: a settings page that edits audio devices, told by the settings
// sheet when another page changed the device options or when the engine's device list changed.
//
// Threads: GUI thread only.

class DeviceOptionsDialogListener
{
public:
    virtual ~DeviceOptionsDialogListener() = default;

    /// Another page changed the device options: reload what depends on them.
    virtual void onDeviceOptionsChanged() {}
    /// The engine's list of devices changed: rebuild the device choices.
    virtual void onDeviceListChanged() {}
};
