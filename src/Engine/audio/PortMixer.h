#pragma once
// The mixer layer: a "mixer" opened for one audio device of a PortAudio host API, with the input
// volume as 0.0-1.0 and a volume-change listener, behind an opaque handle.
//
// Back ends: the Core Audio host API (PortAudio type 5) has none on this system (mixerOpen answers
// null for every host API); mixerOpenPulse opens one source of the PulseAudio server (the devices
// the server serves: PortAudio's "pulse" and "default", RtAudio's PulseAudio devices). Every
// function treats a null or foreign handle as "no mixer" (volume 0.0, settings and listeners
// ignored).
//
// PulseAudio rules: 1.0 is the server's normal volume (a boosted source reads 1.0; a setting never
// boosts); the loudest channel is the volume; a muted source reads 0.0; a setting of 0.05 or less
// also mutes, anything above unmutes. The listener hears the server's change events of that
// source (and of the server, whose default source may have moved).
//
// Threads: main thread. A back end's volume-change listener is called on the system's
// notification thread (PulseAudio: the client library's loop thread).

struct PortMixerHandle;

/// The volume-change listener: called with the user data given to mixerSetVolumeListener.
using PortMixerVolumeListener = void (*)(void* userData);

/// A mixer for the device, or null (no back end for that host API).
PortMixerHandle* mixerOpen(int hostApiType, int deviceId);
/// A mixer over a PulseAudio source: `sourceName` is the source's name or description, null or
/// empty for the server's default source. Null when no server answers or no such source exists.
PortMixerHandle* mixerOpenPulse(const char* sourceName);
/// Closes and frees the mixer; nothing for a null or foreign handle.
void mixerClose(PortMixerHandle* handle);
/// The input volume, 0.0 to 1.0; 0.0 for a null or foreign handle.
float mixerGetInputVolume(PortMixerHandle* handle);
void mixerSetInputVolume(PortMixerHandle* handle, float volume);
/// Installs the handle's one volume-change listener.
void mixerSetVolumeListener(PortMixerHandle* handle, PortMixerVolumeListener listener, void* userData);
