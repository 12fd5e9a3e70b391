#pragma once
// MixerBusPlayer: a player that opens no device stream of its own: start registers its source
// with the mixer bus of its output (MixerBusRegistry), where it fades in; stop removes it (fading
// out unless aborted) and releases the bus. Made by DeviceOptionsManager::createPlayer when the
// device options' mixerBusEnabled switch is on.
//
// Threads: start, stop and isActive on the main thread; the source renders on the bus's audio
// thread under the bus's lock, not this player's. A player still registered when the engine clears
// the registry finds out on its next call and holds nothing any more.

#include "Engine/audio/PlayerBase.h"

class DeviceOptionsManager;
class MasterOutputMixer;

class MixerBusPlayer : public PlayerBase
{
public:
    MixerBusPlayer(DeviceOptionsManager* deviceOptions, QBasicMutex* lock, int type, int outputSelector);
    /// stop(true): the source leaves the bus without a fade.
    ~MixerBusPlayer() override;

    /// Registers the source (gain 1) with the output's bus; nothing without a source or while its
    /// entry still plays (a second start never registers the source twice).
    void start(bool lock) override;
    void stop(bool abort) override;
    /// Registered with a bus (until stop, also after the source ended).
    bool isActive(bool lock) override;

    int entryId() const { return id; }

private:
    /// Forgets a registration whose bus the registry has cleared since (its mixer is gone).
    void dropClearedBus();

    DeviceOptionsManager* busDeviceOptions;
    int busGeneration = 0; // the registry's generation at registration
    MasterOutputMixer* mixer = nullptr; // the bus's; null while not registered
    int id = -1;
};
