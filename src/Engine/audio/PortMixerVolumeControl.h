#pragma once
// PortMixerVolumeControl: the hardware volume of the selected device in whole percent, over the
// mixer layer (PortMixer.h), with the layer's change notification forwarded to a
// VolumeControlListener. Only an input control exists (PortMixerInputVolumeControl). The devices
// the PulseAudio server serves get its back end (PortAudio's "pulse" and "default": the default
// source; an RtAudio PulseAudio device: its source); a control without a mixer (every other
// device) reports 0 percent and ignores settings.
//
// Threads: init, getVolume and setVolume on the main thread; the listener is called on the
// mixer's notification thread.

struct PortMixerHandle;
class DeviceOptionsManager;
class VolumeControlListener;

class PortMixerVolumeControl
{
public:
    /// An input control when `input`, else null (there is no output control). Closed until init.
    static PortMixerVolumeControl* create(DeviceOptionsManager* deviceOptions, bool input,
                                          VolumeControlListener* listener);

    PortMixerVolumeControl(DeviceOptionsManager* deviceOptions, bool input, VolumeControlListener* listener);
    /// Logs "closing mixer" (debug) and closes the mixer when one is held.
    virtual ~PortMixerVolumeControl();

    PortMixerVolumeControl(const PortMixerVolumeControl&) = delete;
    PortMixerVolumeControl& operator=(const PortMixerVolumeControl&) = delete;

    /// Opens (or reopens) the mixer for the device selected now.
    virtual void init() = 0;
    bool isAvailable() const { return mixer != nullptr; }
    virtual int getVolume() = 0;
    virtual void setVolume(int percent) = 0;

protected:
    /// The layer's listener function: user data is the control.
    static void onVolumeChange(void* control);
    void closeMixer();

public:
    /// Closes the mixer (the control stays, without one, until the next init).
    void close() { closeMixer(); }

protected:

    DeviceOptionsManager* deviceOptions; // not owned
    bool isInput;
    PortMixerHandle* mixer = nullptr;    // owned
    VolumeControlListener* listener;     // not owned
};

class PortMixerInputVolumeControl : public PortMixerVolumeControl
{
public:
    PortMixerInputVolumeControl(DeviceOptionsManager* deviceOptions, VolumeControlListener* listener);

    void init() override;
    /// mixerGetInputVolume x 100, rounded half away from zero; 0 without a mixer.
    int getVolume() override;
    /// percent / 100 to mixerSetInputVolume; nothing without a mixer.
    void setVolume(int percent) override;
};
