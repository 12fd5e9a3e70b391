#pragma once
// MixerBusRegistry: the process-wide mixer buses, one per output (selector 0 the output device,
// 1 the signal-output device). The first acquire of an output makes its bus: a MasterOutputMixer
// (stereo, float, at the tone generator's rate, 256-frame raised-cosine fades) and a device
// player pulling it under the bus's own lock, started at once. A bus and its stream stay (playing
// silence while no source is registered) until clear, which the engine calls at shutdown, before
// a device rescan and when the tone generator's recorder is reopened; release only counts users
// down.
//
// Threads: main thread; the registry's lock serialises acquire, release and clear.

class DeviceOptionsManager;
class MasterOutputMixer;
class PlayerBase;

namespace MixerBusRegistry {

/// Fade length of every bus's sources, in frames.
constexpr int busFadeFrames = 256;

/// The mixer of the output's bus, made (with its running device player) on first use.
MasterOutputMixer* acquire(DeviceOptionsManager* deviceOptions, int selector);
/// One user fewer (never below 0); the bus and its stream stay.
void release(int selector);
/// Deletes every bus: its device player (stopping the stream), then its mixer, then its lock.
void clear();

/// Counts the clears: a player that registered under an earlier count holds a mixer that is gone.
int generation();

/// The device player of the output's bus; null when there is none.
PlayerBase* devicePlayer(int selector);
/// The number of users of the output's bus; 0 when there is none.
int users(int selector);

} // namespace MixerBusRegistry
