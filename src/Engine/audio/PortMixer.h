#pragma once
// The mixer layer: a "mixer" opened for one audio device of a PortAudio host API, with the input
// volume as 0.0-1.0 and a volume-change listener, behind an opaque handle.
//
// Only the Core Audio host API (PortAudio type 5) has a back end, and this system has no Core
// Audio: mixerOpen answers null for every device here, and every other function treats a null or
// foreign handle as "no mixer" (volume 0.0, settings and listeners ignored).
//
// Threads: main thread. A back end's volume-change listener is called on the system's
// notification thread.

struct PortMixerHandle;

/// The volume-change listener: called with the user data given to mixerSetVolumeListener.
using PortMixerVolumeListener = void (*)(void* userData);

/// A mixer for the device, or null (no back end for that host API).
PortMixerHandle* mixerOpen(int hostApiType, int deviceId);
/// Closes and frees the mixer; nothing for a null or foreign handle.
void mixerClose(PortMixerHandle* handle);
/// The input volume, 0.0 to 1.0; 0.0 for a null or foreign handle.
float mixerGetInputVolume(PortMixerHandle* handle);
void mixerSetInputVolume(PortMixerHandle* handle, float volume);
/// Installs the handle's one volume-change listener.
void mixerSetVolumeListener(PortMixerHandle* handle, PortMixerVolumeListener listener, void* userData);
