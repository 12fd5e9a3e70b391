#include "Engine/audio/MixerBusRegistry.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/MasterOutputMixer.h"
#include "Engine/audio/PlayerBase.h"

#include <map>
#include <memory>

namespace MixerBusRegistryDetail {

struct Bus
{
    std::unique_ptr<QBasicMutex> busLock = std::make_unique<QBasicMutex>();
    std::unique_ptr<MasterOutputMixer> mixer;
    std::unique_ptr<PlayerBase> devicePlayer;
    int users = 0;
};

struct Registry
{
    QBasicMutex lock;
    std::map<int, Bus> buses;
    int generation = 0;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace MixerBusRegistryDetail

using namespace MixerBusRegistryDetail;

MasterOutputMixer* MixerBusRegistry::acquire(DeviceOptionsManager* deviceOptions, int selector)
{
    Registry& r = registry();
    QMutexLocker guard(&r.lock);
    Bus& bus = r.buses[selector];
    if (!bus.mixer) {
        const WaveFormat format(2, static_cast<uint64_t>(deviceOptions->waveGeneratorSamplingRate2), 32);
        bus.mixer = std::make_unique<MasterOutputMixer>(format);
        bus.mixer->setFadeLength(busFadeFrames, false);
        bus.devicePlayer.reset(DeviceOptionsManager::createDevicePlayer(deviceOptions, bus.busLock.get(), 0, selector));
        bus.devicePlayer->setSource(bus.mixer.get());
        bus.devicePlayer->start(true);
    }
    ++bus.users;
    return bus.mixer.get();
}

void MixerBusRegistry::release(int selector)
{
    Registry& r = registry();
    QMutexLocker guard(&r.lock);
    auto it = r.buses.find(selector);
    if (it != r.buses.end() && it->second.users > 0)
        --it->second.users;
}

void MixerBusRegistry::clear()
{
    Registry& r = registry();
    QMutexLocker guard(&r.lock);
    for (auto& [selector, bus] : r.buses) {
        // The player first: its stream pulls the mixer until it is gone.
        bus.devicePlayer.reset();
        bus.mixer.reset();
        bus.busLock.reset();
    }
    r.buses.clear();
    ++r.generation;
}

int MixerBusRegistry::generation()
{
    Registry& r = registry();
    QMutexLocker guard(&r.lock);
    return r.generation;
}

PlayerBase* MixerBusRegistry::devicePlayer(int selector)
{
    Registry& r = registry();
    QMutexLocker guard(&r.lock);
    auto it = r.buses.find(selector);
    return it == r.buses.end() ? nullptr : it->second.devicePlayer.get();
}

int MixerBusRegistry::users(int selector)
{
    Registry& r = registry();
    QMutexLocker guard(&r.lock);
    auto it = r.buses.find(selector);
    return it == r.buses.end() ? 0 : it->second.users;
}
