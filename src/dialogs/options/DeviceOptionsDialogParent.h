#pragma once
// DeviceOptionsDialogParent: what the settings pages that edit audio devices need of the settings
// sheet that holds them. Such a page is constructed with this object (which is also its QWidget
// parent).
//
// Threads: GUI thread only.

class DeviceOptionsManager;
class DeviceOptionsDialogListener;

class DeviceOptionsDialogParent
{
public:
    virtual ~DeviceOptionsDialogParent() = default;

    /// The engine's device options (not owned).
    virtual DeviceOptionsManager* getDeviceOptions() = 0;
    /// The same object; page constructors ask for it here.
    virtual DeviceOptionsManager* getDeviceOptionsManager() = 0;
    /// Makes the engine use the edited device options; a null folder leaves the recording
    /// temporary folder as it is.
    virtual void applyDeviceOptions(bool applyRecordingFormat, const char* recordingTempFolder) = 0;
    /// Tells every other device page that the device options changed.
    virtual void notifyDeviceOptionsChanged(DeviceOptionsDialogListener* sender) = 0;
};
