#include "Engine/audio/MixerBusPlayer.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/MasterOutputMixer.h"
#include "Engine/audio/MixerBusRegistry.h"

MixerBusPlayer::MixerBusPlayer(DeviceOptionsManager* deviceOptions, QBasicMutex* lock, int type, int outputSelector)
    : PlayerBase(deviceOptions, lock, type, outputSelector), busDeviceOptions(deviceOptions)
{
}

MixerBusPlayer::~MixerBusPlayer()
{
    stop(true);
}

void MixerBusPlayer::start(bool lock)
{
    (void)lock; // the bus's mixer guards its entries itself
    if (!m_source)
        return;
    dropClearedBus();
    if (mixer) {
        if (mixer->isActive(id))
            return; // still playing, as a device player's running stream
        stop(true); // the entry ended: register anew
    }
    busGeneration = MixerBusRegistry::generation();
    mixer = MixerBusRegistry::acquire(busDeviceOptions, m_outputSelector);
    if (mixer)
        id = mixer->addSource(m_source, m_listener, this, 1.0f);
}

void MixerBusPlayer::dropClearedBus()
{
    if (mixer && MixerBusRegistry::generation() != busGeneration) {
        mixer = nullptr;
        id = -1;
    }
}

void MixerBusPlayer::stop(bool abort)
{
    dropClearedBus();
    if (!mixer)
        return;
    if (id >= 0)
        mixer->removeSource(id, !abort);
    id = -1;
    MixerBusRegistry::release(m_outputSelector);
    mixer = nullptr;
}

bool MixerBusPlayer::isActive(bool lock)
{
    (void)lock;
    dropClearedBus();
    return mixer && id >= 0;
}
