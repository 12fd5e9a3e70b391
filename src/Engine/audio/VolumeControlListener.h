#pragma once
// VolumeControlListener: told that a hardware volume changed (the main window, which shows the
// input level control). Called on the system's notification thread: an implementation hands the
// news to its own thread.

class VolumeControlListener
{
public:
    virtual ~VolumeControlListener() = default;
    virtual void onInputVolumeChanged() = 0;
    virtual void onOutputVolumeChanged() = 0;
};
